// Of each per-rate group of records (calibration curves, caps, swaptions, FX volatilities) only
// rate 1's and the floating rate's record is tested; the records of rates 2 and 3 are used as they
// come, a negative count reading as no entries.
#include "checks.h"

#include <cmath>

#include "common/result_codes.h"

namespace notes::spreadcorridor {
namespace {

bool negative(double x) { return !(x >= 0.0); }
bool outside(double x, double lo, double hi) { return !(x >= lo && x <= hi); }
bool notBinary(int32_t v) { return v != 0 && v != 1; }

bool anyNegative(std::span<const double> values) {
  for (double x : values)
    if (negative(x)) return true;
  return false;
}

bool anyNotPositive(std::span<const double> values) {
  for (double x : values)
    if (!(x > 0.0)) return true;
  return false;
}

// A leg's dates: the issue date and every schedule entry (end dates and accrual fractions) not
// negative, every reset date not negative, end dates ascending from the issue date, reset dates
// ascending among themselves (a first reset before the issue date is a normal fixing lag).
bool legDatesInvalid(double issue, const Record& schedule, std::span<const double> resets) {
  if (negative(issue) || anyNegative(schedule.values) || anyNegative(resets)) return true;
  double previous = issue;
  for (double end : schedule.row(0)) {
    if (!(end >= previous)) return true;
    previous = end;
  }
  for (std::size_t i = 1; i < resets.size(); ++i)
    if (!(resets[i] >= resets[i - 1])) return true;
  return false;
}

// The last end date of a leg; a leg without coupons ends on the issue date.
double lastEnd(double issue, const Record& schedule) { return schedule.n > 0 ? schedule.at(0, schedule.n - 1) : issue; }

bool ratePeriodsOutOfRange(double period, double count) {
  return outside(period, 0.0, kMaxRatePeriodYears) || outside(count, 0.0, kMaxRatePeriods);
}

// The two tested records of a per-rate group.
template <typename Test>
bool eitherTested(const std::array<Record, kRates>& records, Test test) {
  return test(records[0]) || test(records[kFloating]);
}

}  // namespace

int32_t firstFailingCheck(const Deal& d) {
  if (d.nFX < 0 || d.nFL < 0) return LegCouponCountNegative;
  if (legDatesInvalid(d.issueDate, d.scheduleFX, d.resetFX)) return StructuredDatesInvalid;
  const auto& rate = d.rateInfo;
  if (ratePeriodsOutOfRange(rate[0], rate[1])) return RefRate1Invalid;
  if (outside(rate[2], 1.0, 3.0)) return RefRate1DayCountInvalid;
  if (ratePeriodsOutOfRange(rate[3], rate[4]) || outside(rate[5], 0.0, 3.0)) return RefRate2Invalid;
  if (ratePeriodsOutOfRange(rate[6], rate[7])) return RefRate3Invalid;
  if (outside(rate[8], 1.0, 3.0)) return RefRate3DayCountInvalid;
  for (int i = 0; i < 7; ++i)
    if (notBinary(d.rateType[i])) return CouponSwitchInvalid;
  if (outside(d.fixedRate[0], -1.0, 1.0) || outside(d.fixedRate[1], -1.0, 1.0)) return CurrentRateOutOfRange;
  if (d.numReset < 0) return HistoricalFixingCountNegative;
  if (legDatesInvalid(d.issueDate, d.scheduleFL, d.resetFL)) return FloatingDatesInvalid;

  if (d.numOpt < 0) return ExerciseCountNegative;
  const double end = std::fmax(lastEnd(d.issueDate, d.scheduleFX), lastEnd(d.issueDate, d.scheduleFL));
  const auto exerciseDates = d.options.row(0);
  for (std::size_t i = 0; i < exerciseDates.size(); ++i) {
    if (!(exerciseDates[i] <= end)) return ExerciseDateInvalid;
    if (i > 0 && !(exerciseDates[i] > exerciseDates[i - 1])) return ExerciseDateInvalid;
  }
  for (double type : d.options.row(2))
    if (type != 1.0 && type != 2.0 && type != -1.0) return ExerciseTypeInvalid;

  if (d.numZR[0] < 0 || d.numZR[kFloating] < 0) return CurveTooShort;
  if (eitherTested(d.zr, [](const Record& r) { return anyNotPositive(r.values); })) return DriftRateOutOfRange;
  for (int c : {0, kFloating, kStructuredDiscount, kFloatingDiscount})
    if (d.numCurve[c] < 0) return CurveSizeNegative;
  for (int c : {0, kFloating, kStructuredDiscount, kFloatingDiscount})
    if (anyNegative(d.curves[c].row(0))) return CurveTenorOrRateNegative;
  if (negative(d.calcDate)) return ValuationDateNegative;
  if (anyNegative(d.notional)) return NotionalNegative;
  if (d.nTrial < 1) return PathPairCountBelowOne;
  if (notBinary(d.flag[kPrincipal])) return SwapPrincipalFlagInvalid;
  if (notBinary(d.flag[kCalibrateKappa])) return MeanReversionFlagInvalid;
  if (d.flag[kCalibrationSet] < 0 || d.flag[kCalibrationSet] > 2) return CalibSetSelectorInvalid;
  for (int k = 0; k < 3; ++k)
    if (notBinary(d.qFlag[k])) return QuantoSwitchInvalid;

  if (d.numCap[0] < 0 || d.numCap[kFloating] < 0) return QuantoCapCountNegative;
  if (eitherTested(d.caps, [](const Record& r) { return anyNegative(r.row(0)) || anyNegative(r.row(1)); }))
    return QuantoCapInvalid;
  if (d.numFxVol[0] < 0 || d.numFxVol[kFloating] < 0) return FxCurveSizeNegative;
  if (eitherTested(d.fxVol, [](const Record& r) { return anyNegative(r.values); })) return FxVolNegative;
  if (d.numFxFwd[0] < 0 || d.numFxFwd[1] < 0) return FxCurveSizeNegative;
  // The floating leg is converted by the ratio of the two forwards: a floating-leg forward of 0
  // would divide by 0.
  if (anyNegative(d.fxForward[0].values) || anyNegative(d.fxForward[1].values) ||
      anyNotPositive(d.fxForward[1].row(1)))
    return FxForwardNegative;
  if (eitherTested(d.caps, [](const Record& r) { return r.n > 0 && !(r.at(0, 0) >= 0.5); }))
    return CalibCapMaturityOutOfRange;
  if (eitherTested(d.caps, [](const Record& r) {
        for (double v : r.row(1))
          if (v == 0.0) return true;
        return false;
      }))
    return CalibCapVolOutOfRange;
  if (eitherTested(d.caps, [](const Record& r) { return anyNotPositive(r.row(2)); })) return CalibCapFrequencyInvalid;

  if (d.numSwaption[0] < 0 || d.numSwaption[kFloating] < 0) return CalibSwaptionCountNegative;
  if (eitherTested(d.swaptions, [](const Record& r) { return anyNegative(r.row(0)); })) return SwaptionExpiryNegative;
  if (eitherTested(d.swaptions, [](const Record& r) { return anyNegative(r.row(1)); })) return SwaptionTenorNegative;
  if (eitherTested(d.swaptions, [](const Record& r) { return anyNotPositive(r.row(2)); })) return SwaptionVolOutOfRange;
  if (eitherTested(d.swaptions, [](const Record& r) { return anyNotPositive(r.row(3)); }))
    return SwaptionFrequencyInvalid;

  // Beyond the checks of the entries' table: a correlation that is not a number cannot be
  // repaired, and a floating index of absurd length would ask for working memory without bound.
  for (double r : d.rho)
    if (!std::isfinite(r)) return CorrelationOutOfRange;
  if (rate[9] > kMaxRatePeriodYears || rate[10] > kMaxRatePeriods) return WorkingMemoryUnavailable;
  return 0;
}

}  // namespace notes::spreadcorridor
