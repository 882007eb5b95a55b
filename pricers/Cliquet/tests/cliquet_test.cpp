// Cliquet through its exports, as a host calls it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "equity/cliquet/tests/entry_family_checks.h"
#include "library.h"
#include "lognormal_call.h"
#include "notes/Cliquet.h"

namespace {

using namespace notes::cliquet::test;

constexpr double kYear = 1.0 / 365.0;
constexpr double kNever = 1e9;  // a target no coupon reaches
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// A deal as a host holds it; counts follow the arrays unless a case overrides them.
struct Deal : MarketFields {
  std::vector<int16_t> fixingDays, blockEnd, payDays;
  double target = kNever;
  int16_t periodType = 1;
  std::vector<double> periodTerms = {1.0, 1.0, 0.0, 0.0, 0.0, 0.0};
  double accruedStart = 0.0, lastPaidLevel = 0.0;
  int16_t runningTotal = 0;
  double redemptionBonus = 0.0;
  int16_t bestOrWorst = 2, principalFlag = 1, payStyle = 1;
  double nPaths = 3;
  int16_t nFix = 0, nPay = 0;

  void setCounts() {
    setMarketCounts();
    nFix = static_cast<int16_t>(fixingDays.size());
    nPay = static_cast<int16_t>(payDays.size());
  }
};

// A flat market (MarketFields::setFlat) with one payment date two days after each fixing,
// counting its own period.
Deal flatDeal(std::vector<double> spots, std::vector<double> drift, double discount, double vol,
              std::vector<int16_t> fixingDays) {
  Deal d;
  d.setFlat(spots, drift, discount, vol);
  d.fixingDays = fixingDays;
  for (std::size_t p = 0; p < fixingDays.size(); ++p) {
    d.blockEnd.push_back(static_cast<int16_t>(p));
    d.payDays.push_back(static_cast<int16_t>(fixingDays[p] + 2));
  }
  d.setCounts();
  return d;
}

double discountFactor(double rate, int days) { return std::exp(-rate * days * kYear); }

struct CliquetTest : ::testing::Test {
  notes::test::Library lib{"Cliquet"};
  Cliquet_fn main = lib.get<Cliquet_fn>("Cliquet");
  Cliquet_Value_fn valueEntry = lib.get<Cliquet_Value_fn>(CLIQUET_VALUE_EXPORT);
  Cliquet_Delta_fn deltaEntry = lib.get<Cliquet_Delta_fn>(CLIQUET_DELTA_EXPORT);
  Cliquet_Gamma_fn gammaEntry = lib.get<Cliquet_Gamma_fn>(CLIQUET_GAMMA_EXPORT);
  Cliquet_Cross_fn crossEntry = lib.get<Cliquet_Cross_fn>(CLIQUET_CROSS_EXPORT);
  Cliquet_Vega_fn vegaEntry = lib.get<Cliquet_Vega_fn>(CLIQUET_VEGA_EXPORT);

  // Calls `fn` with `head` arguments, the shared arguments of `d`, then `tail` arguments.
  template <class Fn, class... Tail>
  static auto shared(Fn fn, const Deal& d, auto lead, Tail... tail) {
    return lead([&](auto... head) {
      return std::apply(
          fn,
          std::tuple_cat(std::tuple(head...), d.marketArgs(),
                         std::tuple(d.fixingDays.data(), d.nFix, d.blockEnd.data(), d.payDays.data(), d.nPay, d.target,
                                    d.periodType, d.periodTerms.data(), d.accruedStart, d.lastPaidLevel, d.runningTotal,
                                    d.redemptionBonus, d.bestOrWorst, d.principalFlag, d.payStyle, d.nPaths, tail...)));
    });
  }

