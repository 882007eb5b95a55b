// SecondChanceOption through its exports, as a host calls it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <vector>

#include "library.h"
#include "notes/SecondChanceOption.h"

namespace {

constexpr double kYear = 1.0 / 365.0;

// A deal as a host holds it; counts follow the arrays unless a case overrides them.
struct Deal {
  double level = 1.0;
  std::vector<double> pastLevels;
  int16_t avgWindow = 5, nPastLevels = 0;
  std::vector<double> curveTenors = {0.5, 2.0}, driftRates = {0.0, 0.0}, discountRates = {0.02, 0.02};
  std::vector<double> volTenors = {0.25, 1.0}, vols = {0.0, 0.0};
  double dividendYield = 0.0, firstChanceLevel = 1.1, earlyCap = 0.1;
  std::vector<int16_t> obsDays, payDays;
  std::vector<double> participations;
  double nPaths = 4;
  int16_t nCurve = 2, nVol = 2, nObs = 0;

  void setCounts() {
    nCurve = static_cast<int16_t>(curveTenors.size());
    nVol = static_cast<int16_t>(volTenors.size());
    nObs = static_cast<int16_t>(obsDays.size());
  }
  // Arguments 2 to 20 of every entry.
  auto shared() const {
    return std::make_tuple(level, pastLevels.data(), avgWindow, nPastLevels, curveTenors.data(), driftRates.data(),
                           discountRates.data(), nCurve, volTenors.data(), vols.data(), nVol, dividendYield,
                           firstChanceLevel, earlyCap, obsDays.data(), payDays.data(), nObs, participations.data(),
                           nPaths);
  }
};

// One observation on day 30 paid on day 35: upside participation 0.8, downside 1.7.
Deal oneObservation(double level) {
  Deal d;
  d.level = level;
  d.obsDays = {30}, d.payDays = {35}, d.participations = {0.8, 1.7};
  d.setCounts();
  return d;
}

// Two observations (days 3 and 100, paid on 8 and 105), two of the first window's five levels
// already fixed at the current level (the entries after them are not read); participations 0.5
// early, 1.2 up, 1.0 down; first chance at 1.1 with a cap of 0.1.
Deal twoObservations(double level) {
  Deal d;
  d.level = level;
  d.pastLevels = {level, level, 9.0, 9.0, 9.0}, d.nPastLevels = 2;
  d.obsDays = {3, 100}, d.payDays = {8, 105}, d.participations = {0.5, 1.2, 1.0};
  d.setCounts();
  return d;
}

double cdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double df(int day, double rate = 0.02) { return std::exp(-rate * day * kYear); }

struct SecondChanceTest : ::testing::Test {
  notes::test::Library lib{"SecondChanceOption"};
  SecondChanceOption_fn main = lib.get<SecondChanceOption_fn>("SecondChanceOption");
  SecondChanceOption_Value_fn value = lib.get<SecondChanceOption_Value_fn>(SECONDCHANCEOPTION_VALUE_EXPORT);
  SecondChanceOption_Delta_fn delta = lib.get<SecondChanceOption_Delta_fn>(SECONDCHANCEOPTION_DELTA_EXPORT);
  SecondChanceOption_Gamma_fn gamma = lib.get<SecondChanceOption_Gamma_fn>(SECONDCHANCEOPTION_GAMMA_EXPORT);
  SecondChanceOption_Vega_fn vega = lib.get<SecondChanceOption_Vega_fn>(SECONDCHANCEOPTION_VEGA_EXPORT);

  static constexpr double kUntouched = -4242.0;
  struct Result {
    int16_t code = 0;
    double price = kUntouched, delta = kUntouched, gamma = kUntouched, vega = kUntouched;
    std::vector<double> prob = std::vector<double>(4, kUntouched), amount = std::vector<double>(4, kUntouched);
  };

