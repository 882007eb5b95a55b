// Tests of the coupon autocallable's inputs that the checking entries of Coupon_Tessel and
// Coupon_Tessel_Swap share; each entry runs them in its own order. Each accepts only valid values,
// so a NaN fails the test of its field.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "equity/coupon_note/deal.h"

namespace notes::coupon_tessel {

template <typename T, typename Pred>
bool all(std::span<const T> values, Pred valid) {
  return std::all_of(values.begin(), values.end(), valid);
}

inline bool isFlag(int32_t x) { return x == 0 || x == 1; }

bool strictlyIncreasing(std::span<const int32_t> days);

// Strictly increasing payment days, none before its own observation day.
bool paymentsInOrder(std::span<const int32_t> payDays, std::span<const int32_t> days);

// Every tier level positive, and X1 <= X2 <= X3 <= X4 at every flat index but the last.
bool tierLevelsValid(const Deal& d);

// The first nStrike entries of b1 .. b4 not negative.
bool fixedCouponsValid(const Deal& d);

// The checks of the coupon leg, the path count and the loss and profit limits, in this order:
// -148 n_coupon < 0; -149 a coupon_Barrier entry < 0; -150 coupon_dates not strictly increasing;
// -151 coupon_pay_dates not strictly increasing or before its coupon day; -152
// coupon_downBarrierFlag outside 0 .. maxCouponType; -153 coupon_bDownHitted not 0 or 1; -112
// nTrials not > 0 or infinite (it would never finish); -113 max_loss > 1; -114 max_profit < 0.
// Returns the first failing code, or 0.
int32_t couponLegAndLimitsCheck(const Deal& d, int32_t maxCouponType);

}  // namespace notes::coupon_tessel
