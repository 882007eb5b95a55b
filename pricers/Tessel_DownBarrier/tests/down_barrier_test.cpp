// Tessel_DownBarrier through its exports, as a host calls it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <tuple>
#include <vector>

#include "library.h"
#include "notes/Tessel_DownBarrier.h"

namespace {

constexpr double kYear = 1.0 / 365.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A deal as a host holds it; counts follow the arrays unless a case overrides them. The base deal:
// three observations (days 30, 60, 90, paid 5 days later) of a three-day average against 1.05,
// daily call at 1.2, knock-in at 0.6, no volatility and no drift, discounting at 2 %.
struct Deal {
  std::vector<double> spots = {1.0, 1.0};
  std::vector<double> pastLevels = {9.0, 9.0, 9.0, 9.0, 9.0, 9.0};  // 2 x avgWindow, none fixed
  int16_t avgWindow = 3, nPastLevels = 0;
  std::vector<double> curveTenors = {0.5, 2.0}, driftRates = {0.0, 0.0, 0.0, 0.0}, discountRates = {0.02, 0.02};
  std::vector<double> volTenors = {0.25, 1.0}, vols = {0.0, 0.0, 0.0, 0.0};
  std::vector<double> correlation = {1.0, 0.5, 0.5, 1.0}, dividendYield = {0.0, 0.0};
  std::vector<double> autocallLevel = {1.05, 1.05, 1.05}, dailyCallLevel = {1.2, 1.2, 1.2};
  double kiBarrier = 0.6;
  std::vector<double> redemptionAmount = {1.02, 1.04, 1.06}, obsCoupon = {0.01, 0.01, 0.03, -1.0};
  std::vector<int16_t> obsDays = {30, 60, 90}, payDays = {35, 65, 95};
  int16_t redeemedFlag = 0, knockedIn = 0;
  double nPaths = 4;
  int16_t nCurve = 2, nVol = 2, nObs = 3;

  void setCounts() {
    nCurve = static_cast<int16_t>(curveTenors.size());
    nVol = static_cast<int16_t>(volTenors.size());
    nObs = static_cast<int16_t>(obsDays.size());
  }
  // Arguments 2 to 25 of every entry.
  auto shared() const {
    return std::make_tuple(spots.data(), pastLevels.data(), avgWindow, nPastLevels, curveTenors.data(),
                           driftRates.data(), discountRates.data(), nCurve, volTenors.data(), vols.data(), nVol,
                           correlation.data(), dividendYield.data(), autocallLevel.data(), dailyCallLevel.data(),
                           kiBarrier, redemptionAmount.data(), obsCoupon.data(), obsDays.data(), payDays.data(),
                           nObs, redeemedFlag, knockedIn, nPaths);
  }
  // Flat drift rates per asset (before dividends).
  void drift(double r1, double r2) { driftRates = {r1, r1, r2, r2}; }
  void vol(double v1, double v2) { vols = {v1, v1, v2, v2}; }
};

Deal withSpots(double s1, double s2) {
  Deal d;
  d.spots = {s1, s2};
  return d;
}

// One observation on day 3 of a five-day average whose first two levels are fixed.
Deal oneObservationWithPastLevels(std::vector<double> past1, std::vector<double> past2) {
  Deal d = withSpots(1.0, 0.9);
  d.avgWindow = 5, d.nPastLevels = 2;
  d.pastLevels = {past1[0], past1[1], 9, 9, 9, past2[0], past2[1], 9, 9, 9};
  d.obsDays = {3}, d.payDays = {8}, d.autocallLevel = {1.05}, d.dailyCallLevel = {1.2};
  d.redemptionAmount = {1.02}, d.obsCoupon = {0.04, -1.0};
  d.setCounts();
  return d;
}

double cdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double df(int day) { return std::exp(-0.02 * day * kYear); }

struct DownBarrierTest : ::testing::Test {
  notes::test::Library lib{"Tessel_DownBarrier"};
  Tessel_DownBarrier_fn main = lib.get<Tessel_DownBarrier_fn>("Tessel_DownBarrier");
  Tessel_DownBarrier_Value_fn value = lib.get<Tessel_DownBarrier_Value_fn>(TESSEL_DOWNBARRIER_VALUE_EXPORT);
  Tessel_DownBarrier_Delta_fn delta = lib.get<Tessel_DownBarrier_Delta_fn>(TESSEL_DOWNBARRIER_DELTA_EXPORT);
  Tessel_DownBarrier_Gamma_fn gamma = lib.get<Tessel_DownBarrier_Gamma_fn>(TESSEL_DOWNBARRIER_GAMMA_EXPORT);
  Tessel_DownBarrier_Cross_fn cross = lib.get<Tessel_DownBarrier_Cross_fn>(TESSEL_DOWNBARRIER_CROSS_EXPORT);
  Tessel_DownBarrier_Vega_fn vega = lib.get<Tessel_DownBarrier_Vega_fn>(TESSEL_DOWNBARRIER_VEGA_EXPORT);

