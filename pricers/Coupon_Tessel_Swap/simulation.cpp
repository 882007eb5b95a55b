// Monte Carlo valuation of the swap still ahead: one path per trial, simulated day by day to the
// last observation and kept whole, then evaluated day by day: the up barrier over each
// observation period, the redemption tiers on observation days, the conditional coupons on coupon
// days, and the funding leg owed up to the payment day of the observation that ends the swap.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/par_curve.h"
#include "engine.h"
#include "equity/coupon_note/coupon_leg.h"
#include "equity/coupon_note/rules.h"
#include "equity/mc_core/market_grid.h"
#include "equity/mc_core/paths.h"
#include "equity/mc_core/random.h"
#include "equity/mc_core/whole_paths.h"

namespace notes::coupon_tessel_swap {
namespace {

using namespace coupon_tessel;
using funding::netValue;
using funding::PeriodFunding;

constexpr double kPrincipal = 0.0;  // the equity leg pays no principal

// The generator state outlives a call: a nonzero seed continues the stream of the previous calls
// on this thread, seed 0 restarts it.
thread_local mc::PolarNormal normals;

double discountFactor(const Deal& deal, int32_t days) {
  return curve::discountFactor(deal.t, deal.rd, days * mc::kDayFraction);
}

// Every underlying already reached the up barrier in the current period: the equity leg ends at
// observation 0 with its X4 amount on today's levels; no random number is drawn.
int32_t endAtFirstObservation(const Deal& deal, const funding::Leg& leg, const PeriodFunding& funding,
                              const Results& out, const FundingResults& fundingOut) {
  const int w = worstRelativeTo(deal.S0, deal.X[3].data());
  const double payment = tierPayment(deal, 3, 0, deal.S0[w], kPrincipal);
  out.p[0] += 1.0;
  out.cf[0] += 10000.0 * payment;
  for (int i = funding.firstCoupon; i < funding.endCoupon; ++i) {
    fundingOut.p[i] = 1.0;
    fundingOut.cf[i] = 10000.0 * leg.amount(i);
  }
  const int holding = leg.periodHolding(deal.pay_dates[0]);
  if (holding < leg.periods()) fundingOut.cf[holding] = 10000.0 * leg.amount(holding);
  const double net = payment - funding.accrual;
  *out.price = 10000.0 * (netValue(net, discountFactor(deal, deal.pay_dates[0]), funding.fundingDf) -
                          funding.couponsBefore);
  return kSettled;
}

}  // namespace

int32_t simulate(const Deal& deal, const funding::Leg& leg, int32_t seed, const Results& out,
                 const FundingResults& fundingOut) {
  const int n = deal.nStock;
  const int nStrike = deal.nStrike;
  const int nCoupon = deal.n_coupon;
  const int last = nStrike - 1;

  // What the funding leg asks of each observation period, and the equity discount factors.
  const std::vector<PeriodFunding> funding = funding::alongSchedule(leg, deal.pay_dates);
  if (std::all_of(deal.bUpHitted.begin(), deal.bUpHitted.end(), [](int32_t hit) { return hit == 1; }))
    return endAtFirstObservation(deal, leg, funding[0], out, fundingOut);
  std::vector<double> obsDf(nStrike), couponDf(nCoupon);
  for (int j = 0; j < nStrike; ++j) obsDf[j] = discountFactor(deal, deal.pay_dates[j]);
  for (int c = 0; c < nCoupon; ++c) couponDf[c] = discountFactor(deal, deal.coupon_pay_dates[c]);
  // The funding owed by a path that passes observation j without ending there.
  std::vector<double> passing(nStrike);
  for (int j = 0; j < nStrike; ++j)
    passing[j] = netValue(-funding[j].paidOnDay, obsDf[j], funding[j].fundingDf) - funding[j].couponsBefore;

  // The knock-in flag every path starts with.
  bool knockedInAtStart = deal.bDownHitted == 1;
  for (int k = 0; k < n; ++k)
    if (deal.downBarrierFlag == 1 && deal.S0[k] <= deal.downBarrier) knockedInAtStart = true;
  CouponLeg couponLeg(deal, couponDf);

  const int T = std::max(deal.dates[last], 0);
  mc::WholePaths paths(mc::cholesky(deal.rho, n),
                       mc::dailySteps(deal.t, deal.rf, deal.t_vol, deal.vol, deal.div, n, T));
  const double cap = kPrincipal + deal.max_profit;

  std::vector<double> endedAt(nStrike, 0.0);  // paths whose swap ends in each observation period
  std::vector<char> upHit(n);
  double sum = 0.0;

  normals.next(seed);  // restarts the stream for seed 0; the result is not used

  const double trials = deal.nTrials >= 1.0 ? std::floor(deal.nTrials) : 0.0;
  for (double trial = 0.0; trial < trials; trial += 1.0) {
    paths.simulate(normals, deal.S0);
    for (int k = 0; k < n; ++k) upHit[k] = deal.bUpHitted[k] == 1;
    bool periodUp = false;  // the worst level reached the up barrier in the current period
    bool knockedIn = knockedInAtStart;
    couponLeg.start();
    double funded = 0.0;  // funding owed by the observations passed, discounted
    int j = 0;            // next observation
    std::span<const double> level = paths.on(0);
    double worst = *std::min_element(level.begin(), level.end());
    bool ended = false;

    for (int d = 1; d <= T && !ended; ++d) {
      level = paths.on(d);
      worst = *std::min_element(level.begin(), level.end());

      bool upBarrierHolds = false;
      if (j < nStrike) {
        if (deal.upBarrierFlag == 0) {
          periodUp = periodUp || worst >= deal.upBarrier[j];
          upBarrierHolds = periodUp;
        } else {
          upBarrierHolds = everyUnderlyingTouched(level, deal.upBarrier[j], upHit);
        }
      }
      if ((deal.downBarrierFlag == 1 || deal.downBarrierFlag == 3) && worst <= deal.downBarrier) knockedIn = true;

      if (j < nStrike && d == deal.dates[j]) {
        // Redeemed by the up barrier or the X1 tier; the amount is that of the highest tier met.
        int w = 0;
        const int tier = upBarrierHolds || lowestTierMet(deal, j, level) ? tierMet(deal, j, level, upBarrierHolds, w)
                                                                         : -1;
        if (tier >= 0) {
          double payment = tierPayment(deal, tier, j, level[w], kPrincipal);
          if (j == last) payment = std::min(payment, cap);
          const PeriodFunding& f = funding[j];
          sum += couponLeg.paid() + funded + netValue(payment - f.accrual, obsDf[j], f.fundingDf) - f.couponsBefore;
          out.p[j] += 1.0;
          out.cf[j] += payment;
          endedAt[j] += 1.0;
          ended = true;
          break;
        }
        if (j < last) funded += passing[j];
        if (deal.downBarrierFlag == 2 && j == last && worst <= deal.downBarrier) knockedIn = true;
        periodUp = false;
        if (deal.upBarrierFlag != 0) std::fill(upHit.begin(), upHit.end(), 0);
        ++j;
      }

      couponLeg.day(d, worst, out);
    }
    if (ended) continue;

    // Maturity: no observation ended the swap. `worst` is the lowest level of the last day.
    const MaturityPayment maturity = maturityPayment(deal, knockedIn, worst, kPrincipal);
    if (maturity.recovered) {
      out.coupon_p[nCoupon] += 1.0;
      out.coupon_cf[nCoupon] += deal.coupon[nCoupon];
    }
    const PeriodFunding& f = funding[last];
    sum += couponLeg.paid() + funded + netValue(maturity.amount - f.accrual, obsDf[last], f.fundingDf) -
           f.couponsBefore;
    out.p[maturity.outcome] += 1.0;
    out.cf[maturity.outcome] += maturity.amount;
    endedAt[last] += 1.0;
  }

  const double nTrials = deal.nTrials;
  *out.price = 10000.0 * sum / nTrials;
  for (int s = 0; s < nStrike + 2; ++s) {
    out.p[s] /= nTrials;
    out.cf[s] = 10000.0 * out.cf[s] / nTrials;
  }
  for (int s = 0; s <= nCoupon; ++s) {
    out.coupon_p[s] /= nTrials;
    out.coupon_cf[s] = 10000.0 * out.coupon_cf[s] / nTrials;
  }
  for (int j = 0; j < nStrike; ++j)
    for (int i = funding[j].firstCoupon; i < funding[j].endCoupon; ++i) fundingOut.p[i] = endedAt[j] / nTrials;
  for (int i = 0; i < leg.periods(); ++i) fundingOut.cf[i] = 10000.0 * leg.amount(i);
  return kSimulated;
}

}  // namespace notes::coupon_tessel_swap
