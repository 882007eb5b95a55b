// Input checks of the main entry, in the order hosts rely on. Each check accepts only valid values,
// so a NaN fails the check of its field.
#include "common/result_codes.h"
#include "entry.h"
#include "equity/coupon_note/check_rules.h"

namespace notes::coupon_tessel_swap {
namespace {

using namespace coupon_tessel;

bool isType(int32_t x) { return x >= 0 && x <= 2; }

}  // namespace

int32_t firstFailingCheck(const SwapDeal& deal, int32_t resultType) {
  const Deal& d = deal.note;
  const funding::Terms& f = deal.funding;
  const auto atMostOne = [](double x) { return x <= 1.0; };
  const auto notNegative = [](double x) { return x >= 0.0; };
  if (d.nt < 1) return CurveTooShort;
  if (deal.IR_nt < 1) return FundingCurveTooShort;
  if (d.nStock < 1) return UnderlyingCountBelowOne;
  if (d.nStrike < 1) return ObservationCountOutOfRange;
  if (deal.IR_nDates < 1) return FundingPeriodCountBelowOne;
  if (!all(d.S0, [](double x) { return x > 0.0; })) return LevelOutOfRange;
  if (!all(d.t, notNegative)) return CurveTenorOutOfRange;
  if (!all(d.rf, atMostOne)) return DriftRateOutOfRange;
  if (!all(d.rd, atMostOne)) return DiscountRateOutOfRange;
  if (!all(d.rho, [](double x) { return x >= -1.0 && x <= 1.0; })) return CorrelationOutOfRange;
  if (!all(d.div, atMostOne)) return DividendOutOfRange;
  if (!tierLevelsValid(d)) return RedemptionLevelInvalid;
  if (!fixedCouponsValid(d)) return RedemptionAmountInvalid;
  // Every day of a path is kept: a schedule beyond a hundred years would not fit in memory.
  if (!strictlyIncreasing(d.dates) || d.dates[d.nStrike - 1] > kLongestSchedule) return ObservationDaysOutOfRange;
  if (!paymentsInOrder(d.pay_dates, d.dates)) return PaymentDaysOutOfRange;
  if (!isFlag(d.upBarrierFlag)) return UpSwitchInvalid;
  if (!isType(d.downBarrierFlag)) return KnockInTypeInvalid;
  if (!all(d.bUpHitted, isFlag)) return UpHitFlagInvalid;
  if (!isFlag(d.bDownHitted)) return KnockedInFlagInvalid;
  if (const int32_t code = couponLegAndLimitsCheck(d, 2); code != 0) return code;
  if (!all(f.tenors, notNegative)) return FundingTenorOutOfRange;
  if (!all(f.forecast, atMostOne)) return FundingForecastRateTooHigh;
  if (!all(f.discount, atMostOne)) return FundingDiscountRateTooHigh;
  if (!strictlyIncreasing(f.payDays)) return FundingDaysOutOfOrder;
  if (f.indexTenor < 1) return FundingIndexTenorTooShort;
  if (f.prevDays < 0) return FundingFixingDayNegative;
  if (!(f.prevRate > -1.0 && f.prevRate < 1.0)) return FundingFixingRateOutOfRange;
  // Beyond the product's own checks: a volatility curve without points cannot be read, and a
  // result type other than 1 or 2 would value nothing.
  if (d.n_vol < 1) return VolCurveTooShort;
  if (resultType != 1 && resultType != 2) return ResultTypeInvalid;
  return 0;
}

}  // namespace notes::coupon_tessel_swap