  static constexpr double kUntouched = -4242.0;
  struct Result {
    int16_t code = 0;
    double price = kUntouched;
    std::vector<double> delta = std::vector<double>(2, kUntouched), gamma = delta, vega = delta;
    std::vector<double> cross = std::vector<double>(4, kUntouched);
    std::vector<double> prob = std::vector<double>(7, kUntouched), amount = prob;  // room for nObs + 4
  };

  Result run(const Deal& d, int16_t seed = 7, int16_t mode = 0) const {
    Result r;
    r.code = std::apply(main, std::tuple_cat(std::make_tuple(seed, mode), d.shared(),
                                             std::make_tuple(r.prob.data(), r.amount.data(), &r.price,
                                                             r.delta.data(), r.gamma.data(), r.vega.data(),
                                                             r.cross.data())));
    return r;
  }
  // The value entry: price and slots.
  Result valueOf(const Deal& d, int16_t seed = 7) const {
    Result r;
    r.price = std::apply(value, std::tuple_cat(std::make_tuple(seed), d.shared(),
                                                std::make_tuple(r.prob.data(), r.amount.data())));
    return r;
  }
  template <class F, class... Lead>
  double greek(F fn, const Deal& d, std::tuple<Lead...> lead) const {
    return std::apply(fn, std::tuple_cat(lead, d.shared()));
  }
  template <class F, class... Lead>
  double greek(F fn, const Deal& d, std::tuple<Lead...> lead, double tail) const {
    return std::apply(fn, std::tuple_cat(lead, d.shared(), std::make_tuple(tail)));
  }
};

TEST_F(DownBarrierTest, ChecksRunInTheirOrderAndWriteNothing) {
  // Each step breaks one check; with steps k.. broken, the code is that of step k.
  const std::vector<std::pair<int16_t, std::function<void(Deal&)>>> steps = {
      {-108, [](Deal& d) { d.nCurve = 0; }},
      {-117, [](Deal& d) { d.nVol = -1; }},
      {-100, [](Deal& d) { d.spots[1] = -0.01; }},
      {-111, [](Deal& d) { d.nObs = 0; }},
      {-101, [](Deal& d) { d.curveTenors[0] = -0.5; }},
      {-102, [](Deal& d) { d.driftRates[3] = 1.01; }},
      {-103, [](Deal& d) { d.discountRates[1] = 1.5; }},
      {-104, [](Deal& d) { d.vols[3] = -0.01; }},
      {-105, [](Deal& d) { d.dividendYield[1] = 1.2; }},
      {-106, [](Deal& d) { d.obsDays[0] = 2; }},  // the three-day window would take in day 0
      {-107, [](Deal& d) { d.payDays[2] = 80; }},
      {-109, [](Deal& d) { d.volTenors[1] = 0.0; }},
      {-110, [](Deal& d) { d.correlation[2] = 1.5; }},
      {-116, [](Deal& d) { d.autocallLevel[2] = 0.0; }},
      {-121, [](Deal& d) { d.redemptionAmount[1] = 0.99; }},
      {-119, [](Deal& d) { d.dailyCallLevel[2] = 1.0; }},
      {-120, [](Deal& d) { d.kiBarrier = 1.0; }},
      {-127, [](Deal& d) { d.redeemedFlag = 2; }},
      {-128, [](Deal& d) { d.knockedIn = -1; }},
      {-112, [](Deal& d) { d.nPaths = 0.0; }},
  };
  for (std::size_t k = 0; k <= steps.size(); ++k) {
    Deal d;
    d.vol(0.2, 0.3);
    for (std::size_t b = k; b < steps.size(); ++b) steps[b].second(d);
    const Result r = run(d);
    const int16_t expected = k < steps.size() ? steps[k].first : 1;
    EXPECT_EQ(r.code, expected) << "step " << k;
    if (r.code != 1) {
      const Result untouched;
      EXPECT_EQ(r.price, kUntouched) << "step " << k;
      EXPECT_EQ(r.delta, untouched.delta) << "step " << k;
      EXPECT_EQ(r.cross, untouched.cross) << "step " << k;
      EXPECT_EQ(r.prob, untouched.prob) << "step " << k;
      EXPECT_EQ(r.amount, untouched.amount) << "step " << k;
    }
  }
}

TEST_F(DownBarrierTest, CheckBoundariesAndTheAveragingWindow) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // The base deal averages 3 days at days 30, 60 and 90.
  const struct {
    const char* what;
    std::function<void(Deal&)> change;
    int16_t code;
  } cases[] = {
      {"first window on days 1 to 3", [](Deal& d) { d.obsDays[0] = 3; }, 1},
      {"two fixed levels, then day 1", [](Deal& d) { d.nPastLevels = 2, d.obsDays[0] = 1; }, 1},
      {"one fixed level, window from day 0", [](Deal& d) { d.nPastLevels = 1, d.obsDays[0] = 1; }, -106},
      {"a negative count fixes nothing", [](Deal& d) { d.nPastLevels = -1, d.obsDays[0] = 2; }, -106},
      {"every level of the first window fixed", [](Deal& d) { d.nPastLevels = 3, d.obsDays[0] = 1; }, 1},
      {"more fixed levels than the window", [](Deal& d) { d.nPastLevels = 4; }, -106},
      {"empty window", [](Deal& d) { d.avgWindow = 0; }, -106},
      {"later window taking in day 0",
       [](Deal& d) { d.nPastLevels = 3, d.obsDays = {1, 2, 90}, d.payDays = {1, 2, 90}; }, -106},
      {"observation day 0", [](Deal& d) { d.nPastLevels = 3, d.obsDays[0] = 0; }, -106},
      {"observation days equal", [](Deal& d) { d.obsDays[1] = 30; }, -106},
      {"payment on the observation day", [](Deal& d) { d.payDays = {30, 60, 90}; }, 1},
      {"payment days equal", [](Deal& d) { d.payDays = {65, 65, 95}; }, -107},
      {"spot 0", [](Deal& d) { d.spots[0] = 0.0; }, 1},
      {"NaN spot", [](Deal& d) { d.spots[1] = kNaN; }, -100},
      {"a large negative dividend yield", [](Deal& d) { d.dividendYield[0] = -3.0; }, 1},
      {"correlation -1", [](Deal& d) { d.correlation = {1, -1, -1, 1}; }, 1},
      {"NaN correlation", [](Deal& d) { d.correlation[1] = kNaN; }, -110},
      {"NaN autocall level", [](Deal& d) { d.autocallLevel[0] = kNaN; }, -116},
      {"redemption amount 1", [](Deal& d) { d.redemptionAmount[0] = 1.0; }, 1},
      {"NaN daily call level", [](Deal& d) { d.dailyCallLevel[1] = kNaN; }, -119},
      {"knock-in barrier 0", [](Deal& d) { d.kiBarrier = 0.0; }, 1},
      {"negative knock-in barrier", [](Deal& d) { d.kiBarrier = -0.01; }, -120},
      {"NaN knock-in barrier", [](Deal& d) { d.kiBarrier = kNaN; }, -120},
      {"any coupon and past level", [](Deal& d) { d.obsCoupon[3] = kNaN, d.pastLevels[0] = kNaN; }, 1},
      {"half a path", [](Deal& d) { d.nPaths = 0.5; }, 1},
      {"NaN path count", [](Deal& d) { d.nPaths = kNaN; }, -112},
      {"infinite path count", [](Deal& d) { d.nPaths = inf; }, -112},
  };
  for (const auto& c : cases) {
    Deal d;
    c.change(d);
    EXPECT_EQ(run(d, 3, 1).code, c.code) << c.what;
  }
}

