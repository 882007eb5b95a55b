// TesselSpread through its export, as a host calls it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <tuple>
#include <vector>

#include "library.h"
#include "notes/TesselSpread.h"

namespace {

constexpr double kYear = 1.0 / 365.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A deal as a host holds it; counts follow the arrays unless a case overrides them. The base deal:
// three observations (days 30, 60, 90, paid 5 days later) of the spread against 0.1, knock-in of
// the spread at -0.3, maximum loss 0.7, no volatility and no drift, discounting at 2 %.
struct Deal {
  double level1 = 1.0, level2 = 1.0;
  std::vector<double> curveTenors = {0.5, 2.0}, driftRates1 = {0.0, 0.0}, driftRates2 = {0.0, 0.0};
  std::vector<double> discountRates = {0.02, 0.02};
  std::vector<double> volTenors = {0.25, 1.0}, vols1 = {0.0, 0.0}, vols2 = {0.0, 0.0};
  double correlation = 0.5, dividendYield1 = 0.0, dividendYield2 = 0.0;
  std::vector<double> autocallLevel = {0.1, 0.1, 0.1};
  double kiBarrier = -0.3;
  std::vector<double> redemptionAmount = {1.02, 1.04, 1.06}, obsCoupon = {0.01, 0.01, 0.03, 0.0};
  std::vector<int16_t> obsDays = {30, 60, 90}, payDays = {35, 65, 95};
  int16_t spreadType = 2, knockedIn = 0;
  double nPaths = 4, maxLoss = 0.7;
  int16_t nCurve = 2, nVol = 2, nObs = 3;

  void setCounts() {
    nCurve = static_cast<int16_t>(curveTenors.size());
    nVol = static_cast<int16_t>(volTenors.size());
    nObs = static_cast<int16_t>(obsDays.size());
  }
  // Arguments 3 to 27.
  auto inputs() const {
    return std::make_tuple(level1, level2, curveTenors.data(), driftRates1.data(), driftRates2.data(),
                           discountRates.data(), nCurve, volTenors.data(), vols1.data(), vols2.data(), nVol,
                           correlation, dividendYield1, dividendYield2, autocallLevel.data(), kiBarrier,
                           redemptionAmount.data(), obsCoupon.data(), obsDays.data(), payDays.data(), nObs,
                           spreadType, knockedIn, nPaths, maxLoss);
  }
  void flat(double r1, double r2, double q1, double q2, double v1, double v2) {
    driftRates1 = {r1, r1}, driftRates2 = {r2, r2}, dividendYield1 = q1, dividendYield2 = q2;
    vols1 = {v1, v1}, vols2 = {v2, v2};
  }
};

Deal at(double level1, double level2, int16_t spreadType = 2) {
  Deal d;
  d.level1 = level1, d.level2 = level2, d.spreadType = spreadType;
  return d;
}

double cdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double df(int day) { return std::exp(-0.02 * day * kYear); }

struct SpreadTest : ::testing::Test {
  notes::test::Library lib{"TesselSpread"};
  TesselSpread_fn entry = lib.get<TesselSpread_fn>("TesselSpread");

  static constexpr double kUntouched = -4242.0;
  struct Result {
    int16_t code = 0;
    double price = kUntouched;
    std::vector<double> delta = std::vector<double>(2, kUntouched), gamma = delta, vega = delta;
    std::vector<double> prob = std::vector<double>(6, kUntouched), amount = prob;  // room for nObs + 3
  };

