// twinindexnote exports: the dates compared first (a note past its maturity is worth 0 and nothing
// is written), then the host's arguments copied into the note's terms, one valuation (or the
// revaluations of a sensitivity), then the writes. No exception crosses into the host.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "common/argument_bytes.h"
#include "common/boundary.h"
#include "notes/twinindexnote.h"
#include "pricers/twinindexnote/note.h"

namespace {

namespace note = notes::twinindex;
using notes::argumentBytes;

constexpr double kGone = 0.0;
constexpr double kFailedPricing = std::numeric_limits<double>::quiet_NaN();
constexpr double kFailedSensitivity = 0.0;
constexpr double kDone = 1.0;

}  // namespace

// The arguments of TWININDEXNOTE_TERMS gathered in the order the note reads them; the reserved
// slots are not read.
#define TWININDEXNOTE_HOST_TERMS                                                                               \
  note::HostTerms {                                                                                            \
    AccrualStartDate, MaturityDate, FactorCorrelation, Index1Terms, Index2Terms, CouponCaps, CouponFloors,     \
        FixingInAdvance, CapCount, CapMaturities, CapVols1, CapVols2, MeanReversion1, MeanReversion2, Gearing1, \
        Gearing2, CouponSpread, Seed, ValuationDate, Curve1Tenors, Curve2Tenors, Curve3Tenors, Curve1ZeroRates, \
        Curve2ZeroRates, Curve3ZeroRates, Curve1Count, Curve2Count, Curve3Count, CouponDates, CallCount,       \
        CallDates, CallPrices, CurrentCoupon, CouponCount, DayCountCodes                                        \
  }

NOTES_EXPORT double NOTES_CALL twinindexnote_pricing(TWININDEXNOTE_TERMS) {
  if (ValuationDate > MaturityDate) return kGone;  // before anything else is read
  return notes::guarded(kFailedPricing,
                        [&] { return note::callableValue(note::readTerms(TWININDEXNOTE_HOST_TERMS)); });
}
static_assert(std::is_same_v<decltype(&twinindexnote_pricing), twinindexnote_pricing_fn>);
static_assert(argumentBytes(&twinindexnote_pricing) == 224);

NOTES_EXPORT double NOTES_CALL twinindexnote_pricing_price(TWININDEXNOTE_TERMS, double* Results, int32_t) {
  if (ValuationDate > MaturityDate) return kGone;  // before anything else is read
  return notes::guarded(kFailedPricing, [&] {
    const note::Value v = note::value(note::readTerms(TWININDEXNOTE_HOST_TERMS), note::kPricePaths);
    Results[0] = v.straight;
    Results[1] = v.call;
    return v.callable;
  });
}
static_assert(std::is_same_v<decltype(&twinindexnote_pricing_price), twinindexnote_pricing_price_fn>);
static_assert(argumentBytes(&twinindexnote_pricing_price) == 232);

NOTES_EXPORT double NOTES_CALL twinindexnote_pricing_dr(TWININDEXNOTE_TERMS, double* Results) {
  if (ValuationDate > MaturityDate) return kGone;  // before anything else is read
  return notes::guarded(kFailedSensitivity, [&] {
    const auto figures = note::curveSensitivities(note::readTerms(TWININDEXNOTE_HOST_TERMS));
    for (std::size_t i = 0; i < figures.size(); ++i) Results[i] = figures[i];
    return kDone;
  });
}
static_assert(std::is_same_v<decltype(&twinindexnote_pricing_dr), twinindexnote_pricing_dr_fn>);
static_assert(argumentBytes(&twinindexnote_pricing_dr) == 228);

NOTES_EXPORT double NOTES_CALL twinindexnote_pricing_vega(TWININDEXNOTE_TERMS, double* Results) {
  if (ValuationDate > MaturityDate) return kGone;  // before anything else is read
  return notes::guarded(kFailedSensitivity, [&] {
    Results[0] = note::vega(note::readTerms(TWININDEXNOTE_HOST_TERMS));
    return kDone;
  });
}
static_assert(std::is_same_v<decltype(&twinindexnote_pricing_vega), twinindexnote_pricing_vega_fn>);
static_assert(argumentBytes(&twinindexnote_pricing_vega) == 228);

NOTES_EXPORT double NOTES_CALL twinindexnote_pricing_theta(TWININDEXNOTE_TERMS, double* Results) {
  if (ValuationDate > MaturityDate) return kGone;  // before anything else is read
  return notes::guarded(kFailedSensitivity, [&] {
    Results[0] = note::theta(note::readTerms(TWININDEXNOTE_HOST_TERMS));
    return kDone;
  });
}
static_assert(std::is_same_v<decltype(&twinindexnote_pricing_theta), twinindexnote_pricing_theta_fn>);
static_assert(argumentBytes(&twinindexnote_pricing_theta) == 228);