  Result run(const Deal& d, int16_t seed = 7, int16_t mode = 0) const {
    Result r;
    r.code = std::apply(main, std::tuple_cat(std::make_tuple(seed, mode), d.shared(),
                                             std::make_tuple(r.prob.data(), r.amount.data(), &r.price, &r.delta,
                                                             &r.gamma, &r.vega)));
    return r;
  }
  // The value entry: price and slots.
  Result valueOf(const Deal& d, int16_t seed = 7) const {
    Result r;
    r.price = std::apply(value, std::tuple_cat(std::make_tuple(seed), d.shared(),
                                                std::make_tuple(r.prob.data(), r.amount.data())));
    return r;
  }
  template <class F, class... Tail>
  double greek(F fn, const Deal& d, int16_t seed, int16_t asset, Tail... tail) const {
    return std::apply(fn, std::tuple_cat(std::make_tuple(seed, asset), d.shared(), std::make_tuple(tail...)));
  }
};

TEST_F(SecondChanceTest, ChecksRunInTheirOrderAndWriteNothing) {
  // Each step breaks one check; with steps k.. broken, the code is that of step k.
  const std::vector<std::pair<int16_t, std::function<void(Deal&)>>> steps = {
      {-108, [](Deal& d) { d.nCurve = 0; }},
      {-117, [](Deal& d) { d.nVol = -1; }},
      {-100, [](Deal& d) { d.level = -0.01; }},
      {-111, [](Deal& d) { d.nObs = 3; }},
      {-101, [](Deal& d) { d.curveTenors[0] = -0.5; }},
      {-102, [](Deal& d) { d.driftRates[1] = 1.01; }},
      {-103, [](Deal& d) { d.discountRates[0] = 1.5; }},
      {-104, [](Deal& d) { d.vols[1] = -0.01; }},
      {-105, [](Deal& d) { d.dividendYield = 1.2; }},
      {-106, [](Deal& d) { d.obsDays[1] = 3; }},
      {-107, [](Deal& d) { d.payDays[0] = 2; }},
      {-109, [](Deal& d) { d.volTenors[0] = 0.0; }},
      {-116, [](Deal& d) { d.firstChanceLevel = 0.0; }},
      {-112, [](Deal& d) { d.nPaths = 0.0; }},
      {-129, [](Deal& d) { d.participations[2] = -0.1; }},
  };
  for (std::size_t k = 0; k <= steps.size(); ++k) {
    Deal d = twoObservations(1.0);
    d.vols = {0.2, 0.2};
    for (std::size_t b = k; b < steps.size(); ++b) steps[b].second(d);
    const Result r = run(d);
    const int16_t expected = k < steps.size() ? steps[k].first : 1;
    EXPECT_EQ(r.code, expected) << "step " << k;
    if (r.code != 1) {
      const Result untouched;
      EXPECT_EQ(r.price, kUntouched) << "step " << k;
      EXPECT_EQ(r.delta, kUntouched) << "step " << k;
      EXPECT_EQ(r.prob, untouched.prob) << "step " << k;
      EXPECT_EQ(r.amount, untouched.amount) << "step " << k;
    }
  }
}

TEST_F(SecondChanceTest, CheckBoundariesAndTheAveragingWindow) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  // The base deal averages 5 days, 2 of them fixed, observed on days 3 and 100.
  const struct {
    const char* what;
    std::function<void(Deal&)> change;
    int16_t code;
  } cases[] = {
      {"first window starting on day 1", [](Deal&) {}, 1},
      {"first window taking in day 0", [](Deal& d) { d.obsDays[0] = 2; }, -106},
      {"no fixed levels, window on days 1 to 5", [](Deal& d) { d.nPastLevels = 0, d.obsDays[0] = 5; }, 1},
      {"no fixed levels, window from day 0", [](Deal& d) { d.nPastLevels = 0, d.obsDays[0] = 4; }, -106},
      {"a negative count fixes nothing", [](Deal& d) { d.nPastLevels = -1, d.obsDays[0] = 4; }, -106},
      {"a negative count, window on days 1 to 5", [](Deal& d) { d.nPastLevels = -1, d.obsDays[0] = 5; }, 1},
      {"every level of the first window fixed", [](Deal& d) { d.nPastLevels = 5, d.obsDays[0] = 1; }, 1},
      {"more fixed levels than the window", [](Deal& d) { d.nPastLevels = 6, d.obsDays[0] = 10; }, -106},
      {"empty window", [](Deal& d) { d.avgWindow = 0, d.nPastLevels = 0; }, -106},
      {"second window taking in day 0", [](Deal& d) { d.obsDays = {3, 4}, d.payDays = {8, 9}; }, -106},
      {"second window on days 1 to 5", [](Deal& d) { d.obsDays = {3, 5}, d.payDays = {8, 9}; }, 1},
      {"one observation with fixed levels",
       [](Deal& d) { d.obsDays = {3}, d.payDays = {8}, d.participations = {1, 1}, d.nObs = 1; }, 1},
      {"observation day 0", [](Deal& d) { d.nPastLevels = 5, d.obsDays[0] = 0; }, -106},
      {"observation days equal", [](Deal& d) { d.obsDays[1] = 3; }, -106},
      {"payment on the observation day", [](Deal& d) { d.payDays = {3, 100}; }, 1},
      {"payment days equal", [](Deal& d) { d.payDays = {100, 100}; }, -107},
      {"payment day 0", [](Deal& d) { d.payDays[0] = 0; }, -107},
      {"no observation", [](Deal& d) { d.nObs = 0; }, -111},
      {"level 0", [](Deal& d) { d.level = 0.0; }, 1},
      {"NaN level", [](Deal& d) { d.level = nan; }, -100},
      {"a large negative dividend yield", [](Deal& d) { d.dividendYield = -3.0; }, 1},
      {"NaN dividend yield", [](Deal& d) { d.dividendYield = nan; }, -105},
      {"any early cap", [](Deal& d) { d.earlyCap = nan; }, 1},
      {"NaN first-chance level", [](Deal& d) { d.firstChanceLevel = nan; }, -116},
      {"zero participations", [](Deal& d) { d.participations = {0, 0, 0}; }, 1},
      {"half a path", [](Deal& d) { d.nPaths = 0.5; }, 1},
      {"NaN path count", [](Deal& d) { d.nPaths = nan; }, -112},
      {"infinite path count", [](Deal& d) { d.nPaths = inf; }, -112},
      {"NaN participation", [](Deal& d) { d.participations[0] = nan; }, -129},
  };
  for (const auto& c : cases) {
    Deal d = twoObservations(1.0);
    c.change(d);
    EXPECT_EQ(run(d, 3, 1).code, c.code) << c.what;
  }
}