TEST_F(DownBarrierTest, ZeroVolatilityEndingsByHand) {
  // Without volatility every path is S_k(t) = spot_k exp(mu_k t / 365), mu_k = drift - dividend,
  // so both paths of a pair are the same and every ending can be found by hand. Per unit of
  // notional: the slot's recorded amount and the path value.
  const double coupons2 = df(35) * 0.01 + df(65) * 0.01;  // the coupons of two periods
  const struct {
    const char* what;
    Deal deal;
    std::size_t slot;
    double slotAmount, value;
  } cases[] = {
      {"no event: coupons, then the maturity coupon", withSpots(1.0, 1.0), 3, 1.03, coupons2 + df(95) * 1.03},
      {"one average below the level", withSpots(1.04, 1.5), 3, 1.03, coupons2 + df(95) * 1.03},
      {"both averages reach the level", withSpots(1.1, 1.06), 0, 1.02, df(35) * 1.02},
      {"the worse level exactly at the daily call level",
       [] { Deal d = withSpots(1.5, 1.2); d.autocallLevel = {5, 5, 5}; return d; }(), 0, 1.02, df(35) * 1.02},
      // A spot at the barrier knocks in before any simulation: the worse average 0.6 is paid,
      // offset by -1 + 1, and recorded discounted.
      {"a spot exactly at the barrier", withSpots(0.6, 1.0), 5, df(95) * 0.6, coupons2 + df(95) * 0.6},
      {"the knock-in payment floored at 0",
       [] { Deal d = withSpots(1.0, 0.6); d.obsCoupon[3] = -2.0; return d; }(), 5, 0.0, coupons2},
      {"knocked in before: the worse average",
       [] { Deal d = withSpots(0.8, 1.0); d.knockedIn = 1; return d; }(), 5, df(95) * 0.8, coupons2 + df(95) * 0.8},
      // The second average is 0.54 < 0.6 through its two fixed levels of 0, although no level
      // falls to the barrier: the principal only.
      {"second average below the barrier through past levels",
       oneObservationWithPastLevels({1.0, 1.0}, {0.0, 0.0}), 2, 1.0, df(8)},
      {"only the second average decides the coupon",
       oneObservationWithPastLevels({0.0, 0.0}, {1.0, 1.0}), 1, 1.04, df(8) * 1.04},
      {"past levels reach the autocall level",
       oneObservationWithPastLevels({1.2, 1.2}, {1.5, 1.5}), 0, 1.02, df(8) * 1.02},
      {"redeemed at the first remaining observation",
       [] { Deal d = withSpots(0.1, 0.1); d.redeemedFlag = 1; return d; }(), 0, 1.02, df(35) * 1.02},
  };
  for (const auto& c : cases) {
    const Result r = run(c.deal, 5, 1);
    ASSERT_EQ(r.code, 1) << c.what;
    EXPECT_NEAR(r.price, 10000 * c.value, 1e-8) << c.what;
    const std::size_t slots = c.deal.obsDays.size() + 3;
    for (std::size_t s = 0; s < slots; ++s) {
      EXPECT_EQ(r.prob[s], s == c.slot ? 1.0 : 0.0) << c.what << " slot " << s;
      EXPECT_NEAR(r.amount[s], s == c.slot ? 10000 * c.slotAmount : 0.0, 1e-8) << c.what << " slot " << s;
    }
    EXPECT_EQ(r.prob[slots], kUntouched) << c.what << ": nObs + 3 slots only";
  }
}