  Result run(const Deal& d, int16_t seed = 7, int16_t mode = 0) const {
    Result r;
    r.code = std::apply(entry, std::tuple_cat(std::make_tuple(seed, mode), d.inputs(),
                                              std::make_tuple(r.prob.data(), r.amount.data(), &r.price,
                                                              &r.delta[0], &r.delta[1], &r.gamma[0], &r.gamma[1],
                                                              &r.vega[0], &r.vega[1])));
    return r;
  }
};

TEST_F(SpreadTest, ChecksRunInTheirOrderAndWriteNothing) {
  // Each step breaks one check; with steps k.. broken, the code is that of step k.
  const std::vector<std::pair<int16_t, std::function<void(Deal&)>>> steps = {
      {-108, [](Deal& d) { d.nCurve = 0; }},
      {-117, [](Deal& d) { d.nVol = -1; }},
      {-100, [](Deal& d) { d.level2 = -0.01; }},
      {-111, [](Deal& d) { d.nObs = 0; }},
      {-101, [](Deal& d) { d.curveTenors[1] = -1.0; }},
      {-102, [](Deal& d) { d.driftRates2[1] = 1.01; }},
      {-103, [](Deal& d) { d.discountRates[0] = 1.5; }},
      {-104, [](Deal& d) { d.vols2[0] = -0.01; }},
      {-105, [](Deal& d) { d.dividendYield2 = 1.2; }},
      {-106, [](Deal& d) { d.obsDays[1] = 30; }},
      {-107, [](Deal& d) { d.payDays[0] = 29; }},
      {-109, [](Deal& d) { d.volTenors[0] = 0.0; }},
      {-110, [](Deal& d) { d.correlation = -1.01; }},
      {-121, [](Deal& d) { d.redemptionAmount[2] = 0.5; }},
      {-120, [](Deal& d) { d.kiBarrier = 1.0; }},
      {-126, [](Deal& d) { d.spreadType = 3; }},
      {-128, [](Deal& d) { d.knockedIn = 2; }},
      {-112, [](Deal& d) { d.nPaths = 0.0; }},
      {-113, [](Deal& d) { d.maxLoss = 1.01; }},
  };
  for (std::size_t k = 0; k <= steps.size(); ++k) {
    Deal d;
    d.flat(0.03, 0.02, 0.0, 0.01, 0.2, 0.3);
    for (std::size_t b = k; b < steps.size(); ++b) steps[b].second(d);
    const Result r = run(d);
    const int16_t expected = k < steps.size() ? steps[k].first : 1;
    EXPECT_EQ(r.code, expected) << "step " << k;
    if (r.code != 1) {
      const Result untouched;
      EXPECT_EQ(r.price, kUntouched) << "step " << k;
      EXPECT_EQ(r.delta, untouched.delta) << "step " << k;
      EXPECT_EQ(r.vega, untouched.vega) << "step " << k;
      EXPECT_EQ(r.prob, untouched.prob) << "step " << k;
      EXPECT_EQ(r.amount, untouched.amount) << "step " << k;
    }
  }
}

TEST_F(SpreadTest, CheckBoundaries) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    std::function<void(Deal&)> change;
    int16_t code;
  } cases[] = {
      {"level 0", [](Deal& d) { d.level1 = 0.0; }, 1},
      {"NaN level", [](Deal& d) { d.level1 = kNaN; }, -100},
      {"the first drift curve", [](Deal& d) { d.driftRates1[0] = 1.5; }, -102},
      {"NaN volatility of the first asset", [](Deal& d) { d.vols1[1] = kNaN; }, -104},
      {"NaN dividend yield", [](Deal& d) { d.dividendYield1 = kNaN; }, -105},
      {"observation day 0", [](Deal& d) { d.obsDays[0] = 0; }, -106},
      {"payment on the observation day", [](Deal& d) { d.payDays = {30, 60, 90}; }, 1},
      {"correlation +1", [](Deal& d) { d.correlation = 1.0; }, 1},
      {"correlation -1", [](Deal& d) { d.correlation = -1.0; }, 1},
      {"NaN correlation", [](Deal& d) { d.correlation = kNaN; }, -110},
      {"redemption amount 1", [](Deal& d) { d.redemptionAmount[0] = 1.0; }, 1},
      {"any autocall level and coupon", [](Deal& d) { d.autocallLevel[0] = kNaN, d.obsCoupon[3] = kNaN; }, 1},
      {"a knock-in barrier far below 0", [](Deal& d) { d.kiBarrier = -5.0; }, 1},
      {"NaN knock-in barrier", [](Deal& d) { d.kiBarrier = kNaN; }, -120},
      {"spread type 1", [](Deal& d) { d.spreadType = 1; }, 1},
      {"spread type 0", [](Deal& d) { d.spreadType = 0; }, -126},
      {"half a path", [](Deal& d) { d.nPaths = 0.5; }, 1},
      {"negative path count", [](Deal& d) { d.nPaths = -1.0; }, -112},
      {"NaN path count", [](Deal& d) { d.nPaths = kNaN; }, -112},
      {"infinite path count", [](Deal& d) { d.nPaths = inf; }, -112},
      {"maximum loss 1", [](Deal& d) { d.maxLoss = 1.0; }, 1},
      {"negative maximum loss", [](Deal& d) { d.maxLoss = -0.2; }, 1},
      {"NaN maximum loss", [](Deal& d) { d.maxLoss = kNaN; }, -113},
  };
  for (const auto& c : cases) {
    Deal d;
    c.change(d);
    EXPECT_EQ(run(d, 3, 1).code, c.code) << c.what;
  }
}

