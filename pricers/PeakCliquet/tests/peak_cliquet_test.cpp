// PeakCliquet through its exports, as a host calls it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <tuple>
#include <vector>

#include "equity/cliquet/tests/entry_family_checks.h"
#include "library.h"
#include "lognormal_call.h"
#include "notes/PeakCliquet.h"

namespace {

using namespace notes::cliquet::test;

constexpr double kYear = 1.0 / 365.0;
constexpr double kNever = 1e9;  // an autocall level no cumulative return reaches
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// A deal as a host holds it; counts follow the arrays unless a case overrides them.
struct Deal : MarketFields {
  std::vector<double> autocallLevel;
  double kiBarrier = 0.5;
  std::vector<double> coupon;
  std::vector<int16_t> fixingDays, obsFixing, payDays;
  double cumStart = 0.0, peakStart = 0.0;
  int16_t knockedIn = 0;
  double nPaths = 3;
  int16_t redeemType = 1, maturityStyle = 1, kiWatchKind = 0, kiPayoff = 1, resetAfterObs = 0;
  int16_t nFix = 0, nObs = 0;

  void setCounts() {
    setMarketCounts();
    nFix = static_cast<int16_t>(fixingDays.size());
    nObs = static_cast<int16_t>(payDays.size());
  }
  // One observation at each listed fixing, paid two days later; levels no return reaches and
  // coupons of 0.
  void observe(std::vector<int16_t> fixings) {
    obsFixing = fixings;
    payDays.clear();
    for (int16_t i : fixings) payDays.push_back(static_cast<int16_t>(fixingDays[i] + 2));
    autocallLevel.assign(fixings.size(), kNever);
    coupon.assign(fixings.size() + 2, 0.0);
    setCounts();
  }
};

// A flat market (MarketFields::setFlat) whose periods start at level 1, with an observation at
// every fixing.
Deal flatDeal(std::vector<double> spots, std::vector<double> drift, double discount, double vol,
              std::vector<int16_t> fixingDays) {
  Deal d;
  d.setFlat(spots, drift, discount, vol);
  d.periodBase.assign(spots.size(), 1.0);
  d.fixingDays = fixingDays;
  std::vector<int16_t> all(fixingDays.size());
  std::iota(all.begin(), all.end(), int16_t{0});
  d.observe(all);
  return d;
}

double discountFactor(double rate, int days) { return std::exp(-rate * days * kYear); }

struct PeakCliquetTest : ::testing::Test {
  notes::test::Library lib{"PeakCliquet"};
  PeakCliquet_fn main = lib.get<PeakCliquet_fn>("PeakCliquet");
  PeakCliquet_Value_fn valueEntry = lib.get<PeakCliquet_Value_fn>(PEAKCLIQUET_VALUE_EXPORT);
  PeakCliquet_Delta_fn deltaEntry = lib.get<PeakCliquet_Delta_fn>(PEAKCLIQUET_DELTA_EXPORT);
  PeakCliquet_Gamma_fn gammaEntry = lib.get<PeakCliquet_Gamma_fn>(PEAKCLIQUET_GAMMA_EXPORT);
  PeakCliquet_Cross_fn crossEntry = lib.get<PeakCliquet_Cross_fn>(PEAKCLIQUET_CROSS_EXPORT);
  PeakCliquet_Vega_fn vegaEntry = lib.get<PeakCliquet_Vega_fn>(PEAKCLIQUET_VEGA_EXPORT);

  // Calls `fn` with `head` arguments, the shared arguments of `d`, then `tail` arguments.
  template <class Fn, class... Tail>
  static auto shared(Fn fn, const Deal& d, auto lead, Tail... tail) {
    return lead([&](auto... head) {
      return std::apply(
          fn, std::tuple_cat(std::tuple(head...), d.marketArgs(),
                             std::tuple(d.autocallLevel.data(), d.kiBarrier, d.coupon.data(), d.fixingDays.data(),
                                        d.nFix, d.obsFixing.data(), d.payDays.data(), d.nObs, d.cumStart, d.peakStart,
                                        d.knockedIn, d.nPaths, d.redeemType, d.maturityStyle, d.kiWatchKind, d.kiPayoff,
                                        d.resetAfterObs, tail...)));
    });
  }