  Result run(const Deal& d, int16_t seed = 7, int16_t mode = 0) const {
    Result r = untouched(d.payDays.size(), d.spots.size());
    r.code = shared(main, d, with(seed, mode), r.prob.data(), r.pv.data(), &r.price, r.delta.data(), r.gamma.data(),
                    r.vega.data(), r.cross.data());
    return r;
  }
  Result value(const Deal& d, int16_t seed = 7) const {
    Result r = untouched(d.payDays.size(), 0);
    r.price = shared(valueEntry, d, with(seed), r.prob.data(), r.pv.data());
    return r;
  }
  double priceOf(const Deal& d, int16_t seed = 7) const { return value(d, seed).price; }
};

// Three assets, four fixings, a barrier type: a deal every check accepts.
Deal validDeal() {
  Deal d = flatDeal({1.0, 0.9, 1.1}, {0.02, 0.03, 0.01}, 0.03, 0.2, {30, 60, 90, 120});
  d.periodBase = {0.98, 0.92, 1.05};
  d.periodType = 5;
  d.periodTerms = {1.0, 1.08, 0.5, 0.03, 0.0, 0.002};
  d.target = 0.06;
  d.nPaths = 20;
  return d;
}

TEST_F(CliquetTest, ChecksRunInTheirOrderAndWriteNothing) {
  // With steps k.. broken, the code is that of step k; a masking step is broken only as step k.
  const std::vector<CheckStep<Deal>> steps = {
      {-108, [](Deal& d) { d.nCurve = 0; }},
      {-117, [](Deal& d) { d.nVol = -2; }},
      {-100, [](Deal& d) { d.spots[1] = -0.1; }},
      {-111, [](Deal& d) { d.nPay = 0; }},
      {-101, [](Deal& d) { d.curveTenors[0] = -1.0; }},
      {-102, [](Deal& d) { d.driftRates[5] = 1.5; }},
      {-103, [](Deal& d) { d.discountRates[1] = 1.01; }},
      {-104, [](Deal& d) { d.vols[8] = -0.2; }},
      {-105, [](Deal& d) { d.dividendYield[2] = 1.2; }},
      {-109, [](Deal& d) { d.volTenors[1] = 0.0; }},
      {-110, [](Deal& d) { d.correlation[5] = -1.01; }},
      {-115, [](Deal& d) { d.nAssets = 0; }, true},
      {-208, [](Deal& d) { d.periodBase[2] = -1.0; }},
      {-205, [](Deal& d) { d.nFix = 0; }},
      {-106, [](Deal& d) { d.fixingDays[2] = 60; }},
      {-107, [](Deal& d) { d.payDays[1] = 0; }},
      {-210, [](Deal& d) { d.periodTerms[4] = 0.5; }},
      {-211, [](Deal& d) { d.bestOrWorst = 0; }},
      {-212, [](Deal& d) { d.principalFlag = 2; }},
      {-213, [](Deal& d) { d.payStyle = 3; }},
      {-112, [](Deal& d) { d.nPaths = 0.5; }},
      {-218, [](Deal& d) { d.blockEnd[3] = -1; }},
  };
  expectChecksInOrder(*this, steps, validDeal());
}

TEST_F(CliquetTest, CheckBoundaries) {
  const struct {
    const char* what;
    std::function<void(Deal&)> change;
    int16_t code;
  } cases[] = {
      // An unknown period type cannot be inconsistent, so -209 shows only once the payment days
      // pass, and before the selectors.
      {"type 9", [](Deal& d) { d.periodType = 9; }, -209},
      {"type 0 and a bad selector", [](Deal& d) { d.periodType = 0, d.bestOrWorst = 3; }, -209},
      {"type 9 and a payment day 0", [](Deal& d) { d.periodType = 9, d.payDays[0] = 0; }, -107},
      {"negative nAssets reads no array",
       [](Deal& d) {
         d.nAssets = -3;
         d.spots = d.driftRates = d.vols = d.correlation = d.dividendYield = d.periodBase = {};
       },
       -115},
      {"last fixing after the last payment", [](Deal& d) { d.payDays[3] = 119; }, -107},
      {"last fixing on the last payment day", [](Deal& d) { d.payDays[3] = 120; }, 1},
      {"payment days need not increase",
       [](Deal& d) {
         d.payDays = {200, 150, 122, 125};
       },
       1},
      {"first fixing today", [](Deal& d) { d.fixingDays[0] = 0; }, 1},
      {"fixing day before today", [](Deal& d) { d.fixingDays[0] = -1; }, -106},
      {"blockEnd past the fixings", [](Deal& d) { d.blockEnd[3] = 4; }, -218},
      {"blocks need not increase",
       [](Deal& d) {
         d.blockEnd = {3, 1, 1, 2};
       },
       1},
      {"infinite path count", [](Deal& d) { d.nPaths = inf; }, -112},
      {"NaN path count", [](Deal& d) { d.nPaths = nan; }, -112},
      {"one path", [](Deal& d) { d.nPaths = 1.0; }, 1},
      {"spot and periodBase 0", [](Deal& d) { d.spots[0] = 0.0, d.periodBase[1] = 0.0; }, 1},
      {"NaN spot", [](Deal& d) { d.spots[2] = nan; }, -100},
      {"infinite periodBase", [](Deal& d) { d.periodBase[0] = inf; }, -208},
      {"rates of exactly 1", [](Deal& d) { d.driftRates[0] = d.discountRates[1] = d.dividendYield[0] = 1.0; }, 1},
      {"drift rate minus infinity", [](Deal& d) { d.driftRates[2] = -inf; }, -102},
      {"NaN volatility", [](Deal& d) { d.vols[4] = nan; }, -104},
      {"NaN correlation", [](Deal& d) { d.correlation[1] = nan; }, -110},
      {"hit already", [](Deal& d) { d.periodTerms[4] = 1.0; }, 1},
      {"type 5 barrier at the strike", [](Deal& d) { d.periodTerms[1] = 1.0; }, -210},
      {"type 7 without participation", [](Deal& d) { d.periodType = 7, d.periodTerms[2] = 0.0; }, -210},
      {"type 6 with an up barrier", [](Deal& d) { d.periodType = 6; }, -210},
      {"type 8 with a down barrier", [](Deal& d) { d.periodType = 8, d.periodTerms[1] = 0.9; }, 1},
      {"types 1 to 4 take any terms", [](Deal& d) { d.periodType = 3, d.periodTerms = {2, 0, 0, 0, 7, 0}; }, 1},
  };
  for (const auto& c : cases) {
    Deal d = validDeal();
    c.change(d);
    EXPECT_EQ(run(d, 3, 1).code, c.code) << c.what;
  }
}

// One asset with no volatility, every period starting at today's level: R(d) is exp(mu d / 365)
// from the period start, rising for mu > 0 and falling for mu < 0. All periods are counted on one
// date; accruedStart 10 keeps the sum positive, so the price is DF x 10,000 x (10 + sum of c).
struct PeriodCase {
  const char* what;
  int16_t type;
  std::vector<double> terms;  // strike, termA, termB, termC, hitAlready, addOn
  double mu;
  double startLevel;  // spot over periodBase
  std::vector<int16_t> fixingDays;
  double sumOfPayoffs;
};

TEST_F(CliquetTest, PeriodPayoffsOnZeroVolatilityPaths) {
  const double up = std::exp(0.1), down = std::exp(-0.1);  // 100 days at +-36.5 %
  const std::vector<int16_t> one = {100}, two = {50, 60};
  const PeriodCase cases[] = {
      {"1 rising", 1, {1.0, 2.0, 0, 0, 0, 0}, 0.365, 1.0, one, 2 * (up - 1)},
      {"1 falling", 1, {1.0, 2.0, 0, 0, 0, 0}, -0.365, 1.0, one, 2 * (down - 1)},
      {"1 from a period start above today", 1, {1.0, 2.0, 0, 0, 0, 0}, 0.0, 0.8, one, 2 * (0.8 - 1)},
      {"2 rising", 2, {1.0, 2.0, 0, 0, 0, 0}, 0.365, 1.0, one, 2 * (1 - up)},
      {"2 falling", 2, {1.0, 2.0, 0, 0, 0, 0}, -0.365, 1.0, one, 2 * (1 - down)},
      {"3 falling", 3, {1.0, 0.01, 1.2, 0.05, 0, 0}, -0.365, 1.0, one, 0.01},
      {"3 rising to between", 3, {1.0, 0.01, 1.2, 0.05, 0, 0}, 0.365, 1.0, one, 0.05 + 0.04 / 0.2 * (up - 1.2)},
      {"3 rising past termB", 3, {1.0, 0.01, 1.05, 0.05, 0, 0}, 0.365, 1.0, one, 0.05},
      {"4 falling", 4, {1.0, 0.03, 1.2, 0.07, 0, 0}, -0.365, 1.0, one, 0.03},
      {"4 rising to between", 4, {1.0, 0.03, 1.2, 0.07, 0, 0}, 0.365, 1.0, one, 0.03 * (1.2 - up) / 0.2},
      {"4 rising past termB", 4, {1.0, 0.03, 1.05, 0.07, 0, 0}, 0.365, 1.0, one, 0.07},
      {"5 rising through", 5, {1.0, 1.05, 0.5, 0.02, 0, 0.001}, 0.365, 1.0, one, 0.021},
      {"5 rising short of it", 5, {1.0, 1.2, 0.5, 0.02, 0, 0.001}, 0.365, 1.0, one, 0.5 * (up - 1) + 0.001},
      {"5 falling", 5, {1.0, 1.05, 0.5, 0.02, 0, 0.001}, -0.365, 1.0, one, 0.001},
      {"6 falling through", 6, {1.0, 0.95, 0.5, 0.02, 0, 0.001}, -0.365, 1.0, one, 0.021},
      {"6 falling short of it", 6, {1.0, 0.8, 0.5, 0.02, 0, 0.001}, -0.365, 1.0, one, 0.5 * (1 - down) + 0.001},
      {"6 rising", 6, {1.0, 0.95, 0.5, 0.02, 0, 0.001}, 0.365, 1.0, one, 0.001},
      {"7 rising through", 7, {1.0, 1.05, 0.5, 0.02, 0, 0.001}, 0.365, 1.0, one, 0.5 * (up - 1) + 0.001},
      {"7 rising short of it", 7, {1.0, 1.2, 0.5, 0.02, 0, 0.001}, 0.365, 1.0, one, 0.021},
      {"7 falling", 7, {1.0, 1.05, 0.5, 0.02, 0, 0.001}, -0.365, 1.0, one, 0.021},
      {"8 falling through", 8, {1.0, 0.95, 0.5, 0.02, 0, 0.001}, -0.365, 1.0, one, 0.5 * (1 - down) + 0.001},
      {"8 falling short of it", 8, {1.0, 0.8, 0.5, 0.02, 0, 0.001}, -0.365, 1.0, one, 0.021},
      {"8 hit already, rising", 8, {1.0, 0.8, 0.5, 0.02, 1, 0.001}, 0.365, 1.0, one, 0.001},
      // Barrier levels met exactly count as touched.
      {"5 exactly at the barrier", 5, {1.0, 1.05, 0.5, 0.02, 0, 0}, 0.0, 1.05, one, 0.02},
      {"6 exactly at the barrier", 6, {1.0, 0.95, 0.5, 0.02, 0, 0}, 0.0, 0.95, one, 0.02},
      // Today is not watched: on the barrier today, below it from day 1 on.
      {"5 on the barrier today only", 5, {0.9, 1.05, 0.5, 0.02, 0, 0}, -0.365, 1.05, one, 0.5 * (1.05 * down - 0.9)},
      // R reaches 1.051 only on day 50, the first fixing day: the first period is touched, the
      // second (days 51 to 60, R up to exp(0.01)) is not.
      {"5 touched on a fixing day only",
       5,
       {1.0, 1.051, 0.5, 0.02, 0, 0},
       0.365,
       1.0,
       two,
       0.02 + 0.5 * (std::exp(0.01) - 1)},
      {"5 hit already: the first period only",
       5,
       {1.0, 1.2, 0.5, 0.02, 1, 0},
       0.365,
       1.0,
       two,
       0.02 + 0.5 * (std::exp(0.01) - 1)},
  };
  for (const PeriodCase& c : cases) {
    Deal d = flatDeal({1.0}, {c.mu}, 0.03, 0.0, c.fixingDays);
    d.spots = {c.startLevel};
    d.periodBase = {1.0};
    d.periodType = c.type;
    d.periodTerms = c.terms;
    d.accruedStart = 10.0;
    d.principalFlag = 0;
    const int16_t pay = c.fixingDays.back() + 2;
    d.blockEnd = {static_cast<int16_t>(c.fixingDays.size() - 1)};
    d.payDays = {pay};
    d.setCounts();
    const Result r = run(d, 7, 1);
    ASSERT_EQ(r.code, 1) << c.what;
    const double scale = discountFactor(0.03, pay) * 10000;
    EXPECT_NEAR(r.price / scale - 10.0, c.sumOfPayoffs, 1e-11) << c.what;
  }
}

TEST_F(CliquetTest, BestAndWorstOfTheBasket) {
  // Two assets rising at 10 % and 20 % a year for 73 days: their period returns are exp(0.02) and
  // exp(0.04). With equal drifts their performances are equal and best-of is worst-of.
  Deal d = flatDeal({1.0, 1.3}, {0.1, 0.2}, 0.0, 0.0, {73});
  d.principalFlag = 0;
  d.bestOrWorst = 1;
  EXPECT_NEAR(run(d).price, 10000 * (std::exp(0.04) - 1), 1e-9);
  d.bestOrWorst = 2;
  EXPECT_NEAR(run(d).price, 10000 * (std::exp(0.02) - 1), 1e-9);
  d.driftRates = {0.1, 0.1, 0.1, 0.1};
  const double worst = run(d).price;
  d.bestOrWorst = 1;
  EXPECT_EQ(run(d).price, worst);
  EXPECT_NEAR(worst, 10000 * (std::exp(0.02) - 1), 1e-9);
}

// Four periods of a flat path: type 1 with strike 0.75 pays exactly 0.25 a period (1.25 makes it
// -0.25). Each case gives the amount paid on each date and the date the path ends.
struct PaymentCase {
  const char* what;
  std::function<void(Deal&)> terms;
  std::vector<double> amounts;
  int end;
};

TEST_F(CliquetTest, PaymentRules) {
  const PaymentCase cases[] = {
      {"payStyle 1, running total, redeemed on date 2",
       [](Deal& d) { d.target = 0.7, d.redemptionBonus = 0.1; },
       {0, 0, 1 + 0.85, 0},
       2},
      // Dates count periods {0}, {1, 2}, {3} and none; date 1 reaches the target exactly. The
      // deferred 0.25 of date 0 is added outside the max, which the bonus of -1 empties.
      {"payStyle 1, own blocks, deferred coupons outside the max",
       [](Deal& d) {
         d.runningTotal = 1, d.blockEnd = {0, 2, 3, 3}, d.target = 0.5, d.redemptionBonus = -1.0;
       },
       {0, 1 + 0.25, 0, 0},
       1},
      {"payStyle 1, own blocks, no redemption",
       [](Deal& d) { d.runningTotal = 1, d.accruedStart = 0.1; },
       {0, 0, 0, 1 + 0.35 + 0.25 * 3},
       3},
      {"payStyle 1, running total, no redemption", [](Deal& d) { d.accruedStart = 0.1; }, {0, 0, 0, 1 + 1.1}, 3},
      {"payStyle 1, a negative total repays the principal",
       [](Deal& d) { d.periodTerms[0] = 1.25, d.accruedStart = 0.6; },
       {0, 0, 0, 1},
       3},
      {"payStyle 2, running total: each date pays the increase",
       [](Deal& d) { d.payStyle = 2, d.lastPaidLevel = 0.1, d.target = 0.7, d.redemptionBonus = 0.05; },
       {0.15, 0.25, 1 + 0.3, 0},
       2},
      {"payStyle 2, running total, a fall pays nothing",
       [](Deal& d) { d.payStyle = 2, d.periodTerms[0] = 1.25, d.accruedStart = 1.0; },
       {0.75, 0, 0, 1},
       3},
      {"payStyle 2, own blocks, no principal",
       [](Deal& d) { d.payStyle = 2, d.runningTotal = 1, d.accruedStart = -0.5, d.principalFlag = 0; },
       {0, 0.25, 0.25, 0.25},
       3},
      {"payStyle 2, own blocks, redeemed on the first date",
       [](Deal& d) { d.payStyle = 2, d.runningTotal = 1, d.target = 0.25, d.redemptionBonus = -0.1; },
       {1 + 0.15, 0, 0, 0},
       0},
  };
  for (const PaymentCase& c : cases) {
    Deal d = flatDeal({1.0}, {0.0}, 0.03, 0.0, {30, 60, 90, 120});
    d.periodTerms = {0.75, 1.0, 0, 0, 0, 0};
    c.terms(d);
    const Result r = run(d, 7, 1);
    ASSERT_EQ(r.code, 1) << c.what;
    double price = 0.0;
    for (std::size_t j = 0; j < 4; ++j) {
      const double pv = c.amounts[j] * discountFactor(0.03, d.payDays[j]) * 10000;
      price += pv;
      EXPECT_NEAR(r.pv[j], pv, 1e-9) << c.what << " date " << j;
      EXPECT_EQ(r.prob[j], static_cast<int>(j) == c.end ? 1.0 : 0.0) << c.what << " date " << j;
    }
    EXPECT_NEAR(r.price, price, 1e-9) << c.what;
  }
}

TEST_F(CliquetTest, OnePeriodCallAgainstBlackScholes) {
  // Type 1 paid at maturity as max(P, 0) on one period: a call on the period return, plus the
  // principal. The period started at 1.0 and the asset stands at 1.05 today.
  const double paths = 40000, t = 182 * kYear, r = 0.04, q = 0.01, sigma = 0.25, k = 1.02, gearing = 0.8;
  Deal d = flatDeal({1.05}, {r}, r, sigma, {182});
  d.periodBase = {1.0};
  d.dividendYield = {q};
  d.periodTerms = {k, gearing, 0, 0, 0, 0};
  d.nPaths = paths;
  const notes::test::CallMoments call =
      notes::test::lognormalCall(1.05 * std::exp((r - q) * t), k, sigma * std::sqrt(t));
  const double scale = discountFactor(r, 184) * 10000;
  const double stdError = scale * gearing * call.stdDev / std::sqrt(paths);
  // Within four standard errors.
  EXPECT_NEAR(priceOf(d), scale * (1 + gearing * call.mean), 4 * stdError);
}

TEST_F(CliquetTest, GreeksByHandOnALinearPrice) {
  // No volatility, payStyle 2 with own blocks: the one date pays 0.5 + (x - 0.9) x 1.5 with x the
  // first asset's return (the second stays far above it), plus the principal. The price is linear
  // in the first spot, so the central differences are exact; vega is 0 since a volatility of 0
  // bumped down acts as one bumped up.
  Deal d = flatDeal({1.0, 1.5}, {0.05, 0.02}, 0.03, 0.0, {91});
  d.periodBase = {1.0, 1.0};
  d.periodTerms = {0.9, 1.5, 0, 0, 0, 0};
  d.payStyle = 2;
  d.runningTotal = 1;
  d.accruedStart = 0.5;
  const double df = discountFactor(0.03, 93), growth = std::exp(0.05 * 91 * kYear);
  const Result r = run(d);
  ASSERT_EQ(r.code, 1);
  EXPECT_NEAR(r.price, df * 10000 * (1 + 0.5 + (growth - 0.9) * 1.5), 1e-9);
  EXPECT_NEAR(r.delta[0], df * 10000 * 1.5 * growth / 100, 1e-8);
  EXPECT_EQ(r.delta[1], 0.0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(r.gamma[i], 0.0, 1e-6) << i;
    EXPECT_EQ(r.vega[i], 0.0) << i;
  }
  EXPECT_NEAR(r.cross[1], 0.0, 1e-6);
}

Deal greekDeal() {
  Deal d = validDeal();
  d.vols = {0.2, 0.25, 0.3, 0.15, 0.15, 0.2, 0.3, 0.3, 0.35};
  d.correlation = {1.0, 0.4, 0.2, 0.4, 1.0, 0.5, 0.2, 0.5, 1.0};
  d.nPaths = 300;
  return d;
}

TEST_F(CliquetTest, MainEntryAgreesWithTheSeparateEntries) {
  expectMainEntryAgreesWithTheSeparateEntries(*this, greekDeal());
}

TEST_F(CliquetTest, SeedsReproduceAndOtherSeedsMoveThePriceByNoiseOnly) {
  // Periods pay 0.002 to 0.042, so a path pays 1.008 to 1.168 of the notional at a discount
  // factor within (0.99, 1]: its standard deviation is at most half that range, 10,000 x 0.083,
  // and the standard error of 4,000 paths at most 13.2.
  Deal d = greekDeal();
  d.nPaths = 4000;
  expectSeedsReproduce(*this, d, 13.2);
}

TEST_F(CliquetTest, ZeroLevelsGiveNumbersNotNaN) { expectZeroLevelsGiveNumbers(*this, greekDeal()); }

TEST_F(CliquetTest, UncheckedEntriesStayInsideTheirArrays) {
  const Deal d = greekDeal();
  // Indices outside the fixings read the nearest one; fixings that go back are read as repeats.
  Deal far = d, near = d;
  far.blockEnd[3] = 40;
  near.blockEnd[3] = 3;
  EXPECT_EQ(priceOf(far), priceOf(near));
  far.blockEnd[0] = -5;
  near.blockEnd[0] = 0;
  EXPECT_EQ(priceOf(far), priceOf(near));
  Deal back = d, repeat = d;
  back.fixingDays = {30, 60, 20, 120};
  repeat.fixingDays = {30, 60, 60, 120};
  EXPECT_EQ(priceOf(back), priceOf(repeat));
  // The last fixing after the last payment: the paths still run to it.
  Deal late = d;
  late.payDays = {32, 62, 92, 100};
  EXPECT_TRUE(std::isfinite(priceOf(late)));
  expectNothingValued(*this, d);
  Deal noDates = d;
  noDates.nPay = 0;
  EXPECT_EQ(value(noDates).prob, std::vector<double>(4, kUntouched));
}

}  // namespace
