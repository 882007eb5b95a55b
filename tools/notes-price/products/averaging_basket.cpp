// AveragingBasket: Asian call or put on a weighted basket, with delta, gamma and vega per asset.
#include "notes/AveragingBasket.h"
#include "registry.h"

namespace notes::price {
namespace {

// Arguments 2 to 22 of every entry, in export order.
std::vector<Arg> basketArgs() {
  // These are 21 arguments. Counts such as "nAssets*nCurve" name scalars declared later in this
  // list, which works because CallArgs reads every scalar before sizing any array.
  return {f64s("spots", "nAssets"),
          f64s("curveTenors", "nCurve"),
          f64s("driftRates", "nAssets*nCurve"),
          f64s("discountRates", "nCurve"),
          i16("nCurve"),
          f64s("volTenors", "nVol"),
          f64s("vols", "nAssets*nVol"),
          i16("nVol"),
          f64s("correlation", "nAssets*nAssets"),
          f64s("dividendYield", "nAssets"),
          i16("nAssets"),
          f64("strike"),
          f64("participation"),
          i16s("avgDays", "nAvg"),
          i16("nAvg"),
          i16("maturityDays"),
          f64s("weights", "nAssets"),
          f64s("pastFixings", "nPast"),
          i16("nPast"),
          i16("callPut"),
          f64("nPaths")};
}

// The leading arguments, then the shared ones, then the trailing ones.
std::vector<Arg> around(std::vector<Arg> lead, std::vector<Arg> tail) {
  // Each call builds a fresh shared list, so moving its elements out leaves no other entry's
  // declaration changed.
  for (Arg& a : basketArgs()) lead.push_back(std::move(a));
  for (Arg& a : tail) lead.push_back(std::move(a));
  return lead;
}

// Passes the shared arguments, which start at position `at` of the declaration, in order to `call`.
template <class Call>
auto withShared(const Args& a, std::size_t at, Call call) {
  // Position at+k must be the k-th element of basketArgs, read as i16 for a 16-bit scalar, f64 for
  // a number and f64p or i16p for an array. Reordering either list without the other passes
  // arguments to the wrong parameters.
  return call(a.f64p(at), a.f64p(at + 1), a.f64p(at + 2), a.f64p(at + 3), a.i16(at + 4), a.f64p(at + 5),
              a.f64p(at + 6), a.i16(at + 7), a.f64p(at + 8), a.f64p(at + 9), a.i16(at + 10), a.f64(at + 11),
              a.f64(at + 12), a.i16p(at + 13), a.i16(at + 14), a.i16(at + 15), a.f64p(at + 16), a.f64p(at + 17),
              a.i16(at + 18), a.i16(at + 19), a.f64(at + 20));
}

// This must equal basketArgs().size(). The trailing arguments of an entry start at its lead count
// plus this number.
constexpr std::size_t kShared = 21;  // number of shared arguments

const Register averagingBasket({
    {"AveragingBasket", "AveragingBasket",
     around({i16("seed"), i16("mode")},
            {out("price"), outs("delta", "nAssets"), outs("gamma", "nAssets"), outs("vega", "nAssets")}),
     [](void* fn, const Args& a) {
       // With two lead arguments, o = 2 + 21 = 23, so price is at 23, delta at 24, gamma at 25 and
       // vega at 26.
       const std::size_t o = 2 + kShared;
       return code(withShared(a, 2, [&](auto... shared) {
         return reinterpret_cast<AveragingBasket_fn>(fn)(a.i16(0), a.i16(1), shared..., a.f64p(o), a.f64p(o + 1),
                                                         a.f64p(o + 2), a.f64p(o + 3));
       }));
     }},
    {"AveragingBasket", AVERAGINGBASKET_VALUE_EXPORT, around({i16("seed")}, {}),
     [](void* fn, const Args& a) {
       // There is a single lead argument, so the shared arguments start at position 1.
       return value(withShared(a, 1, [&](auto... shared) {
         return reinterpret_cast<AveragingBasket_Value_fn>(fn)(a.i16(0), shared...);
       }));
     }},
    {"AveragingBasket", AVERAGINGBASKET_DELTA_EXPORT, around({i16("seed"), i16("asset")}, {}),
     [](void* fn, const Args& a) {
       return value(withShared(a, 2, [&](auto... shared) {
         return reinterpret_cast<AveragingBasket_Delta_fn>(fn)(a.i16(0), a.i16(1), shared...);
       }));
     }},
    {"AveragingBasket", AVERAGINGBASKET_GAMMA_EXPORT, around({i16("seed"), i16("asset")}, {f64("V0")}),
     [](void* fn, const Args& a) {
       return value(withShared(a, 2, [&](auto... shared) {
         // V0 follows the shared arguments at position 2 + 21 = 23.
         return reinterpret_cast<AveragingBasket_Gamma_fn>(fn)(a.i16(0), a.i16(1), shared..., a.f64(2 + kShared));
       }));
     }},
    {"AveragingBasket", AVERAGINGBASKET_VEGA_EXPORT, around({i16("seed"), i16("asset")}, {}),
     [](void* fn, const Args& a) {
       return value(withShared(a, 2, [&](auto... shared) {
         return reinterpret_cast<AveragingBasket_Vega_fn>(fn)(a.i16(0), a.i16(1), shared...);
       }));
     }},
});

}  // namespace
}  // namespace notes::price