TEST_F(DownBarrierTest, DailyCallOnADayInsideALaterPeriod) {
  // The first underlying rises (S_1 = e^{t/365}), the second falls from 1.3 (S_2 = 1.3 e^{-t/365}):
  // the worse level peaks at about 1.140 near day 48 and is 1.0857 on day 30 and 1.1025 on day 60.
  // A daily call level of 1.13 is reached only inside the second period, never on an observation
  // day; the averages never reach 5.
  Deal d = withSpots(1.0, 1.3);
  d.drift(1.0, 0.0), d.dividendYield = {0.0, 1.0};
  d.autocallLevel = {5, 5, 5}, d.dailyCallLevel = {1.13, 1.13, 1.13};
  const Result r = run(d, 5, 1);
  ASSERT_EQ(r.code, 1);
  EXPECT_EQ(r.prob[1], 1.0);
  EXPECT_NEAR(r.amount[1], 10000 * 1.04, 1e-8);
  EXPECT_NEAR(r.price, 10000 * (df(35) * 0.01 + df(65) * 1.04), 1e-8);
}

TEST_F(DownBarrierTest, AnOddPathCountRunsOneMorePath) {
  // Pairs run while fewer than nPaths / 2: 3 paths run 2 pairs, 1 path runs 1 pair, and every sum
  // is divided by the count asked for.
  for (const double paths : {3.0, 1.0}) {
    Deal d = withSpots(1.1, 1.06);
    d.nPaths = paths;
    const double ran = paths == 3.0 ? 4.0 : 2.0;
    const Result r = run(d, 5, 1);
    EXPECT_NEAR(r.price, ran / paths * df(35) * 10000 * 1.02, 1e-8) << paths;
    EXPECT_EQ(r.prob[0], ran / paths) << paths;
    EXPECT_NEAR(r.amount[0], ran / paths * 10200, 1e-8) << paths;
  }
}