TEST_F(SecondChanceTest, ZeroVolatilityEndingsByHand) {
  // Without volatility every path is S(t) = level x exp(mu t / 365), mu = drift - dividend.
  const auto rising = [](int t) { return std::exp(0.001 * t); };  // mu = 0.365
  const struct {
    const char* what;
    Deal deal;
    std::size_t slot;
    double amount;
    int payDay;
  } cases[] = {
      {"one observation, average above 1", oneObservation(1.2), 0, 1 + 0.2 * 0.8, 35},
      {"one observation, average below 1", oneObservation(0.7), 1, 1 - 0.3 * 1.7, 35},
      {"an average of exactly 1 repays the principal", oneObservation(1.0), 1, 1.0, 35},
      {"early payment capped", twoObservations(1.3), 0, 1 + 0.1, 8},
      {"an average exactly at the first-chance level",
       [] { Deal d = twoObservations(1.25); d.firstChanceLevel = 1.25; return d; }(), 0, 1 + 0.1, 8},
      {"early payment below its cap",
       [] { Deal d = twoObservations(1.3); d.earlyCap = 0.2; return d; }(), 0, 1 + (1.3 - 1) * 0.5, 8},
      // Two fixed levels of 1.3 lift the first average of a level of 1 to 1.12.
      {"fixed levels reach the first chance",
       [] { Deal d = twoObservations(1.0); d.pastLevels = {1.3, 1.3}; return d; }(), 0, 1 + 0.12 * 0.5, 8},
      {"fixed levels stay out of the second average",
       [] { Deal d = twoObservations(1.0); d.pastLevels = {1.3, 1.3}; d.firstChanceLevel = 1.15; return d; }(), 2,
       1.0, 105},
      {"one observation with fixed levels",
       [] {
         Deal d = twoObservations(1.0);
         d.pastLevels = {1.3, 1.3}, d.obsDays = {3}, d.payDays = {8}, d.participations = {0.8, 1.7};
         d.setCounts();
         return d;
       }(),
       0, 1 + 0.12 * 0.8, 8},
      {"maturity upside not capped",
       [] { Deal d = twoObservations(1.3); d.firstChanceLevel = 1.5; return d; }(), 1, 1 + 0.3 * 1.2, 105},
      // A rising level: the first window holds the two fixed levels and days 1 to 3, the second
      // days 96 to 100.
      {"window days of a rising level",
       [] { Deal d = twoObservations(1.0); d.driftRates = {0.365, 0.365}; d.firstChanceLevel = 1.5; return d; }(), 1,
       1 + ((rising(96) + rising(97) + rising(98) + rising(99) + rising(100)) / 5 - 1) * 1.2, 105},
      {"first window of a rising level",
       [] {
         Deal d = twoObservations(1.0);
         d.driftRates = {0.365, 0.365}, d.firstChanceLevel = 1.0, d.earlyCap = 1.0;
         return d;
       }(),
       0, 1 + ((1.0 + 1.0 + rising(1) + rising(2) + rising(3)) / 5 - 1) * 0.5, 8},
  };
  for (const auto& c : cases) {
    const Result r = run(c.deal, 5, 1);
    ASSERT_EQ(r.code, 1) << c.what;
    EXPECT_NEAR(r.price, df(c.payDay) * 10000 * c.amount, 1e-8) << c.what;
    for (std::size_t k = 0; k <= c.deal.obsDays.size(); ++k) {
      EXPECT_EQ(r.prob[k], k == c.slot ? 1.0 : 0.0) << c.what << " slot " << k;
      EXPECT_NEAR(r.amount[k], k == c.slot ? 10000 * c.amount : 0.0, 1e-8) << c.what << " slot " << k;
    }
    EXPECT_EQ(r.prob[c.deal.obsDays.size() + 1], kUntouched) << c.what << ": nObs + 1 slots only";
  }
}

