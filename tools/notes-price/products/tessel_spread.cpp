// TesselSpread: two-asset autocallable redeeming on the spread of the levels, with a knock-in on
// the spread or the worse level, the outcome of each ending slot and delta, gamma and vega of
// each asset.
#include "notes/TesselSpread.h"

#include "by_position.h"

namespace notes::price {
namespace {

const Register spread({
    codeEntry<TesselSpread_fn>(
        "TesselSpread", "TesselSpread",
        {i16("seed"),
         i16("mode"),
         f64("level1"),
         f64("level2"),
         f64s("curveTenors", "nCurve"),
         f64s("driftRates1", "nCurve"),
         f64s("driftRates2", "nCurve"),
         f64s("discountRates", "nCurve"),
         i16("nCurve"),
         f64s("volTenors", "nVol"),
         f64s("vols1", "nVol"),
         f64s("vols2", "nVol"),
         i16("nVol"),
         f64("correlation"),
         f64("dividendYield1"),
         f64("dividendYield2"),
         f64s("autocallLevel", "nObs"),
         f64("kiBarrier"),
         f64s("redemptionAmount", "nObs"),
         f64s("obsCoupon", "nObs+1"),
         i16s("obsDays", "nObs"),
         i16s("payDays", "nObs"),
         i16("nObs"),
         i16("spreadType"),
         i16("knockedIn"),
         f64("nPaths"),
         f64("maxLoss"),
         outs("probBySlot", "nObs+2"),
         outs("amountBySlot", "nObs+2"),
         out("price"),
         out("delta1"),
         out("delta2"),
         out("gamma1"),
         out("gamma2"),
         out("vega1"),
         out("vega2")}),
});

}  // namespace
}  // namespace notes::price
