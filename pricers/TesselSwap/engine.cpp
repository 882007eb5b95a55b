// Monte Carlo valuation of the swap: one path per trial, simulated day by day to the last
// observation and kept whole, then evaluated observation by observation: the up barrier over the
// period, each underlying's average against its own levels, and the funding leg owed up to the
// payment day of each observation the swap lives through.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/par_curve.h"
#include "equity/funding_leg/funding_leg.h"
#include "equity/mc_core/market_grid.h"
#include "equity/mc_core/paths.h"
#include "equity/mc_core/random.h"
#include "equity/mc_core/whole_paths.h"
#include "equity/step_down/schedule.h"
#include "equity/step_down/zero_curves.h"
#include "swap.h"

namespace notes::tesselswap {
namespace {

using tessel::Schedule;
using tessel::simulable;
using tessel::zeroCurve;
using funding::netValue;
using funding::PeriodFunding;

// The generator state outlives a call: a nonzero seed continues the stream of the previous calls
// on this thread, seed 0 restarts it.
thread_local mc::PolarNormal normals;

// Whether every underlying's average is at or above its own level of observation j.
bool everyAverageMeets(const Deal& d, std::span<const double> level, std::span<const double> averages, int j) {
  for (int k = 0; k < d.nStock; ++k)
    if (!(averages[k] >= Deal::level(level, d.nStrike, k, j))) return false;
  return true;
}

// One simulated path, read observation by observation.
class PathReader {
 public:
  PathReader(const Deal& deal, const Schedule& schedule, const mc::WholePaths& paths)
      : d_(deal), s_(schedule), paths_(paths), averages_(deal.nStock) {}

  // The up barrier of period j on every day of the period.
  bool upBarrierReached(int j) const {
    const double barrier = d_.upBarrier[j];
    if (d_.upBarrierFlag == 1) {
      for (int k = 0; k < d_.nStock; ++k) {
        bool touched = j == 0 && d_.bUpHitted[k] == 1;
        for (int day = s_.periodStart[j]; day <= s_.observation[j] && !touched; ++day)
          touched = paths_.close(k, day) >= barrier;
        if (!touched) return false;
      }
      return true;
    }
    for (int day = s_.periodStart[j]; day <= s_.observation[j]; ++day)
      if (worstClose(day) >= barrier) return true;
    return false;
  }

  // Each underlying's average over the window of observation j (past fixings in the first).
  std::span<const double> averages(int j) {
    for (int k = 0; k < d_.nStock; ++k) {
      double sum = 0.0;
      if (j == 0)
        for (double x : d_.fixingsRow(k).subspan(s_.firstFixing, s_.fixingsUsed)) sum += x;
      for (int day = s_.windowStart[j]; day <= s_.observation[j]; ++day) sum += paths_.close(k, day);
      averages_[k] = sum / s_.windowSize[j];
    }
    return averages_;
  }

  int lastObservationDay() const { return s_.lastObservation(); }

  double worstClose(int day) const {
    const auto closes = paths_.on(day);
    return *std::min_element(closes.begin(), closes.end());
  }

  // Whether the worst close of some day from today to the last observation is at or below `level`.
  bool touchedFromToday(double level) const {
    for (int day = 0; day <= s_.lastObservation(); ++day)
      if (worstClose(day) <= level) return true;
    return false;
  }

