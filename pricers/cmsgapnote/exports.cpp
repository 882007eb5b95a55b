// cmsgapnote exports: the host's arguments copied into the note's terms, one valuation (or the
// revaluations of a sensitivity), then the writes. No exception crosses into the host.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "common/argument_bytes.h"
#include "common/boundary.h"
#include "notes/cmsgapnote.h"
#include "pricers/cmsgapnote/note.h"

namespace {

using notes::cmsgap::HostTerms;

// These are the fallbacks handed to notes::guarded. A failed price shows as NaN, which no real
// price equals, while a failed sensitivity returns 0 instead of kDone's 1, so the host can tell
// the outcome from the return value alone.
constexpr double kFailedPricing = std::numeric_limits<double>::quiet_NaN();
constexpr double kFailedSensitivity = 0.0;
constexpr double kDone = 1.0;

using notes::argumentBytes;

}  // namespace

// The arguments of CMSGAPNOTE_TERMS gathered in the order the note reads them; the reserved ones
// are not read.
#define CMSGAPNOTE_HOST_TERMS                                                                                 \
  HostTerms {                                                                                                  \
    AccrualStartDate, MaturityDate, FactorCorrelation, Cms1Terms, Cms2Terms, InRangeCoupons, OutRangeCoupons, \
        CapCount, CapMaturities, CapVols, MeanReversion, Gearing1, Gearing2, IndexShift, Seed, ValuationDate,  \
        IndexCurveTenors, DiscountCurveTenors, IndexCurveRates, DiscountCurveRates, IndexCurveCount,          \
        DiscountCurveCount, CouponDates, CallCount, CallDates, CallPrices, CouponCount, DayCountCodes         \
  }

// Returns the straight value less the call value, both already scaled to the notional by value().
NOTES_EXPORT double NOTES_CALL cmsgapnote_pricing(CMSGAPNOTE_TERMS) {
  return notes::guarded(kFailedPricing, [&] {
    return notes::cmsgap::callableValue(notes::cmsgap::readTerms(CMSGAPNOTE_HOST_TERMS));
  });
}
static_assert(std::is_same_v<decltype(&cmsgapnote_pricing), cmsgapnote_pricing_fn>);
// Pins the argument block to 188 bytes, so any change in CMSGAPNOTE_TERMS breaks the build; each
// extra argument in the variants below adds 4 bytes, giving 196 and 192.
static_assert(argumentBytes(&cmsgapnote_pricing) == 188);

// Results needs two slots: the straight value, then straight minus price, which is the call value.
// With straight 10100 and call 150, the return is 9950 and Results[1] is 150. The trailing int32
// is not read.
NOTES_EXPORT double NOTES_CALL cmsgapnote_pricing_price(CMSGAPNOTE_TERMS, double* Results, int32_t) {
  return notes::guarded(kFailedPricing, [&] {
    const notes::cmsgap::Value v = notes::cmsgap::value(notes::cmsgap::readTerms(CMSGAPNOTE_HOST_TERMS));
    const double price = v.straight - v.call;
    Results[0] = v.straight;
    Results[1] = Results[0] - price;
    return price;
  });
}
static_assert(std::is_same_v<decltype(&cmsgapnote_pricing_price), cmsgapnote_pricing_price_fn>);
static_assert(argumentBytes(&cmsgapnote_pricing_price) == 196);

// Results needs four slots: duration and convexity against the index curve, then the same against
// the discount curve.
NOTES_EXPORT double NOTES_CALL cmsgapnote_pricing_dr(CMSGAPNOTE_TERMS, double* Results) {
  return notes::guarded(kFailedSensitivity, [&] {
    const auto figures = notes::cmsgap::curveSensitivities(notes::cmsgap::readTerms(CMSGAPNOTE_HOST_TERMS));
    for (std::size_t i = 0; i < figures.size(); ++i) Results[i] = figures[i];
    return kDone;
  });
}
static_assert(std::is_same_v<decltype(&cmsgapnote_pricing_dr), cmsgapnote_pricing_dr_fn>);
static_assert(argumentBytes(&cmsgapnote_pricing_dr) == 192);

// Writes one figure: the value change for a cap-vol move of 0.01 each way, halved.
NOTES_EXPORT double NOTES_CALL cmsgapnote_pricing_vega(CMSGAPNOTE_TERMS, double* Results) {
  return notes::guarded(kFailedSensitivity, [&] {
    Results[0] = notes::cmsgap::vega(notes::cmsgap::readTerms(CMSGAPNOTE_HOST_TERMS));
    return kDone;
  });
}
static_assert(std::is_same_v<decltype(&cmsgapnote_pricing_vega), cmsgapnote_pricing_vega_fn>);
static_assert(argumentBytes(&cmsgapnote_pricing_vega) == 192);

// Writes one figure: the value change from moving the valuation date forward by one.
NOTES_EXPORT double NOTES_CALL cmsgapnote_pricing_theta(CMSGAPNOTE_TERMS, double* Results) {
  return notes::guarded(kFailedSensitivity, [&] {
    Results[0] = notes::cmsgap::theta(notes::cmsgap::readTerms(CMSGAPNOTE_HOST_TERMS));
    return kDone;
  });
}
static_assert(std::is_same_v<decltype(&cmsgapnote_pricing_theta), cmsgapnote_pricing_theta_fn>);
static_assert(argumentBytes(&cmsgapnote_pricing_theta) == 192);
