// twinindexnote: callable dual indexed note, its value (2000 paths), its value with straight and
// call parts (10000 paths), and its curve, volatility and time sensitivities.
#include "notes/twinindexnote.h"
#include "by_position.h"
#include "registry.h"

namespace notes::price {
namespace {

// The leading arguments of every entry, in export order (each reserved 32-bit slot on its own).
std::vector<Arg> termArgs() {
  // These are 41 leading arguments. Counts such as CapCount, CouponCount and the curve counts are
  // doubles, and they may be declared after the arrays they size. With CouponCount = 8, the caps,
  // floors, gearings, spread and coupon dates each hold 8 doubles.
  return {f64("AccrualStartDate"),
          f64("MaturityDate"),
          i32("ReservedSlot0"),
          i32("ReservedSlot1"),
          f64("FactorCorrelation"),
          f64s("Index1Terms", "3"),
          f64s("Index2Terms", "3"),
          f64s("CouponCaps", "CouponCount"),
          f64s("CouponFloors", "CouponCount"),
          f64("FixingInAdvance"),
          f64("CapCount"),
          f64s("CapMaturities", "CapCount"),
          f64s("CapVols1", "CapCount"),
          f64s("CapVols2", "CapCount"),
          f64("MeanReversion1"),
          f64("MeanReversion2"),
          i32("ReservedBlock0"),
          i32("ReservedBlock1"),
          i32("ReservedBlock2"),
          i32("ReservedBlock3"),
          f64s("Gearing1", "CouponCount"),
          f64s("Gearing2", "CouponCount"),
          f64s("CouponSpread", "CouponCount"),
          f64("Seed"),
          f64("ValuationDate"),
          f64s("Curve1Tenors", "Curve1Count"),
          f64s("Curve2Tenors", "Curve2Count"),
          f64s("Curve3Tenors", "Curve3Count"),
          f64s("Curve1ZeroRates", "Curve1Count"),
          f64s("Curve2ZeroRates", "Curve2Count"),
          f64s("Curve3ZeroRates", "Curve3Count"),
          f64("Curve1Count"),
          f64("Curve2Count"),
          f64("Curve3Count"),
          f64s("CouponDates", "CouponCount"),
          f64("CallCount"),
          f64s("CallDates", "CallCount"),
          f64s("CallPrices", "CallCount"),
          f64("CurrentCoupon"),
          f64("CouponCount"),
          f64s("DayCountCodes", "3")};
}

// All five entries start with termArgs. The plain entry stops there. The price entry appends a
// 2-double Results followed by ReservedSlot2, the curve entry a 6-double Results, and vega and
// theta a 1-double Results each.
const Register twinIndexNote({
    valueEntry<twinindexnote_pricing_fn>("twinindexnote", "twinindexnote_pricing", termArgs()),
    valueEntry<twinindexnote_pricing_price_fn>("twinindexnote", "twinindexnote_pricing_price",
                                               joined({termArgs(), {outs("Results", "2"), i32("ReservedSlot2")}})),
    valueEntry<twinindexnote_pricing_dr_fn>("twinindexnote", "twinindexnote_pricing_dr",
                                            joined({termArgs(), {outs("Results", "6")}})),
    valueEntry<twinindexnote_pricing_vega_fn>("twinindexnote", "twinindexnote_pricing_vega",
                                              joined({termArgs(), {outs("Results", "1")}})),
    valueEntry<twinindexnote_pricing_theta_fn>("twinindexnote", "twinindexnote_pricing_theta",
                                               joined({termArgs(), {outs("Results", "1")}})),
});

}  // namespace
}  // namespace notes::price
