// Averaging windows against hand-placed windows and hand-summed averages.
#include "equity/util_paths/averaging_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using notes::util_paths::AveragingWindow;

TEST(AveragingWindow, FitsWhenNoWindowReachesBeforeDayOne) {
  const struct {
    int window, past;
    std::vector<int16_t> days;
    bool fits;
  } cases[] = {
      {5, 0, {5, 40}, true},     // the first window is days 1 .. 5
      {5, 0, {4, 40}, false},    // it would take in day 0
      {5, 2, {3, 40}, true},     // two fixed levels, then days 1 .. 3
      {5, 2, {2, 40}, false},
      {5, 5, {1, 40}, true},     // the whole first window is fixed
      {5, 6, {10, 40}, false},   // more fixed levels than the window holds
      {5, -3, {5, 40}, true},    // a negative count fixes nothing
      {5, -3, {4, 40}, false},
      {5, 2, {3, 4}, false},     // later windows have no fixed levels
      {5, 2, {3, 5}, true},
      {5, 2, {3, 5, 6, 9}, true},
      {1, 0, {1}, true},
      {0, 0, {10}, false},       // an empty window
      {-2, -3, {10}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AveragingWindow::fits(c.window, c.past, c.days), c.fits) << c.window << " " << c.past << " " << c.days[0];
}

TEST(AveragingWindow, FixedLevelsFillTheFirstWindowOnly) {
  // levels[t] = t; past levels 10 and 20 (the third entry of the row is not fixed).
  const std::vector<double> levels = {0, 1, 2, 3, 4, 5, 6, 7, 8}, past = {10, 20, 99};
  const std::vector<int16_t> days = {2, 6, 8};
  const AveragingWindow w(3, 2, days);
  EXPECT_EQ(w.firstDay(0), 2);
  EXPECT_EQ(w.firstDay(1), 4);
  EXPECT_DOUBLE_EQ(w.average(0, past, levels), (10.0 + 20.0 + 2.0) / 3.0);
  EXPECT_DOUBLE_EQ(w.average(1, past, levels), (4.0 + 5.0 + 6.0) / 3.0);
  // Windows may overlap: days 6 .. 8.
  EXPECT_DOUBLE_EQ(w.average(2, past, levels), 7.0);

  // Every level fixed: the first average simulates nothing.
  const std::vector<int16_t> early = {1, 5};
  const AveragingWindow all(3, 3, early);
  EXPECT_GT(all.firstDay(0), all.lastDay(0));
  EXPECT_DOUBLE_EQ(all.average(0, past, levels), (10.0 + 20.0 + 99.0) / 3.0);
  EXPECT_DOUBLE_EQ(all.average(1, past, levels), 4.0);

  // No fixed levels: the first window is simulated whole.
  const std::vector<int16_t> plain = {4};
  EXPECT_DOUBLE_EQ(AveragingWindow(4, 0, plain).average(0, past, levels), 2.5);
}

}  // namespace