TEST_F(SpreadTest, ZeroVolatilityEndingsByHand) {
  // Without volatility and drift the levels never move. Per unit of notional: the ending slot and
  // every slot's discounted amount (coupons of the observations passed included).
  const double c0 = df(35) * 0.01, c1 = df(65) * 0.01;
  const struct {
    const char* what;
    Deal deal;
    std::size_t slot;
    std::vector<double> amounts;  // nObs + 2
  } cases[] = {
      {"no event: coupons, then the maturity coupon", at(1.0, 1.0), 3, {c0, c1, 0, df(95) * 1.03, 0}},
      {"a spread exactly at the autocall level",
       [] { Deal d = at(1.25, 1.0); d.autocallLevel = {0.5, 0.25, 0.25}; return d; }(), 1,
       {c0, df(65) * 1.04, 0, 0, 0}},
      {"the same under spread type 1",
       [] { Deal d = at(1.25, 1.0, 1); d.autocallLevel = {0.5, 0.25, 0.25}; return d; }(), 1,
       {c0, df(65) * 1.04, 0, 0, 0}},
      {"type 1 redeems on the spread, whatever the worse level", at(1.5, 0.5, 1), 0, {df(35) * 1.02, 0, 0, 0, 0}},
      // Knock-in on the spread: -0.25 at the barrier; the payment is the spread plus 1.
      {"a spread exactly at the barrier",
       [] { Deal d = at(0.75, 1.0); d.kiBarrier = -0.25; return d; }(), 4, {c0, c1, 0, 0, df(95) * 0.75}},
      {"a worse level exactly at the barrier",
       [] { Deal d = at(0.625, 1.0, 1); d.kiBarrier = 0.625; return d; }(), 4, {c0, c1, 0, 0, df(95) * 0.625}},
      {"floored at 1 - maxLoss",
       [] { Deal d = at(0.25, 1.0); d.kiBarrier = -0.25; return d; }(), 4, {c0, c1, 0, 0, df(95) * (1 - 0.7)}},
      // The same levels 0.5 and 0.25 under both types: both knock in below 0.3, type 1 pays the
      // floored worse level, type 2 the spread plus 1; the knock-in coupon 0.05 is added.
      {"type 1 on levels 0.5 and 0.25",
       [] { Deal d = at(0.5, 0.25, 1); d.autocallLevel = {1, 1, 1}, d.kiBarrier = 0.3, d.obsCoupon[3] = 0.05;
            return d; }(), 4, {c0, c1, 0, 0, df(95) * (0.3 + 0.05)}},
      {"type 2 on levels 0.5 and 0.25",
       [] { Deal d = at(0.5, 0.25, 2); d.autocallLevel = {1, 1, 1}, d.kiBarrier = 0.3, d.obsCoupon[3] = 0.05;
            return d; }(), 4, {c0, c1, 0, 0, df(95) * (1.25 + 0.05)}},
      {"type 1 on equal levels does not knock in",
       [] { Deal d = at(1.0, 1.0, 1); d.kiBarrier = 0.1; return d; }(), 3, {c0, c1, 0, df(95) * 1.03, 0}},
      {"type 2 on equal levels knocks in",
       [] { Deal d = at(1.0, 1.0, 2); d.kiBarrier = 0.1; return d; }(), 4, {c0, c1, 0, 0, df(95) * 1.0}},
      {"knocked in before", [] { Deal d = at(1.0, 1.0); d.knockedIn = 1; return d; }(), 4,
       {c0, c1, 0, 0, df(95) * 1.0}},
  };
  for (const auto& c : cases) {
    const Result r = run(c.deal, 5, 1);
    ASSERT_EQ(r.code, 1) << c.what;
    const double value = std::accumulate(c.amounts.begin(), c.amounts.end(), 0.0);
    EXPECT_NEAR(r.price, 10000 * value, 1e-8) << c.what;
    for (std::size_t s = 0; s < c.amounts.size(); ++s) {
      EXPECT_EQ(r.prob[s], s == c.slot ? 1.0 : 0.0) << c.what << " slot " << s;
      EXPECT_NEAR(r.amount[s], 10000 * c.amounts[s], 1e-8) << c.what << " slot " << s;
    }
    EXPECT_EQ(r.prob[c.amounts.size()], kUntouched) << c.what << ": nObs + 2 slots only";
  }
}

