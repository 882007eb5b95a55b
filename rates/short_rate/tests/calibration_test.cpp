// Calibration instruments against Black's formula and against quadrature of the model's bond
// prices, the bucket merge, the smoothing rules, and Levenberg-Marquardt fits that must reprice
// their instruments.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rates/short_rate/calibration.h"
#include "rates/short_rate/instruments.h"

namespace notes::short_rate {
namespace {

const std::vector<double> kTenors = {0.25, 0.5, 1, 2, 3, 5, 10};
const std::vector<double> kPar = {0.031, 0.0318, 0.033, 0.035, 0.0365, 0.039, 0.042};

double normalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

double black(double F, double K, double vol, double T) {
  const double sd = vol * std::sqrt(T);
  const double d1 = std::log(F / K) / sd + 0.5 * sd;
  return F * normalCdf(d1) - K * normalCdf(d1 - sd);
}

// Caplet on [t, T] struck at K in the model: (1 + K tau) P(0, t) E[(X - P(t, T | x))^+] with X =
// 1 / (1 + K tau) and x normal under the forward measure to t, integrated by Simpson's rule.
double caplet(const ShortRateModel& model, const ParCurve& curve, double t, double T, double K) {
  const double tau = T - t, X = 1.0 / (1.0 + K * tau);
  const BondCoefficients bond = model.bond(curve, t, T);
  const double mean = model.forwardDrift(t), sd = std::sqrt(model.variance(0.0, t));
  const int n = 20000;
  const double lo = mean - 12.0 * sd, h = 24.0 * sd / n;
  double sum = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double x = lo + i * h, u = (x - mean) / sd;
    const double f = std::max(X - bond.A * std::exp(-bond.B * x), 0.0) * std::exp(-0.5 * u * u) / (sd * std::sqrt(2 * M_PI));
    sum += (i == 0 || i == n ? 1.0 : (i % 2 ? 4.0 : 2.0)) * f;
  }
  return (1.0 + K * tau) * curve.discount(t) * sum * h / 3.0;
}

TEST(BucketTimes, SortedListsMergedKeepingStrictlyLaterTimes) {
  EXPECT_EQ(bucketTimes({1, 2, 3}, {1, 2, 5}), (std::vector<double>{1, 2, 3, 5}));
  EXPECT_EQ(bucketTimes({3, 1, 2}, {5, 1, 2}), (std::vector<double>{1, 2, 3, 5}));
  EXPECT_EQ(bucketTimes({0, 2, 2}, {0}), (std::vector<double>{2}));
  EXPECT_TRUE(bucketTimes({}, {}).empty());
}

TEST(CalibInstrument, WhichInstrumentsTakePart) {
  const ParCurve curve(kTenors, kPar);
  struct Case {
    const char* what;
    CalibInstrument inst;
    bool takesPart;
  } cases[] = {
      {"cap", makeCap(curve, 2.0, 0.2, 4), true},
      {"cap of volatility 0: its caplets' payoffs at the forwards", makeCap(curve, 2.0, 0.0, 4), true},
      {"cap of one period has no caplet", makeCap(curve, 0.25, 0.2, 4), false},
      {"cap of infinite maturity", makeCap(curve, INFINITY, 0.2, 4), false},
      {"cap longer than the schedule limit", makeCap(curve, 301.0, 0.2, 4), false},
      {"swaption", makeSwaption(curve, 1.0, 2.0, 0.2, 4), true},
      {"swaption of tenor 0", makeSwaption(curve, 1.0, 0.0, 0.2, 4), false},
      {"swaption of expiry 0", makeSwaption(curve, 0.0, 2.0, 0.2, 4), false},
      {"swaption of volatility 0", makeSwaption(curve, 1.0, 2.0, 0.0, 4), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.inst.takesPart(), c.takesPart) << c.what;
}

TEST(CalibInstrument, ScheduleFollowsThePaymentFrequency) {
  const ParCurve curve(kTenors, kPar);
  EXPECT_EQ(makeCap(curve, 1.0, 0.2, 2).times, (std::vector<double>{0, 0.5, 1.0}));
  EXPECT_EQ(makeSwaption(curve, 1.0, 0.6, 0.2, 4).times, (std::vector<double>{1.0, 1.25, 1.5, 1.6}));
}

// The market prices against Black's formula with an exact normal distribution function; the
// polynomial normal of the calibration differs by less than 1.5e-7.
TEST(CalibInstrument, MarketPricesAreBlackPricesAtTheForwardSwapRate) {
  const ParCurve curve(kTenors, kPar);
  const CalibInstrument cap = makeCap(curve, 2.0, 0.22, 4);
  double annuity = 0.0;
  for (int i = 1; i <= 8; ++i) annuity += 0.25 * curve.discount(0.25 * i);
  const double K = (1.0 - curve.discount(2.0)) / annuity;
  EXPECT_NEAR(cap.strike, K, 1e-15);
  double capPrice = 0.0;
  for (int i = 2; i <= 8; ++i) {
    const double t = 0.25 * (i - 1), T = 0.25 * i;
    const double F = (curve.discount(t) / curve.discount(T) - 1.0) / 0.25;
    capPrice += curve.discount(T) * 0.25 * black(F, K, 0.22, t);
  }
  EXPECT_NEAR(cap.marketPrice, capPrice, 1e-7 * annuity);

  const CalibInstrument swaption = makeSwaption(curve, 1.0, 3.0, 0.18, 4);
  double swapAnnuity = 0.0;
  for (int i = 1; i <= 12; ++i) swapAnnuity += 0.25 * curve.discount(1.0 + 0.25 * i);
  const double S = (curve.discount(1.0) - curve.discount(4.0)) / swapAnnuity;
  EXPECT_NEAR(swaption.marketPrice, swapAnnuity * black(S, S, 0.18, 1.0), 1e-7 * swapAnnuity);
}

// A cap of two periods holds one caplet, and a swaption into one period is that period's caplet at
// the swaption's strike: both against the caplet integrated over the model's bond prices, and the
// swaption's Black price against the caplet's.
TEST(CalibInstrument, ModelPricesOfOneCapletAgainstQuadrature) {
  const ParCurve curve(kTenors, kPar);
  const std::vector<double> breaks = {0.0, 0.4, 1.5, 101.5}, vols = {0.011, 0.007, 0.007};
  for (double kappa : {0.0, 0.05, 0.7}) {
    const ShortRateModel model(kappa, breaks, vols);
    const CalibInstrument cap = makeCap(curve, 0.5, 0.2, 4);
    EXPECT_NEAR(modelPrice(cap, model), caplet(model, curve, 0.25, 0.5, cap.strike), 3e-7) << kappa;
    const CalibInstrument swaption = makeSwaption(curve, 1.0, 0.25, 0.2, 4);
    EXPECT_NEAR(modelPrice(swaption, model), caplet(model, curve, 1.0, 1.25, swaption.strike), 3e-7) << kappa;
  }
  const CalibInstrument swaption = makeSwaption(curve, 1.0, 0.25, 0.2, 4);
  const double F = (curve.discount(1.0) / curve.discount(1.25) - 1.0) / 0.25;
  EXPECT_NEAR(swaption.strike, F, 1e-15);
  EXPECT_NEAR(swaption.marketPrice, curve.discount(1.25) * 0.25 * black(F, F, 0.2, 1.0), 1e-8);
}

TEST(Smoothing, FirstInnerAndLastVolatilities) {
  struct Case {
    const char* what;
    std::vector<double> in, out;
    int corrections;
  } cases[] = {
      {"smooth: untouched", {0.010, 0.011, 0.012, 0.013}, {0.010, 0.011, 0.012, 0.013}, 0},
      {"negative first only takes its magnitude", {-0.01, 0.011, 0.012, 0.013}, {0.01, 0.011, 0.012, 0.013}, 1},
      {"first far from its neighbour stays, the neighbour moves",
       {0.04, 0.011, 0.012, 0.013}, {0.04, 0.026, 0.012, 0.013}, 1},
      {"negative last only takes its magnitude", {0.010, 0.011, 0.012, -0.011}, {0.010, 0.011, 0.012, 0.011}, 1},
      {"last far from its neighbour stays, the neighbour moves",
       {0.010, 0.011, 0.012, 0.04}, {0.010, 0.011, 0.0255, 0.04}, 1},
      {"inner spike becomes the mean of its neighbours", {0.010, 0.05, 0.012, 0.013}, {0.010, 0.011, 0.012, 0.013}, 1},
      {"negative inner: magnitude, then the curvature test",
       {0.010, -0.011, 0.012, 0.013}, {0.010, 0.011, 0.012, 0.013}, 1},
      {"neighbours as they stand: the left one smoothed, the right one raw (still negative)",
       {0.010, 0.011, 0.05, -0.02}, {0.010, 0.03, 0.005, 0.02}, 3},
  };
  for (const Case& c : cases) {
    std::vector<double> v = c.in;
    EXPECT_EQ(smoothVolatilities(v, 0.025), c.corrections) << c.what;
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], c.out[i], 1e-15) << c.what << " " << i;
  }
}

