// Tessel_DownBarrier: two-asset autocallable with a daily call on the worse level, averaged
// observations and a knock-in, with the outcome of each ending slot, delta, gamma, vega and cross
// gamma per asset.
#include "notes/Tessel_DownBarrier.h"

#include "by_position.h"

namespace notes::price {
namespace {

// Arguments 2 to 25 of every entry, in export order.
std::vector<Arg> dealArgs() {
  // These are the 24 deal arguments shared by all six entries. A length may name an argument that
  // comes later in the list: pastLevels is sized by avgWindow, which is declared right after it.
  // With nCurve = 5 and nObs = 4, driftRates holds 10 doubles and obsCoupon holds 5.
  return {f64s("spots", "2"),
          f64s("pastLevels", "2*avgWindow"),
          i16("avgWindow"),
          i16("nPastLevels"),
          f64s("curveTenors", "nCurve"),
          f64s("driftRates", "2*nCurve"),
          f64s("discountRates", "nCurve"),
          i16("nCurve"),
          f64s("volTenors", "nVol"),
          f64s("vols", "2*nVol"),
          i16("nVol"),
          f64s("correlation", "4"),
          f64s("dividendYield", "2"),
          f64s("autocallLevel", "nObs"),
          f64s("dailyCallLevel", "nObs"),
          f64("kiBarrier"),
          f64s("redemptionAmount", "nObs"),
          f64s("obsCoupon", "nObs+1"),
          i16s("obsDays", "nObs"),
          i16s("payDays", "nObs"),
          i16("nObs"),
          i16("redeemedFlag"),
          i16("knockedIn"),
          f64("nPaths")};
}
// Each slot output has nObs+3 doubles, so with nObs = 6 each holds 9.
std::vector<Arg> slotOutputs() { return {outs("probBySlot", "nObs+3"), outs("amountBySlot", "nObs+3")}; }
std::vector<Arg> greekOutputs() {
  // There is one price, two each of delta, gamma and vega, and four cross values.
  return {out("price"), outs("delta", "2"), outs("gamma", "2"), outs("vega", "2"), outs("cross", "4")};
}

// The first entry takes seed and mode and writes both slot and greek outputs. The value entry
// takes seed and the slot outputs, and delta and vega add one asset index. Gamma adds an asset
// index and appends V0 after the deal, while cross takes two asset indices and appends gammaI.
// Only the first names its export by a literal string.
const Register downBarrier({
    codeEntry<Tessel_DownBarrier_fn>("Tessel_DownBarrier", "Tessel_DownBarrier",
                                     joined({{i16("seed"), i16("mode")}, dealArgs(), slotOutputs(), greekOutputs()})),
    valueEntry<Tessel_DownBarrier_Value_fn>("Tessel_DownBarrier", TESSEL_DOWNBARRIER_VALUE_EXPORT,
                                            joined({{i16("seed")}, dealArgs(), slotOutputs()})),
    valueEntry<Tessel_DownBarrier_Delta_fn>("Tessel_DownBarrier", TESSEL_DOWNBARRIER_DELTA_EXPORT,
                                            joined({{i16("seed"), i16("asset")}, dealArgs()})),
    valueEntry<Tessel_DownBarrier_Gamma_fn>("Tessel_DownBarrier", TESSEL_DOWNBARRIER_GAMMA_EXPORT,
                                            joined({{i16("seed"), i16("asset")}, dealArgs(), {f64("V0")}})),
    valueEntry<Tessel_DownBarrier_Cross_fn>(
        "Tessel_DownBarrier", TESSEL_DOWNBARRIER_CROSS_EXPORT,
        joined({{i16("seed"), i16("assetI"), i16("assetJ")}, dealArgs(), {f64("gammaI")}})),
    valueEntry<Tessel_DownBarrier_Vega_fn>("Tessel_DownBarrier", TESSEL_DOWNBARRIER_VEGA_EXPORT,
                                           joined({{i16("seed"), i16("asset")}, dealArgs()})),
});

}  // namespace
}  // namespace notes::price
