// BasketKnock through its exports, as a host calls it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <vector>

#include "library.h"
#include "notes/BasketKnock.h"

namespace {

constexpr double kYear = 1.0 / 365.0;

// A deal as a host holds it; counts follow the arrays unless a case overrides them.
struct Deal {
  std::vector<double> spots, curveTenors, driftRates, discountRates, volTenors, vols, correlation, dividendYield;
  double strike = 1.0, barrierLevel = 0.8, participation = 1.0, rebate = 0.0;
  int16_t monitorDays = 60, maturityDays = 60, basketKind = 0;
  std::vector<double> weights;
  int16_t optionType = 3, barrierHit = 0;
  double nPaths = 100;
  int16_t nCurve = 0, nVol = 0, nAssets = 0;

  void setCounts() {
    nCurve = static_cast<int16_t>(curveTenors.size());
    nVol = static_cast<int16_t>(volTenors.size());
    nAssets = static_cast<int16_t>(spots.size());
  }
  // Arguments 2 to 23 of every entry.
  auto shared() const {
    return std::make_tuple(spots.data(), curveTenors.data(), driftRates.data(), discountRates.data(), nCurve,
                           volTenors.data(), vols.data(), nVol, correlation.data(), dividendYield.data(), nAssets,
                           strike, barrierLevel, participation, rebate, monitorDays, maturityDays, basketKind,
                           weights.data(), optionType, barrierHit, nPaths);
  }
};

// Flat curves: asset k drifts at drift[k] (before dividends) and everything is discounted at
// `discount`; every asset has volatility `vol`, the assets are independent, the weights equal.
Deal flatDeal(std::vector<double> spots, std::vector<double> drift, double discount, double vol) {
  Deal d;
  const std::size_t n = spots.size();
  d.spots = std::move(spots);
  d.curveTenors = {0.5, 2.0};
  for (double r : drift) d.driftRates.insert(d.driftRates.end(), {r, r});
  d.discountRates = {discount, discount};
  d.volTenors = {0.25, 1.0};
  d.vols.assign(2 * n, vol);
  d.correlation.assign(n * n, 0.0);
  for (std::size_t k = 0; k < n; ++k) d.correlation[k * n + k] = 1.0;
  d.dividendYield.assign(n, 0.0);
  d.weights.assign(n, 1.0 / static_cast<double>(n));
  d.setCounts();
  return d;
}

// A three-asset worst-of style deal every check accepts (weighted basket, down-and-in put).
Deal validDeal() {
  Deal d = flatDeal({1.0, 0.95, 1.05}, {0.03, 0.02, 0.04}, 0.03, 0.25);
  d.correlation = {1.0, 0.5, 0.3, 0.5, 1.0, 0.4, 0.3, 0.4, 1.0};
  d.dividendYield = {0.01, 0.0, 0.02};
  d.rebate = 0.01;
  d.maturityDays = 63;
  d.nPaths = 20;
  return d;
}

double cdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// The option types' table: even types watch an up barrier; 1, 2, 5, 6 are calls.
bool isUp(int type) { return type % 2 == 0; }
bool isCallType(int type) { return type == 1 || type == 2 || type == 5 || type == 6; }

struct BasketKnockTest : ::testing::Test {
  notes::test::Library lib{"BasketKnock"};
  BasketKnock_fn main = lib.get<BasketKnock_fn>("BasketKnock");
  BasketKnock_Value_fn value = lib.get<BasketKnock_Value_fn>(BASKETKNOCK_VALUE_EXPORT);
  BasketKnock_Delta_fn delta = lib.get<BasketKnock_Delta_fn>(BASKETKNOCK_DELTA_EXPORT);
  BasketKnock_Gamma_fn gamma = lib.get<BasketKnock_Gamma_fn>(BASKETKNOCK_GAMMA_EXPORT);
  BasketKnock_Cross_fn cross = lib.get<BasketKnock_Cross_fn>(BASKETKNOCK_CROSS_EXPORT);
  BasketKnock_Vega_fn vega = lib.get<BasketKnock_Vega_fn>(BASKETKNOCK_VEGA_EXPORT);

  struct Result {
    int16_t code;
    double price;
    std::vector<double> delta, gamma, vega, cross;
  };
  static constexpr double kUntouched = -4242.0;

