// Tessel_FDM one-underlying entries through their exports, as a host calls them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "library.h"
#include "notes/Tessel_FDM.h"

namespace {

constexpr double kDay = 1.0 / 365.0;

double normalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double normalPdf(double x) { return std::exp(-0.5 * x * x) / std::sqrt(2.0 * M_PI); }

// Every argument of Tessel1D_FDM, as a host would hold them.
struct Deal {
  int16_t mode = 2;
  double level = 1.0;
  std::vector<double> curveTenors{0.5, 1.0, 2.0};
  std::vector<double> driftRates{0.02, 0.025, 0.03};
  std::vector<double> discountRates{0.03, 0.035, 0.04};
  int16_t nCurve = 3;
  double dividendYield = 0.01;
  std::vector<double> volTenors{0.5, 1.0};
  std::vector<double> vols{0.22, 0.25};
  int16_t nVol = 2;
  std::vector<double> lowBarrier{0.94, 0.89, 0.80};
  std::vector<double> midBarrier{0.97, 0.92, 0.87};
  std::vector<double> highBarrier{1.00, 0.95, 0.90};
  std::vector<double> upBarrier{1.10, 1.10, 1.10};
  double kiBarrier = 0.6;
  std::vector<double> lowAmount{1.02, 1.06, 1.09};
  std::vector<double> midAmount{1.04, 1.08, 1.12};
  std::vector<double> highAmount{1.05, 1.10, 1.15};
  std::vector<double> periodCoupon{0.01, 0.012, 0.02, 0.005};
  std::vector<int16_t> obsDays{91, 182, 273};
  std::vector<int16_t> payDays{96, 187, 278};
  int16_t nObs = 3;
  int16_t kiWatch = 1;
  int16_t redeemedFlag = 0;
  int16_t knockedIn = 0;
  double maxLoss = 0.8;

  // A note with one observation whose tiers and up barrier lie beyond the grid: what remains is
  // the maturity rule alone.
  static Deal maturityOnly(int16_t days) {
    Deal d;
    d.nObs = 1;
    d.lowBarrier = d.midBarrier = d.highBarrier = {4.0};
    d.upBarrier = {5.0};
    d.lowAmount = d.midAmount = d.highAmount = {1.0};
    d.obsDays = {days};
    d.payDays = {static_cast<int16_t>(days + 10)};
    return d;
  }
};

struct Result {
  int16_t code;
  double price = -1.0, delta = -1.0, gamma = -1.0, vega = -1.0;
};

struct TesselFdmTest : ::testing::Test {
  notes::test::Library lib{"Tessel_FDM"};
  Tessel1D_FDM_fn price = lib.get<Tessel1D_FDM_fn>("Tessel1D_FDM");
  Tessel1D_FDM_Vega_fn vega = lib.get<Tessel1D_FDM_Vega_fn>("Tessel1D_FDM_Vega");

  Result run(const Deal& d) const {
    Result r{};
    r.code = price(d.mode, d.level, d.curveTenors.data(), d.driftRates.data(), d.discountRates.data(), d.nCurve,
                   d.dividendYield, d.volTenors.data(), d.vols.data(), d.nVol, d.lowBarrier.data(),
                   d.midBarrier.data(), d.highBarrier.data(), d.upBarrier.data(), d.kiBarrier, d.lowAmount.data(),
                   d.midAmount.data(), d.highAmount.data(), d.periodCoupon.data(), d.obsDays.data(),
                   d.payDays.data(), d.nObs, d.kiWatch, d.redeemedFlag, d.knockedIn, d.maxLoss, &r.price, &r.delta,
                   &r.gamma, &r.vega);
    return r;
  }

