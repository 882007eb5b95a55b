// Tessel_MC through its exports, as a host calls it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "library.h"
#include "note_deal.h"
#include "notes/Tessel_MC.h"

namespace {

using tessel_test::NoteDeal;
using tessel_test::Outputs;

// Each test gets its own fixture. lib is declared first, so it is built before tessel and vegaOf,
// whose initialisers look up their exports through it.
struct TesselMcTest : ::testing::Test {
  notes::test::Library lib{"Tessel_MC"};
  Tessel_MC_fn tessel = lib.get<Tessel_MC_fn>("Tessel_MC");
  Tessel_MC_Vega_fn vegaOf = lib.get<Tessel_MC_Vega_fn>(TESSEL_MC_VEGA_EXPORT);

  // Passes the deal's leading arguments through NoteDeal::call, then the seven outputs in the
  // entry's order: outcome probabilities p, slot amounts cf, price, delta, gamma, vega and the
  // cross-gamma matrix. The returned code is the entry's own, with 1 meaning success.
  int16_t run(const NoteDeal& d, int16_t resultType, Outputs& o) const {
    return d.call(tessel, resultType, o.p.data(), o.cf.data(), &o.price, o.delta.data(), o.gamma.data(),
                  o.vega.data(), o.crossGamma.data());
  }
  // Wraps run for deals that must pass. A code other than 1 is recorded as a test failure, but the
  // outputs are still returned, with markers wherever nothing was written.
  Outputs priced(const NoteDeal& d, int16_t resultType = 1) const {
    Outputs o;
    EXPECT_EQ(run(d, resultType, o), 1);
    return o;
  }
};

TEST_F(TesselMcTest, ChecksRunInOrder) {
  // Used by the single-condition cases to show that NaN fails the same checks as out-of-range
  // values.
  static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  using Mutation = std::function<void(NoteDeal&, int16_t&)>;
  // One row holds the code the entry must return and a change that makes that check fail. The
  // change gets the result type by reference, so the -300 row can break it.
  struct Check {
    int16_t code;
    Mutation breakIt;
  };
  // In check order. Breaking every check from the last up to row i must give row i's code: each
  // check runs before all those listed after it.
  const std::vector<Check> checks = {
      {-108, [](NoteDeal& d, int16_t&) { d.nt = 0; }},
      {-117, [](NoteDeal& d, int16_t&) { d.n_vol = 0; }},
      {-115, [](NoteDeal& d, int16_t&) { d.nStock = 0; }},
      {-111, [](NoteDeal& d, int16_t&) { d.nStrike = 0; }},
      {-300, [](NoteDeal&, int16_t& rt) { rt = 3; }},
      {-100, [](NoteDeal& d, int16_t&) { d.S0[1] = -0.01; }},
      {-301, [](NoteDeal& d, int16_t&) { d.nAverage = -1; }},
      {-302, [](NoteDeal& d, int16_t&) { d.nPastFixings = -1; }},
      {-101, [](NoteDeal& d, int16_t&) { d.t[2] = 1.0; }},
      {-102, [](NoteDeal& d, int16_t&) { d.rf[8] = 1.5; }},
      {-103, [](NoteDeal& d, int16_t&) { d.rd[0] = -1.01; }},
      {-109, [](NoteDeal& d, int16_t&) { d.t_vol[0] = -0.1; }},
      {-104, [](NoteDeal& d, int16_t&) { d.vol[4] = 10.5; }},
      {-110, [](NoteDeal& d, int16_t&) { d.rho[5] = 1.2; }},
      {-105, [](NoteDeal& d, int16_t&) { d.div[2] = 1.1; }},
      {-116, [](NoteDeal& d, int16_t&) { d.X2[3] = 0.0; }},
      {-119, [](NoteDeal& d, int16_t&) { d.upBarrier[5] = 1.0; }},
      {-120, [](NoteDeal& d, int16_t&) { d.downBarrier = 1.0; }},
      {-121, [](NoteDeal& d, int16_t&) { d.highAmount[2] = 0.99; }},
      {-106, [](NoteDeal& d, int16_t&) { d.dates[3] = d.dates[2]; }},
      {-107, [](NoteDeal& d, int16_t&) { d.pay_dates[0] = 181; }},
      {-125, [](NoteDeal& d, int16_t&) { d.upBarrierFlag = 2; }},
      {-126, [](NoteDeal& d, int16_t&) { d.downBarrierFlag = 4; }},
      {-127, [](NoteDeal& d, int16_t&) { d.bUpHitted[2] = -1; }},
      {-128, [](NoteDeal& d, int16_t&) { d.bDownHitted = 2; }},
      {-112, [](NoteDeal& d, int16_t&) { d.nTrials = 0.0; }},
      {-113, [](NoteDeal& d, int16_t&) { d.max_loss = 1.5; }},
      {-129, [](NoteDeal& d, int16_t&) { d.lossGearing = -0.1; }},
      {-303, [](NoteDeal& d, int16_t&) { d.upsideFlag = 2; }},
  };
  // Starts valid with result type 2. The changes accumulate on this one deal and are never undone.
  NoteDeal d;
  int16_t resultType = 2;
  // Walks from the last row up. The first pass breaks only upsideFlag and expects -303. The second
  // also sets lossGearing to -0.1 and must get -129. So each returned code is the earliest check
  // still broken.
  for (auto it = checks.rbegin(); it != checks.rend(); ++it) {
    it->breakIt(d, resultType);
    Outputs o;
    EXPECT_EQ(run(d, resultType, o), it->code);
    // A refused call must leave the price, the first probability and the first delta at the
    // marker, so no output is written before every check passes.
    EXPECT_EQ(o.price, Outputs::kMarker) << it->code;
    EXPECT_EQ(o.p[0], Outputs::kMarker) << it->code;
    EXPECT_EQ(o.delta[0], Outputs::kMarker) << it->code;
  }

  // Each condition of a code, alone on a valid deal.
  struct Case {
    const char* what;
    int16_t code;
    // Rows change a fresh deal. In the variance row the first underlying's variance falls from
    // 0.5² x 0.5 = 0.125 at half a year to 0.2² x 1 = 0.04 at one year, and -104 refuses that just
    // as it refuses a NaN vol.
    Mutation change;
  } cases[] = {
      {"NaN level", -100, [](NoteDeal& d, int16_t&) { d.S0[0] = nan; }},
      {"negative past fixing", -100,
       [](NoteDeal& d, int16_t&) { d.nAverage = 2, d.nPastFixings = 1, d.pastFixings = {1, 1, -0.5}; }},
      {"empty averaging window", -301, [](NoteDeal& d, int16_t&) { d.nAverage = 0; }},
      {"more past fixings than the window", -302,
       [](NoteDeal& d, int16_t&) { d.nAverage = 1, d.nPastFixings = 2, d.pastFixings.assign(6, 1.0); }},
      {"negative first tenor", -101, [](NoteDeal& d, int16_t&) { d.t[0] = -0.25; }},
      {"NaN vol", -104, [](NoteDeal& d, int16_t&) { d.vol[0] = nan; }},
      {"total variance falls", -104, [](NoteDeal& d, int16_t&) { d.vol = {0.5, 0.2, 0.2, 0.3, 0.3, 0.3, 0.2, 0.2, 0.2}; }},
      {"X3 below X2 before the last entry", -116, [](NoteDeal& d, int16_t&) { d.X3[16] = 0.9; }},
      {"mid below low before maturity", -121, [](NoteDeal& d, int16_t&) { d.midAmount[4] = 1.04; }},
      {"first observation on day 0", -106, [](NoteDeal& d, int16_t&) { d.dates[0] = 0; }},
      {"window before day 0", -106, [](NoteDeal& d, int16_t&) { d.nAverage = 184; }},
      {"first window before day 0 after its fixings", -106,
       [](NoteDeal& d, int16_t&) { d.nAverage = 190, d.nPastFixings = 6, d.pastFixings.assign(18, 1.0); }},
      {"payment day 0", -107, [](NoteDeal& d, int16_t&) { d.dates[0] = 1, d.pay_dates[0] = 0; }},
      {"payment days not increasing", -107, [](NoteDeal& d, int16_t&) { d.pay_dates[2] = d.pay_dates[1]; }},
      {"infinite paths", -112, [](NoteDeal& d, int16_t&) { d.nTrials = std::numeric_limits<double>::infinity(); }},
      {"negative max loss", -113, [](NoteDeal& d, int16_t&) { d.max_loss = -0.01; }},
      // Passing edges.
      {"X1 above X2 in the last flat entry", 1, [](NoteDeal& d, int16_t&) { d.X1[17] = 0.99; }},
      {"low above mid at maturity", 1, [](NoteDeal& d, int16_t&) { d.lowAmount[5] = 1.2; }},
      {"full first window of past fixings", 1,
       [](NoteDeal& d, int16_t&) { d.nAverage = 3, d.nPastFixings = 3, d.pastFixings.assign(9, 1.0); }},
      {"window starting on day 0", 1, [](NoteDeal& d, int16_t&) { d.nAverage = 183; }},
      {"payment on the observation day", 1, [](NoteDeal& d, int16_t&) { d.pay_dates[5] = d.dates[5]; }},
      {"level 0, knock-in barrier 0, loss 0", 1,
       [](NoteDeal& d, int16_t&) { d.S0[2] = 0.0, d.downBarrier = 0.0, d.max_loss = 0.0; }},
  };
  // Each row starts from a fresh valid deal with result type 1, so only its own change is tested.
  // The window rows use the first observation on day 182. nAverage 183 puts the window's first day
  // at 182 - 183 + 1 = 0 and passes, while 184 puts it at day -1 and gives -106.
  for (const Case& c : cases) {
    NoteDeal deal;
    int16_t rt = 1;
    c.change(deal, rt);
    Outputs o;
    EXPECT_EQ(run(deal, rt, o), c.code) << c.what;
  }
}

TEST_F(TesselMcTest, CurveSizeComesFirstAndNothingIsRead) {
  NoteDeal d;
  // Only the curve size is meant to fail first. Every array a later check would read is emptied,
  // and the other counts, result type 9 and nTrials are invalid too. So -108 with the price still
  // at its marker shows the entry stops at the curve size.
  d.nt = 0;
  d.S0.clear(), d.t.clear(), d.rf.clear(), d.rd.clear(), d.vol.clear(), d.dates.clear();
  d.n_vol = -1, d.nStock = -5, d.nStrike = 0, d.nTrials = -1;
  Outputs o;
  EXPECT_EQ(run(d, 9, o), -108);
  EXPECT_EQ(o.price, Outputs::kMarker);
}

TEST_F(TesselMcTest, SameResultsForEverySeedAndEveryCall) {
  NoteDeal d;
  const Outputs first = priced(d, 2);
  // Seeds of either sign and a large one must give results equal bit for bit, whole vectors
  // included, so the unwritten marker slots must match too.
  for (int16_t seed : {0, 1, -7, 31000}) {
    d.seed = seed;
    const Outputs again = priced(d, 2);
    EXPECT_EQ(again.price, first.price) << seed;
    EXPECT_EQ(again.p, first.p) << seed;
    EXPECT_EQ(again.cf, first.cf) << seed;
    EXPECT_EQ(again.delta, first.delta) << seed;
    EXPECT_EQ(again.gamma, first.gamma) << seed;
    EXPECT_EQ(again.vega, first.vega) << seed;
    EXPECT_EQ(again.crossGamma, first.crossGamma) << seed;
  }
  // The price of the run with Greeks is the price-only run's, and price-only leaves the Greeks 0.
  const Outputs only = priced(d, 1);
  EXPECT_EQ(only.price, first.price);
  EXPECT_EQ(only.p, first.p);
  // The default deal has three underlyings, so the Greeks fill three slots and the cross-gamma
  // matrix fills 3 x 3 = 9.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(only.delta[k], 0.0);
    EXPECT_EQ(only.gamma[k], 0.0);
    EXPECT_EQ(only.vega[k], 0.0);
  }
  for (int i = 0; i < 9; ++i) EXPECT_EQ(only.crossGamma[i], 0.0);
  EXPECT_EQ(only.delta[3], Outputs::kMarker);  // nothing beyond nStock is written
  EXPECT_EQ(only.p[8], Outputs::kMarker);      // nor beyond nStrike + 2
}

