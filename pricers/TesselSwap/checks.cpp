// Input checks of TesselSwap, in the order the host relies on. Each check accepts only valid
// values, so a NaN fails the check of its field.
#include <cmath>
#include <span>

#include "common/result_codes.h"
#include "swap.h"

namespace notes::tesselswap {
namespace {

// Stops at the first value the predicate rejects. An empty span passes. Each predicate is written
// as a test for a valid value, so a NaN fails it.
template <typename T, typename Pred>
bool all(std::span<const T> values, Pred valid) {
  for (const T& x : values)
    if (!valid(x)) return false;
  return true;
}

// Has no lower bound: -5.0 passes and NaN fails.
bool atMostOne(double x) { return x <= 1.0; }
bool notNegative(double x) { return x >= 0.0; }
bool isSwitch(int v) { return v == 0 || v == 1; }

// Days from day 1 on, strictly increasing.
bool daysInOrder(std::span<const int16_t> days) {
  // Requires strictly increasing days from day 1 on: {30, 30} fails at the second entry and {0, 5}
  // fails at the first. An empty span passes.
  for (std::size_t i = 0; i < days.size(); ++i)
    if (days[i] < 1 || (i > 0 && days[i] <= days[i - 1])) return false;
  return true;
}

bool levelsValid(const Deal& d) {
  // Every entry of all three level arrays must be positive. The ordering test walks x1's indices
  // but compares against x2 and x3 at the same index.
  for (std::span<const double> x : {d.x1, d.x2, d.x3})
    if (!all(x, [](double v) { return v > 0.0; })) return false;
  // The ordering test skips the last flat entry (last observation of the last underlying).
  for (std::size_t i = 0; i + 1 < d.x1.size(); ++i)
    if (!(d.x1[i] <= d.x2[i] && d.x2[i] <= d.x3[i])) return false;
  return true;
}

bool amountsValid(const Deal& d) {
  // Negative or NaN amounts are rejected here, before the ordering loop compares them.
  for (std::span<const double> a : {d.lowAmount, d.midAmount, d.highAmount})
    if (!all(a, notNegative)) return false;
  // Maturity amounts need not be ordered.
  for (int j = 0; j + 1 < d.nStrike; ++j)
    if (!(d.lowAmount[j] <= d.midAmount[j] && d.midAmount[j] <= d.highAmount[j])) return false;
  return true;
}

bool paymentDaysValid(const Deal& d) {
  if (!daysInOrder(d.payDates)) return false;
  // Covers the first nStrike payment days, each of which may fall on its observation day but not
  // before it.
  for (int j = 0; j < d.nStrike; ++j)
    if (d.payDates[j] < d.dates[j]) return false;
  return true;
}

}  // namespace

// Checks run in a fixed order and the first failing one decides the result code, so reordering
// them changes what the host sees. The count checks come first, so the later loops bounded by
// nStrike only run with a positive count.
int16_t checkSwap(const SwapDeal& deal) {
  const Deal& d = deal.note;
  const FundingArgs& f = deal.funding;
  if (d.nt < 1) return CurveTooShort;
  if (f.IR_nt < 1) return FundingCurveTooShort;
  if (d.nVol < 1) return VolCurveTooShort;
  if (d.nStock < 1) return UnderlyingCountBelowOne;
  if (d.nStrike < 1) return ObservationCountOutOfRange;
  if (f.IR_nDates < 1) return FundingPeriodCountBelowOne;
  if (!all(d.s0, [](double x) { return x > 0.0; })) return LevelOutOfRange;
  if (!all(d.t, notNegative)) return CurveTenorOutOfRange;
  if (!all(d.rf, atMostOne)) return DriftRateOutOfRange;
  if (!all(d.rd, atMostOne)) return DiscountRateOutOfRange;
  if (!all(d.vol, notNegative)) return VolatilityOutOfRange;
  if (!all(d.rho, [](double x) { return x >= -1.0 && x <= 1.0; })) return CorrelationOutOfRange;
  if (!all(d.div, atMostOne)) return DividendOutOfRange;
  if (!levelsValid(d)) return RedemptionLevelInvalid;
  // Half-open range: 0.0 passes and 1.0 fails.
  if (!(d.downBarrier >= 0.0 && d.downBarrier < 1.0)) return KnockInBarrierOutOfRange;
  if (!amountsValid(d)) return RedemptionAmountInvalid;
  if (!daysInOrder(d.dates)) return ObservationDaysOutOfRange;
  if (!paymentDaysValid(d)) return PaymentDaysOutOfRange;
  if (!isSwitch(d.upBarrierFlag)) return UpSwitchInvalid;
  if (d.downBarrierFlag < 0 || d.downBarrierFlag > 2) return KnockInTypeInvalid;
  if (!all(d.bUpHitted, [](int16_t h) { return isSwitch(h); })) return UpHitFlagInvalid;
  if (!isSwitch(d.bDownHitted)) return KnockedInFlagInvalid;
  // An infinite number of paths would never finish.
  if (!(d.nTrials > 0.0 && std::isfinite(d.nTrials))) return PathCountOutOfRange;
  // Only an upper bound applies, so a negative maximum loss passes while NaN fails.
  if (!(d.maxLoss <= 1.0)) return MaxLossOutOfRange;
  if (!(d.lossGearing >= 0.0)) return GearingNegative;
  if (!all(f.tenors, notNegative)) return FundingTenorOutOfRange;
  if (!all(f.forecast, atMostOne)) return FundingForecastRateTooHigh;
  if (!all(f.discount, atMostOne)) return FundingDiscountRateTooHigh;
  if (!daysInOrder(f.payDays)) return FundingDaysOutOfOrder;
  if (f.indexTenor < 1) return FundingIndexTenorTooShort;
  if (f.prevDays < 0) return FundingFixingDayNegative;
  // Open range: both -1.0 and 1.0 fail.
  if (!(f.prevRate > -1.0 && f.prevRate < 1.0)) return FundingFixingRateOutOfRange;
  return Success;
}

}  // namespace notes::tesselswap
