// TesselSwap through its exports, as a host calls it.
//
// The equity leg's arguments are Tessel_MC's, held by its test deal. Deterministic deals have no
// volatility and zero drift (levels S0 exp(g d / 365) with a dividend of -g); each curve is one par
// rate s at 0.2 years, whose zero rate is ln(1 + 0.2 s) / 0.2 at every time, so every price below
// follows by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "library.h"
#include "notes/TesselSwap.h"
#include "pricers/Tessel_MC/tests/note_deal.h"

namespace {

using tessel_test::Outputs;

constexpr double kYear = 365.0;

double zeroOf(double par) { return std::log(1.0 + 0.2 * par) / 0.2; }
double df(double par, double days) { return std::exp(-zeroOf(par) * days / kYear); }

// A swap: the step-down note of the Tessel_MC tests without principal, and a funding leg of three
// periods paying on days 60, 150 and 240 (30 days already accrued at 3 %; forward index on a
// forecasting par rate of 2 %, plus 1 %; funding discount par rate 1 %).
struct Swap : tessel_test::NoteDeal {
  std::vector<double> IR_t = {0.2}, IR_forecast = {0.02}, IR_discount = {0.01};
  int16_t IR_nt = 1;
  std::vector<int16_t> IR_Dates = {60, 150, 240};
  int16_t IR_nDates = 3, IR_TimePeriod = 90;
  double IR_Spread = 0.01;
  int16_t IR_Prev_Date = 30;
  double IR_Prev_r = 0.03;

  Swap() {
    lowAmount = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06};
    midAmount = {0.02, 0.04, 0.06, 0.08, 0.10, 0.12};
    highAmount = {0.03, 0.06, 0.09, 0.12, 0.15, 0.18};
  }

  // Calls an entry with arguments 1, `second`, 3 .. 46 and then `more...`.
  template <typename Fn, typename... More>
  auto swapCall(Fn fn, int16_t second, More... more) const {
    return call(fn, second, IR_t.data(), IR_forecast.data(), IR_discount.data(), IR_nt, IR_Dates.data(), IR_nDates,
                IR_TimePeriod, IR_Spread, IR_Prev_Date, IR_Prev_r, more...);
  }
  // A deterministic one-underlying swap with the funding leg above: equity discount par rate 4 %.
  static Swap flat(std::vector<double> s0, std::vector<int16_t> obs, std::vector<int16_t> pay) {
    Swap s;
    s.deterministic(s0, 0.0, 0.04);
    s.schedule(obs, pay);
    s.lowAmount.assign(s.nStrike, 0.0), s.midAmount = s.lowAmount, s.highAmount = s.lowAmount;
    s.setLevels({2.0, 2.0, 2.0});
    return s;
  }
};

// The funding leg of Swap by hand: every forward is the flat forecasting zero rate.
struct Funding {
  double prevDays = 30;
  std::vector<double> days = {60, 150, 240};
  double rate() const { return zeroOf(0.02) + 0.01; }
  double amount(int i) const {
    return i == 0 ? (days[0] + prevDays) / kYear * 0.03 : (days[i] - days[i - 1]) / kYear * rate();
  }
  double discounted(int i) const { return amount(i) * df(0.01, days[i]); }
};

// Present value of a net amount paid on `day`: equity curve when at least 0, funding curve below.
double net(double amount, double day) { return amount >= 0 ? amount * df(0.04, day) : amount * df(0.01, day); }

struct TesselSwapTest : ::testing::Test {
  notes::test::Library lib{"TesselSwap"};
  TesselSwap_fn main = lib.get<TesselSwap_fn>("TesselSwap");
  TesselSwap_Value_fn valueFn = lib.get<TesselSwap_Value_fn>(TESSELSWAP_VALUE_EXPORT);

  int16_t run(const Swap& s, int16_t resultType, Outputs& o) const {
    return s.swapCall(main, resultType, o.p.data(), o.cf.data(), &o.price, o.delta.data(), o.gamma.data(),
                      o.vega.data(), o.crossGamma.data());
  }
  double value(const Swap& s, Outputs& o) const {
    const auto withoutSecond = [this](int16_t seed, int16_t, auto... rest) { return valueFn(seed, rest...); };
    return s.swapCall(withoutSecond, 0, o.p.data(), o.cf.data());
  }
  double valueOf(const Swap& s) const {
    Outputs o;
    return value(s, o);
  }
};

// ---------------------------------------------------------------------------------------------
// Input checks

