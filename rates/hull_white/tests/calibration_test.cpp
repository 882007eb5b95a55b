// Cap calibration: the calibrated volatilities reprice every cap, checked with Black and bond-put
// prices written out here from their formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/normal_cdf.h"
#include "rates/hull_white/calibration.h"

namespace {

using notes::hw::ZeroCurve;

const std::vector<double> kTenors = {0.25, 1.0, 2.0, 5.0, 10.0};
const std::vector<double> kZeros = {0.021, 0.024, 0.028, 0.033, 0.037};
const ZeroCurve kCurve{kTenors, kZeros};

double N(double x) { return notes::polynomialNormalCdf(x); }
double df(double t) { return kCurve.discountFactor(t); }

// A cap of c quarterly caplets priced by Black's formula.
double blackCap(int c, double K, double vol) {
  const double F0 = (1.0 - df(0.25)) / (0.25 * df(0.25));
  double price = 0.25 * df(0.25) * std::max(F0 - K, 0.0);
  for (int i = 1; i < c; ++i) {
    const double T = 0.25 * i;
    const double F = std::max((df(T) - df(T + 0.25)) / (0.25 * df(T + 0.25)), 1e-10);
    const double d1 = (std::log(F / K) + 0.5 * vol * vol * T) / (vol * std::sqrt(T));
    price += 0.25 * df(T + 0.25) * (F * N(d1) - K * N(d1 - vol * std::sqrt(T)));
  }
  return price;
}

// The same cap as puts on zero bonds under Hull-White, quarter q having volatility g[q].
double hullWhiteCap(int c, double K, const std::vector<double>& g, double a) {
  const double m = 1.0 + 0.25 * K;
  double price = std::max(1.0 - df(0.25) * m, 0.0);
  for (int i = 1; i < c; ++i) {
    const double T = 0.25 * i;
    const double B = a == 0.0 ? 0.25 : (1.0 - std::exp(-0.25 * a)) / a;
    const double spread = a == 0.0 ? T : (std::exp(2 * a * T) - 1.0) / (2 * a) * std::exp(-2 * a * T);
    const double sp = std::sqrt(B * B * g[i - 1] * g[i - 1] * spread);
    const double h = sp / 2.0 - std::log(m * df(T + 0.25) / df(T)) / sp;
    price += df(T) * N(h) - m * df(T + 0.25) * N(h - sp);
  }
  return price;
}

TEST(CapCalibration, CapletCountIsTheNearestQuarter) {
  const std::pair<double, int> cases[] = {{0.1, 0},  {0.125, 1}, {1.0, 4},   {1.1, 4},
                                          {1.125, 5}, {-2.0, 0},  {1e12, 4000}, {std::nan(""), 0}};
  for (auto [T, c] : cases) EXPECT_EQ(notes::hw::capletCount(T), c) << T;
}

TEST(CapCalibration, AtTheMoneyStrikesAreQuarterlyParRates) {
  const std::vector<double> T = {1.0, 2.5};
  const std::vector<double> K = notes::hw::atTheMoneyStrikes(kCurve, T);
  double annuity = 0.0;
  for (int i = 1; i <= 4; ++i) annuity += 0.25 * df(0.25 * i);
  EXPECT_NEAR(K[0], (1.0 - df(1.0)) / annuity, 1e-15);
  for (int j = 1; j <= 6; ++j) annuity += 0.25 * df(1.0 + 0.25 * j);
  EXPECT_NEAR(K[1], (1.0 - df(2.5)) / annuity, 1e-15);
}

TEST(CapCalibration, CalibratedVolatilitiesRepriceEveryCap) {
  const std::vector<double> T = {1.0, 2.0, 3.0, 5.0, 7.0, 10.0};
  const std::vector<double> vols = {0.24, 0.26, 0.25, 0.22, 0.2, 0.18};
  const std::vector<double> K = notes::hw::atTheMoneyStrikes(kCurve, T);
  for (double a : {0.0, 0.03, 0.3}) {
    const std::vector<double> sigma = notes::hw::calibrateToCaps(kCurve, T, vols, a);
    ASSERT_EQ(sigma.size(), T.size());
    // Quarter q takes the volatility of the first cap whose caplets reach beyond it.
    std::vector<double> g(39);
    for (std::size_t q = 0; q < g.size(); ++q) {
      std::size_t k = 0;
      while (q >= static_cast<std::size_t>(std::lround(4 * T[k])) - 1) ++k;
      g[q] = sigma[k];
    }
    for (std::size_t k = 0; k < T.size(); ++k) {
      const int c = static_cast<int>(std::lround(4 * T[k]));
      EXPECT_NEAR(hullWhiteCap(c, K[k], g, a), blackCap(c, K[k], vols[k]), 1e-11) << a << " cap " << k;
      EXPECT_GT(sigma[k], 0.002);
      EXPECT_LT(sigma[k], 0.03);
    }
  }
}

TEST(CapCalibration, MeanReversionZeroIsTheLimitOfSmallMeanReversion) {
  const std::vector<double> T = {1.0, 3.0, 6.0}, vols = {0.22, 0.21, 0.19};
  const std::vector<double> atZero = notes::hw::calibrateToCaps(kCurve, T, vols, 0.0);
  const std::vector<double> nearZero = notes::hw::calibrateToCaps(kCurve, T, vols, 1e-10);
  for (std::size_t k = 0; k < T.size(); ++k) EXPECT_NEAR(atZero[k], nearZero[k], 1e-10) << k;
}

TEST(CapCalibration, ZeroVolatilityCapletsAreWorthTheirIntrinsicValue) {
  const notes::hw::CapPricer pricer(kCurve, 0.05, 8);
  const double K = 0.026;
  double intrinsic = 0.0;
  for (int i = 0; i < 8; ++i) {
    const double F = (df(0.25 * i) - df(0.25 * (i + 1))) / (0.25 * df(0.25 * (i + 1)));
    intrinsic += 0.25 * df(0.25 * (i + 1)) * std::max(F - K, 0.0);
  }
  EXPECT_NEAR(pricer.market(8, K, 0.0), intrinsic, 1e-16);
  // The price depends on the variance: a volatility bumped below 0 counts by its magnitude.
  EXPECT_EQ(pricer.market(8, K, -0.004), pricer.market(8, K, 0.004));
  // The model's caplets with no volatility are worth their intrinsic value too.
  const std::vector<double> none(7, 0.0);
  EXPECT_NEAR(pricer.model(8, K, none), intrinsic, 1e-15);
}

TEST(CapCalibration, ACapWithNoQuartersOfItsOwnKeepsItsStartValue) {
  // 1.05 years rounds to the same four caplets as 1.0: its price depends on the first cap's
  // quarters only, the bumped slope is 0 and its volatility stays at 0.01.
  const std::vector<double> T = {1.0, 1.05, 2.0}, vols = {0.2, 0.3, 0.2};
  const std::vector<double> sigma = notes::hw::calibrateToCaps(kCurve, T, vols, 0.05);
  EXPECT_EQ(sigma[1], 0.01);
  EXPECT_NE(sigma[2], 0.01);
  // A cap of a single (fixed) caplet has nothing to calibrate either.
  const std::vector<double> shortCap = {0.2}, shortVol = {0.3};
  EXPECT_EQ(notes::hw::calibrateToCaps(kCurve, shortCap, shortVol, 0.05)[0], 0.01);
}

}  // namespace
