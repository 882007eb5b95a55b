#include "checks.h"

#include <cmath>
#include <span>

#include "common/result_codes.h"
#include "equity/mc_core/market_grid.h"
#include "equity/step_down/schedule.h"

namespace notes::tessel {
namespace {

bool within(double x, double lo, double hi) { return x >= lo && x <= hi; }

bool allWithin(std::span<const double> xs, double lo, double hi) {
  for (double x : xs)
    if (!within(x, lo, hi)) return false;
  return true;
}

bool allAtLeast(std::span<const double> xs, double lo) {
  for (double x : xs)
    if (!(x >= lo)) return false;
  return true;
}

// Tenors at or above 0 and strictly increasing.
bool tenorsValid(std::span<const double> t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!(t[i] >= 0.0)) return false;
    if (i > 0 && !(t[i] > t[i - 1])) return false;
  }
  return true;
}

bool levelsValid(const Deal& d) {
  for (std::span<const double> x : {d.x1, d.x2, d.x3})
    for (double v : x)
      if (!(v > 0.0)) return false;
  // The ordering test skips the last flat entry (last observation of the last underlying).
  for (std::size_t i = 0; i + 1 < d.x1.size(); ++i)
    if (d.x2[i] < d.x1[i] || d.x3[i] < d.x2[i]) return false;
  return true;
}

bool amountsValid(const Deal& d) {
  for (std::span<const double> a : {d.lowAmount, d.midAmount, d.highAmount})
    if (!allAtLeast(a, 1.0)) return false;
  // Maturity amounts need not be ordered.
  for (int j = 0; j + 1 < d.nStrike; ++j)
    if (d.midAmount[j] < d.lowAmount[j] || d.highAmount[j] < d.midAmount[j]) return false;
  return true;
}

// Volatility entries in [0, 10], and every underlying's total variance sigma^2(x) x non-decreasing
// from day to day up to the last observation (no day with a negative variance).
bool volatilitiesValid(const Deal& d) {
  if (!allWithin(d.vol, 0.0, 10.0)) return false;
  const int days = simulatedDays(d.dates);
  for (int k = 0; k < d.nStock; ++k)
    if (!mc::varianceIncreasing(d.tVol, d.volRow(k), days)) return false;
  return true;
}

// Strictly increasing from day 1, and every averaging window at or after day 0.
bool observationDaysValid(const Deal& d) {
  if (d.dates[0] < 1) return false;
  for (int j = 1; j < d.nStrike; ++j)
    if (d.dates[j] <= d.dates[j - 1]) return false;
  if (d.dates[0] - (d.nAverage - d.nPastFixings) + 1 < 0) return false;
  for (int j = 1; j < d.nStrike; ++j)
    if (d.dates[j] - d.nAverage + 1 < 0) return false;
  return true;
}

bool paymentDaysValid(const Deal& d) {
  for (int j = 0; j < d.nStrike; ++j) {
    if (d.payDates[j] < 1 || d.payDates[j] < d.dates[j]) return false;
    if (j > 0 && d.payDates[j] <= d.payDates[j - 1]) return false;
  }
  return true;
}

bool isSwitch(int v) { return v == 0 || v == 1; }

bool allSwitches(std::span<const int16_t> flags) {
  for (int16_t f : flags)
    if (!isSwitch(f)) return false;
  return true;
}

}  // namespace

int16_t checkDeal(const Deal& d, int resultType) {
  if (d.nt < 1) return CurveTooShort;
  if (d.nVol < 1) return VolCurveTooShort;
  if (d.nStock < 1) return UnderlyingCountBelowOne;
  if (d.nStrike < 1) return ObservationCountOutOfRange;
  if (resultType != 1 && resultType != 2) return ResultTypeInvalid;
  if (!allAtLeast(d.s0, 0.0) || !allAtLeast(d.pastFixings, 0.0)) return LevelOutOfRange;
  // An empty averaging window is refused with the code of a negative one.
  if (d.nAverage < 1) return AveragingWindowNegative;
  // More past fixings than the window holds is refused with the code of a negative count.
  if (d.nPastFixings < 0 || d.nPastFixings > d.nAverage) return PastFixingsNegative;
  if (!tenorsValid(d.t)) return CurveTenorOutOfRange;
  if (!allWithin(d.rf, -1.0, 1.0)) return DriftRateOutOfRange;
  if (!allWithin(d.rd, -1.0, 1.0)) return DiscountRateOutOfRange;
  if (!tenorsValid(d.tVol)) return VolTenorOutOfRange;
  if (!volatilitiesValid(d)) return VolatilityOutOfRange;
  if (!allWithin(d.rho, -1.0, 1.0)) return CorrelationOutOfRange;
  if (!allWithin(d.div, -1.0, 1.0)) return DividendOutOfRange;
  if (!levelsValid(d)) return RedemptionLevelInvalid;
  for (double u : d.upBarrier)
    if (!(u > 1.0)) return UpBarrierNotAboveOne;
  if (!(d.downBarrier >= 0.0 && d.downBarrier < 1.0)) return KnockInBarrierOutOfRange;
  if (!amountsValid(d)) return RedemptionAmountInvalid;
  if (!observationDaysValid(d)) return ObservationDaysOutOfRange;
  if (!paymentDaysValid(d)) return PaymentDaysOutOfRange;
  if (!isSwitch(d.upBarrierFlag)) return UpSwitchInvalid;
  if (d.downBarrierFlag < 0 || d.downBarrierFlag > 3) return KnockInTypeInvalid;
  if (!allSwitches(d.bUpHitted)) return UpHitFlagInvalid;
  if (!isSwitch(d.bDownHitted)) return KnockedInFlagInvalid;
  // An infinite number of paths would never finish.
  if (!(d.nTrials > 0.0) || !std::isfinite(d.nTrials)) return PathCountOutOfRange;
  if (!within(d.maxLoss, 0.0, 1.0)) return MaxLossOutOfRange;
  if (!(d.lossGearing >= 0.0)) return GearingNegative;
  if (!isSwitch(d.upsideFlag)) return UpsideSwitchInvalid;
  return Success;
}

}  // namespace notes::tessel
