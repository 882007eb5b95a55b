// SecondChanceOption: one-asset note with at most two averaged observations, with the outcome of
// each ending slot, delta, gamma and vega.
#include "notes/SecondChanceOption.h"
#include "registry.h"

namespace notes::price {
namespace {

// Arguments 2 to 20 of every entry, in export order.
std::vector<Arg> noteArgs() {
  // The 19 arguments follow the leading integers. Their kinds must match withShared at the same
  // offsets: i16 scalars at 2, 3, 7, 10 and 16, i16 arrays at 14 and 15, and double scalars at 0,
  // 11, 12, 13 and 18.
  return {f64("level"),
          f64s("pastLevels", "avgWindow"),
          i16("avgWindow"),
          i16("nPastLevels"),
          f64s("curveTenors", "nCurve"),
          f64s("driftRates", "nCurve"),
          f64s("discountRates", "nCurve"),
          i16("nCurve"),
          f64s("volTenors", "nVol"),
          f64s("vols", "nVol"),
          i16("nVol"),
          f64("dividendYield"),
          f64("firstChanceLevel"),
          f64("earlyCap"),
          i16s("obsDays", "nObs"),
          i16s("payDays", "nObs"),
          i16("nObs"),
          f64s("participations", "nObs+1"),
          f64("nPaths")};
}

// The leading arguments, then the shared ones, then the trailing ones.
std::vector<Arg> around(std::vector<Arg> lead, std::vector<Arg> tail) {
  // The resulting order is lead, then the 19 shared arguments from lead.size(), then the tail.
  // Entries with no trailing arguments pass an empty tail.
  for (Arg& a : noteArgs()) lead.push_back(std::move(a));
  for (Arg& a : tail) lead.push_back(std::move(a));
  return lead;
}

// Passes the shared arguments, which start at position `at` of the declaration, in order to `call`.
template <class Call>
auto withShared(const Args& a, std::size_t at, Call call) {
  // The same accessor kinds are used at every offset. With at = 2, level is read from a.f64(2) and
  // nPaths from a.f64(20).
  return call(a.f64(at), a.f64p(at + 1), a.i16(at + 2), a.i16(at + 3), a.f64p(at + 4), a.f64p(at + 5),
              a.f64p(at + 6), a.i16(at + 7), a.f64p(at + 8), a.f64p(at + 9), a.i16(at + 10), a.f64(at + 11),
              a.f64(at + 12), a.f64(at + 13), a.i16p(at + 14), a.i16p(at + 15), a.i16(at + 16), a.f64p(at + 17),
              a.f64(at + 18));
}

// Must equal noteArgs().size(). Each entry uses it to find the position of its first trailing
// argument.
constexpr std::size_t kShared = 19;  // number of shared arguments

// Of the five entries, only the main one returns a result code; the others wrap the export's
// return as a value.
const Register secondChance({
    {"SecondChanceOption", "SecondChanceOption",
     around({i16("seed"), i16("mode")}, {outs("probBySlot", "nObs+1"), outs("amountBySlot", "nObs+1"),
                                         out("price"), out("delta"), out("gamma"), out("vega")}),
     [](void* fn, const Args& a) {
       // Seed and mode take 0 and 1 and the shared arguments take 2 to 20. That puts probBySlot,
       // amountBySlot, price, delta, gamma and vega at 21 to 26.
       const std::size_t o = 2 + kShared;
       return code(withShared(a, 2, [&](auto... shared) {
         return reinterpret_cast<SecondChanceOption_fn>(fn)(a.i16(0), a.i16(1), shared..., a.f64p(o),
                                                            a.f64p(o + 1), a.f64p(o + 2), a.f64p(o + 3),
                                                            a.f64p(o + 4), a.f64p(o + 5));
       }));
     }},
    {"SecondChanceOption", SECONDCHANCEOPTION_VALUE_EXPORT,
     around({i16("seed")}, {outs("probBySlot", "nObs+1"), outs("amountBySlot", "nObs+1")}),
     [](void* fn, const Args& a) {
       // With only the seed leading, the shared arguments occupy 1 to 19, and the two slot arrays
       // are at 20 and 21.
       const std::size_t o = 1 + kShared;
       return value(withShared(a, 1, [&](auto... shared) {
         return reinterpret_cast<SecondChanceOption_Value_fn>(fn)(a.i16(0), shared..., a.f64p(o), a.f64p(o + 1));
       }));
     }},
    {"SecondChanceOption", SECONDCHANCEOPTION_DELTA_EXPORT, around({i16("seed"), i16("asset")}, {}),
     [](void* fn, const Args& a) {
       // Delta has no trailing arguments: seed, asset, then the shared 19.
       return value(withShared(a, 2, [&](auto... shared) {
         return reinterpret_cast<SecondChanceOption_Delta_fn>(fn)(a.i16(0), a.i16(1), shared...);
       }));
     }},
    {"SecondChanceOption", SECONDCHANCEOPTION_GAMMA_EXPORT, around({i16("seed"), i16("asset")}, {f64("V0")}),
     [](void* fn, const Args& a) {
       // V0 follows the shared arguments at 2 + 19 = 21.
       return value(withShared(a, 2, [&](auto... shared) {
         return reinterpret_cast<SecondChanceOption_Gamma_fn>(fn)(a.i16(0), a.i16(1), shared...,
                                                                  a.f64(2 + kShared));
       }));
     }},
    {"SecondChanceOption", SECONDCHANCEOPTION_VEGA_EXPORT, around({i16("seed"), i16("asset")}, {}),
     [](void* fn, const Args& a) {
       // Vega uses the same layout as delta.
       return value(withShared(a, 2, [&](auto... shared) {
         return reinterpret_cast<SecondChanceOption_Vega_fn>(fn)(a.i16(0), a.i16(1), shared...);
       }));
     }},
});

}  // namespace
}  // namespace notes::price
