// Monte Carlo engine of the second-chance option: antithetic daily log-normal pairs of the one
// underlying up to the last observation, the averaging window read at each observation, the early
// payment when the first average reaches its level, else the maturity payment on the last average.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "deal.h"
#include "equity/util_paths/antithetic_steps.h"
#include "equity/util_paths/averaging_window.h"
#include "equity/util_paths/correlated_steps.h"
#include "equity/util_paths/path_count.h"

namespace notes::second_chance {
namespace {

// Where one path ends: its slot, the amount per unit of notional and the discount factor of its
// payment day.
struct Ending {
  std::size_t slot;
  double amount, df;
};

class Payoff {
 public:
  Payoff(const Deal& d, const util_paths::DiscountCurve& discount)
      : d_(d), window_(d.avgWindow, d.nPastLevels, d.obsDays) {
    for (int16_t day : d.payDays) df_.push_back(discount.at(day));
  }

  // levels[t]: the path's level on day t, up to the last observation day.
  Ending operator()(const std::vector<double>& levels) const {
    const std::size_t last = d_.obsDays.size() - 1;
    for (std::size_t k = 0; k < last; ++k) {
      const double average = window_.average(k, d_.pastLevels, levels);
      if (average >= d_.firstChanceLevel) {
        // The early payment shares in the rise up to its cap.
        return {k, 1.0 + std::min(d_.earlyCap, (average - 1.0) * d_.participations[k]), df_[k]};
      }
    }
    const double average = window_.average(last, d_.pastLevels, levels);
    if (average > 1.0) return {last, 1.0 + (average - 1.0) * d_.participations[last], df_[last]};
    // At or below 1 the downside participation applies: an average of exactly 1 repays the principal.
    return {last + 1, 1.0 + (average - 1.0) * d_.participations[last + 1], df_[last]};
  }

 private:
  const Deal& d_;
  util_paths::AveragingWindow window_;
  std::vector<double> df_;  // of each payment day
};

}  // namespace

Deal viewOf(const HostArgs& a) {
  const auto n = [](int count) { return static_cast<std::size_t>(count); };
  return Deal{a.level,
              {a.pastLevels, n(a.nPastLevels >= 1 ? a.nPastLevels : 0)},
              a.avgWindow,
              a.nPastLevels,
              {a.curveTenors, n(a.nCurve)},
              {a.driftRates, n(a.nCurve)},
              {a.discountRates, n(a.nCurve)},
              {a.volTenors, n(a.nVol)},
              {a.vols, n(a.nVol)},
              a.dividendYield,
              a.firstChanceLevel,
              a.earlyCap,
              {a.obsDays, n(a.nObs)},
              {a.payDays, n(a.nObs)},
              {a.participations, n(a.nObs) + 1},
              a.nPaths};
}

double value(int16_t seed, const Deal& d, const Slots& slots) {
  const int lastDay = d.obsDays.back();
  const util_paths::DiscountCurve discount(d.curveTenors, d.discountRates);
  const util_paths::AntitheticSteps steps({d.curveTenors, d.driftRates, d.volTenors, d.vols, d.dividendYield},
                                          lastDay);
  util_paths::restartStream(seed);
  const Payoff payoff(d, discount);

  std::fill(slots.prob.begin(), slots.prob.end(), 0.0);
  std::fill(slots.amount.begin(), slots.amount.end(), 0.0);
  std::vector<double> plus(lastDay + 1), minus(lastDay + 1);
  double valueSum = 0.0;
  const auto settle = [&](const std::vector<double>& levels) {
    const Ending e = payoff(levels);
    valueSum += e.df * e.amount;
    slots.prob[e.slot] += 1.0;
    slots.amount[e.slot] += e.amount;
  };
  const uint64_t pairs = util_paths::pairsToRun(d.nPaths);
  for (uint64_t p = 0; p < pairs; ++p) {
    plus[0] = minus[0] = d.level;
    for (int t = 1; t <= lastDay; ++t) {
      plus[t] = plus[t - 1], minus[t] = minus[t - 1];
      steps.step(t - 1, plus[t], minus[t]);
    }
    settle(plus);
    settle(minus);
  }
  for (double& prob : slots.prob) prob /= d.nPaths;
  for (double& amount : slots.amount) amount *= 10000.0 / d.nPaths;
  return 10000.0 * valueSum / d.nPaths;
}

}  // namespace notes::second_chance
