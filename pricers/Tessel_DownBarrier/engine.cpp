// Monte Carlo engine of the down-barrier autocallable: antithetic pairs of correlated daily
// log-normal paths of both underlyings up to the last observation; at each observation the daily
// call on the worse level over the period, then the averages of both underlyings against the
// observation's level, else the period coupon; at maturity the knock-in watched every day decides
// between repayment and the payment linked to the worse average.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "deal.h"
#include "equity/util_paths/averaging_window.h"
#include "equity/util_paths/correlated_steps.h"
#include "equity/util_paths/path_count.h"

namespace notes::down_barrier {
namespace {

// One simulated path: each asset's level and the worse of the two, on days 0 .. last observation.
struct Path {
  std::array<std::vector<double>, kAssets> level;
  std::vector<double> worst;

  explicit Path(int lastDay) : level{std::vector<double>(lastDay + 1), std::vector<double>(lastDay + 1)},
                               worst(lastDay + 1) {}
  void set(int t, const double* s) {
    level[0][t] = s[0], level[1][t] = s[1];
    worst[t] = std::min(s[0], s[1]);
  }
};

// Where one path ends: its slot, its value (discounted coupons and final payment, per unit of
// notional) and the amount its slot records.
struct Ending {
  std::size_t slot;
  double value, slotAmount;
};

class Payoff {
 public:
  Payoff(const Deal& d, const util_paths::DiscountCurve& discount)
      : d_(d), window_(d.avgWindow, d.nPastLevels, d.obsDays) {
    for (int16_t day : d.payDays) df_.push_back(discount.at(day));
  }

  Ending operator()(const Path& p) const {
    const std::size_t n = d_.obsDays.size();
    double value = 0.0;
    std::array<double, kAssets> average{};
    int from = 1;
    for (std::size_t l = 0; l < n; ++l) {
      const int to = d_.obsDays[l];
      // The daily call is looked for first; both ways of redeeming pay the same amount.
      if (calledOnSomeDay(p, from, to, d_.dailyCallLevel[l]) || averagesReach(p, l, average)) {
        const double amount = d_.redemptionAmount[l];
        return {l, value + df_[l] * amount, amount};
      }
      if (l + 1 < n) value += df_[l] * d_.obsCoupon[l];
      from = to + 1;
    }
    // `average` holds the averages of the last window.
    const double dfT = df_.back();
    if (knockedIn(p)) {
      const double amount = std::max(std::min(average[0], average[1]) + d_.obsCoupon[n] + 1.0, 0.0);
      return {n + 2, value + dfT * amount, dfT * amount};
    }
    if (average[1] >= d_.kiBarrier) {
      const double amount = 1.0 + d_.obsCoupon[n - 1];
      return {n, value + dfT * amount, amount};
    }
    return {n + 1, value + dfT, 1.0};
  }

 private:
  bool calledOnSomeDay(const Path& p, int from, int to, double level) const {
    for (int t = from; t <= to; ++t)
      if (p.worst[t] >= level) return true;
    return false;
  }

  // Fills `average` with both averages of observation l; whether both reach its level.
  bool averagesReach(const Path& p, std::size_t l, std::array<double, kAssets>& average) const {
    for (int k = 0; k < kAssets; ++k) average[k] = window_.average(l, d_.pastRow(k), p.level[k]);
    return average[0] >= d_.autocallLevel[l] && average[1] >= d_.autocallLevel[l];
  }

  // Knocked in before the valuation, or the worse level at or below the barrier on a day from
  // day 0 (the current levels) to the last observation.
  bool knockedIn(const Path& p) const {
    if (d_.knockedIn == 1) return true;
    return std::any_of(p.worst.begin(), p.worst.end(), [&](double w) { return w <= d_.kiBarrier; });
  }

  const Deal& d_;
  util_paths::AveragingWindow window_;
  std::vector<double> df_;  // of each payment day
};

util_paths::BasketMarket basketMarket(const Deal& d) {
  return {kAssets, d.nCurve, d.nVol, d.curveTenors, d.driftRates, d.volTenors, d.vols, d.correlation, d.dividendYield};
}

}  // namespace

Deal viewOf(const HostArgs& a) {
  const auto n = [](int count) { return static_cast<std::size_t>(count); };
  return Deal{{a.spots, kAssets},
              {a.pastLevels, kAssets * n(a.avgWindow)},
              a.avgWindow,
              a.nPastLevels,
              a.nCurve,
              a.nVol,
              {a.curveTenors, n(a.nCurve)},
              {a.driftRates, kAssets * n(a.nCurve)},
              {a.discountRates, n(a.nCurve)},
              {a.volTenors, n(a.nVol)},
              {a.vols, kAssets * n(a.nVol)},
              {a.correlation, kAssets * kAssets},
              {a.dividendYield, kAssets},
              {a.autocallLevel, n(a.nObs)},
              {a.dailyCallLevel, n(a.nObs)},
              a.kiBarrier,
              {a.redemptionAmount, n(a.nObs)},
              {a.obsCoupon, n(a.nObs) + 1},
              {a.obsDays, n(a.nObs)},
              {a.payDays, n(a.nObs)},
              a.redeemedFlag,
              a.knockedIn,
              a.nPaths};
}

double value(int16_t seed, const Deal& d, const Slots& slots) {
  std::fill(slots.prob.begin(), slots.prob.end(), 0.0);
  std::fill(slots.amount.begin(), slots.amount.end(), 0.0);
  const util_paths::DiscountCurve discount(d.curveTenors, d.discountRates);
  util_paths::restartStream(seed);
  // Redeemed at the first remaining observation: its amount is all that is left to pay.
  if (d.redeemedFlag != 0) {
    slots.prob[0] = 1.0;
    slots.amount[0] = d.redemptionAmount[0] * 10000.0;
    return discount.at(d.payDays[0]) * d.redemptionAmount[0] * 10000.0;
  }

  const int lastDay = d.obsDays.back();
  const util_paths::CorrelatedSteps steps(basketMarket(d), lastDay);
  const Payoff payoff(d, discount);
  Path plus(lastDay), minus(lastDay);
  double valueSum = 0.0;
  const auto settle = [&](const Path& p) {
    const Ending e = payoff(p);
    valueSum += e.value;
    slots.prob[e.slot] += 1.0;
    slots.amount[e.slot] += e.slotAmount;
  };
  std::array<double, kAssets> up{}, down{}, z{};
  const uint64_t pairs = util_paths::pairsToRun(d.nPaths);
  for (uint64_t pair = 0; pair < pairs; ++pair) {
    std::copy(d.spots.begin(), d.spots.end(), up.begin());
    std::copy(d.spots.begin(), d.spots.end(), down.begin());
    plus.set(0, up.data()), minus.set(0, down.data());
    for (int t = 1; t <= lastDay; ++t) {
      steps.stepPair(t - 1, up.data(), down.data(), z.data());
      plus.set(t, up.data()), minus.set(t, down.data());
    }
    settle(plus);
    settle(minus);
  }
  for (double& prob : slots.prob) prob /= d.nPaths;
  for (double& amount : slots.amount) amount *= 10000.0 / d.nPaths;
  return 10000.0 * valueSum / d.nPaths;
}

}  // namespace notes::down_barrier