  double runVega(const Deal& d) const {
    return vega(d.level, d.curveTenors.data(), d.driftRates.data(), d.discountRates.data(), d.nCurve,
                d.dividendYield, d.volTenors.data(), d.vols.data(), d.nVol, d.lowBarrier.data(), d.midBarrier.data(),
                d.highBarrier.data(), d.upBarrier.data(), d.kiBarrier, d.lowAmount.data(), d.midAmount.data(),
                d.highAmount.data(), d.periodCoupon.data(), d.obsDays.data(), d.payDays.data(), d.nObs, d.kiWatch,
                d.redeemedFlag, d.knockedIn, d.maxLoss);
  }
};

// Discount factor of a flat continuously compounded zero rate.
double flatDf(double rate, int day) { return std::exp(-rate * day * kDay); }

TEST_F(TesselFdmTest, ChecksInOrder) {
  using Edit = std::function<void(Deal&)>;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // One breaking edit per check, in check order. Applied from the last to the first on one deal,
  // each newly broken check must take over from every later one already broken.
  const struct {
    int16_t code;
    Edit edit;
  } ordered[] = {
      {-108, [](Deal& d) { d.nCurve = 0; }},
      {-117, [](Deal& d) { d.nVol = 0; }},
      {-100, [](Deal& d) { d.level = -0.5; }},
      {-111, [](Deal& d) { d.nObs = 0; }},
      {-101, [](Deal& d) { d.curveTenors[1] = -1.0; }},
      {-102, [](Deal& d) { d.driftRates[2] = 1.01; }},
      {-103, [](Deal& d) { d.discountRates[0] = 1.5; }},
      {-104, [](Deal& d) { d.vols[1] = -0.01; }},
      {-105, [](Deal& d) { d.dividendYield = 1.2; }},
      {-106, [](Deal& d) { d.obsDays[1] = 91; }},
      {-107, [](Deal& d) { d.payDays[2] = 270; }},
      {-109, [](Deal& d) { d.volTenors[0] = 0.0; }},
      {-116, [](Deal& d) { d.lowBarrier[0] = 0.98; }},
      {-121, [](Deal& d) { d.midAmount[1] = 1.11; }},
      {-119, [](Deal& d) { d.upBarrier[2] = 1.0; }},
      {-120, [](Deal& d) { d.kiBarrier = 1.0; }},
      {-125, [](Deal& d) { d.redeemedFlag = 2; }},
      {-126, [](Deal& d) { d.kiWatch = -1; }},
      {-128, [](Deal& d) { d.knockedIn = 3; }},
      {-113, [](Deal& d) { d.maxLoss = 1.5; }},
  };
  Deal deal;
  for (auto it = std::rbegin(ordered); it != std::rend(ordered); ++it) {
    it->edit(deal);
    const Result r = run(deal);
    EXPECT_EQ(r.code, it->code);
    EXPECT_EQ(r.price, -1.0) << it->code;
    EXPECT_EQ(r.delta, -1.0) << it->code;
    EXPECT_EQ(r.gamma, -1.0) << it->code;
    EXPECT_EQ(r.vega, -1.0) << it->code;
  }

  // Single edits at the edges of the checks; mode 1 keeps the accepted ones to one pricing.
  const struct {
    const char* what;
    Edit edit;
    int16_t code;
  } edges[] = {
      {"lowest level read off the grid", [](Deal& d) { d.level = 0.002; }, 1},
      {"level below the grid's neighbours", [](Deal& d) { d.level = 0.0019; }, -100},
      {"highest level below the ceiling", [](Deal& d) { d.level = 2.9989; }, 1},
      {"level at the ceiling", [](Deal& d) { d.level = 2.999; }, -100},
      {"NaN level", [nan](Deal& d) { d.level = nan; }, -100},
      {"NaN tenor", [nan](Deal& d) { d.curveTenors[0] = nan; }, -101},
      {"drift rate of exactly 1", [](Deal& d) { d.driftRates[0] = 1.0; }, 1},
      {"zero volatility", [](Deal& d) { d.vols = {0.0, 0.0}; }, 1},
      {"observation day 0", [](Deal& d) { d.obsDays[0] = 0; }, -106},
      {"payment on its observation day", [](Deal& d) { d.payDays[0] = 91; }, 1},
      {"barrier of 0", [](Deal& d) { d.highBarrier[2] = 0.0; }, -116},
      {"tiers unordered at maturity", [](Deal& d) { d.lowBarrier[2] = 0.95; }, 1},
      {"amounts unordered at maturity", [](Deal& d) { d.lowAmount[2] = 1.5; }, 1},
      {"knock-in barrier of 0", [](Deal& d) { d.kiBarrier = 0.0; }, 1},
      {"negative knock-in barrier", [](Deal& d) { d.kiBarrier = -0.1; }, -120},
      {"maximum loss 0", [](Deal& d) { d.maxLoss = 0.0; }, 1},
      {"maximum loss 1", [](Deal& d) { d.maxLoss = 1.0; }, 1},
      {"NaN maximum loss", [nan](Deal& d) { d.maxLoss = nan; }, -113},
  };
  for (const auto& e : edges) {
    Deal d;
    d.mode = 1;
    e.edit(d);
    const Result r = run(d);
    EXPECT_EQ(r.code, e.code) << e.what;
    if (r.code == 1) EXPECT_TRUE(std::isfinite(r.price)) << e.what;
    EXPECT_EQ(r.vega, -1.0) << e.what;  // mode 1 never writes vega
  }
}

// Zero volatility and zero carry (drift rate = dividend yield): the level stays where it is, so
// every case pays a known schedule; each amount is discounted from its payment day back to its
// observation day on the curve, and from there to today by the implicit step's 1 / (1 + r dt) a day.
TEST_F(TesselFdmTest, ZeroVolatilityPaysTheDeterministicScheduleDiscountedByHand) {
  const double r = 0.04;
  Deal base;
  base.mode = 1;
  base.curveTenors = {1.0};
  base.driftRates = {0.03};
  base.discountRates = {r};
  base.nCurve = 1;
  base.dividendYield = 0.03;
  base.volTenors = {1.0};
  base.vols = {0.0};
  base.nVol = 1;

  // Value today of `amount` fixed on observation k.
  const auto atObservation = [&](int k, double amount) {
    return amount * flatDf(r, base.payDays[k]) / flatDf(r, base.obsDays[k]) *
           std::pow(1.0 + r * kDay, -base.obsDays[k]);
  };
  const auto coupons = [&](int upTo) {
    double sum = 0.0;
    for (int k = 0; k < upTo; ++k) sum += atObservation(k, base.periodCoupon[k]);
    return sum;
  };
  const struct {
    const char* what;
    double level;
    int16_t kiWatch;
    double expected;
  } cases[] = {
      {"above the up barrier today: high amount at the first payment", 1.2, 1, 1.05 * flatDf(r, 96)},
      {"exactly the first high barrier", 1.0, 1, atObservation(0, 1.05)},
      {"exactly the first middle barrier", 0.97, 1, atObservation(0, 1.04)},
      {"first low tier", 0.95, 1, atObservation(0, 1.02)},
      {"coupon, then the second middle tier", 0.93, 1, coupons(1) + atObservation(1, 1.08)},
      {"two coupons, then the maturity low tier", 0.85, 1, coupons(2) + atObservation(2, 1.09)},
      {"below the tiers above the knock-in barrier", 0.7, 1, coupons(2) + atObservation(2, 1.0 + 0.02)},
      {"exactly the knock-in barrier, watched", 0.6, 1, coupons(2) + atObservation(2, 0.6 + 0.005)},
      {"exactly the knock-in barrier, not watched", 0.6, 0, coupons(2) + atObservation(2, 1.0 + 0.005)},
      {"knocked in above the floor", 0.5, 1, coupons(2) + atObservation(2, 0.5 + 0.005)},
      {"knocked in below the floor", 0.1, 1, coupons(2) + atObservation(2, 0.2 + 0.005)},
  };
  for (const auto& c : cases) {
    Deal d = base;
    d.level = c.level;
    d.kiWatch = c.kiWatch;
    const Result res = run(d);
    ASSERT_EQ(res.code, 1) << c.what;
    EXPECT_NEAR(res.price, 10000.0 * c.expected, 1e-8) << c.what;
  }

  // Between tiers the neighbouring nodes pay the same: no delta, no gamma.
  Deal flat = base;
  flat.level = 0.7;
  const Result res = run(flat);
  EXPECT_NEAR(res.delta, 0.0, 1e-8);
  EXPECT_NEAR(res.gamma, 0.0, 1e-6);
}

// Closed forms under term-structured rates and volatilities. With the tiers and the up barrier out
// of reach and one observation, the knocked-in state pays max(level, 1 - maxLoss) + coupon at
// maturity (a call on the level plus cash), and the state without a watch pays a cash digital on
// the knock-in barrier. The tolerances allow for the daily step's first-order error in time (a few
// tenths of a price unit per 10,000 on a one-year note, a few hundredths of a vega or delta point)
// and, for the digital, for its jump sitting between nodes 800 and 801: half a node of slope,
// about 0.3 of a price unit.
TEST_F(TesselFdmTest, MaturityPayoffsMatchBlackScholes) {
  Deal d = Deal::maturityOnly(365);
  d.kiBarrier = 0.8;
  d.maxLoss = 0.2;
  d.periodCoupon = {0.05, 0.01};
  const double T = 1.0;
  // The curves at one year: drift 2.5 %, discount 3.5 %, volatility 25 % (variance-flat to 1y).
  // To the payment day, 375 days: the discount rate is linear between 3.5 % at 1y and 4 % at 2y.
  const double payTime = 375.0 / 365.0;
  const double df = std::exp(-(0.035 + 0.005 * (payTime - 1.0)) * payTime);
  const double forwardGrowth = std::exp((0.025 - d.dividendYield) * T);
  const double sd = 0.25 * std::sqrt(T);

  for (const double level : {0.9, 1.0, 1.2}) {
    d.level = level;
    const double strike = 0.8;
    const double d1 = (std::log(level * forwardGrowth / strike) + 0.5 * sd * sd) / sd;
    const double d2 = d1 - sd;

    // Knocked in: max(x, K) + c = K + c + (x - K)+.
    d.kiWatch = 1;
    d.knockedIn = 1;
    const Result call = run(d);
    ASSERT_EQ(call.code, 1);
    const double callValue = df * (strike + 0.01 + level * forwardGrowth * normalCdf(d1) - strike * normalCdf(d2));
    const double callDelta = df * forwardGrowth * normalCdf(d1);
    const double callGamma = df * forwardGrowth * normalPdf(d1) / (level * sd);
    const double callVega = df * level * forwardGrowth * normalPdf(d1) * std::sqrt(T);
    EXPECT_NEAR(call.price, 10000.0 * callValue, 0.5) << level;
    EXPECT_NEAR(call.delta, 100.0 * callDelta, 0.03) << level;
    EXPECT_NEAR(call.gamma, callGamma, 0.003) << level;
    EXPECT_NEAR(call.vega, 100.0 * callVega, 0.06) << level;

    // No watch: 1 + 0.05 above the barrier, 1 + 0.01 at or below it at maturity.
    d.kiWatch = 0;
    d.knockedIn = 0;
    const Result digital = run(d);
    ASSERT_EQ(digital.code, 1);
    EXPECT_NEAR(digital.price, 10000.0 * df * (1.01 + 0.04 * normalCdf(d2)), 0.5) << level;
  }
}

TEST_F(TesselFdmTest, AlreadyRedeemedPaysTheFirstHighAmountWhateverTheMarket) {
  Deal d;
  d.redeemedFlag = 1;
  const double expected = 10000.0 * 1.05 * std::exp(-0.03 * 96 * kDay);  // below the first tenor: flat 3 %
  for (const double level : {0.3, 1.0, 2.5}) {
    for (const double vol : {0.0, 0.4}) {
      d.level = level;
      d.vols = {vol, vol};
      const Result r = run(d);
      ASSERT_EQ(r.code, 1);
      EXPECT_NEAR(r.price, expected, 1e-9);
      EXPECT_EQ(r.delta, 0.0);
      EXPECT_EQ(r.gamma, 0.0);
      EXPECT_EQ(r.vega, 0.0);
    }
  }
}

TEST_F(TesselFdmTest, KnockInStateFollowsTheWatch) {
  Deal d;
  d.level = 0.75;
  // Without a watch the knocked-in flag changes nothing.
  d.kiWatch = 0;
  d.knockedIn = 0;
  const Result free = run(d);
  d.knockedIn = 1;
  const Result flagged = run(d);
  ASSERT_EQ(free.code, 1);
  ASSERT_EQ(flagged.code, 1);
  EXPECT_EQ(free.price, flagged.price);
  EXPECT_EQ(free.delta, flagged.delta);
  EXPECT_EQ(free.gamma, flagged.gamma);
  EXPECT_EQ(free.vega, flagged.vega);

  // Watched: a note already knocked in is worth less than one that is not.
  d.kiWatch = 1;
  d.knockedIn = 0;
  const Result alive = run(d);
  d.knockedIn = 1;
  const Result knocked = run(d);
  EXPECT_LT(knocked.price, alive.price - 100.0);

  // A level exactly at the watched barrier counts as knocked in.
  d.level = d.kiBarrier;
  d.knockedIn = 0;
  const Result atBarrier = run(d);
  d.knockedIn = 1;
  const Result flaggedAtBarrier = run(d);
  EXPECT_EQ(atBarrier.price, flaggedAtBarrier.price);
  EXPECT_EQ(atBarrier.delta, flaggedAtBarrier.delta);
}

TEST_F(TesselFdmTest, VegaEntryMatchesTheMainEntryAndLeavesTheHostArrays) {
  Deal d;
  const std::vector<double> vols = d.vols;
  const Result r = run(d);
  ASSERT_EQ(r.code, 1);
  EXPECT_EQ(runVega(d), r.vega);
  EXPECT_EQ(d.vols, vols);
}

// The vega entry runs no checks; outside the accepted inputs it still stays inside the arrays.
TEST_F(TesselFdmTest, UncheckedVegaEntryStaysInsideTheGrid) {
  Deal d;
  d.nObs = 0;
  EXPECT_EQ(runVega(d), 0.0);
  Deal high;
  high.level = 5.0;
  Deal edge;
  edge.level = 2.998;
  EXPECT_EQ(runVega(high), runVega(edge));
}

}  // namespace