TEST_F(TesselSwapTest, ChecksRunInOrder) {
  static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Check {
    int16_t code;
    std::function<void(Swap&)> breakIt;
  };
  // In check order. Breaking every check from the last up to row i must give row i's code.
  const std::vector<Check> checks = {
      {-108, [](Swap& s) { s.nt = 0; }},
      {-137, [](Swap& s) { s.IR_nt = 0; }},
      {-117, [](Swap& s) { s.n_vol = 0; }},
      {-115, [](Swap& s) { s.nStock = 0; }},
      {-111, [](Swap& s) { s.nStrike = 0; }},
      {-141, [](Swap& s) { s.IR_nDates = 0; }},
      {-100, [](Swap& s) { s.S0[1] = 0.0; }},
      {-101, [](Swap& s) { s.t[2] = -1.0; }},
      {-102, [](Swap& s) { s.rf[8] = 1.5; }},
      {-103, [](Swap& s) { s.rd[0] = 1.01; }},
      {-104, [](Swap& s) { s.vol[4] = -0.01; }},
      {-110, [](Swap& s) { s.rho[5] = 1.2; }},
      {-105, [](Swap& s) { s.div[2] = 1.1; }},
      {-116, [](Swap& s) { s.X2[3] = 0.0; }},
      {-120, [](Swap& s) { s.downBarrier = 1.0; }},
      {-121, [](Swap& s) { s.highAmount[2] = -0.01; }},
      {-106, [](Swap& s) { s.dates[3] = s.dates[2]; }},
      {-107, [](Swap& s) { s.pay_dates[0] = 181; }},
      {-125, [](Swap& s) { s.upBarrierFlag = 2; }},
      {-126, [](Swap& s) { s.downBarrierFlag = 3; }},
      {-127, [](Swap& s) { s.bUpHitted[2] = -1; }},
      {-128, [](Swap& s) { s.bDownHitted = 2; }},
      {-112, [](Swap& s) { s.nTrials = 0.0; }},
      {-113, [](Swap& s) { s.max_loss = 1.5; }},
      {-129, [](Swap& s) { s.lossGearing = -0.1; }},
      {-136, [](Swap& s) { s.IR_t[0] = -0.2; }},
      {-138, [](Swap& s) { s.IR_forecast[0] = 1.5; }},
      {-139, [](Swap& s) { s.IR_discount[0] = 1.5; }},
      {-140, [](Swap& s) { s.IR_Dates[2] = 150; }},
      {-142, [](Swap& s) { s.IR_TimePeriod = 0; }},
      {-143, [](Swap& s) { s.IR_Prev_Date = -1; }},
      {-147, [](Swap& s) { s.IR_Prev_r = -1.0; }},
  };
  Swap s;
  for (auto it = checks.rbegin(); it != checks.rend(); ++it) {
    it->breakIt(s);
    Outputs o;
    EXPECT_EQ(run(s, 2, o), it->code);
    EXPECT_EQ(o.price, Outputs::kMarker) << it->code;
    EXPECT_EQ(o.p[0], Outputs::kMarker) << it->code;
    EXPECT_EQ(o.delta[0], Outputs::kMarker) << it->code;
  }

  // Each condition of a code, alone on a valid deal; then the edges that pass.
  struct Case {
    const char* what;
    int16_t code;
    std::function<void(Swap&)> change;
  } cases[] = {
      {"NaN level", -100, [](Swap& s) { s.S0[0] = nan; }},
      {"NaN vol", -104, [](Swap& s) { s.vol[0] = nan; }},
      {"mid below low before maturity", -121, [](Swap& s) { s.midAmount[4] = 0.04; }},
      {"first observation on day 0", -106, [](Swap& s) { s.dates[0] = 0; }},
      {"payment day 0", -107, [](Swap& s) { s.dates[0] = 1, s.pay_dates[0] = 0; }},
      {"infinite paths", -112, [](Swap& s) { s.nTrials = std::numeric_limits<double>::infinity(); }},
      {"funding payment day 0", -140, [](Swap& s) { s.IR_Dates[0] = 0; }},
      {"fixed funding rate 1", -147, [](Swap& s) { s.IR_Prev_r = 1.0; }},
      {"NaN fixed funding rate", -147, [](Swap& s) { s.IR_Prev_r = nan; }},
      {"X1 above X2 in the last flat entry", 1, [](Swap& s) { s.X1[17] = 0.99; }},
      {"low above mid at maturity", 1, [](Swap& s) { s.lowAmount[5] = 1.2; }},
      {"up barrier below 1, upside switch 7", 1, [](Swap& s) { s.upBarrier[0] = 0.5, s.upsideFlag = 7; }},
      {"amounts and knock-in barrier 0", 1, [](Swap& s) { s.lowAmount[0] = 0.0, s.downBarrier = 0.0; }},
  };
  for (const Case& c : cases) {
    Swap deal;
    c.change(deal);
    Outputs o;
    EXPECT_EQ(run(deal, 1, o), c.code) << c.what;
  }
}