TEST_F(SecondChanceTest, AnOddPathCountRunsOneMorePath) {
  // Pairs run while fewer than nPaths / 2: 3 paths run 2 pairs, 1 path runs 1 pair, and every sum
  // is divided by the count asked for.
  for (const double paths : {3.0, 1.0}) {
    Deal d = oneObservation(1.2);
    d.nPaths = paths;
    const double ran = paths == 3.0 ? 4.0 : 2.0;
    const Result r = run(d, 5, 1);
    EXPECT_NEAR(r.price, ran / paths * df(35) * 10000 * 1.16, 1e-8) << paths;
    EXPECT_EQ(r.prob[0], ran / paths) << paths;
    EXPECT_NEAR(r.amount[0], ran / paths * 11600, 1e-8) << paths;
  }
}

TEST_F(SecondChanceTest, GreeksAcrossTheKinkAtOne) {
  // No volatility, no drift: the one average is the level. At a level of 1 the 1 % delta bumps
  // and the 10 % gamma bumps land on either side of the kink:
  //   delta = DF 10000 (0.01 up + 0.01 down) x 0.5 / (0.01 x 100) = DF 50 (up + down)
  //   gamma = DF 10000 (0.1 up - 0.1 down) / (0.1^2 x 10000) = DF 10 (up - down)
  Deal d = oneObservation(1.0);
  d.avgWindow = 3;
  const Result r = run(d);
  ASSERT_EQ(r.code, 1);
  EXPECT_NEAR(r.price, df(35) * 10000, 1e-8);
  EXPECT_NEAR(r.delta, df(35) * 50 * (0.8 + 1.7), 1e-8);
  EXPECT_NEAR(r.gamma, df(35) * 10 * (0.8 - 1.7), 1e-8);
  EXPECT_EQ(r.vega, 0.0) << "the lowered volatility acts as its magnitude";

  // A level of 0 stays at 0: the downside pays 1 - 1.7 per unit, and no bump moves the level.
  const Result zero = run(oneObservation(0.0));
  ASSERT_EQ(zero.code, 1);
  EXPECT_NEAR(zero.price, df(35) * 10000 * (1 - 1.7), 1e-8);
  EXPECT_EQ(zero.delta, 0.0);
  EXPECT_EQ(zero.gamma, 0.0);
}

