// The part of a coupon autocallable that the fixings leave open: the observations after the last
// fixed one (maturity always stays) and the coupon periods after the last fixed one (the last
// period always stays), each observed on its own day only.
#pragma once

#include <cstdint>
#include <vector>

#include "equity/coupon_note/deal.h"
#include "equity/coupon_note/rules.h"

namespace notes::coupon_tessel {

// Runs `simulate(ahead, aheadOut)` on the schedule still ahead of `deal`, with `out` cut to the
// same observations and coupon periods, and returns its code. A coupon period `w` that the
// fixings recorded as paid (coupon_p[w] = 1) keeps its values: the simulation never pays a period
// whose day is past and must not rescale what is already known.
template <class Simulate>
int32_t simulateAhead(const Deal& deal, const Results& out, int w, Simulate&& simulate) {
  const int nStrike = deal.nStrike;
  const int y = lastFixed(deal.dates, {}, nStrike - 1) + 1;
  const int z = lastFixed(deal.coupon_dates, {}, deal.n_coupon - 1) + 1;
  const std::vector<int32_t> window(static_cast<std::size_t>(nStrike - y), 1);
  Deal ahead = deal.fromObservation(y).fromCouponPeriod(z);
  ahead.window = window;
  const Results aheadOut = out.fromObservation(y).fromCouponPeriod(z);

  const bool keepCoupon = w >= z && out.coupon_p[w] == 1.0;
  const double keptP = keepCoupon ? out.coupon_p[w] : 0.0;
  const double keptCf = keepCoupon ? out.coupon_cf[w] : 0.0;
  if (keepCoupon) out.coupon_p[w] = out.coupon_cf[w] = 0.0;

  const int32_t code = simulate(static_cast<const Deal&>(ahead), aheadOut);

  if (keepCoupon) {
    out.coupon_p[w] = keptP;
    out.coupon_cf[w] = keptCf;
  }
  return code;
}

}  // namespace notes::coupon_tessel
