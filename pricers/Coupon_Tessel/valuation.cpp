// Valuation entry: settlement of what the fixings already decide, then simulation of the rest.
#include <algorithm>

#include "common/par_curve.h"
#include "engine.h"
#include "equity/coupon_note/ahead.h"
#include "equity/coupon_note/rules.h"
#include "equity/mc_core/market_grid.h"

namespace notes::coupon_tessel {
namespace {

constexpr int32_t kCouponFixed = 2;  // settlement decided a past coupon; the simulation follows
constexpr double kPrincipal = 1.0;

// Pays the observation v (or maturity) from the fixings: the note is settled.
int32_t settle(const Deal& deal, int outcome, int v, double payment, const Results& out) {
  out.p[outcome] = 1.0;
  out.cf[outcome] = 10000.0 * payment;
  *out.price = payment * 10000.0 * curve::discountFactor(deal.t, deal.rd, deal.pay_dates[v] * mc::kDayFraction);
  return kSettled;
}

// Settles observation v, a fixed observation, and coupon period w (-1: none) from the fixings SC.
// A coupon decided from the fixings is recorded as paid, undiscounted; the price covers only what
// is still ahead.
int32_t settleByFixings(const Deal& deal, int v, int w, const Results& out) {
  const double worst = worstFixing(deal);
  if (deal.dates[v] < 1)
    if (const auto end = endByFixings(deal, v, worst, kPrincipal))
      return settle(deal, end->outcome, v, end->payment, out);
  return recordFixedCoupon(deal, w, worst, out) ? kCouponFixed : kSimulated;
}

}  // namespace

int32_t value(const Deal& deal, int32_t seed, const Results& out) {
  *out.price = 0.0;
  std::fill(out.p.begin(), out.p.end(), 0.0);
  std::fill(out.cf.begin(), out.cf.end(), 0.0);
  std::fill(out.coupon_p.begin(), out.coupon_p.end(), 0.0);
  std::fill(out.coupon_cf.begin(), out.coupon_cf.end(), 0.0);

  const int nStrike = deal.nStrike;
  int v = lastFixed(deal.dates, deal.pay_dates, nStrike);
  const int w = lastFixed(deal.coupon_dates, deal.coupon_pay_dates, deal.n_coupon);
  int32_t code = kSimulated;
  if (v >= 0 || w >= 0) {
    if (v < 0) v = std::max(lastFixed(deal.dates, {}, nStrike - 1), 0);
    code = settleByFixings(deal, v, w, out);
  }
  if (code == kSettled) return code;

  // Simulate from the first observation and coupon period after the last fixed ones.
  return simulateAhead(deal, out, w,
                       [&](const Deal& ahead, const Results& aheadOut) { return simulate(ahead, seed, aheadOut); });
}

}  // namespace notes::coupon_tessel
