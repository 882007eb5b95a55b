// Valuation entry: settlement of what the fixings already decide, then simulation of the rest.
#include <algorithm>
#include <vector>

#include "common/par_curve.h"
#include "engine.h"
#include "equity/mc_core/market_grid.h"

namespace notes::coupon_tessel {
namespace {

constexpr int32_t kCouponFixed = 2;  // settlement decided a past coupon; the simulation follows
constexpr double kFixingTolerance = 1e-11;

// Last index i < end with days[i] < 1 (the day is fixed), and, when `payDays` is given, whose
// payment is not yet made (payDays[i] >= 0); -1 if none.
int lastFixed(std::span<const int32_t> days, std::span<const int32_t> payDays, int end) {
  int found = -1;
  for (int i = 0; i < end; ++i)
    if (days[i] < 1 && (payDays.empty() || payDays[i] >= 0)) found = i;
  return found;
}

double worstFixing(const Deal& deal) { return *std::min_element(deal.SC.begin(), deal.SC.end()); }

// Pays the observation v (or maturity) from the fixings: the note is settled.
int32_t settle(const Deal& deal, int outcome, int v, double payment, const Results& out) {
  out.p[outcome] = 1.0;
  out.cf[outcome] = 10000.0 * payment;
  *out.price = payment * 10000.0 * curve::discountFactor(deal.t, deal.rd, deal.pay_dates[v] * mc::kDayFraction);
  return kSettled;
}

// Settles observation v, a fixed observation, and coupon period w (-1: none) from the fixings SC.
int32_t settleByFixings(const Deal& deal, int v, int w, const Results& out) {
  const double worst = worstFixing(deal);
  if (deal.dates[v] < 1) {
    for (int tier = 3; tier >= 0; --tier) {
      bool met = true;
      for (int k = 0; k < deal.nStock; ++k) met = met && deal.level(tier, v, k) <= deal.SC[k] + kFixingTolerance;
      if (met) return settle(deal, v, v, 1.0 + deal.b[tier][v] + deal.a[tier][v] * (worst - 1.0), out);
    }
    if (v == deal.nStrike - 1) {
      // Maturity fixed without a tier met: the maturity pairs of a4, b4, as the simulation uses them.
      const int n = deal.nStrike;
      const bool knockedIn = (deal.downBarrierFlag == 1 || deal.downBarrierFlag == 2)
                                 ? deal.bDownHitted == 1
                                 : worst <= deal.downBarrier;
      if (!knockedIn) return settle(deal, n, v, 1.0 + deal.b[3][n] + deal.a[3][n] * (worst - 1.0), out);
      const double payment = std::max(1.0 + deal.b[3][n + 1] + deal.a[3][n + 1] * (worst - 1.0), 1.0 - deal.max_loss);
      return settle(deal, n + 1, v, payment, out);
    }
  }
  if (w < 0 || deal.coupon_dates[w] >= 1) return kSimulated;
  const int type = deal.coupon_downBarrierFlag;
  const bool paid = type == 0 || ((type == 1 || type == 3) && deal.coupon_bDownHitted != 1) ||
                    (type == 2 && worst > deal.coupon_Barrier[w]);
  if (paid) {
    // Recorded as paid, undiscounted; the price covers only what is still ahead.
    out.coupon_p[w] = 1.0;
    out.coupon_cf[w] = 10000.0 * deal.coupon[w];
  }
  return kCouponFixed;
}

}  // namespace

int32_t value(const Deal& deal, int32_t seed, const Results& out) {
  *out.price = 0.0;
  std::fill(out.p.begin(), out.p.end(), 0.0);
  std::fill(out.cf.begin(), out.cf.end(), 0.0);
  std::fill(out.coupon_p.begin(), out.coupon_p.end(), 0.0);
  std::fill(out.coupon_cf.begin(), out.coupon_cf.end(), 0.0);

  const int nStrike = deal.nStrike;
  const int nCoupon = deal.n_coupon;
  int v = lastFixed(deal.dates, deal.pay_dates, nStrike);
  const int w = lastFixed(deal.coupon_dates, deal.coupon_pay_dates, nCoupon);
  int32_t code = kSimulated;
  if (v >= 0 || w >= 0) {
    if (v < 0) v = std::max(lastFixed(deal.dates, {}, nStrike - 1), 0);
    code = settleByFixings(deal, v, w, out);
  }
  if (code == kSettled) return code;

  // Simulate from the first observation and coupon period after the last fixed ones; maturity and
  // the last coupon period always belong to the simulation.
  const int y = lastFixed(deal.dates, {}, nStrike - 1) + 1;
  const int z = lastFixed(deal.coupon_dates, {}, nCoupon - 1) + 1;
  const std::vector<int32_t> window(static_cast<std::size_t>(nStrike - y), 1);
  Deal ahead = deal.fromObservation(y).fromCouponPeriod(z);
  ahead.window = window;
  const Results aheadOut = out.fromObservation(y).fromCouponPeriod(z);

  // A coupon settled from the fixings inside the simulated range keeps its values: the simulation
  // never pays a period whose day is past, and must not rescale what is already known.
  const bool keepCoupon = w >= z && out.coupon_p[w] == 1.0;
  const double keptP = keepCoupon ? out.coupon_p[w] : 0.0;
  const double keptCf = keepCoupon ? out.coupon_cf[w] : 0.0;
  if (keepCoupon) out.coupon_p[w] = out.coupon_cf[w] = 0.0;

  code = simulate(ahead, seed, aheadOut);

  if (keepCoupon) {
    out.coupon_p[w] = keptP;
    out.coupon_cf[w] = keptCf;
  }
  return code;
}

}  // namespace notes::coupon_tessel