TEST_F(DownBarrierTest, GreeksByHandAtTheKinkOfTheWorseAverage) {
  // Knocked in, no volatility, no drift, no call: the note pays the worse level min(S_1, S_2) at
  // maturity besides the two coupons. At S_1 = S_2 = 1 every bump lands on one side of the kink:
  //   delta_k = 10000 DF (1 - 0.99) x 0.5 / (0.01 x 100)            (only the lowered run moves)
  //   gamma_k = 10000 DF (1 + 0.9 - 2) / (0.1^2 x 10000)
  //   cross   = 10000 DF (1.1 + 0.9 - 0.9 - 0.9) x 0.25 / (0.1^2 x 10000)
  Deal d;
  d.knockedIn = 1, d.autocallLevel = {5, 5, 5}, d.dailyCallLevel = {5, 5, 5};
  const double dfT = df(95);
  const Result r = run(d);
  ASSERT_EQ(r.code, 1);
  EXPECT_NEAR(r.price, 10000 * (df(35) * 0.01 + df(65) * 0.01 + dfT), 1e-8);
  const double delta = 10000 * dfT * 0.01 * 0.5, gamma = -10000 * dfT * 0.1 / 100;
  const double cross = 10000 * dfT * 0.2 * 0.25 / 100;
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(r.delta[k], delta, 1e-7) << k;
    EXPECT_NEAR(r.gamma[k], gamma, 1e-7) << k;
    EXPECT_EQ(r.vega[k], 0.0) << "the lowered volatility acts as its magnitude";
  }
  EXPECT_NEAR(r.cross[1], cross, 1e-7);
  EXPECT_EQ(r.cross[2], r.cross[1]);
  EXPECT_EQ(r.cross[0], r.gamma[0]);
  EXPECT_EQ(r.cross[3], r.gamma[1]);

  // A spot of 0 (knocked in, worse average 0): its delta, gamma and cross gamma are 0, not 0/0.
  const Result zero = run(withSpots(0.0, 1.0));
  ASSERT_EQ(zero.code, 1);
  EXPECT_NEAR(zero.price, 10000 * (df(35) * 0.01 + df(65) * 0.01), 1e-8);
  EXPECT_EQ(zero.delta[0], 0.0);
  EXPECT_EQ(zero.gamma[0], 0.0);
  EXPECT_EQ(zero.cross[1], 0.0);
  EXPECT_EQ(zero.cross[2], 0.0);

  // Redeemed: nothing depends on the market, every Greek is 0.
  Deal redeemed;
  redeemed.redeemedFlag = 1, redeemed.vol(0.3, 0.2);
  const Result done = run(redeemed);
  ASSERT_EQ(done.code, 1);
  EXPECT_NEAR(done.price, 10000 * df(35) * 1.02, 1e-8);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(done.delta[k], 0.0);
    EXPECT_EQ(done.gamma[k], 0.0);
    EXPECT_EQ(done.vega[k], 0.0);
  }
  EXPECT_EQ(done.cross, std::vector<double>(4, 0.0));
}

