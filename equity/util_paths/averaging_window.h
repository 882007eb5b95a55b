// The averaging windows of a note observed on a few days: at each observation the average of the
// last `avgWindow` daily levels up to and including the observation day.
//
// Levels already fixed enter the first observation only: when `nPastLevels` >= 1 the first
// `nPastLevels` entries of the underlying's row of past levels stand in for the earliest days of
// the first window, and only the last avgWindow - nPastLevels days of it are simulated. Every
// average is (the past entries in row order, then the simulated levels in day order), summed in
// that order and divided by avgWindow.
//
// A window may start on day 1 at the earliest (day 0, the valuation day, is never averaged). The
// windows fit the observation days when
//   avgWindow >= 1,
//   nPastLevels <= avgWindow (a negative count means no past levels),
//   obsDays[0] >= avgWindow - p, p = nPastLevels when it is >= 1, else 0,
//   obsDays[l] >= avgWindow for every later observation l.
// Checking entries refuse windows that do not fit with their observation-day code (see
// observationDaysValid below); the engines must not be run with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace notes::util_paths {

class AveragingWindow {
 public:
  // Whether the windows of avgWindow days, nPastLevels of them fixed, fit the observation days.
  static bool fits(int avgWindow, int nPastLevels, std::span<const int16_t> obsDays);

  // The windows of the observations `obsDays`; they must fit.
  AveragingWindow(int avgWindow, int nPastLevels, std::span<const int16_t> obsDays);

  int length() const { return length_; }
  std::size_t observations() const { return firstDay_.size(); }
  // Past levels in the window of observation l: the fixed count at l = 0, none later.
  int pastCount(std::size_t l) const { return l == 0 ? pastCount_ : 0; }
  // First and last simulated day of the window of observation l; none when first > last.
  int firstDay(std::size_t l) const { return firstDay_[l]; }
  int lastDay(std::size_t l) const { return lastDay_[l]; }

  // The average at observation l of a path whose level on day t is levels[t] (levels must reach
  // lastDay(l)); pastRow holds the underlying's past levels (at least pastCount(l) entries).
  double average(std::size_t l, std::span<const double> pastRow, std::span<const double> levels) const;

 private:
  int length_;
  int pastCount_;
  std::vector<int> firstDay_, lastDay_;
};

// Every day at least 1 and strictly increasing: the observation-day check of the notes observed
// on single days, without an averaging window.
bool increasingFromDayOne(std::span<const int16_t> days);

// The observation-day check of the averaged notes: every day at least 1, strictly increasing,
// and the averaging windows fit them (AveragingWindow::fits).
bool observationDaysValid(std::span<const int16_t> obsDays, int avgWindow, int nPastLevels);

// The payment-day check of the same notes: every day at least 1, strictly increasing, and none
// before its observation day (payDays and obsDays of equal length).
bool paymentDaysValid(std::span<const int16_t> obsDays, std::span<const int16_t> payDays);

}  // namespace notes::util_paths