  Result run(const Deal& d, int16_t seed = 7, int16_t mode = 0) const {
    const std::size_t n = d.spots.size();
    Result r{0, kUntouched, std::vector<double>(n, kUntouched), std::vector<double>(n, kUntouched),
             std::vector<double>(n, kUntouched), std::vector<double>(n * n, kUntouched)};
    r.code = std::apply(main, std::tuple_cat(std::make_tuple(seed, mode), d.shared(),
                                             std::make_tuple(&r.price, r.delta.data(), r.gamma.data(),
                                                             r.vega.data(), r.cross.data())));
    return r;
  }
  double priceOf(const Deal& d, int16_t seed = 7) const {
    return std::apply(value, std::tuple_cat(std::make_tuple(seed), d.shared()));
  }
};

TEST_F(BasketKnockTest, ChecksRunInTheirOrderAndWriteNothing) {
  // Each step breaks one check; with steps k.. broken, the code is that of step k. The barrier and
  // flag checks depend on the barrier's direction: one table for a down type, one for an up type.
  for (const bool up : {false, true}) {
    const std::vector<std::pair<int16_t, std::function<void(Deal&)>>> steps = {
        {-108, [](Deal& d) { d.nCurve = 0; }},
        {-117, [](Deal& d) { d.nVol = -1; }},
        {-115, [](Deal& d) { d.nAssets = 0; }},
        {-100, [](Deal& d) { d.spots[2] = 0.0; }},
        {-101, [](Deal& d) { d.curveTenors[1] = -0.5; }},
        {-102, [](Deal& d) { d.driftRates[5] = 1.01; }},
        {-103, [](Deal& d) { d.discountRates[0] = 1.5; }},
        {-109, [](Deal& d) { d.volTenors[0] = 0.0; }},
        {-104, [](Deal& d) { d.vols[4] = -0.01; }},
        {-110, [](Deal& d) { d.correlation[3] = -1.01; }},
        {-105, [](Deal& d) { d.dividendYield[1] = -1.2; }},
        {-116, [](Deal& d) { d.strike = 0.0; }},
        {-135, [](Deal& d) { d.optionType = 9; }},
        {up ? int16_t{-119} : int16_t{-120}, [](Deal& d) { d.barrierLevel = 1.0; }},
        {-129, [](Deal& d) { d.participation = -0.5; }},
        {-106, [](Deal& d) { d.monitorDays = 0; }},
        {-107, [](Deal& d) { d.maturityDays = 59; }},
        {-134, [](Deal& d) { d.basketKind = 3; }},
        {-130, [](Deal& d) { d.weights[0] = -0.1; }},
        {up ? int16_t{-127} : int16_t{-128}, [](Deal& d) { d.barrierHit = 2; }},
        {-112, [](Deal& d) { d.nPaths = 0.99; }},
    };
    for (std::size_t k = 0; k <= steps.size(); ++k) {
      Deal d = validDeal();
      d.optionType = up ? 8 : 3;
      d.barrierLevel = up ? 1.2 : 0.8;
      for (std::size_t b = k; b < steps.size(); ++b) steps[b].second(d);
      const Result r = run(d);
      const int16_t expected = k < steps.size() ? steps[k].first : 1;
      EXPECT_EQ(r.code, expected) << "up " << up << " step " << k;
      if (r.code != 1) {
        EXPECT_EQ(r.price, kUntouched) << "step " << k;
        EXPECT_EQ(r.delta, std::vector<double>(3, kUntouched)) << "step " << k;
        EXPECT_EQ(r.gamma, std::vector<double>(3, kUntouched)) << "step " << k;
        EXPECT_EQ(r.vega, std::vector<double>(3, kUntouched)) << "step " << k;
        EXPECT_EQ(r.cross, std::vector<double>(9, kUntouched)) << "step " << k;
      }
    }
  }
}

TEST_F(BasketKnockTest, CheckBoundaries) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    std::function<void(Deal&)> change;
    int16_t code;
  } cases[] = {
      {"rates of exactly 1", [](Deal& d) { d.driftRates[0] = d.discountRates[1] = 1.0; }, 1},
      {"dividend yields of exactly -1 and 1", [](Deal& d) { d.dividendYield = {-1.0, 1.0, 0.0}; }, 1},
      {"correlation of exactly -1", [](Deal& d) { d.correlation[1] = d.correlation[3] = -1.0; }, 1},
      {"zero volatility, zero weight, zero participation",
       [](Deal& d) { d.vols[0] = 0.0, d.weights[1] = 0.0, d.participation = 0.0; }, 1},
      {"down barrier 0", [](Deal& d) { d.barrierLevel = 0.0; }, 1},
      {"negative down barrier", [](Deal& d) { d.barrierLevel = -0.5; }, 1},
      {"down barrier just below 1", [](Deal& d) { d.barrierLevel = 0.9999; }, 1},
      {"up barrier just above 1", [](Deal& d) { d.optionType = 2, d.barrierLevel = 1.0001; }, 1},
      {"up barrier 1", [](Deal& d) { d.optionType = 6, d.barrierLevel = 1.0; }, -119},
      {"NaN down barrier", [](Deal& d) { d.barrierLevel = nan; }, -120},
      {"option type 0", [](Deal& d) { d.optionType = 0; }, -135},
      {"maturity on the last monitoring day", [](Deal& d) { d.maturityDays = 60; }, 1},
      {"monitoring and maturity day 0", [](Deal& d) { d.monitorDays = 0, d.maturityDays = 0; }, -106},
      {"best of with a negative weight, which it does not read",
       [](Deal& d) { d.basketKind = 1, d.weights[0] = -1.0; }, 1},
      {"worst of with no weights", [](Deal& d) { d.basketKind = 2, d.weights.clear(); }, 1},
      {"NaN weight", [](Deal& d) { d.weights[2] = nan; }, -130},
      {"barrier already hit, up type", [](Deal& d) { d.optionType = 4, d.barrierLevel = 1.1, d.barrierHit = 1; }, 1},
      {"barrier flag -1, up type", [](Deal& d) { d.optionType = 4, d.barrierLevel = 1.1, d.barrierHit = -1; }, -127},
      {"one path, and a fractional count", [](Deal& d) { d.nPaths = 1.5; }, 1},
      {"NaN spot", [](Deal& d) { d.spots[0] = nan; }, -100},
      {"NaN drift rate", [](Deal& d) { d.driftRates[2] = nan; }, -102},
      {"NaN correlation", [](Deal& d) { d.correlation[5] = nan; }, -110},
      {"NaN strike", [](Deal& d) { d.strike = nan; }, -116},
      {"NaN path count", [](Deal& d) { d.nPaths = nan; }, -112},
      {"infinite path count", [](Deal& d) { d.nPaths = inf; }, -112},
  };
  for (const auto& c : cases) {
    Deal d = validDeal();
    c.change(d);
    EXPECT_EQ(run(d, 3, 1).code, c.code) << c.what;
  }
  Deal eight = validDeal();
  eight.optionType = 8, eight.barrierLevel = 1.2;
  EXPECT_EQ(run(eight, 3, 1).code, 1);
}