TEST_F(DownBarrierTest, AgainstLognormalProbabilities) {
  // One observation on day 91 of a one-day window, no daily call, no knock-in (barrier 0): the
  // note redeems when both levels end at or above 1.02, so slot 0 holds P(S_1 >= 1.02, S_2 >= 1.02).
  // Independent shocks give the product of the two lognormal probabilities, a correlation of +1
  // on identical assets the probability of one.
  const double r = 0.03, q1 = 0.01, q2 = 0.0, level = 1.02, t = 91 * kYear;
  const auto above = [&](double q, double sigma) {
    return cdf((std::log(1.0 / level) + (r - q - sigma * sigma / 2) * t) / (sigma * std::sqrt(t)));
  };
  Deal d;
  d.avgWindow = 1, d.pastLevels = {0, 0}, d.kiBarrier = 0.0;
  d.drift(r, r), d.dividendYield = {q1, q2}, d.vol(0.2, 0.3), d.correlation = {1, 0, 0, 1};
  d.obsDays = {91}, d.payDays = {91}, d.autocallLevel = {level}, d.dailyCallLevel = {100};
  d.redemptionAmount = {1.05}, d.obsCoupon = {0.0, -1.0};
  d.nPaths = 20000;
  d.setCounts();
  const double pathError = 0.5 / std::sqrt(20000.0);  // at most, for a probability
  const Result independent = run(d, 3, 1);
  ASSERT_EQ(independent.code, 1);
  EXPECT_NEAR(independent.prob[0], above(q1, 0.2) * above(q2, 0.3), 3 * pathError);
  EXPECT_NEAR(independent.prob[0] + independent.prob[1], 1.0, 1e-12);

  d.dividendYield = {q1, q1}, d.vol(0.25, 0.25), d.correlation = {1, 1, 1, 1};
  const Result together = run(d, 3, 1);
  ASSERT_EQ(together.code, 1);
  EXPECT_NEAR(together.prob[0], above(q1, 0.25), 3 * pathError);
}