TEST_F(TesselMcTest, OutcomeStatisticsAddUp) {
  // Without coupons each path pays one amount in one slot, so the price is the sum over the slots
  // of their mean amount discounted from their payment day.
  NoteDeal d;
  // Curves of one point at 0.2 years, the form NoteDeal::df assumes when it turns the par rate
  // 0.04 into a zero rate.
  d.t = {0.2}, d.nt = 1, d.rf = {0.03, 0.02, 0.01}, d.rd = {0.04};
  d.downBarrier = 0.8;
  for (double trials : {7.0, 200.0, 1.0}) {
    d.nTrials = trials;
    const Outputs o = priced(d);
    // The probabilities add up to 2 x ceil(trials / 2) / trials, as if paths come in pairs and
    // each adds 1/trials to one slot. 7 trials give 4 pairs and a sum of 8/7, 200 give exactly 1,
    // and 1 gives 2.
    const double pairs = std::ceil(trials / 2);
    EXPECT_NEAR(std::accumulate(o.p.begin(), o.p.begin() + 8, 0.0), 2 * pairs / trials, 1e-12) << trials;
    double price = 0;
    // There are eight slots for six observations. Slots 6 and 7 are paid on the last payment day,
    // hence min(j, 5), and each slot's cf is discounted from its own payment day.
    for (int j = 0; j < 8; ++j) price += d.df(d.pay_dates[std::min(j, 5)]) * o.cf[j];
    EXPECT_NEAR(o.price, price, 1e-8) << trials;
  }
}

