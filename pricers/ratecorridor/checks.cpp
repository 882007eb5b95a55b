// The entries' input checks, in their order. A value that is not a number fails the check of its
// own field.
#include <cmath>

#include "common/result_codes.h"
#include "swap_args.h"

namespace notes::ratecorridor {
namespace {

// A reference rate spans at most this many periods of at most this many years: beyond, a reading
// would cost without bound.
constexpr double kMaxRatePeriods = 10000.0;
constexpr double kMaxRatePeriodYears = 100.0;
// Path pairs are counted in 32 bits.
constexpr double kMaxPathPairs = 2147483647.0;

bool negative(double x) { return !(x >= 0.0); }
bool outside(double x, double lo, double hi) { return !(x >= lo && x <= hi); }

bool anyNegative(const double* p, int32_t n) {
  for (double x : view(p, n))
    if (negative(x)) return true;
  return false;
}

// Day-count code of a rate whose code must lie in 1..3.
bool dayCountInvalid(double code) { return outside(code, 1.0, 3.0); }

}  // namespace

int32_t check(const SwapArgs& a) {
  const double* rate = a.Ref_Rate_Info;
  if (outside(rate[0], 0.0, kMaxRatePeriodYears)) return RefRate1Invalid;
  if (outside(rate[1], 0.0, kMaxRatePeriods)) return RefRate1Invalid;
  if (dayCountInvalid(rate[2])) return RefRate1DayCountInvalid;
  if (negative(rate[3]) || negative(rate[4])) return RefRate2Invalid;
  if (outside(rate[5], 0.0, 3.0)) return RefRate2Invalid;
  if (outside(rate[6], 0.0, kMaxRatePeriodYears) || outside(rate[7], 0.0, kMaxRatePeriods)) return RefRate3Invalid;
  if (dayCountInvalid(rate[8])) return RefRate3DayCountInvalid;
  for (int i = 0; i < 6; ++i)
    if (a.Cpn_Flag[i] < 0) return CouponSwitchInvalid;
  if (outside(a.Cur_Rate[0], -1.0, 1.0) || outside(a.Cur_Rate[1], -1.0, 1.0)) return CurrentRateOutOfRange;
  if (a.Num_Reset < 0) return HistoricalFixingCountNegative;

  const bool readCaps = a.Calib_Set != 2, readSwaptions = a.Calib_Set != 1;
  if (a.num_cap < 0) return CalibCapCountNegative;
  if (readCaps && anyNegative(a.Cap_Mat, a.num_cap)) return CalibCapMaturityOutOfRange;
  if (readCaps && anyNegative(a.Cap_Vol, a.num_cap)) return CalibCapVolOutOfRange;
  if (a.num_swaption < 0) return CalibSwaptionCountNegative;
  if (readSwaptions && anyNegative(a.Swpt_Expiry, a.num_swaption)) return SwaptionExpiryNegative;
  if (readSwaptions && anyNegative(a.Swpt_Tenor, a.num_swaption)) return SwaptionTenorNegative;
  if (readSwaptions && anyNegative(a.Swpt_Vol, a.num_swaption)) return SwaptionVolOutOfRange;

  if (negative(a.Calc_Date)) return ValuationDateNegative;
  if (a.Num_ZR1 < 0) return CurveSizeNegative;
  if (anyNegative(a.ZR_Tenor1, a.Num_ZR1) || anyNegative(a.ZR_Rate1, a.Num_ZR1)) return CurveTenorOrRateNegative;
  if (a.Num_ZR2 < 0) return CurveSizeNegative;
  if (anyNegative(a.ZR_Tenor2, a.Num_ZR2) || anyNegative(a.ZR_Rate2, a.Num_ZR2)) return CurveTenorOrRateNegative;

  if (a.Num_Cpn_FX < 0) return LegCouponCountNegative;
  if (a.Num_Cpn_FL < 0) return FloatingCouponCountNegative;
  if (anyNegative(a.Cpn_Date_FX, a.Num_Cpn_FX)) return StructuredDatesInvalid;
  if (anyNegative(a.Cpn_Date_FL, a.Num_Cpn_FL)) return FloatingDatesInvalid;

  if (a.Num_Call < 0) return ExerciseCountNegative;
  if (a.Num_Call > 0) {
    // The end of the swap: the later last payment date of the legs that have coupons. Without
    // coupons there is no date an exercise could come before.
    bool hasEnd = false;
    double end = 0.0;
    const auto legEnd = [&](const double* dates, int32_t count) {
      if (count < 1) return;
      end = hasEnd ? std::fmax(end, dates[count - 1]) : dates[count - 1];
      hasEnd = true;
    };
    legEnd(a.Cpn_Date_FX, a.Num_Cpn_FX);
    legEnd(a.Cpn_Date_FL, a.Num_Cpn_FL);
    for (double d : view(a.Call_Date, a.Num_Call))
      if (!hasEnd || !(d <= end)) return ExerciseDateInvalid;
  }
  for (int32_t type : view(a.Call_Type, a.Num_Call))
    if (type != 1 && type != 2 && type != -1) return ExerciseTypeInvalid;

  if (negative(a.Notional)) return NotionalNegative;
  if (outside(a.N_trial_, 1.0, kMaxPathPairs)) return PathPairCountBelowOne;
  if (a.Principal_Flag != 0 && a.Principal_Flag != 1) return SwapPrincipalFlagInvalid;
  if (a.Kappa_Calib != 0 && a.Kappa_Calib != 1) return MeanReversionFlagInvalid;
  if (a.Calib_Set < 0 || a.Calib_Set > 2) return CalibSetSelectorInvalid;
  return 0;
}

}  // namespace notes::ratecorridor
