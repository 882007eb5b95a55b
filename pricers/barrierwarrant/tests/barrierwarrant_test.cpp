// barrierwarrant through its export, as a host calls it, against barrier-option formulas written
// here independently of the library.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "library.h"
#include "notes/barrierwarrant.h"

namespace {

using Results = std::array<double, 6>;
enum { kPrice, kDelta, kGamma, kVega, kTheta, kRho };

struct Terms {
  int16_t koState = 0;
  int16_t side = 0;  // 0 bull, 1 bear
  double spot = 100.0, strike = 90.0, barrier = 95.0, maturity = 0.5;
  double settleLag = 0.0, residualLag = 0.0, ratio = 1.0, dividendPV = 0.0, rate = 0.05, vol = 0.25;
};

double normal(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// Reiner-Rubinstein standard barrier options in Haug's notation ("The Complete Guide to Option
// Pricing Formulas", 2nd ed., 4.17.1), cost of carry b, rebate paid at the hit. Only the two knock-out
// kinds of the warrant: the down-and-out call (phi = eta = 1) and the up-and-out put (phi = eta = -1).
double knockOutOption(bool call, double S, double K, double H, double T, double r, double b, double sigma,
                      double rebate) {
  const double phi = call ? 1.0 : -1.0, eta = phi;
  const double sT = sigma * std::sqrt(T);
  const double mu = (b - sigma * sigma / 2.0) / (sigma * sigma);
  const double la = std::sqrt(mu * mu + 2.0 * r / (sigma * sigma));
  const double x1 = std::log(S / K) / sT + (1.0 + mu) * sT;
  const double x2 = std::log(S / H) / sT + (1.0 + mu) * sT;
  const double y1 = std::log(H * H / (S * K)) / sT + (1.0 + mu) * sT;
  const double y2 = std::log(H / S) / sT + (1.0 + mu) * sT;
  const double z = std::log(H / S) / sT + la * sT;
  const double carry = std::exp((b - r) * T), disc = std::exp(-r * T);
  const double A = phi * S * carry * normal(phi * x1) - phi * K * disc * normal(phi * x1 - phi * sT);
  const double B = phi * S * carry * normal(phi * x2) - phi * K * disc * normal(phi * x2 - phi * sT);
  const double C = phi * S * carry * std::pow(H / S, 2.0 * (mu + 1.0)) * normal(eta * y1) -
                   phi * K * disc * std::pow(H / S, 2.0 * mu) * normal(eta * y1 - eta * sT);
  const double D = phi * S * carry * std::pow(H / S, 2.0 * (mu + 1.0)) * normal(eta * y2) -
                   phi * K * disc * std::pow(H / S, 2.0 * mu) * normal(eta * y2 - eta * sT);
  const double F = rebate * (std::pow(H / S, mu + la) * normal(eta * z) +
                             std::pow(H / S, mu - la) * normal(eta * z - 2.0 * eta * la * sT));
  if (call) return (K > H ? A - C : B - D) + F;
  return (K > H ? B - D : A - C) + F;
}

// The warrant's value from the formula above: the residual |H - K| is the rebate, discounted over
// its lag; the dividend enters as the yield D / (S T).
double expectedValue(const Terms& t) {
  const double rebate = std::exp(-t.rate * t.residualLag) * std::fabs(t.barrier - t.strike);
  const double b = t.rate - t.dividendPV / (t.spot * t.maturity);
  return std::exp(-t.rate * t.settleLag) * t.ratio *
         knockOutOption(t.side == 0, t.spot, t.strike, t.barrier, t.maturity, t.rate, b, t.vol, rebate);
}

struct BarrierWarrantTest : ::testing::Test {
  notes::test::Library lib{"barrierwarrant"};
  KOBA_RESULTS_fn koba = lib.get<KOBA_RESULTS_fn>("KOBA_RESULTS");

  Results run(const Terms& t, int16_t* code = nullptr) {
    Results r;
    r.fill(-42.0);
    const int16_t c = koba(t.koState, t.side, t.spot, t.strike, t.barrier, t.maturity, t.settleLag, t.residualLag,
                           t.ratio, t.dividendPV, t.rate, t.vol, r.data());
    if (code) *code = c;
    else EXPECT_EQ(c, 0);
    return r;
  }
};

// Haug's table of standard barrier options (S 100, T 0.5, r 0.08, b 0.04, vol 0.25, rebate 3):
// down-and-out call H 95 K 90 is 9.0246, up-and-out put H 105 K 110 is 7.5187. The rebate of 3 is
// the residual |H - K| = 5 discounted over a lag of ln(5/3) / 0.08.
TEST_F(BarrierWarrantTest, PublishedBarrierValues) {
  Terms t;
  t.rate = 0.08;
  t.dividendPV = 0.04 * 100.0 * 0.5;
  t.residualLag = std::log(5.0 / 3.0) / 0.08;
  t.strike = 90.0, t.barrier = 95.0;
  EXPECT_NEAR(run(t)[kPrice], 9.0246, 5e-5);
  t.side = 1, t.strike = 110.0, t.barrier = 105.0;
  EXPECT_NEAR(run(t)[kPrice], 7.5187, 5e-5);
}

TEST_F(BarrierWarrantTest, ValueMatchesTheIndependentFormula) {
  struct Case {
    int16_t side;
    double spot, strike, barrier, maturity, settleLag, residualLag, ratio, dividendPV, rate, vol;
  } cases[] = {
      {0, 100.0, 90.0, 95.0, 0.5, 0.0, 0.0, 1.0, 0.0, 0.05, 0.25},
      {0, 4210.0, 3800.0, 3900.0, 1.25, 2.0 / 365, 7.0 / 365, 0.01, 95.0, 0.032, 0.18},
      {0, 52.0, 40.0, 44.0, 3.0, 0.0, 0.02, 0.1, 2.5, -0.004, 0.45},
      {0, 100.0, 95.0, 95.0, 0.75, 0.0, 0.0, 1.0, 1.0, 0.02, 0.3},  // barrier at the strike: no residual
      {0, 100.0, 80.0, 99.5, 0.1, 0.01, 0.05, 1.0, 0.0, 0.03, 0.2},   // spot just above the barrier
      {1, 100.0, 110.0, 105.0, 0.5, 0.0, 0.0, 1.0, 0.0, 0.05, 0.25},
      {1, 3100.0, 3500.0, 3400.0, 0.9, 2.0 / 365, 7.0 / 365, 0.01, 60.0, 0.028, 0.22},
      {1, 20.0, 26.0, 23.0, 2.0, 0.0, 0.01, 0.5, 0.8, 0.0, 0.6},
      {1, 100.0, 130.0, 100.4, 0.2, 0.0, 0.0, 1.0, 0.5, 0.04, 0.35},  // spot just below the barrier
  };
  for (const Case& c : cases) {
    const Terms t{0, c.side, c.spot, c.strike, c.barrier, c.maturity, c.settleLag, c.residualLag,
                  c.ratio, c.dividendPV, c.rate, c.vol};
    const double expected = expectedValue(t);
    EXPECT_NEAR(run(t)[kPrice], expected, 1e-11 * std::fmax(1.0, std::fabs(expected)))
        << "side " << c.side << " spot " << c.spot << " barrier " << c.barrier;
  }
}

// Greeks are bumped revaluations; here the bumped values come from the independent formula, with the
// bump sizes the product prescribes written out per case.
TEST_F(BarrierWarrantTest, GreeksAreBumpedRevaluations) {
  struct Case {
    const char* what;
    Terms terms;
    double spotBump, volBump, timeStep, rateBump;
  } cases[] = {
      {"bull, standard bumps", {0, 0, 100.0, 90.0, 95.0, 0.5, 0.01, 0.02, 2.0, 1.5, 0.03, 0.25}, 0.01, 0.01, 0.004, 0.001},
      {"bear, standard bumps", {0, 1, 100.0, 110.0, 105.0, 0.5, 0.01, 0.02, 2.0, 1.5, 0.03, 0.25}, 0.01, 0.01, 0.004, 0.001},
      // 0.4 % above the barrier a 1 % bump would knock the lower spot out: half the distance.
      {"bull near the barrier", {0, 0, 100.0, 90.0, 99.6, 0.5, 0.0, 0.0, 1.0, 0.0, 0.03, 0.25}, 0.002, 0.01, 0.004, 0.001},
      {"bear near the barrier", {0, 1, 100.0, 110.0, 100.8, 0.5, 0.0, 0.0, 1.0, 0.0, 0.03, 0.25}, 0.004, 0.01, 0.004, 0.001},
      {"small vol", {0, 0, 100.0, 95.0, 99.0, 0.5, 0.0, 0.0, 1.0, 0.0, 0.03, 0.012}, 0.005, 0.006, 0.004, 0.001},
      {"small maturity", {0, 1, 100.0, 110.0, 103.0, 0.003, 0.0, 0.0, 1.0, 0.0, 0.03, 0.25}, 0.01, 0.01, 0.0015, 0.001},
      {"maturity above the time step", {0, 0, 100.0, 90.0, 95.0, 0.006, 0.0, 0.0, 1.0, 0.0, 0.03, 0.25}, 0.01, 0.01, 0.004, 0.001},
      {"small rate", {0, 0, 100.0, 90.0, 95.0, 0.5, 0.0, 0.1, 1.0, 0.0, 0.0015, 0.25}, 0.01, 0.01, 0.004, 0.00075},
      {"negative rate", {0, 1, 100.0, 110.0, 105.0, 0.5, 0.0, 0.1, 1.0, 0.0, -0.004, 0.25}, 0.01, 0.01, 0.004, -0.002},
      // At a zero rate the difference runs forward over +0.001.
      {"zero rate", {0, 0, 100.0, 90.0, 95.0, 0.5, 0.0, 0.1, 1.0, 0.0, 0.0, 0.25}, 0.01, 0.01, 0.004, 0.001},
  };
  for (const Case& c : cases) {
    const Terms& t = c.terms;
    const Results r = run(t);
    auto with = [&](auto change) {
      Terms b = t;
      change(b);
      return expectedValue(b);
    };
    const double v0 = expectedValue(t), S = t.spot, v = c.spotBump;
    const double up = with([&](Terms& b) { b.spot = S * (1 + v); });
    const double down = with([&](Terms& b) { b.spot = S * (1 - v); });
    const double vega = (with([&](Terms& b) { b.vol += c.volBump; }) - with([&](Terms& b) { b.vol -= c.volBump; })) /
                        (200 * c.volBump);
    const double theta = (with([&](Terms& b) { b.maturity -= c.timeStep; }) - v0) / (250 * c.timeStep);
    const double rateUp = with([&](Terms& b) { b.rate += c.rateBump; });
    const double rho = t.rate == 0.0 ? (rateUp - v0) / (100 * c.rateBump)
                                     : (rateUp - with([&](Terms& b) { b.rate -= c.rateBump; })) / (200 * c.rateBump);
    const double delta = (up - down) / (2 * v * S * t.ratio);
    const double gamma = (up + down - 2 * v0) / (v * v * S * S * t.ratio);
    // Differences of nearby values lose digits; the tolerances are far below what a wrong bump gives.
    EXPECT_NEAR(r[kDelta], delta, 1e-9 * std::fmax(1.0, std::fabs(delta))) << c.what;
    EXPECT_NEAR(r[kGamma], gamma, 1e-6 * std::fmax(1.0, std::fabs(gamma))) << c.what;
    EXPECT_NEAR(r[kVega], vega, 1e-9 * std::fmax(1.0, std::fabs(vega))) << c.what;
    EXPECT_NEAR(r[kTheta], theta, 1e-9 * std::fmax(1.0, std::fabs(theta))) << c.what;
    EXPECT_NEAR(r[kRho], rho, 1e-9 * std::fmax(1.0, std::fabs(rho))) << c.what;
  }
}

TEST_F(BarrierWarrantTest, SpotOnOrBeyondTheBarrierIsKnockedOut) {
  struct Case {
    int16_t side;
    double spot, barrier;
  } cases[] = {{0, 95.0, 95.0}, {0, 94.0, 95.0}, {1, 105.0, 105.0}, {1, 106.0, 105.0}};
  for (const Case& c : cases) {
    Terms t;
    t.side = c.side, t.spot = c.spot, t.barrier = c.barrier, t.strike = c.side == 0 ? 90.0 : 110.0;
    t.ratio = 0.1, t.settleLag = 0.02;
    const Results r = run(t);
    EXPECT_EQ(r, (Results{-1.0, 0.0, 0.0, 0.0, 0.0, 0.0})) << c.side << " " << c.spot;
  }
}

// A knocked-out warrant owes |H - K| after residualLag, whatever the spot: priced by hand.
TEST_F(BarrierWarrantTest, KnockedOutWarrantOwesTheResidual) {
  const double r = 0.03, settle = 0.01, ratio = 0.1, residual = 5.0;
  auto owed = [&](double rate, double lag) { return std::exp(-rate * (settle + lag)) * residual * ratio; };
  struct Case {
    int16_t side;
    double spot, strike, barrier, residualLag, vol, timeStep;
  } cases[] = {
      {0, 93.0, 90.0, 95.0, 0.05, 0.25, 0.004},  // spot below a bull barrier: still the residual
      {1, 100.0, 110.0, 105.0, 0.003, 0.0, 0.0015},  // zero vol is allowed once knocked out
      {0, 100.0, 100.0, 95.0, 0.0, 0.25, 0.0},  // residual paid at once: nothing left to pass
  };
  for (const Case& c : cases) {
    Terms t{1, c.side, c.spot, c.strike, c.barrier, 0.5, settle, c.residualLag, ratio, 1.0, r, c.vol};
    const Results out = run(t);
    const double price = owed(r, c.residualLag);
    const double theta =
        c.timeStep == 0.0 ? 0.0 : (owed(r, c.residualLag - c.timeStep) - price) / (250 * c.timeStep);
    const double rho = (owed(r + 0.001, c.residualLag) - owed(r - 0.001, c.residualLag)) / 0.2;
    EXPECT_NEAR(out[kPrice], price, 1e-14) << c.spot;
    EXPECT_EQ(out[kDelta], 0.0);
    EXPECT_EQ(out[kGamma], 0.0);
    EXPECT_EQ(out[kVega], 0.0);
    EXPECT_NEAR(out[kTheta], theta, 1e-10) << c.spot;
    EXPECT_NEAR(out[kRho], rho, 1e-10) << c.spot;
  }
}

// Expiry today: the live warrant is its payoff, and the Greeks stay finite.
TEST_F(BarrierWarrantTest, ExpiryTodayPaysThePayoff) {
  for (int16_t side : {0, 1}) {
    Terms t;
    t.side = side, t.maturity = 0.0, t.ratio = 0.1, t.settleLag = 0.02, t.rate = 0.03, t.dividendPV = 1.0;
    t.spot = side == 0 ? 105.0 : 95.0;
    t.strike = side == 0 ? 90.0 : 110.0;
    t.barrier = side == 0 ? 95.0 : 105.0;
    t.vol = side == 0 ? 0.25 : 0.0;  // no volatility is needed at expiry
    const Results r = run(t);
    const double settle = std::exp(-0.03 * 0.02);
    EXPECT_NEAR(r[kPrice], settle * 15.0 * 0.1, 1e-14);
    EXPECT_NEAR(r[kDelta], side == 0 ? settle : -settle, 1e-12);
    EXPECT_NEAR(r[kGamma], 0.0, 1e-9);
    EXPECT_EQ(r[kVega], 0.0);
    EXPECT_EQ(r[kTheta], 0.0);
    EXPECT_NEAR(r[kRho], -0.02 * r[kPrice] / 100.0, 1e-12);
    // The closed form tends to the same value just before expiry (no dividend left to pay).
    t.dividendPV = 0.0, t.maturity = 1e-9, t.vol = 0.25;
    EXPECT_NEAR(run(t)[kPrice], r[kPrice], 1e-9);
  }
}

// A large dividend yield (dividend PV over a very short time) overflows (H/S)^a exactly where N(b) is
// 0. The limit of the closed form is the forward payoff S e^(-D/S) - K e^(-rT).
TEST_F(BarrierWarrantTest, OverflowingPowersGiveZeroNotNaN) {
  Terms t;
  t.spot = 100.0, t.strike = 85.0, t.barrier = 90.0, t.maturity = 1e-6, t.dividendPV = 1.0, t.rate = 0.03,
  t.vol = 0.2;
  const Results r = run(t);
  for (double x : r) EXPECT_TRUE(std::isfinite(x));
  EXPECT_NEAR(r[kPrice], 100.0 * std::exp(-0.01) - 85.0 * std::exp(-0.03e-6), 1e-9);
  t.side = 1, t.strike = 120.0, t.barrier = 110.0, t.dividendPV = -1.0;  // a large negative yield for the put
  const Results bear = run(t);
  for (double x : bear) EXPECT_TRUE(std::isfinite(x));
  EXPECT_NEAR(bear[kPrice], 120.0 * std::exp(-0.03e-6) - 100.0 * std::exp(0.01), 1e-9);
}

TEST_F(BarrierWarrantTest, RefusesUnknownSelectorsAndWritesNothing) {
  struct Case {
    int16_t koState, side, code;
  } cases[] = {{2, 0, -128}, {-1, 1, -128}, {2, 5, -128}, {0, 2, -135}, {1, -1, -135}};
  for (const Case& c : cases) {
    Terms t;
    t.koState = c.koState, t.side = c.side;
    int16_t code = 0;
    const Results r = run(t, &code);
    EXPECT_EQ(code, c.code) << c.koState << " " << c.side;
    for (double x : r) EXPECT_EQ(x, -42.0);
  }
}

}  // namespace