TEST_F(BasketKnockTest, ZeroVolatilityBasketsAgainstTheBarrierByHand) {
  // No volatility and no drift: every level stays at its spot, so each basket sits at its day-0
  // value every day. With a drift it moves away from its day-0 value from day 1 on.
  const std::vector<double> spots = {0.8, 0.9, 1.2};
  const std::vector<double> weights = {0.5, 0.5, 0.5};  // they need not sum to 1
  const double weighted = 0.5 * 0.8 + 0.5 * 0.9 + 0.5 * 1.2;
  const struct {
    const char* what;
    int16_t kind, type;
    double barrier, strike, drift;
    double payoff;  // per unit of notional before the participation of 2; rebate 0.05
  } cases[] = {
      {"worst of exactly at the down barrier", 2, 1, 0.8, 0.7, 0.0, 2 * (0.8 - 0.7)},
      {"worst of just above the down barrier", 2, 1, 0.79, 0.7, 0.0, 0.05},
      {"worst of at the down barrier knocks out", 2, 7, 0.8, 0.85, 0.0, 0.05},
      {"best of exactly at the up barrier", 1, 2, 1.2, 1.0, 0.0, 2 * (1.2 - 1.0)},
      {"best of at the up barrier, put", 1, 4, 1.2, 1.3, 0.0, 2 * (1.3 - 1.2)},
      {"best of just below the up barrier", 1, 2, 1.21, 1.0, 0.0, 0.05},
      {"weighted at the up barrier knocks out", 0, 6, weighted, 0.5, 0.0, 0.05},
      {"weighted just below it stays alive", 0, 6, weighted + 1e-9, 0.5, 0.0, 2 * (weighted - 0.5)},
      {"worst of at the strike, call", 2, 5, 0.0, 0.8, 0.0, 0.0},
      {"worst of at the strike, put", 2, 7, 0.0, 0.8, 0.0, 0.0},
      {"weighted at the strike, call", 0, 5, 0.99, weighted, 0.0, 0.0},
      // Day 0 is not watched: a rising basket that starts on a down barrier never touches it,
      // nor does a falling one that starts on an up barrier.
      {"day 0 on a down barrier", 2, 1, 0.8, 0.7, 0.05, 0.05},
      {"day 0 on an up barrier", 1, 2, 1.2, 1.0, -0.05, 0.05},
  };
  for (const auto& c : cases) {
    Deal d = flatDeal(spots, {c.drift, c.drift, c.drift}, 0.0, 0.0);
    if (c.drift < 0.0) d.driftRates.assign(6, 0.0), d.dividendYield.assign(3, -c.drift);
    d.weights = weights;
    d.basketKind = c.kind, d.optionType = c.type, d.barrierLevel = c.barrier, d.strike = c.strike;
    d.participation = 2.0, d.rebate = 0.05;
    d.nPaths = 3;
    const Result r = run(d, 5, 1);
    ASSERT_EQ(r.code, 1) << c.what;
    EXPECT_NEAR(r.price, 10000 * c.payoff, 1e-9) << c.what;
  }
}