  Result run(const Deal& d, int16_t seed = 7, int16_t mode = 0) const {
    Result r = untouched(d.payDays.size() + 2, d.spots.size());
    r.code = shared(main, d, with(seed, mode), r.prob.data(), r.pv.data(), &r.price, r.delta.data(), r.gamma.data(),
                    r.vega.data(), r.cross.data());
    return r;
  }
  Result value(const Deal& d, int16_t seed = 7) const {
    Result r = untouched(d.payDays.size() + 2, 0);
    r.price = shared(valueEntry, d, with(seed), r.prob.data(), r.pv.data());
    return r;
  }
  double priceOf(const Deal& d, int16_t seed = 7) const { return value(d, seed).price; }
};

// Two assets, four fixings observed at the second and the fourth, daily knock-in: every check
// passes.
Deal validDeal() {
  Deal d = flatDeal({1.02, 0.97}, {0.02, 0.03}, 0.03, 0.25, {91, 182, 273, 365});
  d.periodBase = {0.99, 1.01};
  d.observe({1, 3});
  d.autocallLevel = {0.05, 0.08};
  d.coupon = {0.04, 0.08, 0.1, 0.0};
  d.kiWatchKind = 5;
  d.kiBarrier = 0.6;
  d.kiPayoff = 2;
  d.nPaths = 20;
  return d;
}

TEST_F(PeakCliquetTest, ChecksRunInTheirOrderAndWriteNothing) {
  // With steps k.. broken, the code is that of step k; a masking step is broken only as step k.
  const std::vector<CheckStep<Deal>> steps = {
      {-108, [](Deal& d) { d.nCurve = -1; }},
      {-117, [](Deal& d) { d.nVol = 0; }},
      {-100, [](Deal& d) { d.spots[0] = -1.0; }},
      {-111, [](Deal& d) { d.nObs = 0; }},
      {-101, [](Deal& d) { d.curveTenors[1] = -2.0; }},
      {-102, [](Deal& d) { d.driftRates[3] = 1.1; }},
      {-103, [](Deal& d) { d.discountRates[0] = 3.0; }},
      {-104, [](Deal& d) { d.vols[5] = -0.01; }},
      {-105, [](Deal& d) { d.dividendYield[1] = 1.5; }},
      {-109, [](Deal& d) { d.volTenors[2] = -1.0; }},
      {-110, [](Deal& d) { d.correlation[2] = 1.5; }},
      {-115, [](Deal& d) { d.nAssets = -2; }, true},
      {-208, [](Deal& d) { d.periodBase[1] = -0.5; }},
      {-205, [](Deal& d) { d.nFix = 0; }},
      {-106, [](Deal& d) { d.fixingDays[3] = 273; }},
      {-214, [](Deal& d) { d.redeemType = 4; }},
      {-215, [](Deal& d) { d.maturityStyle = 0; }},
      {-216, [](Deal& d) { d.kiPayoff = 5; }},
      {-217, [](Deal& d) { d.resetAfterObs = 2; }},
      {-218, [](Deal& d) { d.obsFixing[0] = -1; }},
      {-107, [](Deal& d) { d.payDays[1] = 300; }},
      {-128, [](Deal& d) { d.knockedIn = -1; }},
      {-112, [](Deal& d) { d.nPaths = 0.0; }},
  };
  expectChecksInOrder(*this, steps, validDeal());
}

TEST_F(PeakCliquetTest, CheckBoundaries) {
  const struct {
    const char* what;
    std::function<void(Deal&)> change;
    int16_t code;
  } cases[] = {
      {"negative nAssets reads no array",
       [](Deal& d) {
         d.nAssets = -1;
         d.spots = d.driftRates = d.vols = d.correlation = d.dividendYield = d.periodBase = {};
       },
       -115},
      {"observation past the fixings", [](Deal& d) { d.obsFixing[1] = 4; }, -218},
      {"last fixing after the last payment", [](Deal& d) { d.payDays[1] = 364; }, -107},
      {"a payment day 0", [](Deal& d) { d.payDays[0] = 0; }, -107},
      {"last fixing on the last payment day", [](Deal& d) { d.payDays[1] = 365; }, 1},
      {"payment days need not increase",
       [](Deal& d) {
         d.payDays = {400, 370};
       },
       1},
      {"first fixing today", [](Deal& d) { d.fixingDays[0] = 0; }, 1},
      {"fixing day before today", [](Deal& d) { d.fixingDays[0] = -3; }, -106},
      {"infinite path count", [](Deal& d) { d.nPaths = inf; }, -112},
      {"NaN path count", [](Deal& d) { d.nPaths = nan; }, -112},
      {"knocked in already", [](Deal& d) { d.knockedIn = 1; }, 1},
      {"knockedIn 2", [](Deal& d) { d.knockedIn = 2; }, -128},
      {"any kiWatchKind", [](Deal& d) { d.kiWatchKind = -7; }, 1},
      {"rules at their ends", [](Deal& d) { d.redeemType = 3, d.maturityStyle = 2, d.kiPayoff = 4; }, 1},
      {"redeemType 0", [](Deal& d) { d.redeemType = 0; }, -214},
      {"spot and periodBase 0", [](Deal& d) { d.spots[0] = 0.0, d.periodBase[1] = 0.0; }, 1},
      {"infinite spot", [](Deal& d) { d.spots[1] = inf; }, -100},
      {"NaN dividend yield", [](Deal& d) { d.dividendYield[0] = nan; }, -105},
  };
  for (const auto& c : cases) {
    Deal d = validDeal();
    c.change(d);
    EXPECT_EQ(run(d, 3, 1).code, c.code) << c.what;
  }
}

// A zero-volatility case: the deal, the slot the path ends in and the amount paid there.
struct PathCase {
  const char* what;
  std::function<void(Deal&)> terms;
  std::size_t slot;
  double amount;
};

// One asset over fixings on days 30, 60 and 90, all observed, paid two days later; coupons 0.1,
// 0.2, 0.3, then 0.05 at maturity without knock-in and -0.4 after it. By default the asset stands
// at 1.25 with no drift: the first period returns exactly 0.25 and the later ones 0.
Deal pathDeal() {
  Deal d = flatDeal({1.25}, {0.0}, 0.03, 0.0, {30, 60, 90});
  d.coupon = {0.1, 0.2, 0.3, 0.05, -0.4};
  return d;
}

void expectPaid(const Result& r, const Deal& d, const PathCase& c) {
  ASSERT_EQ(r.code, 1) << c.what;
  const std::size_t observations = d.payDays.size();
  const int day = d.payDays[std::min(c.slot, observations - 1)];
  const double pv = c.amount * discountFactor(0.03, day) * 10000;
  EXPECT_NEAR(r.price, pv, 1e-9) << c.what;
  for (std::size_t s = 0; s < observations + 2; ++s) {
    EXPECT_EQ(r.prob[s], s == c.slot ? 1.0 : 0.0) << c.what << " slot " << s;
    EXPECT_NEAR(r.pv[s], s == c.slot ? pv : 0.0, 1e-9) << c.what << " slot " << s;
  }
}

TEST_F(PeakCliquetTest, RedemptionOnZeroVolatilityPaths) {
  const PathCase cases[] = {
      {"a cumulative return exactly at its level",
       [](Deal& d) {
         d.autocallLevel = {0.25, kNever, kNever};
       },
       0, 1.1},
      {"redeemType 2 pays the cumulative return", [](Deal& d) { d.autocallLevel[0] = 0.2, d.redeemType = 2; }, 0, 1.25},
      {"redeemType 3 pays the peak", [](Deal& d) { d.autocallLevel[0] = 0.2, d.redeemType = 3, d.peakStart = 0.4; }, 0,
       1.4},
      {"redeemType 2 keeps the coupon above the return",
       [](Deal& d) { d.autocallLevel[0] = 0.2, d.redeemType = 2, d.coupon[0] = 0.3; }, 0, 1.3},
      {"the second observation",
       [](Deal& d) {
         d.autocallLevel = {0.3, 0.25, kNever};
       },
       1, 1.2},
      // A negative cumulative return leaves the peak at 0, so redeemType 3 pays at least 1.
      {"redeemType 3 under a negative return",
       [](Deal& d) {
         d.spots = {1.0}, d.cumStart = -0.5, d.peakStart = -0.3, d.autocallLevel[0] = -1.0;
         d.redeemType = 3, d.coupon[0] = -0.2;
       },
       0, 1.0},
      {"redeemType 2 under a negative return",
       [](Deal& d) {
         d.spots = {1.0}, d.cumStart = -0.5, d.autocallLevel[0] = -1.0, d.redeemType = 2, d.coupon[0] = -0.2;
       },
       0, 0.8},
      {"maturityStyle 1", [](Deal& d) { d.maturityStyle = 1; }, 3, 1.05},
      {"maturityStyle 2 pays the peak", [](Deal& d) { d.maturityStyle = 2; }, 3, 1.25},
      {"maturityStyle 2 never below 1", [](Deal& d) { d.maturityStyle = 2, d.spots = {0.8}; }, 3, 1.0},
      {"knocked in already, kiPayoff 1", [](Deal& d) { d.knockedIn = 1; }, 4, 0.6},
      {"kiPayoff 2 repays the worst level", [](Deal& d) { d.knockedIn = 1, d.kiPayoff = 2, d.spots = {0.75}; }, 4,
       0.75},
      {"kiPayoff 2 caps it at 1", [](Deal& d) { d.knockedIn = 1, d.kiPayoff = 2; }, 4, 1.0},
      {"kiPayoff 3 pays the peak", [](Deal& d) { d.knockedIn = 1, d.kiPayoff = 3; }, 4, 1.25},
      {"kiPayoff 4 never below 1", [](Deal& d) { d.knockedIn = 1, d.kiPayoff = 4, d.spots = {0.5}; }, 4, 1.0},
  };
  for (const PathCase& c : cases) {
    Deal d = pathDeal();
    c.terms(d);
    expectPaid(run(d, 7, 1), d, c);
  }
}

TEST_F(PeakCliquetTest, KnockInWatchKinds) {
  // Knock-in shows as slot 4 paying 0.6, no knock-in as slot 3 paying 1.05.
  const auto ki = [](const char* what, std::function<void(Deal&)> terms) { return PathCase{what, terms, 4, 0.6}; };
  const auto none = [](const char* what, std::function<void(Deal&)> terms) { return PathCase{what, terms, 3, 1.05}; };
  // A flat path at 0.75: its first return is -0.25 and the cumulative return stays there.
  const auto at = [](int16_t kind, double barrier) {
    return [=](Deal& d) { d.spots = {0.75}, d.kiWatchKind = kind, d.kiBarrier = barrier; };
  };
  // Rising from 0.7 at 36.5 % a year: 0.7 exp(0.03) = 0.721 on the first fixing, 0.766 on the last.
  const auto rising = [](int16_t kind) {
    return [=](Deal& d) { d.spots = {0.7}, d.driftRates = {0.365, 0.365}, d.kiWatchKind = kind, d.kiBarrier = 0.73; };
  };
  const PathCase cases[] = {
      ki("kind 1 on the barrier", at(1, 0.75)),
      ki("kind 4 on the barrier", at(4, 0.75)),
      none("kind 5 on the barrier: strictly below only", at(5, 0.75)),
      ki("kind 5 below the barrier", at(5, 0.7500001)),
      ki("kind 2 on the barrier", at(2, -0.25)),
      ki("kind 3 on the barrier", at(3, -0.25)),
      none("kind 1 reads the level, not the return", at(1, -0.25)),
      none("kind 2 reads the return, not the level", [&](Deal& d) { at(2, 1.0)(d), d.cumStart = 2.0; }),
      none("kind 0 watches nothing", at(0, 2.0)),
      ki("kind 1 below at the first fixing", rising(1)),
      none("kind 4 above at the last fixing", rising(4)),
      ki("kind 5 below on day 1", rising(5)),
      // Today is not watched: below the barrier today only.
      none("kind 5 below today only",
           [](Deal& d) {
             d.spots = {0.7496}, d.driftRates = {0.365, 0.365}, d.kiWatchKind = 5, d.kiBarrier = 0.75;
           }),
      // The cumulative return falls to -1 at the first fixing and restarts at 0 after it: kind 2
      // sees the fall, kind 3 only the last fixing.
      ki("kind 2 at any fixing",
         [](Deal& d) {
           d.spots = {1.0}, d.cumStart = -1.0, d.resetAfterObs = 1, d.kiWatchKind = 2, d.kiBarrier = -0.5;
         }),
      none("kind 3 at the last fixing",
           [](Deal& d) {
             d.spots = {1.0}, d.cumStart = -1.0, d.resetAfterObs = 1, d.kiWatchKind = 3, d.kiBarrier = -0.5;
           }),
  };
  for (const PathCase& c : cases) {
    Deal d = pathDeal();
    c.terms(d);
    expectPaid(run(d, 7, 1), d, c);
  }
}

TEST_F(PeakCliquetTest, ResetAfterObservations) {
  // Fixings on days 30, 60 and 90, observed at the first two (the second paid at maturity, day 92);
  // maturityStyle 2 pays 1 plus the last peak. The first return is r0 = 1.25 exp(30 mu / 365) - 1,
  // the later ones r = exp(30 mu / 365) - 1. A reset restarts the return and the peak at the second
  // and the third fixing, so the last peak is r itself, floored at 0.
  for (double mu : {-0.365, 0.365}) {
    const double r = std::exp(mu * 30 * kYear) - 1, r0 = 1.25 * (1 + r) - 1;
    for (int16_t reset : {0, 1}) {
      Deal d = pathDeal();
      d.driftRates = {mu, mu};
      d.observe({0, 1});
      d.payDays = {32, 92};
      d.maturityStyle = 2;
      d.resetAfterObs = reset;
      // Without a reset the peak is r0 when falling and r0 + 2r when rising.
      const double peak = reset ? std::max(r, 0.0) : (mu < 0 ? r0 : r0 + 2 * r);
      const Result res = run(d, 7, 1);
      ASSERT_EQ(res.code, 1);
      EXPECT_NEAR(res.price, (1 + peak) * discountFactor(0.03, 92) * 10000, 1e-9) << mu << " " << reset;
      EXPECT_EQ(res.prob[2], 1.0);
    }
  }
}

TEST_F(PeakCliquetTest, OnePeriodAgainstBlackScholes) {
  // One fixing observed once, never redeemed early, no knock-in, maturityStyle 2: the note pays
  // 1 + max(S_T / periodBase - 1, 0), a call struck at the period start. The asset stands at 1.05
  // of it today.
  const double paths = 40000, t = 182 * kYear, r = 0.04, q = 0.015, sigma = 0.3;
  Deal d = flatDeal({1.05}, {r}, r, sigma, {182});
  d.dividendYield = {q};
  d.maturityStyle = 2;
  d.nPaths = paths;
  const notes::test::CallMoments call =
      notes::test::lognormalCall(1.05 * std::exp((r - q) * t), 1.0, sigma * std::sqrt(t));
  const double scale = discountFactor(r, 184) * 10000;
  const double stdError = scale * call.stdDev / std::sqrt(paths);
  // Within four standard errors.
  EXPECT_NEAR(priceOf(d), scale * (1 + call.mean), 4 * stdError);
}

TEST_F(PeakCliquetTest, GreeksByHandOnALinearPrice) {
  // Knocked in already with kiPayoff 2: the note repays the lower level at the last fixing, here
  // always the first asset's, below 1. The price is linear in its spot, so the central differences
  // are exact; vega is 0 since a volatility of 0 bumped down acts as one bumped up.
  Deal d = flatDeal({0.6, 0.9}, {0.02, 0.01}, 0.03, 0.0, {91, 182});
  d.knockedIn = 1;
  d.kiPayoff = 2;
  const double df = discountFactor(0.03, 184), growth = std::exp(0.02 * 182 * kYear);
  const Result r = run(d);
  ASSERT_EQ(r.code, 1);
  EXPECT_NEAR(r.price, df * 10000 * 0.6 * growth, 1e-9);
  EXPECT_NEAR(r.delta[0], df * 10000 * growth / 100, 1e-8);
  EXPECT_EQ(r.delta[1], 0.0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(r.gamma[i], 0.0, 1e-6) << i;
    EXPECT_EQ(r.vega[i], 0.0) << i;
  }
  EXPECT_NEAR(r.cross[1], 0.0, 1e-6);
}

Deal greekDeal() {
  Deal d = validDeal();
  d.correlation = {1.0, 0.6, 0.6, 1.0};
  d.nPaths = 300;
  return d;
}

TEST_F(PeakCliquetTest, MainEntryAgreesWithTheSeparateEntries) {
  expectMainEntryAgreesWithTheSeparateEntries(*this, greekDeal());
}

TEST_F(PeakCliquetTest, SeedsReproduceAndOtherSeedsMoveThePriceByNoiseOnly) {
  // Every path pays between 0 and 1.1 of the notional: its standard deviation is at most 0.55 x
  // 10,000 and the standard error of 4,000 paths at most 87.
  Deal d = greekDeal();
  d.nPaths = 4000;
  expectSeedsReproduce(*this, d, 87.0);
}

TEST_F(PeakCliquetTest, ZeroLevelsGiveNumbersNotNaN) {
  Deal d = greekDeal();
  d.kiWatchKind = 0;
  d.kiPayoff = 3;
  expectZeroLevelsGiveNumbers(*this, d);
}

TEST_F(PeakCliquetTest, UncheckedEntriesStayInsideTheirArrays) {
  const Deal d = greekDeal();
  Deal far = d, near = d;
  far.obsFixing = {1, 9};
  near.obsFixing = {1, 3};
  EXPECT_EQ(priceOf(far), priceOf(near));
  far.obsFixing[0] = -4;
  near.obsFixing[0] = 0;
  EXPECT_EQ(priceOf(far), priceOf(near));
  Deal late = d;
  late.payDays = {184, 200};
  EXPECT_TRUE(std::isfinite(priceOf(late)));
  expectNothingValued(*this, d);
  Deal noObservations = d;
  noObservations.nObs = 0;
  EXPECT_EQ(value(noObservations).prob, std::vector<double>(4, kUntouched));
}

}  // namespace
