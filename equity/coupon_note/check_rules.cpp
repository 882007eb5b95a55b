#include "equity/coupon_note/check_rules.h"

namespace notes::coupon_tessel {

bool strictlyIncreasing(std::span<const int32_t> days) {
  return std::adjacent_find(days.begin(), days.end(), [](int32_t a, int32_t b) { return b <= a; }) == days.end();
}

bool paymentsInOrder(std::span<const int32_t> payDays, std::span<const int32_t> days) {
  if (!strictlyIncreasing(payDays)) return false;
  for (std::size_t i = 0; i < payDays.size(); ++i)
    if (payDays[i] < days[i]) return false;
  return true;
}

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

}  // namespace notes::coupon_tessel