TEST_F(BasketKnockTest, PayoffFixedOnTheLastMonitoringDayAndPaidAtMaturity) {
  // One asset falling by 0.1 % a day without volatility: S(t) = exp(-0.001 t). It first closes
  // at or below 0.95 on day 52 (exp(-0.051) = 0.9503, exp(-0.052) = 0.9493).
  Deal d = flatDeal({1.0}, {0.0}, 0.03, 0.0);
  d.dividendYield = {0.365};
  d.strike = 1.0, d.rebate = 0.02, d.nPaths = 2;
  d.maturityDays = 200;
  const double df = std::exp(-0.03 * 200 * kYear);
  const auto put = [](int day) { return 1.0 - std::exp(-0.001 * day); };
  const struct {
    int16_t type, monitorDays;
    double barrier, payoff;
  } cases[] = {
      {7, 100, 0.0, put(100)},  // a put that cannot knock out: read on day 100, paid on day 200
      {7, 200, 0.0, put(200)},
      {3, 51, 0.95, 0.02},      // the watch ends before the basket reaches the barrier
      {3, 52, 0.95, put(52)},   // and on the first day at or below it
      {7, 52, 0.95, 0.02},
  };
  for (const auto& c : cases) {
    d.optionType = c.type, d.monitorDays = c.monitorDays, d.barrierLevel = c.barrier;
    EXPECT_NEAR(priceOf(d), df * 10000 * c.payoff, 1e-9) << c.type << " " << c.monitorDays;
  }
}

TEST_F(BasketKnockTest, AKnockedOutOptionPaysTheDiscountedRebateWithZeroGreeks) {
  for (int16_t type : {5, 6, 7, 8}) {
    Deal d = validDeal();
    d.optionType = type, d.barrierLevel = isUp(type) ? 1.1 : 0.9, d.barrierHit = 1;
    d.rebate = 0.03;
    const Result r = run(d);
    ASSERT_EQ(r.code, 1) << type;
    EXPECT_NEAR(r.price, std::exp(-0.03 * 63 * kYear) * 0.03 * 10000, 1e-9) << type;
    EXPECT_EQ(r.delta, std::vector<double>(3, 0.0)) << type;
    EXPECT_EQ(r.gamma, std::vector<double>(3, 0.0)) << type;
    EXPECT_EQ(r.vega, std::vector<double>(3, 0.0)) << type;
    EXPECT_EQ(r.cross, std::vector<double>(9, 0.0)) << type;
  }
  // Knocked in, it is the plain option: the knock-out of a barrier no basket reaches, same draws.
  for (int16_t type : {1, 2, 3, 4}) {
    Deal in = validDeal();
    in.optionType = type, in.barrierLevel = isUp(type) ? 1.1 : 0.9, in.barrierHit = 1;
    Deal plain = validDeal();
    plain.optionType = isCallType(type) ? 5 : 7, plain.barrierLevel = -1.0;
    EXPECT_EQ(priceOf(in), priceOf(plain)) << type;
  }
}