TEST_F(TesselMcTest, AllUnderlyingsAlreadyAboveTheBarrierRedeemAtOnce) {
  NoteDeal d;
  // Zero growth and a discount par of 0.04. The volatilities set next make the paths random, so
  // only the barrier flags fix the outcome.
  d.deterministic({1.0, 0.9, 1.1}, 0.0, 0.04);
  d.vol = {0.3, 0.2, 0.25};
  // Every underlying is flagged as already above the barrier. With upBarrierFlag 0 or 1 the note
  // redeems at the first observation with the default highAmount[0] = 1.03, paid on day 189, which
  // is 10,300 per 10,000 before discounting.
  d.bUpHitted = {1, 1, 1};
  d.nTrials = 1000;
  for (int16_t flag : {0, 1}) {
    d.upBarrierFlag = flag;
    const Outputs o = priced(d, 2);
    EXPECT_NEAR(o.price, d.highAmount[0] * d.df(189) * 10000, 1e-9);
    EXPECT_EQ(o.p[0], 1.0);
    EXPECT_EQ(o.cf[0], d.highAmount[0] * 10000);
    // With the outcome fixed whatever the paths do, bumped spots or volatilities cannot move the
    // price, so delta and vega are exactly 0.
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(o.vega[k], 0.0);
      EXPECT_EQ(o.delta[k], 0.0);
    }
  }
}

