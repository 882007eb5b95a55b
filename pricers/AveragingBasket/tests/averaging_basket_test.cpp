// AveragingBasket through its exports, as a host calls it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "library.h"
#include "notes/AveragingBasket.h"

namespace {

constexpr double kYear = 1.0 / 365.0;

// A deal as a host holds it; counts follow the arrays unless a case overrides them.
struct Deal {
  // Matrices are row-major with one row per asset: driftRates holds a rate for each asset and
  // curve tenor, vols one for each asset and vol tenor, and correlation is n x n.
  std::vector<double> spots, curveTenors, driftRates, discountRates, volTenors, vols, correlation, dividendYield;
  double strike = 1.0, participation = 1.0;
  std::vector<int16_t> avgDays;
  int16_t maturityDays = 0;
  std::vector<double> weights, pastFixings;
  int16_t callPut = 1;
  double nPaths = 100;
  // The counts are kept apart from the array sizes so that a case can pass a count its arrays
  // disagree with, such as nVol = -1, and reach that check.
  int16_t nCurve = 0, nVol = 0, nAssets = 0, nAvg = 0, nPast = 0;

  // Must be called again after any array is resized, or the counts passed to the entries go stale;
  // flatDeal and validDeal call it last.
  void setCounts() {
    nCurve = static_cast<int16_t>(curveTenors.size());
    nVol = static_cast<int16_t>(volTenors.size());
    nAssets = static_cast<int16_t>(spots.size());
    nAvg = static_cast<int16_t>(avgDays.size());
    nPast = static_cast<int16_t>(pastFixings.size());
  }
};

// Flat curves: every asset drifts at `rate` (and is discounted at `discount`) with one volatility.
Deal flatDeal(std::vector<double> spots, double rate, double discount, double vol, std::vector<int16_t> avgDays,
              int16_t maturity) {
  Deal d;
  const std::size_t n = spots.size();
  d.spots = std::move(spots);
  // Every tenor carries the same rate or volatility, so the curves are flat whatever tenor the
  // engine reads.
  d.curveTenors = {0.5, 2.0};
  d.driftRates.assign(2 * n, rate);
  d.discountRates = {discount, discount};
  d.volTenors = {0.25, 1.0, 3.0};
  d.vols.assign(3 * n, vol);
  d.correlation.assign(n * n, 0.0);
  // The identity matrix: the assets move independently.
  for (std::size_t k = 0; k < n; ++k) d.correlation[k * n + k] = 1.0;
  d.dividendYield.assign(n, 0.0);
  d.avgDays = std::move(avgDays);
  d.maturityDays = maturity;
  // Equal weights summing to 1; for three assets, each is 1/3.
  d.weights.assign(n, 1.0 / static_cast<double>(n));
  d.setCounts();
  return d;
}

// Black-Scholes call or put on one asset per unit notional, and the standard deviation of its
// undiscounted payoff, from the closed forms of E[X] and E[X^2] under the lognormal law.
struct Closed {
  double price, delta, gamma, vega, payoffStdDev;
};
// Standard normal distribution function, N(x) = 0.5 erfc(-x / sqrt 2).
double cdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double pdf(double x) { return std::exp(-0.5 * x * x) / std::sqrt(2.0 * M_PI); }
// Here r both drifts and discounts, q is the dividend yield and t is in years.
Closed blackScholes(bool call, double s, double k, double r, double q, double sigma, double t) {
  // For the European deal (s = 1, r = 0.05, q = 0.02, t = 91/365), the forward is about 1.0075.
  const double sd = sigma * std::sqrt(t), fwd = s * std::exp((r - q) * t), df = std::exp(-r * t);
  const double d1 = (std::log(fwd / k) + 0.5 * sd * sd) / sd, d2 = d1 - sd;
  const double callUndiscounted = fwd * cdf(d1) - k * cdf(d2);
  const double putUndiscounted = k * cdf(-d2) - fwd * cdf(-d1);
  // E[(S - K)^2 1{S > K}] = E[S^2 1{..}] - 2 K E[S 1{..}] + K^2 P(..), E[S^2 1{S > K}] = F^2 e^{sd^2} N(d1 + sd).
  const double secondCall = fwd * fwd * std::exp(sd * sd) * cdf(d1 + sd) - 2 * k * fwd * cdf(d1) + k * k * cdf(d2);
  const double secondPut =
      fwd * fwd * std::exp(sd * sd) * cdf(-d1 - sd) - 2 * k * fwd * cdf(-d1) + k * k * cdf(-d2);
  // The mean and second moment of the undiscounted payoff; the standard deviation below is
  // sqrt(second - mean^2).
  const double mean = call ? callUndiscounted : putUndiscounted;
  const double second = call ? secondCall : secondPut;
  const double growth = std::exp(-q * t);
  // Delta carries e^{-qt} and, for a put, N(d1) - 1; gamma and vega are per unit of spot and per
  // unit of volatility.
  return {df * mean, growth * (call ? cdf(d1) : cdf(d1) - 1.0), growth * pdf(d1) / (s * sd),
          s * growth * pdf(d1) * std::sqrt(t), std::sqrt(second - mean * mean)};
}

// Loads the library and resolves the main entry by its literal name and the others through their
// export-name macros.
struct AveragingBasketTest : ::testing::Test {
  notes::test::Library lib{"AveragingBasket"};
  AveragingBasket_fn main = lib.get<AveragingBasket_fn>("AveragingBasket");
  AveragingBasket_Value_fn value = lib.get<AveragingBasket_Value_fn>(AVERAGINGBASKET_VALUE_EXPORT);
  AveragingBasket_Delta_fn delta = lib.get<AveragingBasket_Delta_fn>(AVERAGINGBASKET_DELTA_EXPORT);
  AveragingBasket_Gamma_fn gamma = lib.get<AveragingBasket_Gamma_fn>(AVERAGINGBASKET_GAMMA_EXPORT);
  AveragingBasket_Vega_fn vega = lib.get<AveragingBasket_Vega_fn>(AVERAGINGBASKET_VEGA_EXPORT);

