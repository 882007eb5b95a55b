// Engine pieces of the rate options against numbers from outside the code.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "black_model.h"
#include "pricers/rateoptions/black.h"
#include "pricers/rateoptions/capfloor.h"
#include "pricers/rateoptions/market.h"

namespace notes::rateoptions {
namespace {

TEST(VolCurve, InterpolatesInVarianceAndIsFlatOutside) {
  const std::vector<double> t = {0.5, 1.5}, v = {0.2, 0.4};
  const VolCurve vols(t, v);
  EXPECT_NEAR(vols.at(1.0), std::sqrt(0.1), 1e-15);  // not the 0.3 of a linear read
  EXPECT_NEAR(vols.at(0.75), std::sqrt(0.04 + 0.25 * 0.12), 1e-15);
  EXPECT_EQ(vols.at(0.1), 0.2);
  EXPECT_EQ(vols.at(0.5), 0.2);
  EXPECT_EQ(vols.at(1.5), 0.4);
  EXPECT_EQ(vols.at(30.0), 0.4);
}

// Discount factors are checked before the first tenor (0.1), on a tenor, between tenors and near
// the last one, all against exp(-z t) with z = 4 ln(1.0125). An empty curve discounts to 1.
TEST(ZeroCurve, FlatParCurveGivesTheClosedFormZeroRate) {
  const std::vector<double> t = {0.25, 1.0, 7.0, 30.0}, s(4, 0.05);
  const ZeroCurve curve = ZeroCurve::fromParRates(t, s);
  const double z = test::flatZeroRate(0.05);
  for (double x : {0.1, 0.25, 3.3, 19.9, 25.0}) EXPECT_NEAR(curve.discountFactor(x), test::df(z, x), 1e-14) << x;
  // With discount factors (1 + s/4)^-k, one quarter's simple forward is ((1 + s/4) - 1) / 0.25 =
  // s.
  EXPECT_NEAR(curve.forwardRate(1.0, 1.25), 0.05, 1e-13);  // a quarter's forward is the par rate
  EXPECT_EQ(ZeroCurve::fromParRates({}, {}).discountFactor(3.0), 1.0);
}

// For each strike, call - put = F - K holds with no discount factor, so blackValue returns
// undiscounted Black values. The call's digital probability is N(d2).
TEST(Black, MatchesTheClosedFormAndParity) {
  for (double K : {0.02, 0.04, 0.07}) {
    const double F = 0.041, vol = 0.27, T = 1.7;
    const double call = blackValue(OptionType::Call, F, K, vol, T);
    const double put = blackValue(OptionType::Put, F, K, vol, T);
    EXPECT_NEAR(call, test::black(true, F, K, vol, T), 1e-15) << K;
    EXPECT_NEAR(put, test::black(false, F, K, vol, T), 1e-15) << K;
    EXPECT_NEAR(call - put, F - K, 1e-15) << K;
    EXPECT_NEAR(digitalProbability(OptionType::Call, F, K, vol, T), test::normalCdf(test::d2(F, K, vol, T)), 1e-15);
  }
}

// Each degenerate case must give the intrinsic value at the forward and a probability of exactly 0
// or 1. At F = K with no time, both sides return 1, so a tie counts as paid.
TEST(Black, WithoutModelOrTimeValueTheOptionIsWorthItsPayoffAtTheForward) {
  struct Case {
    const char* what;
    double F, K, vol, T, call, put, callPays, putPays;
  } cases[] = {
      {"zero volatility", 0.05, 0.04, 0.0, 1.0, 0.01, 0.0, 1, 0},
      {"expiry today", 0.03, 0.04, 0.2, 0.0, 0.0, 0.01, 0, 1},
      {"expiry past", 0.03, 0.04, 0.2, -0.5, 0.0, 0.01, 0, 1},
      {"at the strike, no time", 0.04, 0.04, 0.2, 0.0, 0.0, 0.0, 1, 1},
      {"strike zero", 0.05, 0.0, 0.2, 1.0, 0.05, 0.0, 1, 0},
      {"strike negative", 0.05, -0.01, 0.2, 1.0, 0.06, 0.0, 1, 0},
      {"forward negative", -0.01, 0.02, 0.2, 1.0, 0.0, 0.03, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(blackValue(OptionType::Call, c.F, c.K, c.vol, c.T), c.call, 1e-17) << c.what;
    EXPECT_NEAR(blackValue(OptionType::Put, c.F, c.K, c.vol, c.T), c.put, 1e-17) << c.what;
    EXPECT_EQ(digitalProbability(OptionType::Call, c.F, c.K, c.vol, c.T), c.callPays) << c.what;
    EXPECT_EQ(digitalProbability(OptionType::Put, c.F, c.K, c.vol, c.T), c.putPays) << c.what;
  }
}

TEST(Schedule, OneDayLater) {
  const std::vector<int32_t> start = {10, 100, 190}, end = {100, 190, 280}, pay = {102, 192, 282};
  {
    // Each start, end and payment day moves back by one, while firstPeriodDays keeps its 92.
    const ScheduleOneDayLater later(Schedule{start, end, pay, 92.0});
    const Schedule& s = later.schedule();
    EXPECT_EQ(std::vector<int32_t>(s.start.begin(), s.start.end()), (std::vector<int32_t>{9, 99, 189}));
    EXPECT_EQ(std::vector<int32_t>(s.end.begin(), s.end.end()), (std::vector<int32_t>{99, 189, 279}));
    EXPECT_EQ(std::vector<int32_t>(s.pay.begin(), s.pay.end()), (std::vector<int32_t>{101, 191, 281}));
    EXPECT_EQ(s.firstPeriodDays, 92.0);
  }
  {
    // First payment tomorrow: the second period becomes the first, its length the payment gap.
    const std::vector<int32_t> p = {1, 92, 183};
    const ScheduleOneDayLater later(Schedule{start, end, p, 92.0});
    const Schedule& s = later.schedule();
    // The payment at day 1 falls to day 0 and its period is dropped, so two of the three periods
    // remain.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s.start[0], 99);
    EXPECT_EQ(s.pay[0], 91);
    EXPECT_EQ(s.firstPeriodDays, 91.0);
  }
  {
    // A single period paid tomorrow stays as it is.
    const std::vector<int32_t> s0 = {-5}, e0 = {1}, p0 = {1};
    const ScheduleOneDayLater later(Schedule{s0, e0, p0, 6.0});
    EXPECT_EQ(later.schedule().pay[0], 1);
  }
}

}  // namespace
}  // namespace notes::rateoptions
