#include "common/par_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using notes::curve::Bootstrap;

std::vector<double> zeros(const std::vector<double>& t, const std::vector<double>& par, Bootstrap v) {
  std::vector<double> z(t.size());
  notes::curve::parToZero(t, par, z, v);
  return z;
}

// Quarterly compounding of a flat par rate s: every quarter discounts by 1 + s/4.
double flatZero(double s) { return 4.0 * std::log(1.0 + s / 4.0); }

TEST(ParCurve, SingleQuarterIsQuarterlyCompounding) {
  for (Bootstrap v : {Bootstrap::TenorGrid, Bootstrap::FixedGrid, Bootstrap::FixedGridStopTest}) {
    const auto z = zeros({0.25}, {0.05}, v);
    EXPECT_NEAR(z[0], flatZero(0.05), 1e-15);
  }
}

TEST(ParCurve, FlatParCurveGivesFlatZeroCurve) {
  const std::vector<double> t = {0.5, 1, 2, 5, 10};
  const std::vector<double> par(t.size(), 0.04);
  for (Bootstrap v : {Bootstrap::TenorGrid, Bootstrap::FixedGrid, Bootstrap::FixedGridStopTest}) {
    for (double z : zeros(t, par, v)) EXPECT_NEAR(z, flatZero(0.04), 1e-14);
  }
}

TEST(ParCurve, ZeroCurveOfZeroRatesDiscountsByOne) {
  const std::vector<double> t = {0.1, 1, 3};
  const auto z = zeros(t, {0, 0, 0}, Bootstrap::TenorGrid);
  for (double r : z) EXPECT_EQ(r, 0.0);
  EXPECT_EQ(notes::curve::discountFactor(t, z, 2.0), 1.0);
}

TEST(ParCurve, ShortTenorsConvertSimpleToContinuous) {
  // 0.1 years is below the first quarter: its own rate, simple to continuous.
  const auto z = zeros({0.1, 1.0}, {0.03, 0.04}, Bootstrap::TenorGrid);
  EXPECT_DOUBLE_EQ(z[0], std::log(1.0 + 0.03 * 0.1) / 0.1);
  // A tenor of 0 takes its own rate (the limit of the same formula).
  EXPECT_EQ(zeros({0.0, 1.0}, {0.03, 0.04}, Bootstrap::FixedGrid)[0], 0.03);
}

TEST(ParCurve, TenorGridShorterThanAQuarterIsEmpty) {
  EXPECT_EQ(notes::curve::gridLength(Bootstrap::TenorGrid, 0.2), 0);
  const auto z = zeros({0.05, 0.2}, {0.02, 0.03}, Bootstrap::TenorGrid);
  EXPECT_DOUBLE_EQ(z[0], std::log(1.0 + 0.02 * 0.05) / 0.05);
  EXPECT_DOUBLE_EQ(z[1], std::log(1.0 + 0.03 * 0.2) / 0.2);
}

TEST(ParCurve, TenorGridLength) {
  EXPECT_EQ(notes::curve::gridLength(Bootstrap::TenorGrid, 5.0), 20);
  EXPECT_EQ(notes::curve::gridLength(Bootstrap::TenorGrid, 0.3), 1);
  // 4T lands a hair below 20: the guard still counts 20 quarters.
  EXPECT_EQ(notes::curve::gridLength(Bootstrap::TenorGrid, 4.9999999999), 20);
  EXPECT_EQ(notes::curve::gridLength(Bootstrap::FixedGrid, 3.0), 80);
}

TEST(ParCurve, FixedGridBeyondTwentyYearsTakesTheTwentyYearRate) {
  // Flat 3 % to 20 years, then 6 % at 30 years: the 30-year tenor reads the last grid point.
  const auto z = zeros({1, 20, 30}, {0.03, 0.03, 0.06}, Bootstrap::FixedGrid);
  EXPECT_NEAR(z[2], flatZero(0.03), 1e-14);
}

TEST(ParCurve, InterpolatesBetweenGridPoints) {
  // Two quarters by hand: D0 = 1 / (1 + s0/4), D1 = (1 - s1/4 D0) / (1 + s1/4).
  const double s0 = 0.02, s1 = 0.04;
  // The par rate quoted at 0.375 years lies between grid points and does not enter the grid.
  const auto z = zeros({0.25, 0.375, 0.5}, {s0, 0.9, s1}, Bootstrap::FixedGrid);
  const double d0 = 1.0 / (1.0 + s0 / 4);
  const double d1 = (1.0 - s1 / 4 * d0) / (1.0 + s1 / 4);
  const double z0 = -std::log(d0) / 0.25, z1 = -std::log(d1) / 0.5;
  EXPECT_NEAR(z[0], z0, 1e-15);
  EXPECT_NEAR(z[2], z1, 1e-15);
  EXPECT_NEAR(z[1], 0.5 * (z0 + z1), 1e-15);  // halfway between the two grid points
}

TEST(ParCurve, StopTestCarriesTheLastGoodSpread) {
  // 1 % flat to 10 years, then 20 %: at 10.25 years 0.25 x 0.2 x S is about 1.95 and the
  // bootstrap stops; later zero rates run parallel to the par rates at the 10-year spread.
  const std::vector<double> t = {0.25, 10, 10.25, 15};
  const std::vector<double> par = {0.01, 0.01, 0.2, 0.2};
  const double spread = flatZero(0.01) - 0.01;
  for (Bootstrap v : {Bootstrap::FixedGridStopTest, Bootstrap::FixedGrid}) {
    const auto z = zeros(t, par, v);
    EXPECT_NEAR(z[1], flatZero(0.01), 1e-14);
    EXPECT_NEAR(z[2], 0.2 + spread, 1e-14);
    EXPECT_NEAR(z[3], 0.2 + spread, 1e-14);
    for (double r : z) EXPECT_TRUE(std::isfinite(r));
  }
}

TEST(ParCurve, StopTestOnlyInItsVariant) {
  // A curve on which 0.25 s S stays below the limit: both fixed-grid variants agree exactly.
  const std::vector<double> t = {1, 5, 10};
  const std::vector<double> par = {0.01, 0.05, 0.3};
  EXPECT_EQ(zeros(t, par, Bootstrap::FixedGrid), zeros(t, par, Bootstrap::FixedGridStopTest));
}

TEST(ZeroCurve, LookUpIsLinearInTimeAndFlatOutside) {
  const std::vector<double> t = {1, 2};
  const std::vector<double> z = {0.01, 0.03};
  EXPECT_EQ(notes::curve::zeroRate(t, z, 0.5), 0.01);
  EXPECT_EQ(notes::curve::zeroRate(t, z, 3.0), 0.03);
  EXPECT_DOUBLE_EQ(notes::curve::zeroRate(t, z, 1.25), 0.015);
  EXPECT_DOUBLE_EQ(notes::curve::discountFactor(t, z, 1.5), std::exp(-0.02 * 1.5));
  EXPECT_EQ(notes::curve::discountFactor(t, z, 0.0), 1.0);
}

}  // namespace