TEST_F(TesselSwapTest, AveragingWindowsOutsideTheirLimitsPriceSafely) {
  // One observation on day 2, one underlying at 1 with no drift: every close is 1. A row of past
  // fixings 0.1, 0.8, 0.9 (nPastFixings of them are read); the upside switch pays
  // max(0, W x highAmount) on the worst average W.
  Swap s = Swap::flat({1.0}, {2}, {2});
  s.setLevels({0.05, 0.05, 0.05});
  s.highAmount = {0.1}, s.upsideFlag = 1, s.pastFixings = {0.1, 0.8, 0.9};
  struct Case {
    const char* what;
    int16_t nAverage, nPastFixings;
    double average;
  } cases[] = {
      {"no window: one close", 0, 0, 1.0},
      {"more fixings than the window: the last two", 2, 3, (0.8 + 0.9) / 2},
      {"a window reaching before day 0: the three closes it holds", 5, 0, 1.0},
      {"fixings and closes: the first two of the row", 3, 2, (0.1 + 0.8 + 1.0) / 3},
  };
  for (const Case& c : cases) {
    s.nAverage = c.nAverage, s.nPastFixings = c.nPastFixings;
    Outputs o;
    ASSERT_EQ(run(s, 1, o), 1) << c.what;
    const double amount = c.average * 0.1;
    EXPECT_NEAR(o.price, 10000 * net(amount - (2 + 30) / kYear * 0.03, 2), 1e-9) << c.what;
    EXPECT_NEAR(o.cf[0], 10000 * amount, 1e-9) << c.what;
  }
}

// ---------------------------------------------------------------------------------------------
// The swap at zero volatility, by hand