// Zero volatility: the paths are S0 exp(g d / 365) and the price follows by hand.
struct HandCase {
  const char* what;
  // Turns a default deal into the case's deal.
  std::function<void(NoteDeal&)> set;
  // Expected discounted amounts per 10,000 and the final outcome slot with its amount.
  std::function<double(const NoteDeal&)> price;
  // Index into p and cf of the slot that must receive probability 1.
  int outcome;
  std::function<double(const NoteDeal&)> amount;
};

// Value on a given day of a zero-volatility path grown at g, the form deterministic sets up. For
// example, level(1.0, -0.5, 273) = exp(-0.374) ≈ 0.688.
double level(double s0, double g, int day) { return s0 * std::exp(g * day / 365.0); }

TEST_F(TesselMcTest, DeterministicPathsPriceByHand) {
  // Three observations with levels 1.01, 1.03 and 1.05 for both underlyings, four coupon entries
  // (nStrike + 1), and an up barrier of 1.5 that the paths stay below unless a case lowers it.
  auto threeObs = [](NoteDeal& d, std::vector<double> s0, double g) {
    d.deterministic(s0, g, 0.05);
    d.schedule({91, 182, 273}, {98, 189, 280});
    d.setLevels({1.01, 1.03, 1.05});
    d.lowAmount = {1.02, 1.04, 1.06};
    d.midAmount = {1.04, 1.08, 1.12};
    d.highAmount = {1.06, 1.12, 1.18};
    d.periodCoupon = {0.01, 0.01, 0.03, 0.02};
    d.upBarrier.assign(3, 1.5);
  };
  // One observation (maturity) on day 30 whose window holds two past fixings and the day-30 close.
  auto onlyObservationWithFixings = [](NoteDeal& d) {
    // Two underlyings grow at 0.1 a year from 1.0 and 1.2. Two of the three window days are past
    // fixings, and the expected prices read the first underlying's as 1.1 and 1.2.
    d.deterministic({1.0, 1.2}, 0.1, 0.05);
    d.schedule({30}, {35});
    d.setLevels({1.0, 1.02, 1.05});
    d.highAmount = {2.0};
    d.nAverage = 3, d.nPastFixings = 2, d.pastFixings = {1.1, 1.2, 1.3, 1.3};
  };
  // In the first case the worse underlying closes at 0.98 x exp(0.1 x 91/365) ≈ 1.0047 on day 91,
  // below 1.01, so only the 0.01 coupon is paid on day 98. On day 182 it closes at ≈ 1.0301,
  // between 1.03 and 1.05, so 1.08 goes to slot 1 on day 189.
  const HandCase cases[] = {
      {"coupon, then the middle level at the second observation",
       [&](NoteDeal& d) { threeObs(d, {0.98, 1.05}, 0.1); },
       [](const NoteDeal& d) { return d.df(98) * 0.01 + d.df(189) * 1.08; }, 1,
       [](const NoteDeal&) { return 1.08; }},
      {"knock-in loss floored at 1 - max_loss",
       [&](NoteDeal& d) {
         // The worse close on day 273 is ≈ 0.688, under the 0.7 barrier. 1 + (0.688 - 1) + 0.02 ≈
         // 0.708 lies below the floor 1 - 0.25, so 0.75 is paid in slot 4.
         threeObs(d, {1.0, 1.1}, -0.5);
         d.downBarrier = 0.7, d.max_loss = 0.25;
       },
       [](const NoteDeal& d) { return (d.df(98) + d.df(189)) * 0.01 + d.df(280) * 0.75; }, 4,
       [](const NoteDeal&) { return 0.75; }},
      {"knock-in loss above the floor, geared",
       [&](NoteDeal& d) {
         // With max_loss left at 1 the floor is 0, and gearing 0.8 gives 1 + 0.8 x (0.688 - 1) +
         // 0.02 ≈ 0.770.
         threeObs(d, {1.0, 1.1}, -0.5);
         d.downBarrier = 0.7, d.lossGearing = 0.8;
       },
       [](const NoteDeal& d) {
         return (d.df(98) + d.df(189)) * 0.01 + d.df(280) * (1 + 0.8 * (level(1.0, -0.5, 273) - 1) + 0.02);
       },
       4, [](const NoteDeal&) { return 1 + 0.8 * (level(1.0, -0.5, 273) - 1) + 0.02; }},
      {"no loss gearing pays the knocked-in coupon",
       [&](NoteDeal& d) {
         // Gearing 0 removes the loss term, leaving 1 + 0.02, which is above the 0.5 floor.
         threeObs(d, {1.0, 1.1}, -0.5);
         d.downBarrier = 0.7, d.lossGearing = 0.0, d.max_loss = 0.5;
       },
       [](const NoteDeal& d) { return (d.df(98) + d.df(189)) * 0.01 + d.df(280) * 1.02; }, 4,
       [](const NoteDeal&) { return 1.02; }},
      {"upside at maturity with past fixings in the only window",
       [&](NoteDeal& d) {
         // The worst average is the first underlying's (1.1 + 1.2 + exp(0.1 x 30/365)) / 3 ≈
         // 1.1027, above the high level 1.05. The upside switch pays 1 + 2.0 x 0.1027 ≈ 1.205 in
         // place of the fixed 2.0.
         onlyObservationWithFixings(d);
         d.upsideFlag = 1;
       },
       [](const NoteDeal& d) {
         const double w = (1.1 + 1.2 + level(1.0, 0.1, 30)) / 3;
         return d.df(35) * (1 + 2.0 * (w - 1));
       },
       0, [](const NoteDeal&) { return 1 + 2.0 * ((1.1 + 1.2 + level(1.0, 0.1, 30)) / 3 - 1); }},
      {"the same without the upside switch",
       [&](NoteDeal& d) { onlyObservationWithFixings(d); },
       [](const NoteDeal& d) { return d.df(35) * 2.0; }, 0, [](const NoteDeal&) { return 2.0; }},
      {"worst close reaches the barrier in the second period",
       [&](NoteDeal& d) {
         // The worse close is exp(0.3 x 91/365) ≈ 1.078 on day 91, under the 1.15 barrier and the
         // 1.2 levels, so a coupon is paid. On day 182 it is ≈ 1.161, above the barrier, which
         // pays highAmount[1] = 1.12 even though the levels are not met.
         threeObs(d, {1.0, 1.1}, 0.3);
         d.setLevels({1.2, 1.2, 1.2});
         d.upBarrier.assign(3, 1.15);
       },
       [](const NoteDeal& d) { return d.df(98) * 0.01 + d.df(189) * 1.12; }, 1,
       [](const NoteDeal&) { return 1.12; }},
      {"each underlying touched the barrier in the first period",
       [&](NoteDeal& d) {
         // upBarrierFlag 1 keeps a touch per underlying. The first is flagged already and the
         // second closes at 1.1 x 1.078 ≈ 1.186 on day 91, so both have touched and the note
         // redeems with 1.06 on day 98, though the first closes at only 1.078.
         threeObs(d, {1.0, 1.1}, 0.3);
         d.setLevels({1.2, 1.2, 1.2});
         d.upBarrier.assign(3, 1.15);
         d.upBarrierFlag = 1, d.bUpHitted = {1, 0};
       },
       [](const NoteDeal& d) { return d.df(98) * 1.06; }, 0, [](const NoteDeal&) { return 1.06; }},
      {"a close equal to the barrier redeems",
       [&](NoteDeal& d) {
         // Flat paths whose worse close is exactly 1.15: equality with the barrier counts as
         // reaching it.
         threeObs(d, {1.15, 1.2}, 0.0);
         d.setLevels({1.2, 1.2, 1.2});
         d.upBarrier.assign(3, 1.15);
       },
       [](const NoteDeal& d) { return d.df(98) * 1.06; }, 0, [](const NoteDeal&) { return 1.06; }},
      {"an average equal to the level redeems",
       [&](NoteDeal& d) { threeObs(d, {1.05, 1.2}, 0.0); },
       [](const NoteDeal& d) { return d.df(98) * 1.06; }, 0, [](const NoteDeal&) { return 1.06; }},
  };
  // The cases give prices and amounts per unit, and the entry reports them per 10,000 of notional.
  for (const HandCase& c : cases) {
    NoteDeal d;
    c.set(d);
    const Outputs o = priced(d);
    EXPECT_NEAR(o.price, c.price(d) * 10000, 1e-8) << c.what;
    EXPECT_EQ(o.p[c.outcome], 1.0) << c.what;
    EXPECT_NEAR(o.cf[c.outcome], c.amount(d) * 10000, 1e-8) << c.what;
  }
}