TEST_F(SecondChanceTest, AgainstTheLognormalClosedForms) {
  // A one-day window on the observation day reads the level itself. At maturity the note is
  // 1 + 0.8 (S - 1)+ - 0.6 (1 - S)+: a bond, 0.8 calls and 0.6 short puts struck at 1.
  const double r = 0.03, q = 0.01, sigma = 0.25;
  const auto forwardTerms = [&](int days, double strike) {
    const double t = days * kYear, fwd = std::exp((r - q) * t), sd = sigma * std::sqrt(t);
    const double d1 = (std::log(fwd / strike) + sd * sd / 2) / sd;
    return std::make_tuple(fwd, d1, d1 - sd, t);
  };
  Deal d;
  d.avgWindow = 1;
  d.driftRates = {r, r}, d.discountRates = {r, r}, d.dividendYield = q, d.vols = {sigma, sigma};
  d.obsDays = {182}, d.payDays = {182}, d.participations = {0.8, 0.6};
  d.setCounts();
  const auto [fwd, d1, d2, t] = forwardTerms(182, 1.0);
  const double call = fwd * cdf(d1) - cdf(d2), put = cdf(-d2) - fwd * cdf(-d1);
  const double dfT = std::exp(-r * t);
  const double price = dfT * 10000 * (1 + 0.8 * call - 0.6 * put);

  // The price: the mean of eight seeds and its standard error from their spread.
  d.nPaths = 4000;
  constexpr int kSeeds = 8;
  double sum = 0.0, squares = 0.0;
  for (int16_t seed = 1; seed <= kSeeds; ++seed) {
    const Result v = valueOf(d, seed);
    sum += v.price, squares += v.price * v.price;
  }
  const double mean = sum / kSeeds, stdError = std::sqrt((squares - sum * mean) / (kSeeds - 1) / kSeeds);
  EXPECT_NEAR(mean, price, 4 * stdError);

  // The slot above 1 holds the paths with S > 1, its amount 1 + 0.8 (S - 1) on them.
  d.nPaths = 20000;
  const Result v = run(d, 3);
  ASSERT_EQ(v.code, 1);
  const double pathError = 1 / std::sqrt(20000.0);
  EXPECT_NEAR(v.prob[0], cdf(d2), 2 * pathError);
  EXPECT_NEAR(v.prob[0] + v.prob[1], 1.0, 1e-12);
  EXPECT_NEAR(v.amount[0], 10000 * (cdf(d2) + 0.8 * call), 10000 * 2 * pathError);
  // Bumped runs share their normals: the differences carry far less noise than the price.
  const double growth = std::exp(-q * t), density = std::exp(-d1 * d1 / 2) / std::sqrt(2 * M_PI);
  const double bsDelta = 10000 * growth * (0.8 * cdf(d1) - 0.6 * (cdf(d1) - 1)) / 100;
  const double bsVega = 10000 * growth * density * std::sqrt(t) * (0.8 - 0.6) / 100;
  EXPECT_NEAR(v.delta, bsDelta, 0.005 * bsDelta);
  EXPECT_NEAR(v.vega, bsVega, 0.04 * bsVega);

  // Two observations: the first chance is taken with probability P(S_91 >= 1.05), paying
  // 1 + 0.5 (S - 1) uncapped: E[... 1{S >= 1.05}] = P + 0.5 (F N(d1) - P).
  Deal early = d;
  early.obsDays = {91, 182}, early.payDays = {91, 182}, early.participations = {0.5, 0.8, 0.6};
  early.firstChanceLevel = 1.05, early.earlyCap = 10.0;
  early.setCounts();
  const auto [f91, e1, e2, t91] = forwardTerms(91, 1.05);
  const Result e = run(early, 3, 1);
  ASSERT_EQ(e.code, 1);
  EXPECT_NEAR(e.prob[0], cdf(e2), 2 * pathError);
  EXPECT_NEAR(e.amount[0], 10000 * (cdf(e2) + 0.5 * (f91 * cdf(e1) - cdf(e2))), 10000 * 2 * pathError);
  EXPECT_NEAR(e.prob[0] + e.prob[1] + e.prob[2], 1.0, 1e-12);
}

