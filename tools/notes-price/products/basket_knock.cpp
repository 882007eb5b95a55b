// BasketKnock: daily-watched barrier call or put on a weighted, best or worst basket, with delta,
// gamma, vega and cross gamma per asset.
#include "notes/BasketKnock.h"
#include "registry.h"

namespace notes::price {
namespace {

// Arguments 2 to 23 of every entry, in export order.
std::vector<Arg> knockArgs() {
  // These are 22 arguments. Their counts name nAssets, nCurve and nVol, which CallArgs reads
  // before sizing any array even though they are declared later.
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
          f64("barrierLevel"),
          f64("participation"),
          f64("rebate"),
          i16("monitorDays"),
          i16("maturityDays"),
          i16("basketKind"),
          f64s("weights", "nAssets"),
          i16("optionType"),
          i16("barrierHit"),
          f64("nPaths")};
}

// The leading arguments, then the shared ones, then the trailing ones.
std::vector<Arg> around(std::vector<Arg> lead, std::vector<Arg> tail) {
  // Each call builds a fresh shared list, so moving its elements out changes no other entry's
  // declaration.
  for (Arg& a : knockArgs()) lead.push_back(std::move(a));
  for (Arg& a : tail) lead.push_back(std::move(a));
  return lead;
}

// Passes the shared arguments, which start at position `at` of the declaration, in order to `call`.
template <class Call>
auto withShared(const Args& a, std::size_t at, Call call) {
  // Position at+k must be the k-th element of knockArgs, read as i16 for a 16-bit scalar, f64 for
  // a number and f64p for an array. The two lists must change together.
  return call(a.f64p(at), a.f64p(at + 1), a.f64p(at + 2), a.f64p(at + 3), a.i16(at + 4), a.f64p(at + 5),
              a.f64p(at + 6), a.i16(at + 7), a.f64p(at + 8), a.f64p(at + 9), a.i16(at + 10), a.f64(at + 11),
              a.f64(at + 12), a.f64(at + 13), a.f64(at + 14), a.i16(at + 15), a.i16(at + 16), a.i16(at + 17),
              a.f64p(at + 18), a.i16(at + 19), a.i16(at + 20), a.f64(at + 21));
}

// This must equal knockArgs().size(). The trailing arguments start at the entry's lead count plus
// this number.
constexpr std::size_t kShared = 22;  // number of shared arguments

const Register basketKnock({
    {"BasketKnock", "BasketKnock",
     around({i16("seed"), i16("mode")}, {out("price"), outs("delta", "nAssets"), outs("gamma", "nAssets"),
                                         outs("vega", "nAssets"), outs("cross", "nAssets*nAssets")}),
     [](void* fn, const Args& a) {
       // With two lead arguments, o = 2 + 22 = 24, so price is at 24, delta at 25, gamma at 26,
       // vega at 27 and cross at 28. cross holds nAssets*nAssets values, for example 9 for three
       // assets.
       const std::size_t o = 2 + kShared;
       return code(withShared(a, 2, [&](auto... shared) {
         return reinterpret_cast<BasketKnock_fn>(fn)(a.i16(0), a.i16(1), shared..., a.f64p(o), a.f64p(o + 1),
                                                     a.f64p(o + 2), a.f64p(o + 3), a.f64p(o + 4));
       }));
     }},
    {"BasketKnock", BASKETKNOCK_VALUE_EXPORT, around({i16("seed")}, {}),
     [](void* fn, const Args& a) {
       // There is a single lead argument, so the shared arguments start at position 1.
       return value(withShared(a, 1, [&](auto... shared) {
         return reinterpret_cast<BasketKnock_Value_fn>(fn)(a.i16(0), shared...);
       }));
     }},
    {"BasketKnock", BASKETKNOCK_DELTA_EXPORT, around({i16("seed"), i16("asset")}, {}),
     [](void* fn, const Args& a) {
       return value(withShared(a, 2, [&](auto... shared) {
         return reinterpret_cast<BasketKnock_Delta_fn>(fn)(a.i16(0), a.i16(1), shared...);
       }));
     }},
    {"BasketKnock", BASKETKNOCK_GAMMA_EXPORT, around({i16("seed"), i16("asset")}, {f64("V0")}),
     [](void* fn, const Args& a) {
       return value(withShared(a, 2, [&](auto... shared) {
         // V0 follows the shared arguments at position 2 + 22 = 24.
         return reinterpret_cast<BasketKnock_Gamma_fn>(fn)(a.i16(0), a.i16(1), shared..., a.f64(2 + kShared));
       }));
     }},
    {"BasketKnock", BASKETKNOCK_CROSS_EXPORT, around({i16("seed"), i16("assetI"), i16("assetJ")}, {f64("gammaI")}),
     [](void* fn, const Args& a) {
       // Three lead arguments put the shared arguments at position 3, and gammaI at 3 + 22 = 25.
       return value(withShared(a, 3, [&](auto... shared) {
         return reinterpret_cast<BasketKnock_Cross_fn>(fn)(a.i16(0), a.i16(1), a.i16(2), shared...,
                                                           a.f64(3 + kShared));
       }));
     }},
    {"BasketKnock", BASKETKNOCK_VEGA_EXPORT, around({i16("seed"), i16("asset")}, {}),
     [](void* fn, const Args& a) {
       return value(withShared(a, 2, [&](auto... shared) {
         return reinterpret_cast<BasketKnock_Vega_fn>(fn)(a.i16(0), a.i16(1), shared...);
       }));
     }},
});

}  // namespace
}  // namespace notes::price
