// Monte Carlo valuation of the observations and coupon periods still ahead: one path per trial,
// daily steps to the last observation, the redemption tiers tested on observation days and the
// conditional coupons on coupon days.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/notes_math.h"
#include "common/par_curve.h"
#include "engine.h"
#include "equity/coupon_note/coupon_leg.h"
#include "equity/coupon_note/rules.h"
#include "equity/mc_core/market_grid.h"
#include "equity/mc_core/paths.h"
#include "equity/mc_core/random.h"

namespace notes::coupon_tessel {
namespace {

using mc::kDayFraction;

constexpr double kPrincipal = 1.0;

// The generator state outlives a call: a nonzero seed continues the stream of the previous calls
// on this thread, seed 0 restarts it.
thread_local mc::PolarNormal normals;

double discountFactor(const Deal& deal, int32_t days) {
  return curve::discountFactor(deal.t, deal.rd, days * kDayFraction);
}

// Every underlying already touched the early-redemption barrier in the current period: the note
// redeems at the next observation with its X4 payment on today's levels; no random number is drawn.
void redeemAtFirstObservation(const Deal& deal, const Results& out) {
  const double df = discountFactor(deal, deal.pay_dates[0]);
  if (!out.obsDiscount.empty()) out.obsDiscount[0] = df;
  const int w = worstRelativeTo(deal.S0, deal.X[3].data());
  const double payment = tierPayment(deal, 3, 0, deal.S0[w], kPrincipal);
  out.p[0] += 1.0;
  out.cf[0] += 10000.0 * payment;
  *out.price = payment * 10000.0 * df;
}

}  // namespace

int32_t simulate(const Deal& deal, int32_t seed, const Results& out) {
  const int n = deal.nStock;
  const int nStrike = deal.nStrike;
  const int nCoupon = deal.n_coupon;
  const int last = nStrike - 1;

  if (std::all_of(deal.bUpHitted.begin(), deal.bUpHitted.end(), [](int32_t hit) { return hit == 1; })) {
    redeemAtFirstObservation(deal, out);
    return kSimulated;
  }

  // The knock-in flag every path starts with.
  bool knockedInAtStart = deal.bDownHitted == 1;
  for (int k = 0; k < n; ++k)
    if (deal.downBarrierFlag == 1 && deal.S0[k] <= deal.downBarrier) knockedInAtStart = true;

  const int T = std::max(deal.dates[last], 0);
  const mc::DailySteps steps = mc::dailySteps(deal.t, deal.rf, deal.t_vol, deal.vol, deal.div, n, T);
  const std::vector<double> L = mc::cholesky(deal.rho, n);
  std::vector<double> obsDf(nStrike), couponDf(nCoupon);
  for (int j = 0; j < nStrike; ++j) obsDf[j] = discountFactor(deal, deal.pay_dates[j]);
  for (int c = 0; c < nCoupon; ++c) couponDf[c] = discountFactor(deal, deal.coupon_pay_dates[c]);
  const double maturityDf = discountFactor(deal, deal.pay_dates[last]);
  CouponLeg couponLeg(deal, couponDf);
  const double cap = 1.0 + deal.max_profit;
  // An observation looks at the closes of the last `window` days up to its own day (at least one).
  std::vector<int64_t> windowStart(nStrike);
  for (int j = 0; j < nStrike; ++j)
    windowStart[j] = static_cast<int64_t>(deal.dates[j]) - std::max(deal.window[j], 1) + 1;

  std::vector<char> reachedObs(nStrike + 2, 0), reachedCoupon(nCoupon, 0);
  // Days are simulated in blocks: the block's normals looked at ahead of time and its exponentials
  // taken over arrays; the path then takes only the normals of the days it lived, so that the next
  // path continues the stream exactly where a day-by-day simulation would.
  constexpr int kBlockDays = 32;
  std::vector<double> level(n), z(static_cast<std::size_t>(kBlockDays) * n), growth(z.size());
  std::vector<char> upHit(n);
  double sum = 0.0;

  mc::PolarNormal& stream = normals;  // this thread's generator, looked up once
  stream.next(seed);  // restarts the stream for seed 0; the result is not used

  const double paths = deal.nTrials >= 1.0 ? std::floor(deal.nTrials) : 0.0;
  for (double path = 0.0; path < paths; path += 1.0) {
    std::copy(deal.S0.begin(), deal.S0.end(), level.begin());
    for (int k = 0; k < n; ++k) upHit[k] = deal.bUpHitted[k] == 1;
    bool knockedIn = knockedInAtStart;
    couponLeg.start();
    int j = 0;  // next observation
    double worst = *std::min_element(level.begin(), level.end());
    bool redeemed = false;

    for (int first = 1; first <= T && !redeemed; first += kBlockDays) {
      const int blockDays = std::min(kBlockDays, T - first + 1);
      const std::size_t blockSize = static_cast<std::size_t>(blockDays) * n;
      stream.peek(z.data(), blockSize);
      for (int b = 0; b < blockDays; ++b) {
        const double* zb = &z[static_cast<std::size_t>(b) * n];
        for (int k = 0; k < n; ++k) {
          const double* row = &L[static_cast<std::size_t>(k) * n];
          double x = 0.0;
          for (int m = 0; m <= k; ++m) x += row[m] * zb[m];
          growth[static_cast<std::size_t>(b) * n + k] =
              steps.driftAt(k, first + b - 1) + steps.diffusionAt(k, first + b - 1) * x;
        }
      }
      math::expArray(growth.data(), growth.data(), blockSize);
      int lived = 0;
      for (int b = 0; b < blockDays && !redeemed; ++b) {
        const int d = first + b;
        ++lived;
        for (int k = 0; k < n; ++k) level[k] *= growth[static_cast<std::size_t>(b) * n + k];
        worst = *std::min_element(level.begin(), level.end());

        bool upBarrierHolds = false;
        if (j < nStrike) {
          if (deal.upBarrierFlag == 0) {
            upBarrierHolds = worst >= deal.upBarrier[j];
          } else {
            upBarrierHolds = everyUnderlyingTouched(level, deal.upBarrier[j], upHit);
          }
        }
        if ((deal.downBarrierFlag == 1 || deal.downBarrierFlag == 3) && worst <= deal.downBarrier) knockedIn = true;

        if (j < nStrike && d >= windowStart[j] && d <= deal.dates[j]) {
          reachedObs[j] = 1;
          int w = 0;
          const int tier = tierMet(deal, j, level, upBarrierHolds, w);
          if (tier >= 0) {
            double payment = tierPayment(deal, tier, j, level[w], kPrincipal);
            if (j == last) payment = std::min(payment, cap);
            sum += payment * obsDf[j] + couponLeg.paid();
            out.p[j] += 1.0;
            out.cf[j] += payment;
            redeemed = true;
            break;
          }
          if (d == deal.dates[j]) {
            if (deal.downBarrierFlag == 2 && j == last && worst <= deal.downBarrier) knockedIn = true;
            if (deal.upBarrierFlag != 0) std::fill(upHit.begin(), upHit.end(), 0);
            ++j;
          }
        }

        if (couponLeg.open()) reachedCoupon[couponLeg.period()] = 1;
        couponLeg.day(d, worst, out);
      }
      stream.skip(static_cast<std::size_t>(lived) * n);
    }
    if (redeemed) continue;

    // Maturity: no observation redeemed the path. `worst` is the lowest level of the last day.
    reachedObs[nStrike] = reachedObs[nStrike + 1] = 1;
    const MaturityPayment maturity = maturityPayment(deal, knockedIn, worst, kPrincipal);
    const double payment = maturity.amount;
    const int outcome = maturity.outcome;
    if (maturity.recovered) {
      out.coupon_p[nCoupon] += 1.0;
      out.coupon_cf[nCoupon] += deal.coupon[nCoupon];
    }
    sum += payment * maturityDf + couponLeg.paid();
    out.p[outcome] += 1.0;
    out.cf[outcome] += payment;
  }

  const double trials = deal.nTrials;
  *out.price = 10000.0 * sum / trials;
  for (int s = 0; s < nStrike + 2; ++s) {
    out.p[s] /= trials;
    out.cf[s] = 10000.0 * out.cf[s] / trials;
  }
  for (int s = 0; s <= nCoupon; ++s) {
    out.coupon_p[s] /= trials;
    out.coupon_cf[s] = 10000.0 * out.coupon_cf[s] / trials;
  }
  if (!out.obsDiscount.empty()) {
    for (int j = 0; j < nStrike; ++j)
      if (reachedObs[j]) out.obsDiscount[j] = obsDf[j];
    if (reachedObs[nStrike]) out.obsDiscount[nStrike] = out.obsDiscount[nStrike + 1] = maturityDf;
  }
  if (!out.couponDiscount.empty()) {
    for (int s = 0; s < nCoupon; ++s)
      if (reachedCoupon[s]) out.couponDiscount[s] = couponDf[s];
  }
  return kSimulated;
}

}  // namespace notes::coupon_tessel