TEST(Calibration, NothingToFitStopsAtOnce) {
  const ParCurve curve(kTenors, kPar);
  ShortRateModel none = ShortRateModel::fromBuckets(0.03, {}, 0.01);
  std::vector<CalibInstrument> noInstruments;
  EXPECT_EQ(calibrate(none, noInstruments, true), 0);
  EXPECT_EQ(none.kappa(), 0.03);

  // One bucket: its volatility is the last one, tied, so nothing is free without kappa.
  std::vector<CalibInstrument> oneCap = {makeCap(curve, 2.0, 0.2, 4)};
  const std::vector<double> buckets = {2.0};
  ShortRateModel one = ShortRateModel::fromBuckets(0.03, buckets, 0.01);
  EXPECT_EQ(calibrate(one, oneCap, false), 0);
  EXPECT_EQ(one.vols()[0], 0.01);
  EXPECT_EQ(one.kappa(), 0.03);
}

void expectRepriced(std::span<const CalibInstrument> instruments) {
  for (const CalibInstrument& inst : instruments) {
    if (!inst.takesPart()) continue;
    // The stop test ends the fit once the squared residuals sum to 1e-15 or less.
    EXPECT_LT(std::fabs(1.0 - inst.modelPrice / inst.marketPrice), 3.2e-8) << inst.end;
  }
}