TEST_F(TesselMcTest, KnockInTypesByHand) {
  // Flat paths at 0.8 and 0.9, levels never met; the worst average is 0.8 at maturity.
  struct Case {
    // Knock-in type, the bDownHitted flag passed in, the barrier, the maturity amount per unit and
    // the slot expected.
    int16_t type, knockedIn;
    double barrier, amount;
    int outcome;
  } cases[] = {
      {0, 0, 0.75, 1.03, 3},  // above the barrier: good branch
      {0, 1, 0.75, 1.03, 3},  // the knocked-in flag is ignored
      {0, 0, 0.80, 1.02, 4},  // at the barrier: knocked-in coupon, no loss
      {1, 0, 0.75, 1.03, 3},  // never touched
      {1, 1, 0.75, 0.82, 4},  // already knocked in: 1 + (0.8 - 1) + 0.02
      {1, 0, 0.80, 0.82, 4},  // a level starting at the barrier counts as knocked in
      {2, 0, 0.75, 1.03, 3},
      {2, 1, 0.75, 0.82, 4},
      {3, 1, 0.75, 1.02, 3},  // knocked in but back above the barrier
      {3, 0, 0.80, 1.02, 3},  // touched at the barrier, worst average at it
      {3, 1, 0.79, 1.02, 3},
  };
  // Flat paths at 0.8 and 0.9 stay under the 1.01 level. So the first two periods pay the 0.01
  // coupon and only the maturity amount differs by row: slot 3 for the branch paying 1.03 or 1.02,
  // slot 4 for a knocked-in one.
  for (const Case& c : cases) {
    NoteDeal d;
    d.deterministic({0.8, 0.9}, 0.0, 0.05);
    d.schedule({91, 182, 273}, {98, 189, 280});
    d.setLevels({1.01, 1.02, 1.03});
    d.periodCoupon = {0.01, 0.01, 0.03, 0.02};
    d.downBarrierFlag = c.type, d.bDownHitted = c.knockedIn, d.downBarrier = c.barrier;
    const Outputs o = priced(d);
    const std::string what = "type " + std::to_string(c.type) + " flag " + std::to_string(c.knockedIn);
    EXPECT_NEAR(o.price, ((d.df(98) + d.df(189)) * 0.01 + d.df(280) * c.amount) * 10000, 1e-8) << what;
    EXPECT_EQ(o.p[c.outcome], 1.0) << what;
  }

  // Only the maturity closes matter for type 2: a falling path whose last close is below the
  // barrier while its 90-day average is above it.
  NoteDeal d;
  // Falls at 0.1 a year from 0.8. Zero coupons in the first two periods leave the maturity amount
  // alone in the price.
  d.deterministic({0.8, 0.9}, -0.1, 0.05);
  d.schedule({91, 182, 273}, {98, 189, 280});
  d.setLevels({1.01, 1.02, 1.03});
  d.periodCoupon = {0.0, 0.0, 0.03, 0.02};
  d.nAverage = 90, d.downBarrier = 0.745;
  double w = 0;
  // Averages the 90 closes of days 184 to 273, the window that ends on the maturity observation.
  // That gives ≈ 0.751, while the last close is ≈ 0.742, and the asserts place these on either
  // side of 0.745.
  for (int day = 184; day <= 273; ++day) w += level(0.8, -0.1, day);
  w /= 90;
  ASSERT_GT(w, 0.745);
  ASSERT_LT(level(0.8, -0.1, 273), 0.745);
  // Type 2 knocks in on the closes, yet the loss is taken from the average: 1 + (w - 1) + 0.02.
  // Type 0 looks at the average only and pays 1.03.
  d.downBarrierFlag = 2;
  EXPECT_NEAR(priced(d).price, d.df(280) * (1 + (w - 1) + 0.02) * 10000, 1e-8);
  d.downBarrierFlag = 0;
  EXPECT_NEAR(priced(d).price, d.df(280) * 1.03 * 10000, 1e-8);
}

