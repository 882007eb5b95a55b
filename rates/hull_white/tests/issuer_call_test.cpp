// The least-squares call on paths made by hand, with the fits worked out here.
#include <gtest/gtest.h>

#include <vector>

#include "rates/hull_white/issuer_call.h"

namespace {

using notes::hw::valueIssuerCall;

// Rows of a call-date by path table.
std::vector<double> table(std::initializer_list<std::vector<double>> rows) {
  std::vector<double> out;
  for (const auto& r : rows) out.insert(out.end(), r.begin(), r.end());
  return out;
}

TEST(IssuerCall, ThreePathsInTheMoneyAreFittedExactly) {
  // Last date: paths 0, 2 and 3 are called (gains 0.05, 0.02, 0.10). First date: paths 0, 1 and 3
  // are in the money; the quadratic through their three points returns their targets 0.05, 0 and
  // 0.10, so only path 1 (gain 0.01 against 0) is called there.
  const auto Y = table({{1.03, 1.01, 0.99, 1.04}, {1.05, 0.98, 1.02, 1.10}});
  const auto W = table({{1, 1, 1, 1}, {1, 1, 1, 1}});
  const std::vector<double> K = {1.0, 1.0};
  const auto call = valueIssuerCall(Y, W, K, 4);
  EXPECT_EQ(call.firstExercise, (std::vector<int32_t>{1, 0, 1, 1}));
  EXPECT_NEAR(call.value, (0.05 + 0.01 + 0.02 + 0.10) / 4, 1e-15);
}

TEST(IssuerCall, GainsAreDiscountedAlongThePathToTheFirstCallDate) {
  // Path 0 is called at the second date with gain 0.04: worth 0.04 x 0.95 / 0.98 at the first.
  const auto Y = table({{0.99, 0.97}, {1.04, 0.99}});
  const auto W = table({{0.98, 0.97}, {0.95, 0.9}});
  const std::vector<double> K = {1.0, 1.0};
  const auto call = valueIssuerCall(Y, W, K, 2);
  EXPECT_EQ(call.firstExercise, (std::vector<int32_t>{1, -1}));
  EXPECT_NEAR(call.value, 0.04 * 0.95 / 0.98 / 2, 1e-16);
}

TEST(IssuerCall, FewerThanThreeInTheMoneyReduceTheBasisForEveryEarlierDate) {
  // Date 2 (last): paths 1 and 3 are called with gain 0.06, the others never.
  // Date 1: only paths 1 and 3 are in the money; the line through their points is flat at 0.06
  // and both wait. From here on two basis functions at most.
  // Date 0: all five paths are in the money with targets 0, 0.06, 0, 0.06, 0 at Y = 1.01 .. 1.05.
  // The least-squares line is flat at 0.024 and calls paths 2, 3 and 4; a quadratic would bend to
  // 0.041 at Y = 1.03 (keeping path 2) and call path 0.
  const std::vector<double> Y0 = {1.01, 1.02, 1.03, 1.04, 1.05};
  const std::vector<double> target = {0.0, 0.06, 0.0, 0.06, 0.0};
  const auto Y = table({Y0, {0.9, 1.01, 0.9, 1.02, 0.9}, {0.95, 1.06, 0.97, 1.06, 0.95}});
  const auto W = table({{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}});
  const std::vector<double> K = {1.0, 1.0, 1.0};
  // The least-squares line through the date-0 points, by its closed form.
  double meanY = 0, meanT = 0;
  for (int p = 0; p < 5; ++p) meanY += Y0[p] / 5, meanT += target[p] / 5;
  double sxy = 0, sxx = 0;
  for (int p = 0; p < 5; ++p) sxy += (Y0[p] - meanY) * (target[p] - meanT), sxx += (Y0[p] - meanY) * (Y0[p] - meanY);
  const double slope = sxy / sxx;
  std::vector<int32_t> expected = {-1, 2, -1, 2, -1};
  double value = 0.0;
  for (int p = 0; p < 5; ++p) {
    const double gain = Y0[p] - 1.0;
    const double fit = meanT + slope * (Y0[p] - meanY);
    if (gain - fit > 0) expected[p] = 0;
    value += expected[p] == 0 ? gain : target[p];
  }
  ASSERT_EQ(expected, (std::vector<int32_t>{-1, 2, 0, 0, 0}));
  const auto call = valueIssuerCall(Y, W, K, 5);
  EXPECT_EQ(call.firstExercise, expected);
  EXPECT_NEAR(call.value, value / 5, 1e-15);
}

TEST(IssuerCall, NoPathInTheMoneyLeavesNoRegressionForEarlierDates) {
  // Date 1 has no path in the money: the basis drops to 0, and at date 0 every path in the money
  // is called (its continuation counts as 0) even where waiting would pay more.
  const auto Y = table({{1.01, 1.02, 0.99}, {0.95, 0.96, 0.97}, {1.10, 1.20, 1.0}});
  const auto W = table({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
  const std::vector<double> K = {1.0, 1.0, 1.0};
  const auto call = valueIssuerCall(Y, W, K, 3);
  EXPECT_EQ(call.firstExercise, (std::vector<int32_t>{0, 0, -1}));
  EXPECT_NEAR(call.value, (0.01 + 0.02) / 3, 1e-16);
}

TEST(IssuerCall, PathsThatShareOneValueAreFittedByTheirMeanTarget) {
  // Without volatility every path has the same Y: the fit is the mean target 0.04 / 3, below the
  // gain 0.02 of calling now, so every path is called at the first date.
  const auto Y = table({{1.02, 1.02, 1.02}, {1.03, 1.01, 0.99}});
  const auto W = table({{1, 1, 1}, {1, 1, 1}});
  const std::vector<double> K = {1.0, 1.0};
  const auto call = valueIssuerCall(Y, W, K, 3);
  EXPECT_EQ(call.firstExercise, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_NEAR(call.value, 0.02, 1e-16);
}

TEST(IssuerCall, NoCallDateIsWorthNothing) {
  const auto call = valueIssuerCall({}, {}, {}, 4);
  EXPECT_EQ(call.value, 0.0);
  EXPECT_EQ(call.firstExercise, (std::vector<int32_t>(4, -1)));
}

}  // namespace