  struct Result {
    int16_t code;
    double price;
    std::vector<double> delta, gamma, vega;
  };
  // Every output is prefilled with this sentinel, so a test can tell whether an entry wrote to it.
  static constexpr double kUntouched = -4242.0;

  // Defaults to seed 7 and mode 0, which fills the price and all three Greek arrays.
  Result run(const Deal& d, int16_t seed = 7, int16_t mode = 0) const {
    const std::size_t n = d.spots.size();
    // One Greek slot per asset, sized by the spot array and not by nAssets.
    Result r{0, kUntouched, std::vector<double>(n, kUntouched), std::vector<double>(n, kUntouched),
             std::vector<double>(n, kUntouched)};
    r.code = main(seed, mode, d.spots.data(), d.curveTenors.data(), d.driftRates.data(), d.discountRates.data(),
                  d.nCurve, d.volTenors.data(), d.vols.data(), d.nVol, d.correlation.data(),
                  d.dividendYield.data(), d.nAssets, d.strike, d.participation, d.avgDays.data(), d.nAvg,
                  d.maturityDays, d.weights.data(), d.pastFixings.data(), d.nPast, d.callPut, d.nPaths, &r.price,
                  r.delta.data(), r.gamma.data(), r.vega.data());
    return r;
  }
  // Calls the value export directly with the same arguments, without the main entry's checks and
  // Greeks.
  double priceOf(const Deal& d, int16_t seed = 7) const {
    return value(seed, d.spots.data(), d.curveTenors.data(), d.driftRates.data(), d.discountRates.data(), d.nCurve,
                 d.volTenors.data(), d.vols.data(), d.nVol, d.correlation.data(), d.dividendYield.data(), d.nAssets,
                 d.strike, d.participation, d.avgDays.data(), d.nAvg, d.maturityDays, d.weights.data(),
                 d.pastFixings.data(), d.nPast, d.callPut, d.nPaths);
  }
};

// A three-asset deal every check accepts.
Deal validDeal() {
  // Averaging days 30, 60 and 90, payment on day 95 and two past fixings; 20 paths keep each run
  // short.
  Deal d = flatDeal({1.0, 0.9, 1.1}, 0.02, 0.03, 0.2, {30, 60, 90}, 95);
  d.pastFixings = {1.0, 1.02};
  d.nPaths = 20;
  d.setCounts();
  return d;
}

TEST_F(AveragingBasketTest, ChecksRunInTheirOrderAndWriteNothing) {
  // Each step breaks one check; with steps k.. broken, the code is that of step k.
  const std::vector<std::pair<int16_t, std::function<void(Deal&)>>> steps = {
      {-108, [](Deal& d) { d.nCurve = 0; }},
      {-117, [](Deal& d) { d.nVol = -1; }},
      {-115, [](Deal& d) { d.nAssets = 0; }},
      {-111, [](Deal& d) { d.nAvg = 0; }},
      {-100, [](Deal& d) { d.spots[2] = 0.0; }},
      {-101, [](Deal& d) { d.curveTenors[1] = -0.5; }},
      {-102, [](Deal& d) { d.driftRates[5] = 1.01; }},
      {-103, [](Deal& d) { d.discountRates[0] = 1.5; }},
      {-104, [](Deal& d) { d.vols[8] = -0.01; }},
      {-105, [](Deal& d) { d.dividendYield[1] = -1.2; }},
      {-116, [](Deal& d) { d.strike = 0.0; }},
      {-106, [](Deal& d) { d.avgDays[2] = 60; }},
      {-129, [](Deal& d) { d.participation = -0.5; }},
      {-107, [](Deal& d) { d.maturityDays = 89; }},
      {-109, [](Deal& d) { d.volTenors[0] = 0.0; }},
      {-110, [](Deal& d) { d.correlation[3] = -1.01; }},
      {-112, [](Deal& d) { d.nPaths = 0.99; }},
      {-130, [](Deal& d) { d.weights[0] = -0.1; }},
      {-132, [](Deal& d) { d.nPast = -1; }},
      {-135, [](Deal& d) { d.callPut = 0; }},
  };
  // Breaks steps k to the end and keeps steps before k intact. For k = 3, nAvg and everything
  // after it are broken, so -111 must come back ahead of the spot check. With k = steps.size(),
  // nothing is broken and the code is 1.
  for (std::size_t k = 0; k <= steps.size(); ++k) {
    Deal d = validDeal();
    for (std::size_t b = k; b < steps.size(); ++b) steps[b].second(d);
    const Result r = run(d);
    const int16_t expected = k < steps.size() ? steps[k].first : 1;
    EXPECT_EQ(r.code, expected) << "step " << k;
    // A refused deal must leave the sentinels in place.
    if (r.code != 1) {
      EXPECT_EQ(r.price, kUntouched) << "step " << k;
      EXPECT_EQ(r.delta[0], kUntouched) << "step " << k;
    }
  }
}

// Values on the accepted side of each bound pass, and NaN or infinite inputs fail their own
// field's check; every run asks for the price only (mode 1, seed 3).
TEST_F(AveragingBasketTest, CheckBoundaries) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    std::function<void(Deal&)> change;
    int16_t code;
  } cases[] = {
      {"drift and discount rates of exactly 1", [](Deal& d) { d.driftRates[0] = d.discountRates[1] = 1.0; }, 1},
      {"dividend yields of exactly -1 and 1", [](Deal& d) { d.dividendYield = {-1.0, 1.0, 0.0}; }, 1},
      {"zero volatility and zero weight", [](Deal& d) { d.vols[0] = 0.0, d.weights[1] = 0.0; }, 1},
      {"tenor 0", [](Deal& d) { d.curveTenors[0] = 0.0; }, 1},
      {"maturity on the last averaging day", [](Deal& d) { d.maturityDays = 90; }, 1},
      {"no past fixings", [](Deal& d) { d.nPast = 0; }, 1},
      {"put", [](Deal& d) { d.callPut = 2; }, 1},
      {"correlation of exactly -1", [](Deal& d) { d.correlation[1] = d.correlation[3] = -1.0; }, 1},
      {"one path, and a fractional count", [](Deal& d) { d.nPaths = 1.5; }, 1},
      {"NaN spot", [](Deal& d) { d.spots[0] = nan; }, -100},
      {"NaN volatility", [](Deal& d) { d.vols[3] = nan; }, -104},
      {"averaging day 0", [](Deal& d) { d.avgDays[0] = 0; }, -106},
      {"maturity 0", [](Deal& d) { d.maturityDays = 0; }, -107},
      {"NaN path count", [](Deal& d) { d.nPaths = nan; }, -112},
      {"infinite path count", [](Deal& d) { d.nPaths = inf; }, -112},
      {"call-put 3", [](Deal& d) { d.callPut = 3; }, -135},
  };
  // Each case starts again from a fresh valid deal, so only its own change is tested.
  for (const auto& c : cases) {
    Deal d = validDeal();
    c.change(d);
    EXPECT_EQ(run(d, 3, 1).code, c.code) << c.what;
  }
}

