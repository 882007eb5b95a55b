// Hull-White closed forms against formulas written out here and against numerical integration.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rates/hull_white/model.h"

namespace {

using notes::hw::Factor;
using notes::hw::Volatility;

// The integral over [t, T] of sigma(u)^2 B(u, T)^2 by Simpson's rule, stretch by stretch between
// the volatility's maturities `kinks`.
double varianceBySimpson(double a, const Volatility& vol, const std::vector<double>& kinks, double t, double T) {
  std::vector<double> ends = {t};
  for (double k : kinks)
    if (k > t && k < T) ends.push_back(k);
  ends.push_back(T);
  double total = 0.0;
  for (std::size_t p = 0; p + 1 < ends.size(); ++p) {
    const double lo = ends[p], hi = ends[p + 1];
    const double s = vol.at(0.5 * (lo + hi));
    const auto f = [&](double u) {
      const double B = a == 0.0 ? T - u : (1.0 - std::exp(-a * (T - u))) / a;
      return s * s * B * B;
    };
    const int n = 2000;
    const double h = (hi - lo) / n;
    double sum = f(lo) + f(hi);
    for (int i = 1; i < n; ++i) sum += f(lo + i * h) * (i % 2 == 1 ? 4.0 : 2.0);
    total += sum * h / 3.0;
  }
  return total;
}

TEST(HullWhiteModel, BondBAndItsLimitAtZeroMeanReversion) {
  for (double a : {0.0, 0.03, 0.5, -0.02})
    for (double tau : {0.25, 3.0, 12.5}) {
      const double expected = a == 0.0 ? tau : -std::expm1(-a * tau) / a;
      EXPECT_NEAR(notes::hw::bondB(a, 1.5, 1.5 + tau), expected, 1e-14 * tau) << a << " " << tau;
    }
  EXPECT_NEAR(notes::hw::bondB(1e-9, 0.0, 10.0), 10.0, 1e-7);
}

TEST(HullWhiteModel, VolatilityStretches) {
  const std::vector<double> T = {1.0, 2.0, 3.0}, s = {0.01, 0.02, 0.03};
  const Volatility vol(T, s);
  const std::pair<double, double> cases[] = {{0.0, 0.01}, {1.0, 0.01}, {1.0000001, 0.02}, {2.5, 0.03},
                                             {3.0, 0.03}, {40.0, 0.03}};
  for (auto [t, sigma] : cases) EXPECT_EQ(vol.at(t), sigma) << t;
  EXPECT_EQ(Volatility().at(1.0), 0.0);
  // Maturities out of order: a time takes the first maturity at or after it.
  const std::vector<double> unordered = {2.0, 1.0, 3.0};
  const Volatility odd(unordered, s);
  EXPECT_EQ(odd.at(0.5), 0.01);
  EXPECT_EQ(odd.at(2.5), 0.03);
}

TEST(HullWhiteModel, VarianceUnderConstantVolatilityMatchesItsClosedForm) {
  const double sigma = 0.012;
  const std::vector<double> T = {5.0}, s = {sigma};
  for (double a : {0.0, 0.05, 1.0}) {
    const Factor f{a, Volatility(T, s)};
    for (auto [t, end] : {std::pair{0.0, 0.25}, {0.0, 7.0}, {2.0, 12.0}}) {
      const double tau = end - t;
      const double closed = a == 0.0 ? sigma * sigma * tau * tau * tau / 3.0
                                     : sigma * sigma / (a * a) *
                                           (tau - 2.0 * (1.0 - std::exp(-a * tau)) / a +
                                            (1.0 - std::exp(-2.0 * a * tau)) / (2.0 * a));
      EXPECT_NEAR(notes::hw::integratedVariance(f, t, end), closed, 1e-12 * closed) << a << " " << t;
    }
  }
}

TEST(HullWhiteModel, VarianceOfAPiecewiseVolatilityMatchesNumericalIntegration) {
  const std::vector<double> T = {0.5, 1.0, 2.0, 5.0}, s = {0.006, 0.009, 0.012, 0.008};
  for (double a : {0.0, 0.04, 0.8}) {
    const Factor f{a, Volatility(T, s)};
    for (auto [t, end] : {std::pair{0.0, 0.75}, {0.3, 4.0}, {1.5, 9.0}}) {
      const double expected = varianceBySimpson(a, f.volatility, T, t, end);
      // The closed form gives up a few digits to cancellation where a (T - t) is small.
      EXPECT_NEAR(notes::hw::integratedVariance(f, t, end), expected, 1e-9 * expected) << a << " " << t;
    }
  }
  EXPECT_EQ(notes::hw::integratedVariance(Factor{0.1, Volatility(T, s)}, 2.0, 2.0), 0.0);
}

TEST(HullWhiteModel, BondsRepriceTheCurveAtTheStartAndMatchTheClassicShortRateForm) {
  const std::vector<double> tenors = {0.5, 2.0, 10.0}, zeros = {0.02, 0.03, 0.041};
  const notes::hw::ZeroCurve curve{tenors, zeros};
  const double sigma = 0.01;
  const std::vector<double> T = {30.0}, s = {sigma};
  for (double a : {0.0, 0.05, 0.7}) {
    const Factor f{a, Volatility(T, s)};
    // P(0, T) = DF(T) at x = 0.
    for (double end : {0.25, 3.0, 15.0})
      EXPECT_NEAR(notes::hw::bondA(f, curve, 0.0, end), curve.discountFactor(end), 1e-15) << a << " " << end;
    // The classic short-rate form with r = x + phi(t), phi = f(0, t) + sigma^2 (1 - e^(-a t))^2 / (2 a^2):
    // A(t, T) = DF(T) / DF(t) exp(-sigma^2 (1 - e^(-2 a t)) B^2 / (4 a) - B sigma^2 (1 - e^(-a t))^2 / (2 a^2)),
    // which is exp(-sigma^2 t T (T - t) / 2) for a = 0 (Ho-Lee).
    const double t = 2.0, end = 7.0;
    const double B = a == 0.0 ? end - t : (1.0 - std::exp(-a * (end - t))) / a;
    const double exponent =
        a == 0.0 ? -0.5 * sigma * sigma * t * end * (end - t)
                 : -sigma * sigma * (1.0 - std::exp(-2.0 * a * t)) * B * B / (4.0 * a) -
                       B * sigma * sigma * std::pow(1.0 - std::exp(-a * t), 2) / (2.0 * a * a);
    const double expected = curve.discountFactor(end) / curve.discountFactor(t) * std::exp(exponent);
    EXPECT_NEAR(notes::hw::bondA(f, curve, t, end), expected, 1e-14) << a;
  }
}

}  // namespace