TEST_F(SpreadTest, KnockedInSpreadDeltasByHand) {
  // Knocked in under type 2 without volatility: the note pays S_1(T) - S_2(T) + 1 at maturity, a
  // straight line in both levels, S_k(T) = level_k g_k, g_k = exp((r_k - q_k) T / 365). Hence
  // delta_k = +-10000 DF_T g_k / 100 and no gamma; the vegas are 0 at zero volatility.
  Deal d = at(1.2, 0.9);
  d.knockedIn = 1, d.autocallLevel = {5, 5, 5};
  d.flat(0.03, 0.01, 0.01, 0.0, 0.0, 0.0);
  const double g1 = std::exp(0.02 * 90 * kYear), g2 = std::exp(0.01 * 90 * kYear), dfT = df(95);
  const Result r = run(d);
  ASSERT_EQ(r.code, 1);
  EXPECT_NEAR(r.price, 10000 * (df(35) * 0.01 + df(65) * 0.01 + dfT * (1.2 * g1 - 0.9 * g2 + 1)), 1e-7);
  EXPECT_NEAR(r.delta[0], 100 * dfT * g1, 1e-7);
  EXPECT_NEAR(r.delta[1], -100 * dfT * g2, 1e-7);
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(r.gamma[k], 0.0, 1e-4) << k;
    EXPECT_EQ(r.vega[k], 0.0) << k;
  }
  // A level of 0 has no delta or gamma (no proportional bump moves it), never 0/0.
  d.level2 = 0.0;
  const Result zero = run(d);
  ASSERT_EQ(zero.code, 1);
  EXPECT_EQ(zero.delta[1], 0.0);
  EXPECT_EQ(zero.gamma[1], 0.0);
  EXPECT_NEAR(zero.delta[0], 100 * dfT * g1, 1e-7);
}

TEST_F(SpreadTest, PerfectCorrelationKeepsIdenticalAssetsEqual) {
  // Identical assets with a correlation of +1 draw the same shocks: the spread is exactly 0 on
  // every day of every path, whatever the volatility. An autocall level of 0 redeems every path at
  // the first observation; one just above 0 never does, and a barrier below 0 never knocks in.
  Deal d;
  d.flat(0.03, 0.03, 0.01, 0.01, 0.35, 0.35);
  d.correlation = 1.0, d.nPaths = 200;
  d.autocallLevel = {0.0, 0.0, 0.0};
  const Result redeemed = run(d, 9, 1);
  ASSERT_EQ(redeemed.code, 1);
  EXPECT_EQ(redeemed.prob[0], 1.0);
  EXPECT_NEAR(redeemed.price, 10000 * df(35) * 1.02, 1e-8);

  d.autocallLevel = {1e-12, 1e-12, 1e-12};
  const Result kept = run(d, 9, 1);
  ASSERT_EQ(kept.code, 1);
  EXPECT_EQ(kept.prob[3], 1.0);
  EXPECT_NEAR(kept.price, 10000 * (df(35) * 0.01 + df(65) * 0.01 + df(95) * 1.03), 1e-8);
}