TEST_F(AveragingBasketTest, ZeroVolatilityGivesTheHandComputedAverage) {
  // Without volatility every path is S_k(t) = S_k(0) exp((r_k - q_k) t / 365).
  Deal d = flatDeal({1.0, 0.8, 1.25}, 0.0, 0.03, 0.0, {30, 61, 92}, 100);
  // Two curve tenors per asset: rates 0.02, 0.04 and 0.01, which with the dividend yields below
  // give the mu values 0.01, 0.04 and -0.01.
  d.driftRates = {0.02, 0.02, 0.04, 0.04, 0.01, 0.01};
  d.dividendYield = {0.01, 0.0, 0.02};
  d.weights = {0.5, 0.3, 0.4};  // sums to 1.2: the basket is the plain weighted sum
  d.pastFixings = {1.1, 0.95};
  d.participation = 1.5;
  d.nPaths = 3;
  d.setCounts();
  const double mu[3] = {0.01, 0.04, -0.01};
  // The running sum starts with the past fixings, 1.1 + 0.95 = 2.05.
  double sum = 1.1 + 0.95, deltaSum[3] = {0, 0, 0};
  for (int16_t day : d.avgDays)
    for (int k = 0; k < 3; ++k) {
      const double growth = std::exp(mu[k] * day * kYear);
      sum += d.weights[k] * d.spots[k] * growth;
      // deltaSum[k] collects d(sum)/dS_k, the weight times the growth factor on each averaging
      // day.
      deltaSum[k] += d.weights[k] * growth;
    }
  // Five fixings, three simulated and two past, discounted at 0.03 over 100 days.
  const double average = sum / 5.0, df = std::exp(-0.03 * 100 * kYear);
  for (int16_t callPut : {1, 2}) {
    d.callPut = callPut;
    // The strike sits 0.05 below the average for the call and 0.07 above it for the put, so the
    // price is df x 10000 x 1.5 x that intrinsic value.
    d.strike = callPut == 1 ? average - 0.05 : average + 0.07;
    const Result r = run(d);
    ASSERT_EQ(r.code, 1);
    EXPECT_NEAR(r.price, df * 10000 * 1.5 * (callPut == 1 ? 0.05 : 0.07), 1e-9) << callPut;
    // The payoff is linear in each spot here, so the central difference is exact.
    const double sign = callPut == 1 ? 1.0 : -1.0;
    for (int k = 0; k < 3; ++k) {
      // The reported delta is the price derivative divided by 100, that is, per 0.01 of spot; the
      // put's sign is negative.
      EXPECT_NEAR(r.delta[k], sign * df * 10000 * 1.5 * deltaSum[k] / 5.0 / 100.0, 1e-8) << k;
      EXPECT_NEAR(r.gamma[k], 0.0, 1e-6) << k;
    }
  }
}

