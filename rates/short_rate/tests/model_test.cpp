// The short-rate model's closed-form integrals against quadrature of their defining integrals, the
// bond-price formula against the forward-measure expectation it must satisfy, and the curve and
// reference rate against hand computation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "rates/short_rate/model.h"
#include "rates/short_rate/par_curve.h"

namespace notes::short_rate {
namespace {

const std::vector<double> kBreaks = {0.0, 0.5, 1.5, 3.0, 103.0};
const std::vector<double> kVols = {0.012, 0.008, 0.015, 0.015};

double Bref(double k, double t, double T) { return k == 0.0 ? T - t : -std::expm1(-k * (T - t)) / k; }

// Composite Simpson of f over the part of each volatility bucket inside [a, b], weighted by sigma^2.
double bucketIntegral(double a, double b, const std::function<double(double)>& f) {
  double total = 0.0;
  for (std::size_t j = 0; j < kVols.size(); ++j) {
    const double lo = std::max(a, kBreaks[j]), hi = std::min(b, kBreaks[j + 1]);
    if (!(hi > lo)) continue;
    const int n = 20000;
    const double h = (hi - lo) / n;
    double s = f(lo) + f(hi);
    for (int i = 1; i < n; ++i) s += (i % 2 ? 4.0 : 2.0) * f(lo + i * h);
    total += kVols[j] * kVols[j] * s * h / 3.0;
  }
  return total;
}

struct Times {
  double s, t, T;
};

TEST(ShortRateModel, IntegralsMatchQuadrature) {
  const Times times[] = {{0.0, 2.2, 7.1}, {0.7, 1.2, 1.45}, {1.4, 3.0, 3.25}, {0.0, 0.3, 10.0}, {2.0, 40.0, 45.0}};
  for (double k : {0.0, 1e-7, 0.03, 0.8, -0.05}) {
    const ShortRateModel model(k, kBreaks, kVols);
    for (const Times& c : times) {
      const double variance = bucketIntegral(c.s, c.t, [&](double u) { return std::exp(-2.0 * k * (c.t - u)); });
      const double bondTerm = 0.5 * bucketIntegral(0.0, c.t, [&](double u) {
        return Bref(k, u, c.T) * Bref(k, u, c.T) - Bref(k, u, c.t) * Bref(k, u, c.t);
      });
      const double drift = -bucketIntegral(0.0, c.t, [&](double u) { return std::exp(-k * (c.t - u)) * Bref(k, u, c.t); });
      EXPECT_NEAR(model.variance(c.s, c.t), variance, 1e-11 * std::fabs(variance)) << "kappa " << k << " t " << c.t;
      EXPECT_NEAR(model.bondVarianceTerm(c.t, c.T), bondTerm, 1e-11 * std::fabs(bondTerm)) << "kappa " << k << " t " << c.t;
      EXPECT_NEAR(model.forwardDrift(c.t), drift, 1e-11 * std::fabs(drift)) << "kappa " << k << " t " << c.t;
      EXPECT_NEAR(model.B(c.t, c.T), Bref(k, c.t, c.T), 1e-14);
    }
  }
}

TEST(ShortRateModel, VarianceIsZeroOverNoTimeAndBeyondTheLastBreakpoint) {
  const ShortRateModel model(0.05, kBreaks, kVols);
  EXPECT_EQ(model.variance(2.0, 2.0), 0.0);
  EXPECT_EQ(model.variance(2.0, 1.0), 0.0);
  EXPECT_EQ(model.variance(103.0, 120.0), 0.0);
  EXPECT_EQ(ShortRateModel().variance(0.0, 5.0), 0.0);
}

// Under the forward measure to t the factor is normal with mean forwardDrift(t) and variance
// V(0, t), and the expected bond price P(t, T | x) must be the forward price P(0, T) / P(0, t).
TEST(ShortRateModel, BondPricesAreForwardPricesInExpectation) {
  const std::vector<double> tenors = {0.5, 1, 2, 5, 10}, par = {0.03, 0.032, 0.035, 0.04, 0.042};
  const ParCurve curve(tenors, par);
  for (double k : {0.0, 0.04, 0.6}) {
    const ShortRateModel model(k, kBreaks, kVols);
    for (const auto& [t, T] : {std::pair{0.8, 1.05}, std::pair{2.5, 7.5}, std::pair{4.0, 4.0}}) {
      const BondCoefficients c = model.bond(curve, t, T);
      const double mean = model.forwardDrift(t), var = model.variance(0.0, t);
      const double expected = c.A * std::exp(-c.B * mean + 0.5 * c.B * c.B * var);
      EXPECT_NEAR(expected, curve.discount(T) / curve.discount(t), 1e-14) << k << " " << t << " " << T;
    }
  }
}

TEST(ShortRateModel, BucketsBecomeBreakpointsWithTheLastVolatilityOpenFor100Years) {
  const std::vector<double> buckets = {1, 2, 3, 5};
  const ShortRateModel four = ShortRateModel::fromBuckets(0.1, buckets, 0.01);
  EXPECT_EQ(std::vector<double>(four.breakpoints().begin(), four.breakpoints().end()),
            (std::vector<double>{0, 1, 2, 3, 103}));
  EXPECT_EQ(four.vols().size(), 4u);
  const std::vector<double> oneBucket = {2.0};
  const ShortRateModel one = ShortRateModel::fromBuckets(0.1, oneBucket, 0.01);
  EXPECT_EQ(std::vector<double>(one.breakpoints().begin(), one.breakpoints().end()), (std::vector<double>{0, 100}));
  EXPECT_NEAR(one.variance(0.0, 50.0), 0.01 * 0.01 * (1 - std::exp(-0.2 * 50)) / 0.2, 1e-15);
  EXPECT_TRUE(ShortRateModel::fromBuckets(0.1, {}, 0.01).vols().empty());
}

// A flat par curve with quarterly payments bootstraps to the flat continuous zero rate 4 ln(1 + s/4).
TEST(ParCurve, FlatParCurveAndShift) {
  const std::vector<double> tenors = {1, 5, 30}, par = {0.04, 0.04, 0.04};
  const double z = 4.0 * std::log1p(0.01);
  const ParCurve curve(tenors, par);
  const ParCurve shifted(tenors, par, 0.001);
  for (double t : {0.25, 1.0, 3.3, 17.0, 40.0}) {
    EXPECT_NEAR(curve.discount(t), std::exp(-z * t), 1e-13) << t;
    EXPECT_NEAR(shifted.discount(t), std::exp(-(z + 0.001) * t), 1e-13) << t;
  }
  EXPECT_EQ(curve.discount(0.0), 1.0);
  EXPECT_EQ(ParCurve().discount(3.0), 1.0);
}

// Without volatility the reference rate is the curve's forward par rate.
TEST(ShortRateModel, ReferenceRateWithoutVolatilityIsTheForwardParRate) {
  const std::vector<double> tenors = {0.25, 1, 2, 5, 10}, par = {0.028, 0.03, 0.033, 0.038, 0.041};
  const ParCurve curve(tenors, par);
  const ShortRateModel model;
  const RateDefinition rate{0.25, 4, 360.0};
  const double t = 1.3;
  double annuity = 0.0;
  for (int j = 1; j <= 4; ++j) annuity += curve.discount(t + 0.25 * j) / curve.discount(t);
  const double expected = (1.0 - curve.discount(t + 1.0) / curve.discount(t)) / (0.25 * 365.0 / 360.0 * annuity);
  EXPECT_NEAR(model.referenceRate(curve, rate, t, 0.0), expected, 1e-15);
  EXPECT_EQ(model.referenceRate(curve, RateDefinition{0.25, 0, 365.0}, t, 0.01), 0.0);
  EXPECT_EQ(model.referenceRate(curve, RateDefinition{0.0, 4, 365.0}, t, 0.01), 0.0);
  EXPECT_EQ(model.referenceRate(curve, rate, -0.1, 0.0), 0.0);
}

// With volatility, a higher factor means lower bond prices and so a higher rate.
TEST(ShortRateModel, ReferenceRateRisesWithTheFactor) {
  const std::vector<double> tenors = {1, 10}, par = {0.03, 0.04};
  const ParCurve curve(tenors, par);
  const ShortRateModel model(0.05, kBreaks, kVols);
  const RateDefinition rate{0.25, 20, 365.0};
  EXPECT_LT(model.referenceRate(curve, rate, 2.0, -0.01), model.referenceRate(curve, rate, 2.0, 0.0));
  EXPECT_LT(model.referenceRate(curve, rate, 2.0, 0.0), model.referenceRate(curve, rate, 2.0, 0.01));
}

// A reader about a factor mean d reads at +-y the rates of the factor values d +- y.
TEST(RateReader, OffsetReadsAboutTheMean) {
  const std::vector<double> tenors = {1, 10}, par = {0.03, 0.04};
  const ParCurve curve(tenors, par);
  const ShortRateModel model(0.05, kBreaks, kVols);
  const double d = -0.004, y = 0.013;
  for (const RateDefinition rate : {RateDefinition{0.25, 1, 365.0}, RateDefinition{0.5, 6, 360.0}}) {
    const RateReader about(model, curve, rate, 2.0, d);
    double up, down;
    about.readPair(y, up, down);
    EXPECT_NEAR(up, model.referenceRate(curve, rate, 2.0, d + y), 1e-15);
    EXPECT_NEAR(down, model.referenceRate(curve, rate, 2.0, d - y), 1e-15);
    EXPECT_NEAR(about(y), up, 1e-15);
  }
}

}  // namespace
}  // namespace notes::short_rate
