// Valuation entry: settlement of what the fixings already decide, then simulation of the rest,
// the funding leg taken from the period under way.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/par_curve.h"
#include "engine.h"
#include "equity/coupon_note/ahead.h"
#include "equity/coupon_note/rules.h"
#include "equity/mc_core/market_grid.h"

namespace notes::coupon_tessel_swap {
namespace {

using namespace coupon_tessel;
using funding::PeriodFunding;

constexpr int32_t kCouponFixed = 2;  // settlement decided a past coupon; the simulation follows
constexpr double kPrincipal = 0.0;

// Whether the deal can be simulated without reading outside its arrays or running forever.
bool simulable(const Deal& d) {
  return d.nt >= 1 && d.n_vol >= 1 && d.nStock >= 1 && d.nStrike >= 1 && d.n_coupon >= 0 && d.nTrials > 0.0 &&
         std::isfinite(d.nTrials) && d.dates[d.nStrike - 1] <= kLongestSimulated;
}

void zero(std::span<double> values) { std::fill(values.begin(), values.end(), 0.0); }

// The equity leg ends with `payment` on the payment day of the fixed observation v: the swap is
// settled against the funding owed to that day.
int32_t settle(const Deal& deal, const funding::Leg& leg, int outcome, int v, double payment, const Results& out,
               const FundingResults& fundingOut) {
  const int32_t payDay = deal.pay_dates[v];
  const PeriodFunding f = funding::alongSchedule(leg, std::span<const int32_t>(&payDay, 1))[0];
  out.p[outcome] = 1.0;
  out.cf[outcome] = 10000.0 * payment;
  for (int i = f.firstCoupon; i < f.endCoupon; ++i) {
    fundingOut.p[i] = 1.0;
    fundingOut.cf[i] = 10000.0 * leg.amount(i);
  }
  const int holding = leg.periodHolding(payDay);
  if (holding < leg.periods()) {
    fundingOut.p[holding] = 1.0;
    fundingOut.cf[holding] = 10000.0 * f.accrual;
  }
  const double equityDf = curve::discountFactor(deal.t, deal.rd, payDay * mc::kDayFraction);
  *out.price = 10000.0 * (funding::netValue(payment - f.accrual, equityDf, f.fundingDf) - f.couponsBefore);
  return kSettled;
}

// Settles observation v and coupon period w (-1: none) from the fixings SC. The equity leg ends
// only on an observation whose payment is still ahead; a coupon decided from the fixings is
// recorded as paid, undiscounted, and is not part of the price.
int32_t settleByFixings(const Deal& deal, const funding::Leg& leg, int v, int w, const Results& out,
                        const FundingResults& fundingOut) {
  const double worst = worstFixing(deal);
  if (deal.dates[v] < 1 && deal.pay_dates[v] > 0)
    if (const auto end = endByFixings(deal, v, worst, kPrincipal))
      return settle(deal, leg, end->outcome, v, end->payment, out, fundingOut);
  return recordFixedCoupon(deal, w, worst, out) ? kCouponFixed : kSimulated;
}

}  // namespace

int32_t value(const SwapDeal& deal, int32_t seed, const SwapResults& out) {
  const Deal& note = deal.note;
  *out.note.price = 0.0;
  for (auto values : {out.note.p, out.note.cf, out.note.coupon_p, out.note.coupon_cf, out.fundingP, out.fundingCf})
    zero(values);
  if (!simulable(note)) return kSimulated;

  // The funding leg from the period under way; the periods behind it are paid.
  const int f = funding::currentPeriod(deal.funding.payDays);
  const funding::Leg leg(deal.funding.fromPeriod(f));
  const FundingResults fundingOut{out.fundingP.subspan(static_cast<std::size_t>(f)),
                                  out.fundingCf.subspan(static_cast<std::size_t>(f))};

  const int nStrike = note.nStrike;
  int v = lastFixed(note.dates, note.pay_dates, nStrike);
  const int w = lastFixed(note.coupon_dates, note.coupon_pay_dates, note.n_coupon);
  int32_t code = kSimulated;
  if (v >= 0 || w >= 0) {
    if (v < 0) v = std::max(lastFixed(note.dates, {}, nStrike - 1), 0);
    code = settleByFixings(note, leg, v, w, out.note, fundingOut);
  }
  if (code == kSettled) return code;

  return simulateAhead(note, out.note, w, [&](const Deal& ahead, const Results& aheadOut) {
    return simulate(ahead, leg, seed, aheadOut, fundingOut);
  });
}

}  // namespace notes::coupon_tessel_swap