TEST_F(AveragingBasketTest, AnAverageAtTheStrikePaysNothing) {
  // No drift, no volatility: the basket stays at 0.5 x 1 + 0.5 x 1 = 1 on every averaging day.
  Deal d = flatDeal({1.0, 1.0}, 0.0, 0.0, 0.0, {10, 20}, 20);
  d.pastFixings = {1.0};
  d.setCounts();
  for (int16_t callPut : {1, 2}) {
    d.callPut = callPut;
    // With the average equal to the strike, max(intrinsic, 0) is exactly zero for both the call
    // and the put.
    EXPECT_EQ(run(d).price, 0.0) << callPut;
  }
  d.callPut = 1;
  d.strike = 0.999;
  // The average of 1 is 0.001 above the strike of 0.999 with no discounting, so 10000 x 0.001 =
  // 10.
  EXPECT_NEAR(run(d).price, 10.0, 1e-9);
}

// One asset, one averaging day on the payment day: a European option.
Deal europeanDeal(bool call, double paths) {
  // A single fixing on day 91, paid on day 91, makes the average the spot at expiry; drift and
  // discount share 0.05, matching r in blackScholes.
  Deal d = flatDeal({1.0}, 0.05, 0.05, 0.25, {91}, 91);
  d.dividendYield = {0.02};
  d.strike = 1.02;
  d.participation = 0.8;
  d.callPut = call ? 1 : 2;
  d.nPaths = paths;
  d.setCounts();
  return d;
}