TEST_F(TesselMcTest, DigitalMatchesTheLognormalClosedForm) {
  // One observation at one year, all levels at 1: pays 1.3 if S_T >= 1, else 1.
  NoteDeal d;
  // One underlying with a single curve point at 0.2 years. rf, div and vol then give it a drift
  // par rate of 0.03, a dividend of 0.01 and a volatility of 0.2.
  d.deterministic({1.0}, 0.0, 0.04);
  d.rf = {0.03};
  d.div = {0.01};
  d.vol = {0.2};
  d.schedule({365}, {365});
  d.setLevels({1.0, 1.0, 1.0});
  d.lowAmount = d.midAmount = d.highAmount = {1.3};
  // An up barrier of 100 and knock-in type 0 with barrier 0 leave only the level test at maturity.
  d.upBarrier = {100.0};
  d.downBarrier = 0.0, d.downBarrierFlag = 0;
  d.nTrials = 100000;
  const Outputs o = priced(d);
  // The zero rate from par 0.03 less the dividend is ln(1.006)/0.2 - 0.01 ≈ 0.0199. With S0 =
  // level = 1 and T = 1, d2 = (0.0199 - 0.02) / 0.2 ≈ -0.0004, so N(d2) ≈ 0.4998.
  const double drift = std::log(1 + 0.2 * 0.03) / 0.2 - 0.01;
  const double d2 = (drift - 0.5 * 0.04) / 0.2;
  // 0.5 erfc(-x / sqrt 2) is the standard normal distribution function.
  const double itm = 0.5 * std::erfc(-d2 / std::sqrt(2.0));
  const double expected = d.df(365) * (1 + 0.3 * itm) * 10000;
  // Standard error of the digital leg is below 0.3 x 0.5 / sqrt(1e5) x 10,000 = 4.7.
  EXPECT_NEAR(o.price, expected, 20.0);
  // 0.007 is about four standard errors of a probability near 0.5 over 1e5 paths, since sqrt(0.25
  // / 1e5) ≈ 0.0016.
  EXPECT_NEAR(o.p[0], itm, 0.007);
}

