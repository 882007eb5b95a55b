// Paths of a basket read period by period: the correlated daily steps of notes_util run from the
// valuation day to the last fixing day, and each asset's performance over the current fixing
// period (its level over its level at the period start) is at hand on every day.
//
// Performances are kept as the growth since the period start, so they never divide by a level:
//   - in the first period the growth is scaled by spots / periodBase. A periodBase of 0 (no level
//     recorded for the period start) counts the period from today's level (factor 1); a spot of 0
//     with a positive periodBase gives the asset a performance of 0 in that period;
//   - in later periods the performance is the growth since the previous fixing day, the limit of a
//     level that has shrunk towards 0, so that an asset at level 0 still has a performance
//     (0 / 0 never arises) and the price is continuous as a spot goes to 0.
// Levels (relative to the asset's initial price, as the host quotes spots) are the spot times the
// growth since today.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "equity/util_paths/correlated_steps.h"
#include "market.h"

namespace notes::cliquet {

// The fixing days as the simulation reads them: each day raised to the days before it and to 0,
// so that fixings never go back in time. Days the checks accept come out unchanged.
std::vector<int> fixingSchedule(std::span<const int16_t> fixingDays);

class PeriodPaths {
 public:
  // Builds the daily grids to the last fixing day and restarts the normal stream with `seed`.
  // The market must be simulable and `fixingDays` hold at least one day.
  PeriodPaths(int16_t seed, const Market& market, std::span<const int16_t> fixingDays);

  int periods() const { return static_cast<int>(fixing_.size()); }
  int lastDay() const { return fixing_.back(); }

  // Simulates one path. For each fixing period p in turn: steps through its days (from the day
  // after the previous fixing, or day 1, to its fixing day), calling onDay(p) after each step,
  // then calls onFixing(p) on the fixing day. A period without days (a first fixing on day 0)
  // gets onFixing only.
  template <class OnDay, class OnFixing>
  void run(OnDay&& onDay, OnFixing&& onFixing);

  // Performance of asset k over the current period so far.
  double performance(int k) const { return factor_[k] * growth_[k]; }
  // Level of asset k today.
  double level(int k) const { return start_[k] * growth_[k]; }

  double bestPerformance() const;
  double worstPerformance() const;
  double lowestLevel() const;
  // Whether some asset's level lies strictly below `barrier`.
  bool anyLevelBelow(double barrier) const;

 private:
  void startPath();
  void closePeriod();

  int n_;
  std::vector<int> fixing_;
  util_paths::CorrelatedSteps steps_;
  std::vector<double> spots_, firstFactor_;
  std::vector<double> growth_, factor_, start_, z_;
};

template <class OnDay, class OnFixing>
void PeriodPaths::run(OnDay&& onDay, OnFixing&& onFixing) {
  startPath();
  int day = 0;
  for (int p = 0; p < periods(); ++p) {
    for (; day < fixing_[p]; ++day) {
      steps_.step(day, growth_.data(), z_.data());
      onDay(p);
    }
    onFixing(p);
    closePeriod();
  }
}

}  // namespace notes::cliquet