TEST_F(AveragingBasketTest, OneAssetEuropeanAgainstBlackScholes) {
  const double paths = 40000, t = 91 * kYear;
  for (bool call : {true, false}) {
    const Closed bs = blackScholes(call, 1.0, 1.02, 0.05, 0.02, 0.25, t);
    const double scale = 10000 * 0.8;
    // The standard error of the discounted Monte Carlo price is scale x df x payoff standard
    // deviation / sqrt(paths).
    const double stdError = scale * std::exp(-0.05 * t) * bs.payoffStdDev / std::sqrt(paths);
    // Within four standard errors.
    EXPECT_NEAR(priceOf(europeanDeal(call, paths)), scale * bs.price, 4 * stdError) << call;
  }
}

TEST_F(AveragingBasketTest, GreeksAgainstBlackScholes) {
  // Bumped runs share their normals, so the differences carry far less noise than the price. The
  // bounds are about four standard errors of each estimate at 20,000 paths (the 1 % bump itself
  // adds a bias of order 1e-4).
  const Deal d = europeanDeal(true, 20000);
  const Closed bs = blackScholes(true, 1.0, 1.02, 0.05, 0.02, 0.25, 91 * kYear);
  const Result r = run(d);
  ASSERT_EQ(r.code, 1);
  // The scalings follow the entries' units: delta per 0.01 of spot (x 10000 / 100), gamma divided
  // by 10000 twice over (x 10000 / 10000) and vega per 0.01 of volatility.
  EXPECT_NEAR(r.delta[0], 0.8 * 100 * bs.delta, 0.03 * 0.8 * 100 * bs.delta);
  EXPECT_NEAR(r.gamma[0], 0.8 * bs.gamma, 0.1 * 0.8 * bs.gamma);
  EXPECT_NEAR(r.vega[0], 0.8 * 100 * bs.vega, 0.03 * 0.8 * 100 * bs.vega);
}

TEST_F(AveragingBasketTest, SeedsReproduceAndOtherSeedsMoveThePriceByNoiseOnly) {
  const Deal d = europeanDeal(true, 4000);
  const double p0 = priceOf(d, 0), p1 = priceOf(d, 1), p7 = priceOf(d, 7);
  // Another seed's run in between must not disturb a rerun.
  EXPECT_EQ(priceOf(d, 0), p0);
  EXPECT_EQ(priceOf(d, 1), p1);
  // The lowest int16 seed reruns to the same value as well.
  EXPECT_EQ(priceOf(d, -32768), priceOf(d, -32768));
  EXPECT_NE(p0, p1);
  EXPECT_NE(p1, p7);
  const Closed bs = blackScholes(true, 1.0, 1.02, 0.05, 0.02, 0.25, 91 * kYear);
  const double stdError = 10000 * 0.8 * bs.payoffStdDev / std::sqrt(4000.0);
  // Two independent estimates differ by sqrt 2 standard errors. This error leaves out the discount
  // factor, which is below 1, so the bound is slightly wider.
  for (double p : {p0, p1, p7}) EXPECT_NEAR(p, p7, 4 * std::sqrt(2.0) * stdError);
  // The main entry repeats itself bit for bit, Greeks included.
  Deal two = validDeal();
  const Result a = run(two, 0), b = run(two, 0);
  EXPECT_EQ(a.price, b.price);
  EXPECT_EQ(a.delta, b.delta);
  EXPECT_EQ(a.gamma, b.gamma);
  EXPECT_EQ(a.vega, b.vega);
}