TEST_F(TesselMcTest, CrossGammaIsSymmetricWithGammaOnItsDiagonal) {
  NoteDeal d;
  d.nTrials = 400;
  const Outputs o = priced(d, 2);
  for (int l = 0; l < 3; ++l) {
    // The matrix is read as row l, column m at l x 3 + m. Its diagonal must equal gamma bit for
    // bit and the matrix must be symmetric.
    EXPECT_EQ(o.crossGamma[l * 3 + l], o.gamma[l]);
    for (int m = 0; m < 3; ++m) EXPECT_EQ(o.crossGamma[l * 3 + m], o.crossGamma[m * 3 + l]);
  }
  // Correlated underlyings give a non-zero cross term. Index 9 lies past the 3 x 3 matrix and must
  // keep its marker.
  EXPECT_NE(o.crossGamma[1], 0.0);
  EXPECT_EQ(o.crossGamma[9], Outputs::kMarker);

  NoteDeal one;
  one.deterministic({1.0}, 0.0, 0.03);
  one.vol = {0.25};
  one.nTrials = 200;
  const Outputs single = priced(one, 2);
  // With one underlying the single entry stays 0 while gamma does not, so in that case the
  // diagonal is not taken from gamma.
  EXPECT_EQ(single.crossGamma[0], 0.0);
  EXPECT_NE(single.gamma[0], 0.0);
}

TEST_F(TesselMcTest, AnUnderlyingAtLevelZeroHasNoSpotSensitivity) {
  // Its scaled paths are its base paths: every difference is 0 over a bump of 0.
  NoteDeal d;
  d.S0[2] = 0.0;
  d.downBarrierFlag = 0;
  const Outputs o = priced(d, 2);
  EXPECT_EQ(o.delta[2], 0.0);
  EXPECT_EQ(o.gamma[2], 0.0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(o.crossGamma[2 * 3 + k], 0.0);
    EXPECT_EQ(o.crossGamma[k * 3 + 2], 0.0);
  }
  // The other two underlyings must keep finite Greeks.
  for (int k = 0; k < 2; ++k) EXPECT_TRUE(std::isfinite(o.delta[k]) && std::isfinite(o.gamma[k]));
}