TEST_F(SecondChanceTest, MainEntryAgreesWithTheSeparateEntriesAndLeavesHostDataAlone) {
  Deal d = twoObservations(1.02);
  d.vols = {0.25, 0.2}, d.driftRates = {0.03, 0.03}, d.firstChanceLevel = 1.03, d.nPaths = 500;
  d.pastLevels = {1.01, 1.04, 9.0, 9.0, 9.0};
  const Deal before = d;
  const Result priceOnly = run(d, 11, 1);
  ASSERT_EQ(priceOnly.code, 1);
  EXPECT_EQ(priceOnly.delta, kUntouched);
  EXPECT_EQ(priceOnly.gamma, kUntouched);
  EXPECT_EQ(priceOnly.vega, kUntouched);
  const Result v = valueOf(d, 11);
  EXPECT_EQ(priceOnly.price, v.price);
  EXPECT_EQ(priceOnly.prob, v.prob);
  EXPECT_EQ(priceOnly.amount, v.amount);
  EXPECT_GT(v.prob[0], 0.1);  // every slot is reached
  EXPECT_GT(v.prob[1], 0.1);
  EXPECT_GT(v.prob[2], 0.1);

  // A full call: the slots of the unbumped run, whatever the bumped runs saw.
  const Result r = run(d, 11, 0);
  ASSERT_EQ(r.code, 1);
  EXPECT_EQ(r.price, priceOnly.price);
  EXPECT_EQ(r.prob, priceOnly.prob);
  EXPECT_EQ(r.amount, priceOnly.amount);
  EXPECT_EQ(r.delta, greek(delta, d, 11, 1));
  EXPECT_EQ(r.gamma, greek(gamma, d, 11, 1, r.price));
  EXPECT_EQ(r.vega, greek(vega, d, 11, 1));
  EXPECT_NE(r.delta, 0.0);
  // The one asset is number 1.
  EXPECT_EQ(greek(delta, d, 11, 2), 0.0);
  EXPECT_EQ(greek(vega, d, 11, 0), 0.0);
  EXPECT_EQ(d.pastLevels, before.pastLevels);
  EXPECT_EQ(d.vols, before.vols);
  // Reruns and other seeds in between change nothing.
  EXPECT_NE(valueOf(d, 12).price, r.price);
  const Result again = run(d, 11, 0);
  EXPECT_EQ(again.price, r.price);
  EXPECT_EQ(again.gamma, r.gamma);
}

TEST_F(SecondChanceTest, UncheckedEntriesRefuseWhatTheyCannotRunWithoutReadingTheArrays) {
  // Null arrays (but for the observation days the window is checked against): any read of them,
  // or a write of the slots, would crash.
  const std::vector<int16_t> days = {3, 100};
  const std::vector<std::function<void(Deal&)>> shapes = {
      [](Deal& x) { x.nCurve = 0; },
      [](Deal& x) { x.nVol = 0; },
      [](Deal& x) { x.nObs = 3; },
      [](Deal& x) { x.nObs = 0; },
      [](Deal& x) { x.avgWindow = 4; },   // the first window would take in day 0
      [](Deal& x) { x.nPastLevels = 9; },
      [](Deal& x) { x.nPaths = 0.0; },
      [](Deal& x) { x.nPaths = std::numeric_limits<double>::infinity(); },
  };
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    Deal x;
    x.curveTenors.clear(), x.driftRates.clear(), x.discountRates.clear(), x.volTenors.clear(), x.vols.clear();
    x.nCurve = x.nVol = 1, x.nObs = 2, x.avgWindow = 3;
    x.obsDays = days;
    shapes[s](x);
    const double price = std::apply(value, std::tuple_cat(std::make_tuple(int16_t{1}), x.shared(),
                                                          std::make_tuple(nullptr, nullptr)));
    EXPECT_EQ(price, 0.0) << s;
    EXPECT_EQ(greek(gamma, x, 1, 1, 5.0), 0.0) << s;
  }
}

}  // namespace
