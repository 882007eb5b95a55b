/*
 * Checks calendars and evaluates averaging windows: fits and the day checks validate the
 * observation and payment days, the constructor turns each observation day into a range of
 * simulated days, and average sums the first window's past levels before its simulated ones and
 * divides by the full window length.
 */
#include "averaging_window.h"

namespace notes::util_paths {
namespace {

// A count of 0 or below means no past levels, so a negative count never shortens the first window.
int fixedCount(int nPastLevels) { return nPastLevels >= 1 ? nPastLevels : 0; }

}  // namespace

bool increasingFromDayOne(std::span<const int16_t> days) {
  for (std::size_t i = 0; i < days.size(); ++i)
    if (days[i] < 1 || (i > 0 && days[i] <= days[i - 1])) return false;
  return true;
}

bool AveragingWindow::fits(int avgWindow, int nPastLevels, std::span<const int16_t> obsDays) {
  if (avgWindow < 1 || nPastLevels > avgWindow) return false;
  for (std::size_t l = 0; l < obsDays.size(); ++l) {
    // Example: a window of 5 with 2 past levels and a first observation on day 3 needs days 1..3
    // simulated, so 3 >= 3 passes; day 2 would push the window start to day 0 and fails.
    const int simulated = l == 0 ? avgWindow - fixedCount(nPastLevels) : avgWindow;
    if (obsDays[l] < simulated) return false;
  }
  return true;
}

AveragingWindow::AveragingWindow(int avgWindow, int nPastLevels, std::span<const int16_t> obsDays)
    : length_(avgWindow), pastCount_(fixedCount(nPastLevels)), firstDay_(obsDays.size()), lastDay_(obsDays.size()) {
  for (std::size_t l = 0; l < obsDays.size(); ++l) {
    lastDay_[l] = obsDays[l];
    firstDay_[l] = obsDays[l] - (avgWindow - pastCount(l)) + 1;
  }
}

double AveragingWindow::average(std::size_t l, std::span<const double> pastRow,
                                std::span<const double> levels) const {
  double sum = 0.0;
  for (int i = 0; i < pastCount(l); ++i) sum += pastRow[i];
  for (int t = firstDay_[l]; t <= lastDay_[l]; ++t) sum += levels[t];
  return sum / length_;
}

bool observationDaysValid(std::span<const int16_t> obsDays, int avgWindow, int nPastLevels) {
  return increasingFromDayOne(obsDays) && AveragingWindow::fits(avgWindow, nPastLevels, obsDays);
}

bool paymentDaysValid(std::span<const int16_t> obsDays, std::span<const int16_t> payDays) {
  if (!increasingFromDayOne(payDays)) return false;
  for (std::size_t l = 0; l < payDays.size(); ++l)
    if (payDays[l] < obsDays[l]) return false;
  return true;
}

}  // namespace notes::util_paths
