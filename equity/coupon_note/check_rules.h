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

}  // namespace notes::coupon_tessel