TEST_F(DownBarrierTest, MainEntryAgreesWithTheSeparateEntriesAndLeavesHostDataAlone) {
  Deal d = withSpots(1.02, 0.97);
  d.vol(0.25, 0.3), d.drift(0.03, 0.02), d.dividendYield = {0.01, 0.0}, d.kiBarrier = 0.8;
  d.autocallLevel = {1.0, 1.0, 1.0}, d.dailyCallLevel = {1.1, 1.1, 1.1};
  d.nPastLevels = 2, d.obsDays[0] = 1, d.pastLevels = {1.01, 1.0, 9, 0.98, 0.99, 9};
  d.nPaths = 201;
  const Deal before = d;
  const Result priceOnly = run(d, 11, 1);
  ASSERT_EQ(priceOnly.code, 1);
  EXPECT_EQ(priceOnly.delta, Result{}.delta);
  EXPECT_EQ(priceOnly.cross, Result{}.cross);
  const Result v = valueOf(d, 11);
  EXPECT_EQ(priceOnly.price, v.price);
  EXPECT_EQ(priceOnly.prob, v.prob);
  EXPECT_EQ(priceOnly.amount, v.amount);

  // A full call: the slots of the unbumped run, whatever the bumped runs saw.
  const Result r = run(d, 11, 0);
  ASSERT_EQ(r.code, 1);
  EXPECT_EQ(r.price, priceOnly.price);
  EXPECT_EQ(r.prob, priceOnly.prob);
  EXPECT_EQ(r.amount, priceOnly.amount);
  for (int16_t a = 1; a <= 2; ++a) {
    const int k = a - 1;
    EXPECT_EQ(r.delta[k], greek(delta, d, std::make_tuple(int16_t{11}, a))) << a;
    EXPECT_EQ(r.gamma[k], greek(gamma, d, std::make_tuple(int16_t{11}, a), r.price)) << a;
    EXPECT_EQ(r.vega[k], greek(vega, d, std::make_tuple(int16_t{11}, a))) << a;
    EXPECT_NE(r.delta[k], 0.0) << a;
    EXPECT_NE(r.vega[k], 0.0) << a;
    EXPECT_EQ(r.cross[k * 2 + k], r.gamma[k]) << a;
  }
  const double c12 = greek(cross, d, std::make_tuple(int16_t{11}, int16_t{1}, int16_t{2}), r.gamma[0]);
  EXPECT_EQ(r.cross[1], c12);
  EXPECT_EQ(r.cross[2], c12);
  EXPECT_EQ(greek(cross, d, std::make_tuple(int16_t{11}, int16_t{2}, int16_t{2}), 123.0), 123.0);
  // Asset numbers are 1 and 2.
  EXPECT_EQ(greek(delta, d, std::make_tuple(int16_t{11}, int16_t{3})), 0.0);
  EXPECT_EQ(greek(vega, d, std::make_tuple(int16_t{11}, int16_t{0})), 0.0);
  EXPECT_EQ(d.spots, before.spots);
  EXPECT_EQ(d.vols, before.vols);

  // Every seed, 0, 1 and negative ones included, reproduces its numbers; other seeds differ.
  // (The Greeks are differences of such runs.)
  for (const int16_t seed : {0, 1, -7}) {
    const Result first = valueOf(d, seed);
    valueOf(d, 11);
    const Result again = valueOf(d, seed);
    EXPECT_EQ(again.price, first.price) << seed;
    EXPECT_EQ(again.amount, first.amount) << seed;
    EXPECT_NE(first.price, r.price) << seed;
  }
}

TEST_F(DownBarrierTest, UncheckedEntriesRefuseWhatTheyCannotRunWithoutReadingTheArrays) {
  // Null arrays (but for the observation days the window is checked against): any read of them,
  // or a write of the slots, would crash.
  const std::vector<std::function<void(Deal&)>> shapes = {
      [](Deal& x) { x.nCurve = 0; },
      [](Deal& x) { x.nVol = 0; },
      [](Deal& x) { x.nObs = 0; },
      [](Deal& x) { x.avgWindow = 0; },
      [](Deal& x) { x.avgWindow = 4; },    // the first window would take in day 0
      [](Deal& x) { x.nPastLevels = 4; },  // more than the window
      [](Deal& x) { x.nPastLevels = 3, x.obsDays = {1, 2}; },  // the second window would take in day 0
      [](Deal& x) { x.nPaths = 0.0; },
      [](Deal& x) { x.nPaths = std::numeric_limits<double>::infinity(); },
  };
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    Deal x;
    x.spots.clear(), x.pastLevels.clear(), x.curveTenors.clear(), x.driftRates.clear(), x.discountRates.clear();
    x.volTenors.clear(), x.vols.clear(), x.correlation.clear(), x.dividendYield.clear();
    x.autocallLevel.clear(), x.dailyCallLevel.clear(), x.redemptionAmount.clear(), x.obsCoupon.clear();
    x.payDays.clear();
    x.nCurve = x.nVol = 1, x.nObs = 2, x.avgWindow = 3;
    x.obsDays = {3, 100};
    shapes[s](x);
    const double price = std::apply(value, std::tuple_cat(std::make_tuple(int16_t{1}), x.shared(),
                                                          std::make_tuple(nullptr, nullptr)));
    EXPECT_EQ(price, 0.0) << s;
    EXPECT_EQ(greek(gamma, x, std::make_tuple(int16_t{1}, int16_t{1}), 5.0), 0.0) << s;
    EXPECT_EQ(greek(cross, x, std::make_tuple(int16_t{1}, int16_t{1}, int16_t{2}), 5.0), 0.0) << s;
  }
}

}  // namespace
