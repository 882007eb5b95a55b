/*
 * Implements the input tests shared by the checking entries. Each returns at its first failure,
 * and comparisons are written in negated form so that a NaN fails too.
 */
#include "equity/coupon_note/check_rules.h"

#include <cmath>

#include "common/result_codes.h"

namespace notes::coupon_tessel {

bool strictlyIncreasing(std::span<const int32_t> days) {
  // Finds the first pair whose later day is not above the earlier; empty and single-day spans
  // pass.
  return std::adjacent_find(days.begin(), days.end(), [](int32_t a, int32_t b) { return b <= a; }) == days.end();
}

bool paymentsInOrder(std::span<const int32_t> payDays, std::span<const int32_t> days) {
  if (!strictlyIncreasing(payDays)) return false;
  // Indexes the observation days by the payment index, so days must be at least as long as
  // payDays.
  for (std::size_t i = 0; i < payDays.size(); ++i)
    if (payDays[i] < days[i]) return false;
  return true;
}

bool tierLevelsValid(const Deal& d) {
  // All four tiers are read at the same flat index, so they must share X1's length.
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

int32_t couponLegAndLimitsCheck(const Deal& d, int32_t maxCouponType) {
  if (d.n_coupon < 0) return CouponCountNegative;
  if (!all(d.coupon_Barrier, [](double x) { return x >= 0.0; })) return CouponBarrierNegative;
  if (!strictlyIncreasing(d.coupon_dates)) return CouponDaysNotIncreasing;
  if (!paymentsInOrder(d.coupon_pay_dates, d.coupon_dates)) return CouponPaymentDaysInvalid;
  if (d.coupon_downBarrierFlag < 0 || d.coupon_downBarrierFlag > maxCouponType) return CouponBarrierTypeInvalid;
  if (!isFlag(d.coupon_bDownHitted)) return CouponBreachedFlagInvalid;
  // Zero and NaN fail the comparison; isfinite rejects infinity.
  if (!(d.nTrials > 0.0 && std::isfinite(d.nTrials))) return PathCountOutOfRange;
  if (!(d.max_loss <= 1.0)) return MaxLossOutOfRange;
  if (!(d.max_profit >= 0.0)) return MaxProfitNegative;
  return 0;
}

}  // namespace notes::coupon_tessel
