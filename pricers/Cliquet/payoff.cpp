#include "payoff.h"

#include <algorithm>

namespace notes::cliquet_note {

Watch watchOf(int16_t periodType) {
  switch (periodType) {
    case 5:
    case 7:
      return Watch::Up;
    case 6:
    case 8:
      return Watch::Down;
    default:
      return Watch::None;
  }
}

double periodPayoff(int16_t periodType, const PeriodTerms& t, double x, bool touched) {
  const double k = t.strike;
  // The participations of the barrier types: above the strike, or below it.
  const double upside = x > k ? (x - k) * t.termB : 0.0;
  const double downside = x >= k ? 0.0 : (k - x) * t.termB;
  switch (periodType) {
    case 1:
      return (x - k) * t.termA;
    case 2:
      return (k - x) * t.termA;
    case 3:
      // From termA at the strike up to termC at termB, straight in between. The middle branch is
      // reached only when strike < x < termB, so its slope never divides by zero.
      if (x <= k) return t.termA;
      if (x >= t.termB) return t.termC;
      return t.termC + (t.termC - t.termA) / (t.termB - k) * (x - t.termB);
    case 4:
      if (x <= k) return t.termA;
      if (x >= t.termB) return t.termC;
      return t.termA * (t.termB - x) / (t.termB - k);
    case 5:
      return (touched ? t.termC : upside) + t.addOn;
    case 6:
      return (touched ? t.termC : downside) + t.addOn;
    case 7:
      return (touched ? upside : t.termC) + t.addOn;
    case 8:
      return (touched ? downside : t.termC) + t.addOn;
    default:
      return 0.0;
  }
}

Settlement::Settlement(const Deal& deal, std::span<const double> discount)
    : deal_(deal),
      discount_(discount),
      first_(deal.payDays.size()),
      last_(deal.payDays.size()),
      principal_(deal.principalFlag == 1 ? 1.0 : 0.0),
      ownBlock_(deal.runningTotal == 1),
      perDate_(deal.payStyle == 2) {
  // Block ends outside the fixing periods (only the unchecked entries see them) read the nearest one.
  const int lastPeriod = static_cast<int>(deal.fixingDays.size()) - 1;
  for (std::size_t j = 0; j < last_.size(); ++j) {
    last_[j] = std::clamp(static_cast<int>(deal.blockEnd[j]), 0, lastPeriod);
    first_[j] = j == 0 ? 0 : last_[j - 1] + 1;
  }
}

double Settlement::blockSum(std::span<const double> c, std::size_t j) const {
  double sum = 0.0;
  for (int p = first_[j]; p <= last_[j]; ++p) sum += c[p];
  return sum;
}

double Settlement::settle(std::span<const double> c, std::span<double> pv, std::span<double> prob) const {
  const Deal& d = deal_;
  const std::size_t dates = discount_.size();
  double value = 0.0;
  const auto pay = [&](std::size_t j, double amount) {
    const double paid = amount * discount_[j];
    pv[j] += paid;
    value += paid;
  };
  double level = 0.0;     // P[j - 1], the coupon level of the previous date
  double deferred = 0.0;  // coupons held until redemption or maturity (payStyle 1, runningTotal 1)
  for (std::size_t j = 0; j < dates; ++j) {
    const double start = j == 0 ? d.accruedStart : (ownBlock_ ? 0.0 : level);
    const double previous = j == 0 ? d.lastPaidLevel : level;
    level = start + blockSum(c, j);
    if (level >= d.target) {
      double coupon;
      if (!perDate_)
        coupon = std::max(d.redemptionBonus + level, 0.0) + (ownBlock_ ? deferred : 0.0);
      else if (ownBlock_)
        coupon = std::max(d.redemptionBonus + level, 0.0);
      else
        coupon = std::max(level - previous + d.redemptionBonus, 0.0);
      pay(j, principal_ + coupon);
      prob[j] += 1.0;
      return value;
    }
    if (!perDate_) {
      if (ownBlock_) deferred += std::max(level, 0.0);
    } else {
      pay(j, ownBlock_ ? std::max(level, 0.0) : std::max(level - previous, 0.0));
    }
  }
  // No early redemption: the path ends on the last date.
  const std::size_t last = dates - 1;
  double final = principal_;
  if (!perDate_) final += ownBlock_ ? deferred : std::max(level, 0.0);
  pay(last, final);
  prob[last] += 1.0;
  return value;
}

}  // namespace notes::cliquet_note
