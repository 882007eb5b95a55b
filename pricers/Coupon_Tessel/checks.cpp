// Input checks of the main entry, in the order hosts rely on. Each check accepts only valid values,
// so a NaN fails the check of its field.
#include "common/result_codes.h"
#include "entry.h"
#include "equity/coupon_note/check_rules.h"

namespace notes::coupon_tessel {
namespace {

bool isType(int32_t x) { return x >= 0 && x <= 3; }

}  // namespace

int32_t firstFailingCheck(const Deal& d, int32_t resultType) {
  const auto atMostOne = [](double x) { return x <= 1.0; };
  if (d.nt < 1) return CurveTooShort;
  if (!all(d.S0, [](double x) { return x >= 0.0; })) return LevelOutOfRange;
  if (d.nStrike < 1) return ObservationCountOutOfRange;
  if (!all(d.t, [](double x) { return x >= 0.0; })) return CurveTenorOutOfRange;
  if (!all(d.rf, atMostOne)) return DriftRateOutOfRange;
  if (!all(d.rd, atMostOne)) return DiscountRateOutOfRange;
  if (!all(d.div, atMostOne)) return DividendOutOfRange;
  if (!strictlyIncreasing(d.dates)) return ObservationDaysOutOfRange;
  if (!paymentsInOrder(d.pay_dates, d.dates)) return PaymentDaysOutOfRange;
  if (!all(d.rho, [](double x) { return x >= -1.0 && x <= 1.0; })) return CorrelationOutOfRange;
  if (d.nStock < 1) return UnderlyingCountBelowOne;
  if (!tierLevelsValid(d)) return RedemptionLevelInvalid;
  if (!fixedCouponsValid(d)) return RedemptionAmountInvalid;
  if (!(d.downBarrier >= 0.0)) return KnockInBarrierOutOfRange;
  if (!isFlag(d.upBarrierFlag)) return UpSwitchInvalid;
  if (!isType(d.downBarrierFlag)) return KnockInTypeInvalid;
  if (!all(d.bUpHitted, isFlag)) return UpHitFlagInvalid;
  if (!isFlag(d.bDownHitted)) return KnockedInFlagInvalid;
  if (const int32_t code = couponLegAndLimitsCheck(d, 3); code != 0) return code;
  // Beyond the product's own checks: a volatility curve without points cannot be read, and a
  // result type other than 1 or 2 would value nothing.
  if (d.n_vol < 1) return VolCurveTooShort;
  if (resultType != 1 && resultType != 2) return ResultTypeInvalid;
  return 0;
}

}  // namespace notes::coupon_tessel