TEST_F(BasketKnockTest, KnockInPlusKnockOutIsThePlainOptionWithEveryGreek) {
  // On every path exactly one of the pair is alive and the other pays the rebate.
  Deal d = validDeal();
  d.rebate = 0.02;
  d.nPaths = 40;
  // Barriers 0.08 away from the basket's day-0 value: touched on a good share of the paths.
  const double start[3] = {1.0, 1.05, 0.95};
  const double rebateValue = std::exp(-0.03 * 63 * kYear) * 0.02 * 10000;
  for (int16_t kind : {0, 1, 2}) {
    for (int16_t type : {1, 2, 3, 4}) {
      d.basketKind = kind;
      d.barrierLevel = start[kind] + (isUp(type) ? 0.08 : -0.08);
      d.optionType = type;
      const Result in = run(d);
      d.optionType = static_cast<int16_t>(type + 4);
      const Result out = run(d);
      Deal plainDeal = d;
      plainDeal.optionType = isCallType(type) ? 5 : 7, plainDeal.barrierLevel = -1.0, plainDeal.rebate = 0.0;
      const Result plain = run(plainDeal);
      ASSERT_EQ(in.code, 1);
      EXPECT_NEAR(in.price + out.price, plain.price + rebateValue, 1e-9) << kind << " " << type;
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(in.delta[i] + out.delta[i], plain.delta[i], 1e-8) << kind << " " << type << " " << i;
        EXPECT_NEAR(in.gamma[i] + out.gamma[i], plain.gamma[i], 1e-8) << kind << " " << type << " " << i;
        EXPECT_NEAR(in.vega[i] + out.vega[i], plain.vega[i], 1e-8) << kind << " " << type << " " << i;
      }
      for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(in.cross[i] + out.cross[i], plain.cross[i], 1e-8);
    }
  }
}

TEST_F(BasketKnockTest, GreeksAtTheKinkOfABasketAtTheStrike) {
  // No volatility, no drift: the weighted basket sits exactly at the strike 1. Raising spot i by
  // 1 % moves it to 1 + 0.01 w_i; lowering it leaves the call worthless. So, per 10,000:
  //   delta_i = V+ x 0.5 / (0.01 x 100) = 50 p w_i,  gamma_i = V+ / (0.01^2 x 10000) = 100 p w_i,
  //   cross_ij = (V++ - V-+ - V+-) x 0.25 / (0.01^2 x 10000) = 50 p min(w_i, w_j),
  // and the put mirrors it with delta -50 p w_i.
  Deal d = flatDeal({1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}, 0.0, 0.0);
  d.weights = {0.5, 0.25, 0.25};
  d.barrierLevel = -1.0, d.participation = 1.5, d.nPaths = 3;
  for (int16_t type : {5, 7}) {
    d.optionType = type;
    const Result r = run(d);
    ASSERT_EQ(r.code, 1);
    EXPECT_EQ(r.price, 0.0);
    const double sign = type == 5 ? 1.0 : -1.0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(r.delta[i], sign * 50 * 1.5 * d.weights[i], 1e-9) << type << " " << i;
      EXPECT_NEAR(r.gamma[i], 100 * 1.5 * d.weights[i], 1e-9) << type << " " << i;
      EXPECT_EQ(r.vega[i], 0.0) << "the lowered volatility acts as its magnitude";
      for (int j = 0; j < 3; ++j) {
        const double expected = i == j ? r.gamma[i] : 50 * 1.5 * std::min(d.weights[i], d.weights[j]);
        EXPECT_NEAR(r.cross[i * 3 + j], expected, 1e-9) << type << " " << i << j;
      }
    }
  }
}

TEST_F(BasketKnockTest, DailyDownAndInCallAgainstTheShiftedContinuousBarrier) {
  // One asset: the daily watch is close to the continuous barrier moved down by
  // exp(-0.5826 sigma sqrt(1/365)) (Broadie, Glasserman and Kou), and the continuous down-and-in
  // call (barrier below the strike) has a closed form.
  const double s = 1.0, k = 1.0, r = 0.04, q = 0.01, sigma = 0.3, days = 182, t = days * kYear;
  const auto downIn = [&](double h) {
    const double sd = sigma * std::sqrt(t), lambda = (r - q + sigma * sigma / 2) / (sigma * sigma);
    const double y = std::log(h * h / (s * k)) / sd + lambda * sd;
    return s * std::exp(-q * t) * std::pow(h / s, 2 * lambda) * cdf(y) -
           k * std::exp(-r * t) * std::pow(h / s, 2 * lambda - 2) * cdf(y - sd);
  };
  const double h = 0.93, shifted = h * std::exp(-0.5826 * sigma * std::sqrt(kYear));

  // The mean of eight seeds' prices and its standard error from their spread.
  Deal d = flatDeal({s}, {r}, r, sigma);
  d.dividendYield = {q};
  d.optionType = 1, d.barrierLevel = h, d.strike = k, d.monitorDays = d.maturityDays = static_cast<int16_t>(days);
  d.nPaths = 5000;
  constexpr int kSeeds = 8;
  double sum = 0.0, squares = 0.0;
  for (int16_t seed = 1; seed <= kSeeds; ++seed) {
    const double p = priceOf(d, seed);
    sum += p, squares += p * p;
  }
  const double mean = sum / kSeeds, stdError = std::sqrt((squares - sum * mean) / (kSeeds - 1) / kSeeds);
  EXPECT_NEAR(mean, 10000 * downIn(shifted), 4 * stdError);
  // The daily watch misses touches between closes: the unshifted barrier is far off.
  EXPECT_GT(10000 * downIn(h) - mean, 8 * stdError);
}

