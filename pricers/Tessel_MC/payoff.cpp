#include "payoff.h"

#include <algorithm>
#include <limits>

namespace notes::tessel {

using mc::kSpotFactor;

std::vector<Scenario> scenarioList(int stocks, Mode mode) {
  std::vector<Scenario> list(1);
  if (mode == Mode::PriceOnly) return list;
  auto single = [&](int kind) {
    for (int k = 0; k < stocks; ++k) list.push_back({{k, -1}, {kind, mc::Base}});
  };
  auto pairs = [&](int kindI, int kindJ) {
    for (int i = 0; i < stocks; ++i)
      for (int j = i + 1; j < stocks; ++j) list.push_back({{i, j}, {kindI, kindJ}});
  };
  single(mc::Up1);
  single(mc::Down1);
  pairs(mc::Up10, mc::Up10);
  pairs(mc::Up10, mc::Down10);
  pairs(mc::Down10, mc::Up10);
  pairs(mc::Down10, mc::Down10);
  single(mc::Up10);
  single(mc::Down10);
  return list;
}

PathSummary::PathSummary(const Deal& deal, const Schedule& schedule, const std::vector<Scenario>& scenarios,
                         Mode mode)
    : deal_(deal),
      schedule_(schedule),
      scenarios_(scenarios),
      movers_(deal.nStock),
      nObs_(deal.nStrike),
      averages_(static_cast<std::size_t>(deal.nStock) * mc::kPathKinds * deal.nStrike),
      upHit_(scenarios.size() * deal.nStrike),
      periodHigh_(static_cast<std::size_t>(deal.nStock) * deal.nStrike),
      lowest_(deal.nStock),
      lastClose_(deal.nStock),
      reach_(deal.nStock) {
  if (mode == Mode::PriceOnly) {
    kinds_ = {mc::Base};
  } else {
    kinds_ = {mc::Down10, mc::Down1, mc::Base, mc::Up1, mc::Up10};
  }
  for (std::size_t s = 0; s < scenarios.size(); ++s)
    for (int m : scenarios[s].moved)
      if (m >= 0) movers_[m].push_back(static_cast<int>(s));
  // The scenarios reached on a day, for every combination of the underlyings' lowest reaching kinds
  // (kind of underlying k as digit k in base kPathKinds), when there are few enough of both.
  int combinations = 1;
  for (int k = 0; k < deal.nStock && combinations <= kMaxCombinations; ++k) combinations *= mc::kPathKinds;
  if (mode == Mode::BumpedGreeks && scenarios.size() <= 64 && combinations <= kMaxCombinations) {
    reachedBy_.assign(combinations, 0);
    for (int c = 0; c < combinations; ++c) {
      for (std::size_t s = 0; s < scenarios.size(); ++s) {
        bool reached = true;
        for (int k = 0, digits = c; k < deal.nStock; ++k, digits /= mc::kPathKinds)
          reached = reached && digits % mc::kPathKinds <= scenarios[s].kindOf(k);
        if (reached) reachedBy_[c] |= uint64_t{1} << s;
      }
    }
  }
}

void PathSummary::build(const mc::AntitheticPaths& paths, mc::Sign sign) {
  summariseAverages(paths, sign);
  const int n = deal_.nStock;
  if (deal_.upBarrierFlag == 1) {
    for (int k = 0; k < n; ++k) {
      const auto path = paths.base(sign, k);
      for (int j = 0; j < nObs_; ++j) {
        double high = -std::numeric_limits<double>::infinity();
        for (int d = schedule_.periodStart[j]; d <= schedule_.observation[j]; ++d) high = std::max(high, path[d]);
        periodHigh_[at(k, j)] = high;
      }
    }
  } else {
    markWorstBarrier(paths, sign);
  }
  // Knock-in watch. x * factor is monotone in x, so the extreme base close gives the extreme close
  // of every multiplied path.
  const int last = schedule_.lastObservation();
  for (int k = 0; k < n; ++k) {
    const auto path = paths.base(sign, k);
    if (deal_.downBarrierFlag == 1 || deal_.downBarrierFlag == 3) {
      lowest_[k] = *std::min_element(path.begin(), path.begin() + last + 1);
    }
    lastClose_[k] = path[last];
  }
}

void PathSummary::summariseAverages(const mc::AntitheticPaths& paths, mc::Sign sign) {
  for (int k = 0; k < deal_.nStock; ++k) {
    const auto path = paths.base(sign, k);
    const auto fixings = deal_.fixingsRow(k).subspan(schedule_.firstFixing, schedule_.fixingsUsed);
    for (int kind : kinds_) {
      const double factor = kSpotFactor[kind];
      for (int j = 0; j < nObs_; ++j) {
        double sum = 0.0;
        if (j == 0)
          for (double x : fixings) sum += x;
        for (int d = schedule_.windowStart[j]; d <= schedule_.observation[j]; ++d) sum += path[d] * factor;
        averages_[at(k * mc::kPathKinds + kind, j)] = sum / schedule_.windowSize[j];
      }
    }
  }
}

// The lowest path kind (in factor order) whose close reaches `level`, or kPathKinds when none does.
int PathSummary::lowestKindReaching(double close, double level) const {
  if (kinds_.size() == 1) return close >= level ? mc::Base : mc::kPathKinds;
  if (!(close * kSpotFactor[mc::Up10] >= level)) return mc::kPathKinds;
  if (close >= level) {
    if (close * kSpotFactor[mc::Down10] >= level) return mc::Down10;
    return close * kSpotFactor[mc::Down1] >= level ? mc::Down1 : mc::Base;
  }
  return close * kSpotFactor[mc::Up1] >= level ? mc::Up1 : mc::Up10;
}

// Marks, for every scenario and period, whether the worst close reached the barrier on some day.
//
// A scenario reaches it on a day when each underlying's close on its own kind does, that is when
// each underlying's lowest reaching kind is at or below the kind the scenario gives it. Underlyings
// left on base then must reach it on base, so a day on which three or more underlyings stay below
// on base, or one stays below even at x1.1, counts for no scenario; a day with one or two
// underlyings below on base counts only for scenarios that move them.
void PathSummary::markWorstBarrier(const mc::AntitheticPaths& paths, mc::Sign sign) {
  std::fill(upHit_.begin(), upHit_.end(), 0);
  const int n = deal_.nStock;
  const int nScenarios = static_cast<int>(scenarios_.size());
  // A day on which the worst base close stays below the barrier even on the highest kind in use
  // counts for no scenario (that underlying's lowest reaching kind is kPathKinds): it is passed over
  // on one comparison.
  const double highestFactor = kSpotFactor[kinds_.back()];
  std::vector<const double*> closes(n);
  for (int k = 0; k < n; ++k) closes[k] = paths.base(sign, k).data();
  auto worstReachesAtAll = [&](int d, double level) {
    double worst = closes[0][d];
    for (int k = 1; k < n; ++k) worst = std::min(worst, closes[k][d]);
    return worst * highestFactor >= level;
  };

  if (!reachedBy_.empty()) {
    // Each day's lowest reaching kinds, counted without branches, pick the scenarios it reaches.
    const uint64_t all = nScenarios == 64 ? ~uint64_t{0} : (uint64_t{1} << nScenarios) - 1;
    for (int j = 0; j < nObs_; ++j) {
      const double level = deal_.upBarrier[j];
      uint64_t reached = 0;
      for (int d = schedule_.periodStart[j]; d <= schedule_.observation[j] && reached != all; ++d) {
        if (!worstReachesAtAll(d, level)) continue;
        int combination = 0;
        bool possible = true;
        for (int k = n - 1; k >= 0; --k) {
          int kind = 0;
          for (int m = 0; m < mc::kPathKinds; ++m) kind += !(closes[k][d] * kSpotFactor[m] >= level);
          possible = possible && kind < mc::kPathKinds;
          combination = combination * mc::kPathKinds + kind;
        }
        if (possible) reached |= reachedBy_[combination];
      }
      for (int s = 0; s < nScenarios; ++s) upHit_[at(s, j)] = (reached >> s) & 1;
    }
    return;
  }

  std::vector<int> all(nScenarios);
  for (int s = 0; s < nScenarios; ++s) all[s] = s;

  for (int j = 0; j < nObs_; ++j) {
    const double level = deal_.upBarrier[j];
    uint8_t* hit = upHit_.data() + j;
    int hits = 0;
    for (int d = schedule_.periodStart[j]; d <= schedule_.observation[j] && hits < nScenarios; ++d) {
      if (!worstReachesAtAll(d, level)) continue;
      int below[2] = {-1, -1};
      int nBelow = 0;
      bool possible = true;
      for (int k = 0; k < n && possible; ++k) {
        const int kind = lowestKindReaching(closes[k][d], level);
        reach_[k] = kind;
        if (kind == mc::kPathKinds) {
          possible = false;
        } else if (kind > mc::Base) {
          if (nBelow == 2) possible = false;
          else below[nBelow++] = k;
        }
      }
      if (!possible) continue;
      const std::vector<int>& candidates = nBelow == 0 ? all : movers_[below[0]];
      for (int s : candidates) {
        if (hit[at(s, 0)]) continue;
        const Scenario& sc = scenarios_[s];
        if (nBelow == 2 && sc.moved[0] != below[1] && sc.moved[1] != below[1]) continue;
        bool reached = true;
        for (int m = 0; m < 2; ++m)
          if (sc.moved[m] >= 0 && reach_[sc.moved[m]] > sc.kind[m]) reached = false;
        if (reached) {
          hit[at(s, 0)] = 1;
          ++hits;
        }
      }
    }
  }
}

namespace {

// Worst average over the window of observation j under a scenario.
double worstAverage(const PathSummary& summary, const Scenario& sc, int stocks, int j) {
  double worst = summary.average(0, sc.kindOf(0), j);
  for (int k = 1; k < stocks; ++k) worst = std::min(worst, summary.average(k, sc.kindOf(k), j));
  return worst;
}

bool everyLevelMet(std::span<const double> levels, int stocks, int nStrike, int j, double worst) {
  for (int k = 0; k < stocks; ++k)
    if (!(worst >= Deal::level(levels, nStrike, k, j))) return false;
  return true;
}

bool barrierReachedByAll(const NoteTerms& terms, const PathSummary& summary, const Scenario& sc, int j) {
  const Deal& d = terms.deal;
  for (int k = 0; k < d.nStock; ++k) {
    const bool touched = (j == 0 && d.bUpHitted[k] == 1) ||
                         summary.periodHigh(k, j) * kSpotFactor[sc.kindOf(k)] >= d.upBarrier[j];
    if (!touched) return false;
  }
  return true;
}

}  // namespace

Payment scenarioPayoff(const NoteTerms& terms, const PathSummary& summary, int s, const Scenario& sc) {
  const Deal& d = terms.deal;
  const int n = d.nStock;
  const int last = d.nStrike - 1;
  double value = 0.0;
  double worst = 0.0;
  for (int j = 0; j <= last; ++j) {
    const bool upHit = d.upBarrierFlag == 1 ? barrierReachedByAll(terms, summary, sc, j)
                                            : summary.worstReachedBarrier(s, j);
    if (upHit) {
      value += terms.discount[j] * d.highAmount[j];
      return {value, j, d.highAmount[j]};
    }
    worst = worstAverage(summary, sc, n, j);
    const std::span<const double> levels[3] = {d.x3, d.x2, d.x1};
    const std::span<const double> amounts[3] = {d.highAmount, d.midAmount, d.lowAmount};
    for (int tier = 0; tier < 3; ++tier) {
      if (!everyLevelMet(levels[tier], n, d.nStrike, j, worst)) continue;
      double amount = amounts[tier][j];
      if (j == last && d.upsideFlag == 1) amount = 1.0 + std::max(0.0, amount * (worst - 1.0));
      value += terms.discount[j] * amount;
      return {value, j, amount};
    }
    if (j < last) value += terms.discount[j] * d.periodCoupon[j];
  }

  // Maturity without redemption; `worst` is the worst average of the last observation.
  const double goodCoupon = d.periodCoupon[last];
  const double knockedInCoupon = d.periodCoupon[last + 1];
  const int good = d.nStrike, loss = d.nStrike + 1;
  bool lossBranch = false;
  switch (d.downBarrierFlag) {
    case 1:
    case 3: {
      bool knockedIn = terms.knockedIn;
      for (int k = 0; k < n && !knockedIn; ++k)
        knockedIn = summary.lowest(k) * kSpotFactor[sc.kindOf(k)] <= d.downBarrier;
      lossBranch = knockedIn;
      break;
    }
    case 2: {
      bool knockedIn = terms.knockedIn;
      for (int k = 0; k < n && !knockedIn; ++k)
        knockedIn = summary.lastClose(k) * kSpotFactor[sc.kindOf(k)] <= d.downBarrier;
      lossBranch = knockedIn;
      break;
    }
    default:
      // No knock-in watch: a final worst average at or below the barrier pays the knocked-in coupon
      // without loss.
      if (worst <= d.downBarrier) {
        const double amount = 1.0 + knockedInCoupon;
        return {value + terms.discount[last] * amount, loss, amount};
      }
  }
  double amount;
  int outcome;
  if (!lossBranch) {
    amount = 1.0 + goodCoupon;
    outcome = good;
  } else if (d.downBarrierFlag == 3 && worst >= d.downBarrier) {
    amount = 1.0 + knockedInCoupon;
    outcome = good;
  } else {
    amount = std::max(1.0 + d.lossGearing * (worst - 1.0) + knockedInCoupon, 1.0 - d.maxLoss);
    outcome = loss;
  }
  return {value + terms.discount[last] * amount, outcome, amount};
}

}  // namespace notes::tessel