TEST_F(SpreadTest, KnockedInWorseLevelAgainstTheExchangeOptionClosedForm) {
  // Knocked in under type 1 with no floor (maxLoss 1) and no early redemption, the note pays
  // min(S_1, S_2) at T: E[min] = F_1 N(-d_1) + F_2 N(d_2), d_1 = (ln(F_1 / F_2) + s^2 T / 2) / (s sqrt T),
  // s^2 = sigma_1^2 + sigma_2^2 - 2 rho sigma_1 sigma_2 (the exchange option's parity). Its
  // derivatives: dE/dS_1 = g_1 N(-d_1), dE/dS_2 = g_2 N(d_2), dE/dsigma_1 = -F_1 phi(d_1) sqrt T
  // (sigma_1 - rho sigma_2) / s.
  const double r1 = 0.03, r2 = 0.01, q1 = 0.01, q2 = 0.0, v1 = 0.25, v2 = 0.35, rho = 0.4;
  Deal d = at(1.0, 0.95, 1);
  d.flat(r1, r2, q1, q2, v1, v2);
  d.correlation = rho, d.knockedIn = 1, d.maxLoss = 1.0;
  d.obsDays = {30}, d.payDays = {30}, d.autocallLevel = {100}, d.redemptionAmount = {1}, d.obsCoupon = {0, 0};
  d.setCounts();
  const double t = 30 * kYear, g1 = std::exp((r1 - q1) * t), g2 = std::exp((r2 - q2) * t);
  const double f1 = d.level1 * g1, f2 = d.level2 * g2, s = std::sqrt(v1 * v1 + v2 * v2 - 2 * rho * v1 * v2);
  const double d1 = (std::log(f1 / f2) + s * s * t / 2) / (s * std::sqrt(t)), d2 = d1 - s * std::sqrt(t);
  const double dfT = df(30), scale = 10000 * dfT;
  const double price = scale * (f1 * cdf(-d1) + f2 * cdf(d2));
  const double density = std::exp(-d1 * d1 / 2) / std::sqrt(2 * M_PI);

  // The price: the mean of eight seeds and its standard error from their spread.
  d.nPaths = 2000;
  constexpr int kSeeds = 8;
  double sum = 0.0, squares = 0.0;
  for (int16_t seed = 1; seed <= kSeeds; ++seed) {
    const Result v = run(d, seed, 1);
    ASSERT_EQ(v.code, 1);
    sum += v.price, squares += v.price * v.price;
  }
  const double mean = sum / kSeeds, stdError = std::sqrt((squares - sum * mean) / (kSeeds - 1) / kSeeds);
  EXPECT_NEAR(mean, price, 4 * stdError);

  // Bumped runs share their normals: the differences carry far less noise than the price. A delta
  // is a probability in disguise (the paths on which asset k is the worse), known to within the
  // binomial standard error; the vegas, small differences of two runs, to within a fifth.
  const int paths = 8000;
  d.nPaths = paths;
  const Result r = run(d, 3);
  ASSERT_EQ(r.code, 1);
  const double p1 = cdf(-d1), p2 = cdf(d2);
  const double binomial = std::sqrt(p1 * (1 - p1) / paths);
  EXPECT_NEAR(r.delta[0], scale * g1 * p1 / 100, 4 * scale * g1 * binomial / 100);
  EXPECT_NEAR(r.delta[1], scale * g2 * p2 / 100, 4 * scale * g2 * binomial / 100);
  const double vega1 = -scale * f1 * density * std::sqrt(t) * (v1 - rho * v2) / s / 100;
  const double vega2 = -scale * f1 * density * std::sqrt(t) * (v2 - rho * v1) / s / 100;
  EXPECT_NEAR(r.vega[0], vega1, 0.2 * std::fabs(vega1));
  EXPECT_NEAR(r.vega[1], vega2, 0.2 * std::fabs(vega2));
}

TEST_F(SpreadTest, ModeOneWritesPriceAndSlotsAndEverySeedReproduces) {
  Deal d = at(1.1, 1.0);
  d.flat(0.03, 0.02, 0.01, 0.0, 0.25, 0.3);
  d.autocallLevel = {0.15, 0.1, 0.05}, d.kiBarrier = -0.2, d.obsCoupon[3] = -0.1, d.nPaths = 301;
  const Result priceOnly = run(d, 11, 1);
  ASSERT_EQ(priceOnly.code, 1);
  EXPECT_EQ(priceOnly.delta, Result{}.delta);
  EXPECT_EQ(priceOnly.gamma, Result{}.gamma);
  EXPECT_EQ(priceOnly.vega, Result{}.vega);
  for (std::size_t s = 0; s < 5; ++s) EXPECT_GT(priceOnly.prob[s], 0.0) << "every slot is reached: " << s;
  // The slots add up: every path ends once, and the amounts are the price.
  EXPECT_NEAR(std::accumulate(priceOnly.prob.begin(), priceOnly.prob.begin() + 5, 0.0), 1.0, 1e-12);
  EXPECT_NEAR(std::accumulate(priceOnly.amount.begin(), priceOnly.amount.begin() + 5, 0.0), priceOnly.price,
              1e-9 * priceOnly.price);

  // A full call: the price and slots of the unbumped run.
  const Result full = run(d, 11, 0);
  ASSERT_EQ(full.code, 1);
  EXPECT_EQ(full.price, priceOnly.price);
  EXPECT_EQ(full.prob, priceOnly.prob);
  EXPECT_EQ(full.amount, priceOnly.amount);
  EXPECT_NE(full.delta[0], 0.0);
  EXPECT_NE(full.vega[1], 0.0);

  // Every seed, 0, 1 and negative ones included, reproduces its numbers; other seeds differ.
  // (The Greeks are differences of such runs.)
  for (const int16_t seed : {0, 1, -7}) {
    const Result first = run(d, seed, 1);
    run(d, 11, 1);
    const Result again = run(d, seed, 1);
    EXPECT_EQ(again.price, first.price) << seed;
    EXPECT_EQ(again.amount, first.amount) << seed;
    EXPECT_NE(first.price, full.price) << seed;
  }
}

}  // namespace