TEST_F(TesselMcTest, VegaIsATwoSidedRevaluation) {
  NoteDeal d;
  d.nTrials = 300;
  const Outputs o = priced(d, 2);
  for (int k = 0; k < 3; ++k) {
    NoteDeal up = d, down = d;
    // Each underlying owns n_vol = 3 volatilities at k x 3 + i, and all three move by 0.01 up and
    // down together.
    for (int i = 0; i < 3; ++i) up.vol[k * 3 + i] += 0.01, down.vol[k * 3 + i] -= 0.01;
    const double expected = (priced(up).price - priced(down).price) * 0.5;
    // Exact equality: the entry's vega must be half the difference of these same two revaluations,
    // with no tolerance.
    EXPECT_EQ(o.vega[k], expected) << k;
    // The vega export takes the underlying as 1 to 3 in the second argument and must return the
    // same number.
    EXPECT_EQ(d.call(vegaOf, static_cast<int16_t>(k + 1)), expected) << k;
  }
}

TEST_F(TesselMcTest, DeltaAgreesWithRevaluedSpots) {
  // Scaling a path equals starting it from a scaled level, up to rounding: the bumped-path delta
  // matches a revaluation with the level moved by 1 %, the price being smooth in it.
  NoteDeal d;
  d.nTrials = 400;
  d.downBarrierFlag = 0;
  const Outputs o = priced(d, 2);
  for (int k = 0; k < 3; ++k) {
    NoteDeal up = d, down = d;
    up.S0[k] *= 1.01, down.S0[k] *= 0.99;
    // A central difference between S0 x 1.01 and S0 x 0.99. 5000 / 10000 / S0 turns it into 0.5 x
    // (up - down) / S0, which is (up - down) x 0.526 for the second underlying at 0.95.
    const double revalued = 5000 * (priced(up).price - priced(down).price) / 10000 / d.S0[k];
    EXPECT_NEAR(o.delta[k], revalued, 1e-6) << k;
  }
}

TEST_F(TesselMcTest, VegaExportIsSafeOnInputsTheChecksRefuse) {
  // Only finiteness is asserted on refused inputs, not a value.
  auto finite = [&](const NoteDeal& d, int16_t index) {
    const double v = d.call(vegaOf, index);
    return std::isfinite(v);
  };
  NoteDeal d;
  d.nTrials = 20;
  EXPECT_EQ(d.call(vegaOf, 0), 0.0);  // no underlying bumped
  EXPECT_EQ(d.call(vegaOf, 4), 0.0);
  NoteDeal w = d;
  // Each change fails a check of the pricing entry (-301, -106 or -302), yet the vega export must
  // still return a finite number.
  w.nAverage = 0;
  EXPECT_TRUE(finite(w, 1));
  w.nAverage = 400;  // every window reaches before day 0
  EXPECT_TRUE(finite(w, 1));
  w.nAverage = 2, w.nPastFixings = 5, w.pastFixings.assign(15, 1.0);
  EXPECT_TRUE(finite(w, 2));
  w.nPastFixings = -3;
  EXPECT_TRUE(finite(w, 2));
  NoteDeal days = d;
  // Observation days that are zero, negative and unordered, and payment days before their
  // observations.
  days.dates = {0, -5, 400, 300, 10, 1095};
  days.pay_dates = {-1, 0, 1, 2, 3, 4};
  EXPECT_TRUE(finite(days, 3));
  NoteDeal falling = d;
  falling.vol = {0.9, 0.1, 0.1, 0.3, 0.3, 0.3, 0.2, 0.2, 0.2};
  EXPECT_TRUE(finite(falling, 1));
  NoteDeal empty = d;
  // A zero curve size, zero observations or infinite trials make the export return exactly 0.
  empty.nt = 0;
  EXPECT_EQ(empty.call(vegaOf, 1), 0.0);
  empty = d;
  empty.nStrike = 0;
  EXPECT_EQ(empty.call(vegaOf, 1), 0.0);
  empty = d;
  empty.nTrials = std::numeric_limits<double>::infinity();
  EXPECT_EQ(empty.call(vegaOf, 1), 0.0);
}

TEST_F(TesselMcTest, HostArraysAreUntouched) {
  NoteDeal d;
  const NoteDeal before = d;
  // Runs with Greeks, including the vega revaluations on bumped volatilities, before the host
  // arrays are compared with their copies.
  priced(d, 2);
  EXPECT_EQ(d.vol, before.vol);
  EXPECT_EQ(d.rf, before.rf);
  EXPECT_EQ(d.rd, before.rd);
  EXPECT_EQ(d.S0, before.S0);
  EXPECT_EQ(d.rho, before.rho);
}

}  // namespace
