/*
 * Turns one simulated path into the note's payment. ReturnTracker adds each fixing's period return
 * to a cumulative return and keeps a running peak floored at 0. knockInAtFixing tests the barrier
 * at one fixing. Redemption::settle reads the tracker at the observed fixings to choose the
 * payment. fix() must see every fixing in order from 0 before settle runs, and both classes keep a
 * reference to the Deal.
 */
#include "payoff.h"

#include <algorithm>

namespace notes::peak_cliquet {
namespace {

// Observation indices outside the fixings (only the unchecked entries see them) read the nearest.
int fixingOf(const Deal& d, std::size_t k) {
  // With four fixings, index 9 reads fixing 3 and -4 reads fixing 0.
  return std::clamp(static_cast<int>(d.obsFixing[k]), 0, static_cast<int>(d.fixingDays.size()) - 1);
}

}  // namespace

ReturnTracker::ReturnTracker(const Deal& deal)
    : deal_(deal), restart_(deal.fixingDays.size(), 0), cum_(deal.fixingDays.size()), peak_(deal.fixingDays.size()) {
  if (deal.resetAfterObs != 1) return;
  // Marks the fixing after each observed one as a restart. Observations at fixings 0 and 1 of 3
  // mark fixings 1 and 2, and an observation on the last fixing marks none.
  for (std::size_t k = 0; k < deal.obsFixing.size(); ++k) {
    const std::size_t next = static_cast<std::size_t>(fixingOf(deal, k)) + 1;
    if (next < restart_.size()) restart_[next] = 1;
  }
}

void ReturnTracker::fix(int i, double r) {
  double c, p;
  if (restart_[i]) {
    c = p = r;
  } else if (i == 0) {
    c = deal_.cumStart + r;
    p = std::max(c, deal_.peakStart);
  } else {
    c = cum_[i - 1] + r;
    p = std::max(c, peak_[i - 1]);
  }
  cum_[i] = c;
  // Only the peak is floored: cum_ can stay negative, and the next fixing compares its new
  // cumulative return against the floored peak.
  peak_[i] = std::max(p, 0.0);
}

bool knockInAtFixing(int16_t kind, double barrier, double w, double c, bool last) {
  switch (kind) {
    case 1:
      return w <= barrier;
    case 2:
      return c <= barrier;
    case 3:
      return last && c <= barrier;
    case 4:
      return last && w <= barrier;
    default:
      return false;
  }
}

Redemption::Redemption(const Deal& deal, std::span<const double> discount)
    : deal_(deal),
      discount_(discount),
      observed_(deal.payDays.size()),
      lastFixing_(static_cast<int>(deal.fixingDays.size()) - 1) {
  for (std::size_t k = 0; k < observed_.size(); ++k) observed_[k] = fixingOf(deal, k);
}

double Redemption::settle(const ReturnTracker& returns, double lastLevel, bool knockedIn, std::span<double> pv,
                          std::span<double> prob) const {
  const Deal& d = deal_;
  const std::size_t observations = observed_.size();
  const auto pay = [&](std::size_t slot, std::size_t date, double amount) {
    const double paid = amount * discount_[date];
    pv[slot] += paid;
    prob[slot] += 1.0;
    return paid;
  };
  for (std::size_t k = 0; k < observations; ++k) {
    const int i = observed_[k];
    const double c = returns.cumulative(i);
    if (!(c >= d.autocallLevel[k])) continue;
    double gain = d.coupon[k];
    if (d.redeemType == 2) gain = std::max(gain, c);
    if (d.redeemType == 3) gain = std::max(gain, returns.peak(i));
    return pay(k, k, 1.0 + gain);
  }
  const std::size_t last = observations - 1;
  const double peak = returns.peak(lastFixing_);
  if (knockedIn) {
    // coupon holds nObs + 2 entries: the observation coupons, then the maturity coupon at index
    // nObs and the knock-in coupon at nObs + 1.
    double amount = 1.0 + d.coupon[observations + 1];
    if (d.kiPayoff == 2) amount = std::min(lastLevel, 1.0);
    if (d.kiPayoff == 3 || d.kiPayoff == 4) amount = 1.0 + peak;
    return pay(observations + 1, last, amount);
  }
  return pay(observations, last, d.maturityStyle == 1 ? 1.0 + d.coupon[observations] : 1.0 + peak);
}

}  // namespace notes::peak_cliquet
