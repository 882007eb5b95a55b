/*
 * Checks the market grids against closed forms. Flat curves give their rate or volatility every
 * day, and a linear zero curve gives its analytic daily forward. A falling total variance yields
 * zeros rather than NaN, and the Cholesky factor reproduces both a known and an arbitrary
 * correlation matrix.
 */
#include "equity/mc_core/market_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace notes::mc;

TEST(DailyRates, FlatCurveGivesItsRateEveryDay) {
  std::vector<double> out(400);
  dailyRates(std::vector<double>{0.5, 2}, std::vector<double>{0.03, 0.03}, out);
  // A flat curve R gives R(i+1) - R i = R on each day.
  for (double r : out) EXPECT_NEAR(r, 0.03, 1e-12);
}

TEST(DailyRates, ForwardOfALinearCurve) {
  // z(x) = 0.01 + 0.02 x between 0 and 1 year: the forward over day i is
  // z((i+1)dt)(i+1) - z(i dt) i = 0.01 + 0.02 dt (2i + 1).
  std::vector<double> out(100);
  dailyRates(std::vector<double>{0, 1}, std::vector<double>{0.01, 0.03}, out);
  for (int i = 0; i < 100; ++i) EXPECT_NEAR(out[i], 0.01 + 0.02 * kDayFraction * (2 * i + 1), 1e-12);
}

TEST(DailyVols, FlatAndVarianceInterpolated) {
  std::vector<double> out(300);
  // A single tenor is flat everywhere, so the total variance grows by the same 0.0625 each day.
  dailyVols(std::vector<double>{1}, std::vector<double>{0.25}, out);
  for (double v : out) EXPECT_NEAR(v, 0.25, 1e-12);
  // Halfway in variance between 0.2 and 0.4.
  EXPECT_NEAR(volatilityAt(std::vector<double>{1, 2}, std::vector<double>{0.2, 0.4}, 1.5), std::sqrt(0.1), 1e-15);
}

TEST(DailyVols, FallingTotalVarianceGivesZeroNotNaN) {
  // Total variance sigma^2 x falls from 0.5^2 x 0.1 = 0.025 to 0.1^2 x 0.2 = 0.002, so some days
  // have negative variance.
  const std::vector<double> t = {0.1, 0.2};
  const std::vector<double> v = {0.5, 0.1};
  std::vector<double> out(100);
  dailyVols(t, v, out);
  bool sawZero = false;
  for (double x : out) {
    EXPECT_FALSE(std::isnan(x));
    sawZero = sawZero || x == 0.0;
  }
  EXPECT_TRUE(sawZero);
  EXPECT_FALSE(varianceIncreasing(t, v, 100));
  // With rising vols, sigma^2 x goes from 0.01 x 0.1 = 0.001 to 0.25 x 0.2 = 0.05, and both
  // factors grow, so no day is negative.
  EXPECT_TRUE(varianceIncreasing(t, std::vector<double>{0.1, 0.5}, 100));
}

TEST(Cholesky, TwoByTwoAndPerfectCorrelation) {
  const auto L = cholesky(std::vector<double>{1, 0.6, 0.6, 1}, 2);
  EXPECT_EQ(L[0], 1.0);
  EXPECT_EQ(L[1], 0.0);
  EXPECT_DOUBLE_EQ(L[2], 0.6);
  EXPECT_DOUBLE_EQ(L[3], 0.8);
  const auto P = cholesky(std::vector<double>{1, 1, 1, 1}, 2);
  // The pivot 1 - 1^2 = 0 is raised to 1e-10, whose root is 1e-5.
  EXPECT_DOUBLE_EQ(P[3], 1e-5);
}

TEST(Cholesky, ReproducesTheMatrix) {
  const std::vector<double> rho = {1, 0.3, -0.2, 0.3, 1, 0.5, -0.2, 0.5, 1};
  const auto L = cholesky(rho, 3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += L[i * 3 + k] * L[j * 3 + k];
      // L L^T must equal rho entry by entry.
      EXPECT_NEAR(s, rho[i * 3 + j], 1e-15);
    }
}