TEST_F(AveragingBasketTest, MainEntryAgreesWithTheSeparateEntriesAndLeavesHostDataAlone) {
  Deal d = validDeal();
  // The volatilities differ by asset and tenor, so each asset's vega is its own.
  d.vols = {0.2, 0.25, 0.3, 0.15, 0.15, 0.2, 0.3, 0.3, 0.35};
  const Deal before = d;
  // Mode 1 writes only the price; the Greek arrays must keep their sentinels.
  const Result priceOnly = run(d, 11, 1);
  ASSERT_EQ(priceOnly.code, 1);
  // Exact equality holds because both entries restart the generator with the same seed.
  EXPECT_EQ(priceOnly.price, priceOf(d, 11));
  EXPECT_EQ(priceOnly.delta, std::vector<double>(3, kUntouched));
  EXPECT_EQ(priceOnly.gamma, std::vector<double>(3, kUntouched));
  EXPECT_EQ(priceOnly.vega, std::vector<double>(3, kUntouched));

  const Result r = run(d, 11, 0);
  ASSERT_EQ(r.code, 1);
  EXPECT_EQ(r.price, priceOnly.price);
  const auto args = [&](int16_t asset, auto fn) {
    return fn(11, asset, d.spots.data(), d.curveTenors.data(), d.driftRates.data(), d.discountRates.data(),
              d.nCurve, d.volTenors.data(), d.vols.data(), d.nVol, d.correlation.data(), d.dividendYield.data(),
              d.nAssets, d.strike, d.participation, d.avgDays.data(), d.nAvg, d.maturityDays, d.weights.data(),
              d.pastFixings.data(), d.nPast, d.callPut, d.nPaths);
  };
  // Entries number assets from 1, so the main entry writes asset i into slot i - 1.
  for (int16_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(r.delta[i - 1], args(i, delta)) << i;
    EXPECT_EQ(r.vega[i - 1], args(i, vega)) << i;
    // Gamma takes the base price as its last argument; passing the main entry's price must
    // reproduce its gamma.
    EXPECT_EQ(r.gamma[i - 1],
              gamma(11, i, d.spots.data(), d.curveTenors.data(), d.driftRates.data(), d.discountRates.data(),
                    d.nCurve, d.volTenors.data(), d.vols.data(), d.nVol, d.correlation.data(),
                    d.dividendYield.data(), d.nAssets, d.strike, d.participation, d.avgDays.data(), d.nAvg,
                    d.maturityDays, d.weights.data(), d.pastFixings.data(), d.nPast, d.callPut, d.nPaths, r.price))
        << i;
  }
  // An asset number the deal does not have is not simulated.
  EXPECT_EQ(args(0, delta), 0.0);
  EXPECT_EQ(args(4, vega), 0.0);
  // The bumped runs must not write into the host's spot or volatility arrays.
  EXPECT_EQ(d.spots, before.spots);
  EXPECT_EQ(d.vols, before.vols);
}

TEST_F(AveragingBasketTest, PerfectlyCorrelatedTwinsAreInterchangeable) {
  // Two assets with correlation 1 follow one path (the factor of the singular matrix keeps a 1e-5
  // diagonal), so the basket on either alone prices as the basket on both halves; independent
  // assets would differ by sampling noise.
  Deal twins = flatDeal({1.0, 1.0}, 0.03, 0.03, 0.3, {20, 40, 60}, 60);
  twins.correlation = {1.0, 1.0, 1.0, 1.0};
  twins.nPaths = 2000;
  twins.strike = 0.8;
  // The basket is 0.8 x S on one twin, with a strike of 0.8.
  twins.weights = {0.8, 0.0};
  const double first = priceOf(twins);
  twins.weights = {0.0, 0.8};
  const double second = priceOf(twins);
  twins.weights = {0.4, 0.4};
  const double both = priceOf(twins);
  // A price well above zero keeps the relative bounds below from comparing near-zero values.
  EXPECT_GT(first, 100.0);
  EXPECT_NEAR(second, first, 1e-4 * first);
  EXPECT_NEAR(both, first, 1e-4 * first);
}

}  // namespace