 private:
  const Deal& d_;
  const Schedule& s_;
  const mc::WholePaths& paths_;
  std::vector<double> averages_;
};

// One ending of the equity leg: its outcome slot and amount.
struct Ending {
  int outcome;
  double amount;
};

// The maturity payment of a path that no observation redeemed; `worst` is the worst average of the
// last observation.
Ending maturity(const Deal& d, const PathReader& path, bool knockedIn, double worst) {
  const int last = d.nStrike - 1;
  const double goodCoupon = d.periodCoupon[last], knockedInCoupon = d.periodCoupon[last + 1];
  const double lastWorstClose = path.worstClose(path.lastObservationDay());
  if (d.downBarrierFlag == 1 || d.downBarrierFlag == 2) {
    if (!knockedIn)
      knockedIn = d.downBarrierFlag == 1 ? path.touchedFromToday(d.downBarrier) : lastWorstClose <= d.downBarrier;
    if (knockedIn) return {d.nStrike + 1, std::max(d.lossGearing * (worst - 1.0) + knockedInCoupon, -d.maxLoss)};
    return {d.nStrike, goodCoupon};
  }
  // No knock-in watch: the worst close of the last observation day decides the coupon.
  if (lastWorstClose <= d.downBarrier) return {d.nStrike + 1, knockedInCoupon};
  return {d.nStrike, goodCoupon};
}

}  // namespace

double value(const SwapDeal& deal, std::span<double> p, std::span<double> cf) {
  const Deal& d = deal.note;
  std::fill(p.begin(), p.end(), 0.0);
  std::fill(cf.begin(), cf.end(), 0.0);
  if (!simulable(d)) return 0.0;
  const int n = d.nStock;
  const int last = d.nStrike - 1;

  // Curves, discount factors and what the funding leg asks of each observation period.
  const std::vector<double> discountZeros = zeroCurve(d.t, d.rd);
  const FundingArgs& f = deal.funding;
  const std::vector<double> forecastZeros = zeroCurve(f.tenors, f.forecast);
  const std::vector<double> fundingZeros = zeroCurve(f.tenors, f.discount);
  const std::vector<int32_t> fundingDays(f.payDays.begin(), f.payDays.end());
  const funding::Leg leg(funding::Terms{f.tenors, forecastZeros, fundingZeros, fundingDays, f.indexTenor, f.spread,
                                        f.prevDays, f.prevRate});
  const std::vector<int32_t> payDays(d.payDates.begin(), d.payDates.end());
  const std::vector<PeriodFunding> funding = funding::alongSchedule(leg, payDays);
  std::vector<double> equityDf(d.nStrike);
  for (int j = 0; j < d.nStrike; ++j)
    equityDf[j] = curve::discountFactor(d.t, discountZeros, payDays[j] * mc::kDayFraction);
  // The net amount `net` paid on the payment day of observation j, less the funding coupons paid
  // inside the period before it, discounted.
  const auto settled = [&](int j, double net) {
    return netValue(net, equityDf[j], funding[j].fundingDf) - funding[j].couponsBefore;
  };

  // The seed only switches the first draw, whose result is discarded; it is drawn in every
  // valuation, also when no path follows.
  normals.next(d.seed);

  bool knockedInAtStart = d.bDownHitted != 0;
  if (d.downBarrierFlag == 1)
    for (double s : d.s0) knockedInAtStart = knockedInAtStart || s <= d.downBarrier;

  // Every underlying has reached the up barrier in the current period: the swap ends at the first
  // observation for sure.
  if (std::all_of(d.bUpHitted.begin(), d.bUpHitted.end(), [](int16_t h) { return h == 1; })) {
    p[0] = 1.0;
    cf[0] = d.highAmount[0] * 10000.0;
    return 10000.0 * settled(0, d.highAmount[0] - funding[0].accrual);
  }

  const Schedule schedule = tessel::scheduleOf(d);
  const std::vector<double> driftZeros = tessel::zeroDriftCurves(d);
  mc::WholePaths paths(mc::cholesky(d.rho, n),
                       mc::dailySteps(d.t, driftZeros, d.tVol, d.vol, d.div, n, schedule.lastDay));
  PathReader path(d, schedule, paths);
  // What a path that passes observation j without redemption adds: its period coupon against the
  // funding coupon paid that day.
  std::vector<double> passing(d.nStrike);
  for (int j = 0; j < last; ++j) passing[j] = settled(j, d.periodCoupon[j] - funding[j].paidOnDay);

  std::vector<double> count(d.nStrike + 2, 0.0), paid(d.nStrike + 2, 0.0);
  double sum = 0.0;
  for (double trial = 0.0; trial < d.nTrials; trial += 1.0) {
    paths.simulate(normals, d.s0);
    double value = 0.0;
    for (int j = 0;; ++j) {
      const bool upHit = path.upBarrierReached(j);
      const std::span<const double> averages = path.averages(j);
      const double worst = *std::min_element(averages.begin(), averages.end());
      if (upHit || everyAverageMeets(d, d.x1, averages, j)) {
        double amount = d.lowAmount[j];
        if (upHit || everyAverageMeets(d, d.x3, averages, j)) amount = d.highAmount[j];
        else if (everyAverageMeets(d, d.x2, averages, j)) amount = d.midAmount[j];
        if (j == last && d.upsideFlag == 1) amount = std::max(0.0, worst * amount);
        value += settled(j, amount - funding[j].accrual);
        count[j] += 1.0;
        paid[j] += amount;
        break;
      }
      if (j < last) {
        value += passing[j];
        paid[j] += d.periodCoupon[j];
        continue;
      }
      const Ending end = maturity(d, path, knockedInAtStart, worst);
      value += settled(last, end.amount - funding[last].accrual);
      count[end.outcome] += 1.0;
      paid[end.outcome] += end.amount;
      break;
    }
    sum += value;
  }

  for (int j = 0; j < d.nStrike + 2; ++j) {
    p[j] = count[j] / d.nTrials;
    cf[j] = 10000.0 * paid[j] / d.nTrials;
  }
  return 10000.0 * sum / d.nTrials;
}

}  // namespace notes::tesselswap