TEST_F(TesselSwapTest, PathValuesByHand) {
  const Funding fund;
  struct Case {
    const char* what;
    std::function<void(Swap&)> make;
    double price;
    std::vector<double> p, cf;
  } cases[] = {
      // Each underlying's average against its own levels: 1.0 meets X3 (1.0), 0.6 only X2 (0.55):
      // the middle amount 0.02 on day 100, netted against 40 days of funding period 1; coupon 0
      // (day 60) is owed before it.
      {"own levels, partial accrual",
       [](Swap& s) {
         s = Swap::flat({1.0, 0.6}, {91, 182}, {100, 190});
         s.X1 = {0.9, 0.9, 0.5, 0.5}, s.X2 = {0.95, 0.95, 0.55, 0.55}, s.X3 = {1.0, 1.0, 0.65, 0.65};
         s.lowAmount = {0.01, 0.01}, s.midAmount = {0.02, 0.02}, s.highAmount = {0.03, 0.03};
       },
       10000 * (net(0.02 - 40 / kYear * fund.rate(), 100) - fund.discounted(0)), {1, 0, 0, 0}, {200, 0, 0, 0}},
      // Observation 0 passes on funding coupon 1's payment day: its period coupon 0.001 less that
      // coupon is negative (funding curve). Maturity pays the good coupon 0.05 on day 190 against
      // 40 days of period 2.
      {"period coupon against the funding coupon of its day",
       [](Swap& s) {
         s = Swap::flat({0.8}, {91, 182}, {150, 190});
         s.periodCoupon = {0.001, 0.05, 0.0}, s.downBarrierFlag = 0, s.downBarrier = 0.5;
       },
       10000 * (net(0.001 - fund.amount(1), 150) - fund.discounted(0) + net(0.05 - 40 / kYear * fund.rate(), 190)),
       {0, 0, 1, 0}, {10, 0, 500, 0}},
      // Knocked in from today (0.5 at or below 0.6): lossGearing x (0.5 - 1) + 0.02, floored at
      // -max_loss = -0.3, paid on day 300 after the funding leg ended (nothing accrues).
      {"loss floor",
       [](Swap& s) {
         s = Swap::flat({0.5}, {91}, {300});
         s.periodCoupon = {0.05, 0.02}, s.max_loss = 0.3;
       },
       10000 * (net(-0.3, 300) - fund.discounted(0) - fund.discounted(1) - fund.discounted(2)), {0, 0, 1},
       {0, 0, -3000}},
      // Knock-in type 2: levels fall to 0.7 e^(-182/365) by the last day, below 0.6: the loss on
      // the worst average, -0.575... + 0.02.
      {"knock-in on the last day",
       [](Swap& s) {
         s = Swap::flat({0.7}, {91, 182}, {91, 182});
         s.div = {1.0}, s.downBarrierFlag = 2, s.periodCoupon = {0.0, 0.05, 0.02};
       },
       10000 * (net(0.7 * std::exp(-182 / kYear) - 1 + 0.02 - (182 - 150) / kYear * fund.rate(), 182) -
                fund.discounted(0) - fund.discounted(1)),
       {0, 0, 0, 1}, {0, 0, 0, 10000 * (0.7 * std::exp(-182 / kYear) - 1 + 0.02)}},
      // The same path without a knock-in watch pays the knock-in coupon, with no loss.
      {"no knock-in watch",
       [](Swap& s) {
         s = Swap::flat({0.7}, {91, 182}, {91, 182});
         s.div = {1.0}, s.downBarrierFlag = 0, s.periodCoupon = {0.0, 0.05, 0.02};
       },
       10000 * (net(0.02 - (182 - 150) / kYear * fund.rate(), 182) - fund.discounted(0) - fund.discounted(1)),
       {0, 0, 0, 1}, {0, 0, 0, 200}},
      // The up barrier 1.1 is reached on day 1 only (levels fall from 1.2): redemption at
      // observation 0 with highAmount, which the upside switch scales by the worst average at
      // maturity: max(0, 1.2 e^(-91/365) x 0.1).
      {"up barrier on any day of the period, upside at maturity",
       [](Swap& s) {
         s = Swap::flat({1.2}, {91}, {91});
         s.div = {1.0}, s.upBarrier = {1.1}, s.highAmount = {0.1}, s.upsideFlag = 1;
       },
       10000 * (net(1.2 * std::exp(-91 / kYear) * 0.1 - (91 - 60) / kYear * fund.rate(), 91) - fund.discounted(0)),
       {1, 0, 0}, {1000 * 1.2 * std::exp(-91 / kYear), 0, 0}},
      // Every underlying must reach it: the first counts from bUpHitted in the first period, the
      // second (falling from 1.2) reaches it on day 1.
      {"every underlying reaches the up barrier",
       [](Swap& s) {
         s = Swap::flat({1.0, 1.2}, {91, 182}, {91, 182});
         s.div = {0.0, 1.0}, s.upBarrier = {1.1, 1.1}, s.highAmount = {0.1, 0.1}, s.upBarrierFlag = 1;
         s.bUpHitted = {1, 0};
       },
       10000 * (net(0.1 - (91 - 60) / kYear * fund.rate(), 91) - fund.discounted(0)), {1, 0, 0, 0}, {1000, 0, 0, 0}},
      // Every bUpHitted entry 1: the swap ends at observation 0 without simulation, with the
      // funding coupon of day 60 owed before day 100 and 40 days of period 1.
      {"every up barrier already touched",
       [](Swap& s) {
         s = Swap::flat({1.0}, {91, 182}, {100, 190});
         s.highAmount = {0.03, 0.05}, s.bUpHitted = {1};
       },
       10000 * (net(0.03 - 40 / kYear * fund.rate(), 100) - fund.discounted(0)), {1, 0, 0, 0}, {300, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Swap s;
    c.make(s);
    Outputs o;
    EXPECT_NEAR(value(s, o), c.price, 1e-8) << c.what;
    for (std::size_t j = 0; j < c.p.size(); ++j) {
      EXPECT_EQ(o.p[j], c.p[j]) << c.what << " p " << j;
      EXPECT_NEAR(o.cf[j], c.cf[j], 1e-9) << c.what << " cf " << j;
    }
    EXPECT_EQ(o.p[c.p.size()], Outputs::kMarker) << c.what;
  }
}

// ---------------------------------------------------------------------------------------------
// Random numbers and sensitivities

TEST_F(TesselSwapTest, EveryValuationDrawsTheSeedingNormalFirst) {
  // A swap whose every up barrier is touched draws only the seeding normal; a one-day, one-path
  // swap draws it and one normal for its day. Two such calls of the first kind and one of the
  // second leave the stream in the same place: the next valuation (seed 1 continues) agrees.
  Swap touched = Swap::flat({1.0}, {91}, {100});
  touched.bUpHitted = {1};
  Swap oneDay = Swap::flat({1.0}, {1}, {1});
  oneDay.nTrials = 1;
  Swap random;
  random.IR_Dates = {180, 360, 540}, random.nTrials = 20, random.seed = 1;

  touched.seed = 0;
  valueOf(touched);
  touched.seed = 1;
  valueOf(touched);
  const double afterTwoTouched = valueOf(random);
  oneDay.seed = 0;
  valueOf(oneDay);
  EXPECT_EQ(valueOf(random), afterTwoTouched);

  // Seed 0 restarts the stream; another seed continues it.
  random.seed = 0;
  const double first = valueOf(random);
  EXPECT_EQ(valueOf(random), first);
  random.seed = 1;
  EXPECT_NE(valueOf(random), first);
}

TEST_F(TesselSwapTest, SensitivitiesOfThreeUnderlyingsIn31Valuations) {
  Swap s;
  s.IR_Dates = {180, 360, 540}, s.nTrials = 20;
  s.schedule({91, 182, 273}, {95, 186, 277});
  s.setLevels({0.85, 0.95, 1.0});
  s.lowAmount = {0.01, 0.02, 0.03}, s.midAmount = {0.02, 0.03, 0.04}, s.highAmount = {0.03, 0.04, 0.05};
  Outputs o;
  s.seed = 0;
  ASSERT_EQ(run(s, 2, o), 1);
  EXPECT_EQ(o.price, valueOf(s));
  const auto delta = lib.get<TesselSwap_Delta_fn>(TESSELSWAP_DELTA_EXPORT);
  const auto gamma = lib.get<TesselSwap_Gamma_fn>(TESSELSWAP_GAMMA_EXPORT);
  const auto vega = lib.get<TesselSwap_Vega_fn>(TESSELSWAP_VEGA_EXPORT);
  const auto cross = lib.get<TesselSwap_Cross_fn>(TESSELSWAP_CROSS_EXPORT);
  for (int16_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(o.delta[i - 1], s.swapCall(delta, i));
    EXPECT_EQ(o.gamma[i - 1], s.swapCall(gamma, i, o.price));
    EXPECT_EQ(o.vega[i - 1], s.swapCall(vega, i));
    EXPECT_EQ(o.crossGamma[(i - 1) * 4], o.gamma[i - 1]);
    for (int16_t j = 1; j <= 3; ++j) {
      EXPECT_EQ(o.crossGamma[(i - 1) * 3 + (j - 1)], o.crossGamma[(j - 1) * 3 + (i - 1)]);
      if (j > i) {
        const auto crossCall = [&](int16_t seed, int16_t, auto... rest) { return cross(seed, i, j, rest...); };
        EXPECT_EQ(o.crossGamma[(i - 1) * 3 + (j - 1)], s.swapCall(crossCall, 0, o.gamma[i - 1]));
      }
    }
  }
  EXPECT_NE(o.delta[0], 0.0);
  const double cross12 = o.crossGamma[1];
  // Indices outside 1 .. nStock value nothing; Cross with i = j returns the gamma it is given.
  EXPECT_EQ(s.swapCall(delta, 0), 0.0);
  EXPECT_EQ(s.swapCall(vega, 4), 0.0);
  const auto sameIndex = [&](int16_t seed, int16_t, auto... rest) { return cross(seed, 2, 2, rest...); };
  EXPECT_EQ(s.swapCall(sameIndex, 0, 0.125), 0.125);

  // Seed 1 continues the stream through every valuation: after the main entry, the next valuation
  // is the 32nd of the stream since the restart.
  s.seed = 0;
  valueOf(s);
  s.seed = 1;
  run(s, 2, o);
  const double afterMainEntry = valueOf(s);
  s.seed = 0;
  valueOf(s);
  s.seed = 1;
  for (int v = 0; v < 31; ++v) valueOf(s);
  EXPECT_EQ(valueOf(s), afterMainEntry);

  // Any result type but 1 gives the sensitivities; 1 writes the price, p and cf only.
  s.seed = 0;
  Outputs other;
  ASSERT_EQ(run(s, -5, other), 1);
  EXPECT_EQ(other.crossGamma[1], cross12);
  Outputs priceOnly;
  ASSERT_EQ(run(s, 1, priceOnly), 1);
  EXPECT_EQ(priceOnly.delta[0], Outputs::kMarker);
  EXPECT_EQ(priceOnly.crossGamma[0], Outputs::kMarker);
}

}  // namespace
