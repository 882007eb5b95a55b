/*
 * Implements the basket paths read period by period. The constructor turns the host's fixing days
 * into a non-decreasing schedule, sizes the correlated steps to the last fixing day and restarts
 * the normal stream with the seed. startPath resets each asset's growth to 1, its first-period
 * factor to spot over periodBase and its start level to the spot. closePeriod folds the finished
 * period's growth into the start level, so later performances measure growth since the previous
 * fixing. The queries scan the assets through performance and level.
 */
#include "period_paths.h"

#include "equity/util_paths/correlated_steps.h"

namespace notes::cliquet {

std::vector<int> fixingSchedule(std::span<const int16_t> fixingDays) {
  std::vector<int> days(fixingDays.size());
  int latest = 0;
  for (std::size_t p = 0; p < days.size(); ++p) {
    // Running maximum from 0: days {5, 3, -2, 10} become {5, 5, 5, 10}.
    latest = std::max(latest, static_cast<int>(fixingDays[p]));
    days[p] = latest;
  }
  return days;
}

PeriodPaths::PeriodPaths(int16_t seed, const Market& m, std::span<const int16_t> fixingDays)
    : n_(m.nAssets),
      fixing_(fixingSchedule(fixingDays)),
      steps_(m.basket(), fixing_.back()),
      spots_(m.spots.begin(), m.spots.end()),
      firstFactor_(n_),
      growth_(n_),
      factor_(n_),
      start_(n_),
      z_(n_) {
  // A periodBase of 0 or below gives factor 1, counting from today; a spot of 0 over a positive
  // base gives 0.
  for (int k = 0; k < n_; ++k) firstFactor_[k] = m.periodBase[k] > 0.0 ? m.spots[k] / m.periodBase[k] : 1.0;
  util_paths::restartStream(seed);
}

void PeriodPaths::startPath() {
  std::fill(growth_.begin(), growth_.end(), 1.0);
  std::copy(firstFactor_.begin(), firstFactor_.end(), factor_.begin());
  std::copy(spots_.begin(), spots_.end(), start_.begin());
}

void PeriodPaths::closePeriod() {
  for (int k = 0; k < n_; ++k) {
    // Start becomes the level on the fixing day, so level() keeps its value once growth resets to
    // 1.
    start_[k] *= growth_[k];
    growth_[k] = 1.0;
    factor_[k] = 1.0;
  }
}

double PeriodPaths::bestPerformance() const {
  // Starts from asset 0, so at least one asset is assumed.
  double best = performance(0);
  for (int k = 1; k < n_; ++k) best = std::max(best, performance(k));
  return best;
}

double PeriodPaths::worstPerformance() const {
  double worst = performance(0);
  for (int k = 1; k < n_; ++k) worst = std::min(worst, performance(k));
  return worst;
}

double PeriodPaths::lowestLevel() const {
  double lowest = level(0);
  for (int k = 1; k < n_; ++k) lowest = std::min(lowest, level(k));
  return lowest;
}

bool PeriodPaths::anyLevelBelow(double barrier) const {
  for (int k = 0; k < n_; ++k)
    if (level(k) < barrier) return true;
  return false;
}

}  // namespace notes::cliquet
