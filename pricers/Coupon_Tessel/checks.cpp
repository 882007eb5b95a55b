// Input checks of the main entry, in the order hosts rely on. Each check accepts only valid values,
// so a NaN fails the check of its field.
#include <algorithm>
#include <cmath>

#include "common/result_codes.h"
#include "entry.h"

namespace notes::coupon_tessel {
namespace {

template <typename T, typename Pred>
bool all(std::span<const T> values, Pred valid) {
  return std::all_of(values.begin(), values.end(), valid);
}

bool strictlyIncreasing(std::span<const int32_t> days) {
  return std::adjacent_find(days.begin(), days.end(), [](int32_t a, int32_t b) { return b <= a; }) == days.end();
}

// Strictly increasing payment days, none before its own observation day.
bool paymentsInOrder(std::span<const int32_t> payDays, std::span<const int32_t> days) {
  if (!strictlyIncreasing(payDays)) return false;
  for (std::size_t i = 0; i < payDays.size(); ++i)
    if (payDays[i] < days[i]) return false;
  return true;
}

bool isFlag(int32_t x) { return x == 0 || x == 1; }
bool isType(int32_t x) { return x >= 0 && x <= 3; }

// Every tier level positive, and X1 <= X2 <= X3 <= X4 at every flat index but the last.
bool tierLevelsValid(const Deal& d) {
  const std::size_t n = d.X[0].size();
  for (std::size_t f = 0; f < n; ++f) {
    for (const auto& X : d.X)
      if (!(X[f] > 0.0)) return false;
    if (f + 1 < n && !(d.X[0][f] <= d.X[1][f] && d.X[1][f] <= d.X[2][f] && d.X[2][f] <= d.X[3][f])) return false;
  }
  return true;
}

bool fixedCouponsValid(const Deal& d) {
  for (const auto& b : d.b)
    if (!all(b.first(std::min(b.size(), sizeOf(d.nStrike))), [](double x) { return x >= 0.0; })) return false;
  return true;
}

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
  if (d.n_coupon < 0) return CouponCountNegative;
  if (!all(d.coupon_Barrier, [](double x) { return x >= 0.0; })) return CouponBarrierNegative;
  if (!strictlyIncreasing(d.coupon_dates)) return CouponDaysNotIncreasing;
  if (!paymentsInOrder(d.coupon_pay_dates, d.coupon_dates)) return CouponPaymentDaysInvalid;
  if (!isType(d.coupon_downBarrierFlag)) return CouponBarrierTypeInvalid;
  if (!isFlag(d.coupon_bDownHitted)) return CouponBreachedFlagInvalid;
  if (!(d.nTrials > 0.0 && std::isfinite(d.nTrials))) return PathCountOutOfRange;  // infinity would never end
  if (!(d.max_loss <= 1.0)) return MaxLossOutOfRange;
  if (!(d.max_profit >= 0.0)) return MaxProfitNegative;
  // Beyond the product's own checks: a volatility curve without points cannot be read, and a
  // result type other than 1 or 2 would value nothing.
  if (d.n_vol < 1) return VolCurveTooShort;
  if (resultType != 1 && resultType != 2) return ResultTypeInvalid;
  return 0;
}

}  // namespace notes::coupon_tessel