TEST_F(BasketKnockTest, MainEntryAgreesWithTheSeparateEntriesAndLeavesHostDataAlone) {
  Deal d = validDeal();
  d.vols = {0.2, 0.25, 0.3, 0.15, 0.35, 0.3};
  d.barrierLevel = 0.93;
  const Deal before = d;
  const Result priceOnly = run(d, 11, 1);
  ASSERT_EQ(priceOnly.code, 1);
  EXPECT_EQ(priceOnly.price, priceOf(d, 11));
  EXPECT_EQ(priceOnly.delta, std::vector<double>(3, kUntouched));
  EXPECT_EQ(priceOnly.cross, std::vector<double>(9, kUntouched));

  const Result r = run(d, 11, 0);
  ASSERT_EQ(r.code, 1);
  EXPECT_EQ(r.price, priceOnly.price);
  const auto call = [&](auto fn, auto lead, auto tail) {
    return std::apply(fn, std::tuple_cat(lead, d.shared(), tail));
  };
  const std::tuple<> none;
  for (int16_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(r.delta[i - 1], call(delta, std::make_tuple(int16_t{11}, i), none)) << i;
    EXPECT_EQ(r.vega[i - 1], call(vega, std::make_tuple(int16_t{11}, i), none)) << i;
    EXPECT_EQ(r.gamma[i - 1], call(gamma, std::make_tuple(int16_t{11}, i), std::make_tuple(r.price))) << i;
    for (int16_t j = 1; j <= 3; ++j) {
      const double c = call(cross, std::make_tuple(int16_t{11}, i, j), std::make_tuple(r.gamma[i - 1]));
      EXPECT_EQ(r.cross[(i - 1) * 3 + (j - 1)], c) << i << j;
    }
  }
  EXPECT_NE(r.cross[1], 0.0);
  // An asset number the deal does not have is not simulated.
  EXPECT_EQ(call(delta, std::make_tuple(int16_t{11}, int16_t{0}), none), 0.0);
  EXPECT_EQ(call(vega, std::make_tuple(int16_t{11}, int16_t{4}), none), 0.0);
  EXPECT_EQ(call(cross, std::make_tuple(int16_t{11}, int16_t{1}, int16_t{4}), std::make_tuple(1.0)), 0.0);
  EXPECT_EQ(d.spots, before.spots);
  EXPECT_EQ(d.vols, before.vols);
  // Reruns and other seeds in between change nothing.
  EXPECT_EQ(priceOf(d, 0), priceOf(d, 0));
  const Result again = run(d, 11, 0);
  EXPECT_EQ(again.cross, r.cross);
  EXPECT_NE(priceOf(d, 12), r.price);
}

TEST_F(BasketKnockTest, UncheckedEntriesRefuseWhatTheyCannotRunWithoutReadingTheArrays) {
  // Null arrays: any read would crash.
  const std::vector<std::function<void(Deal&)>> shapes = {
      [](Deal& x) { x.nCurve = 0; },
      [](Deal& x) { x.nVol = 0; },
      [](Deal& x) { x.nAssets = -2; },
      [](Deal& x) { x.monitorDays = 0; },
      [](Deal& x) { x.optionType = 9; },
      [](Deal& x) { x.basketKind = -1; },
      [](Deal& x) { x.nPaths = 0.5; },
      [](Deal& x) { x.nPaths = std::numeric_limits<double>::infinity(); },
  };
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    Deal x;
    x.nCurve = x.nVol = x.nAssets = 1;
    shapes[s](x);
    EXPECT_EQ(priceOf(x), 0.0) << s;
    EXPECT_EQ(std::apply(delta, std::tuple_cat(std::make_tuple(int16_t{1}, int16_t{1}), x.shared())), 0.0) << s;
  }
}

}  // namespace