// One cap and one swaption: one free volatility and kappa, fitted exactly.
TEST(Calibration, OneInstrumentPerParameterIsRepriced) {
  const ParCurve curve(kTenors, kPar);
  std::vector<CalibInstrument> instruments = {makeCap(curve, 3.0, 0.21, 4), makeSwaption(curve, 1.0, 4.0, 0.17, 4)};
  const std::vector<double> buckets = bucketTimes({3.0}, {1.0});
  ShortRateModel model = ShortRateModel::fromBuckets(0.02, buckets, 0.01);
  const int32_t result = calibrate(model, instruments, true);
  EXPECT_GE(result, 1);
  EXPECT_LE(result, 100);
  EXPECT_NE(model.kappa(), 0.02);
  EXPECT_EQ(model.vols()[1], model.vols()[0]);
  expectRepriced(instruments);

  // One bucket and kappa: one cap.
  std::vector<CalibInstrument> oneCap = {makeCap(curve, 2.0, 0.2, 4)};
  const std::vector<double> one = {2.0};
  ShortRateModel single = ShortRateModel::fromBuckets(0.05, one, 0.01);
  EXPECT_GE(calibrate(single, oneCap, true), 1);
  expectRepriced(oneCap);
}

// A swaption of volatility 0 (market price 0) takes no part, though its expiry still ends a bucket.
TEST(Calibration, InstrumentsOfNoMarketPriceTakeNoPart) {
  const ParCurve curve(kTenors, kPar);
  std::vector<CalibInstrument> instruments = {makeCap(curve, 3.0, 0.21, 4), makeSwaption(curve, 1.0, 4.0, 0.17, 4),
                                              makeSwaption(curve, 5.0, 2.0, 0.0, 4)};
  EXPECT_FALSE(instruments[2].takesPart());
  const std::vector<double> buckets = bucketTimes({3.0}, {1.0, 5.0});
  ShortRateModel model = ShortRateModel::fromBuckets(0.02, buckets, 0.01);
  const int32_t result = calibrate(model, instruments, true);
  EXPECT_GE(result, 1);
  EXPECT_LE(result, 100);
  for (double v : model.vols()) EXPECT_TRUE(std::isfinite(v));
  expectRepriced(instruments);
}

// Caps whose volatilities zigzag push the fit into the smoothing rules; with the failure limit set
// to one correction the result is -1, and the fit still ends with finite parameters.
TEST(Calibration, SmoothingCorrectionsAtTheLimitGiveMinusOne) {
  const ParCurve curve(kTenors, kPar);
  std::vector<CalibInstrument> instruments;
  std::vector<double> maturities;
  const double vols[] = {0.1, 0.45, 0.08, 0.5, 0.1};
  for (int i = 0; i < 5; ++i) {
    maturities.push_back(1.0 + i);
    instruments.push_back(makeCap(curve, 1.0 + i, vols[i], 4));
  }
  const std::vector<double> buckets = bucketTimes(maturities, {});
  ShortRateModel strict = ShortRateModel::fromBuckets(0.02, buckets, 0.01);
  CalibrationLimits limits;
  limits.failedCorrections = 1;
  EXPECT_EQ(calibrate(strict, instruments, false, limits), -1);
  ShortRateModel usual = ShortRateModel::fromBuckets(0.02, buckets, 0.01);
  const int32_t result = calibrate(usual, instruments, false);
  EXPECT_GE(result, 1);
  for (double v : usual.vols()) {
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_GE(v, 0.0);
  }
}

}  // namespace
}  // namespace notes::short_rate
