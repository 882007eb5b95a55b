// PeakCliquet: worst-of cumulative return with a running peak, early redemption and a knock-in at
// maturity, with delta, gamma, vega and cross gamma per asset.
#include "by_position.h"
#include "cliquet_market.h"
#include "notes/PeakCliquet.h"

namespace notes::price {
namespace {

// Arguments 2 to 30 of every entry, in export order.
std::vector<Arg> dealArgs() {
  // The 12 market arguments come first, then 17 terms, 29 in all. The start position follows the
  // lead: 1 for value, 2 for main, delta, gamma and vega, and 3 for cross. This order must match
  // each PeakCliquet export's parameters, since callByPosition maps position i to parameter i.
  return joined({cliquetMarketArgs(),
                 {f64s("autocallLevel", "nObs"), f64("kiBarrier"), f64s("coupon", "nObs+2"), i16s("fixingDays", "nFix"),
                  i16("nFix"), i16s("obsFixing", "nObs"), i16s("payDays", "nObs"), i16("nObs"), f64("cumStart"),
                  f64("peakStart"), i16("knockedIn"), f64("nPaths"), i16("redeemType"), i16("maturityStyle"),
                  i16("kiWatchKind"), i16("kiPayoff"), i16("resetAfterObs")}});
}
// Each array has nObs+2 slots, the same extent as coupon. For example, nObs = 6 gives two arrays
// of 8 doubles.
std::vector<Arg> slotOutputs() { return {outs("probByDate", "nObs+2"), outs("pvByDate", "nObs+2")}; }

// The layout is the same as for Cliquet. The main entry returns a code; the others return a value,
// with V0 appended for gamma and gammaI for cross. The static_assert in argumentAt rejects any
// parameter type without an accessor.
const Register peakCliquet({
    codeEntry<PeakCliquet_fn>("PeakCliquet", "PeakCliquet",
                              joined({{i16("seed"), i16("mode")}, dealArgs(), slotOutputs(), cliquetGreekOutputs()})),
    valueEntry<PeakCliquet_Value_fn>("PeakCliquet", PEAKCLIQUET_VALUE_EXPORT,
                                     joined({{i16("seed")}, dealArgs(), slotOutputs()})),
    valueEntry<PeakCliquet_Delta_fn>("PeakCliquet", PEAKCLIQUET_DELTA_EXPORT,
                                     joined({{i16("seed"), i16("asset")}, dealArgs()})),
    valueEntry<PeakCliquet_Gamma_fn>("PeakCliquet", PEAKCLIQUET_GAMMA_EXPORT,
                                     joined({{i16("seed"), i16("asset")}, dealArgs(), {f64("V0")}})),
    valueEntry<PeakCliquet_Cross_fn>("PeakCliquet", PEAKCLIQUET_CROSS_EXPORT,
                                     joined({{i16("seed"), i16("assetI"), i16("assetJ")}, dealArgs(), {f64("gammaI")}})),
    valueEntry<PeakCliquet_Vega_fn>("PeakCliquet", PEAKCLIQUET_VEGA_EXPORT,
                                    joined({{i16("seed"), i16("asset")}, dealArgs()})),
});

}  // namespace
}  // namespace notes::price
