// The funding leg against amounts, accruals and discount factors worked out by hand from its
// definition (zero rates linear in time between tenors, flat outside).
#include "equity/funding_leg/funding_leg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using notes::funding::Leg;
using notes::funding::Terms;

constexpr double kYear = 365.0;

struct FundingLegTest : ::testing::Test {
  std::vector<double> tenors = {0.5, 2.0}, forecast = {0.02, 0.04}, discount = {0.03, 0.03};
  std::vector<int32_t> payDays = {30, 121, 212, 303};
  Terms terms() const { return Terms{tenors, forecast, discount, payDays, 91, 0.005, 61, 0.025}; }

  // The forecasting curve's zero rate, by hand.
  static double z(double x) { return x <= 0.5 ? 0.02 : 0.02 + (0.04 - 0.02) * (x - 0.5) / 1.5; }
  static double forward(int32_t fixingDay, int32_t tenor) {
    const double c = fixingDay / kYear, e = (fixingDay + tenor) / kYear;
    return (e * z(e) - c * z(c)) / (e - c);
  }
  double rate(int i) const { return i == 0 ? 0.025 : forward(payDays[i - 1], 91) + 0.005; }
};

TEST_F(FundingLegTest, AmountsForwardsAndDiscountFactorsByHand) {
  const Leg leg(terms());
  ASSERT_EQ(leg.periods(), 4);
  // The period under way pays the fixed rate over the days accrued and the days left.
  EXPECT_NEAR(leg.amount(0), (30 + 61) / kYear * 0.025, 1e-16);
  // Fixings inside the flat part of the curve: the forward is the flat rate itself.
  EXPECT_NEAR(leg.amount(1), (0.02 + 0.005) * 91 / kYear, 1e-16);
  // A fixing whose index ends on the sloped part: (e z(e) - c z(c)) / (e - c).
  EXPECT_GT(forward(121, 91), 0.02);
  EXPECT_NEAR(leg.amount(2), (forward(121, 91) + 0.005) * 91 / kYear, 1e-16);
  EXPECT_NEAR(leg.amount(3), (forward(212, 91) + 0.005) * 91 / kYear, 1e-16);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(leg.discount(i), std::exp(-0.03 * payDays[i] / kYear), 1e-16) << i;
  EXPECT_DOUBLE_EQ(leg.discountAt(0), 1.0);
}

TEST_F(FundingLegTest, AccrualToADayInsideItsPeriod) {
  const Leg leg(terms());
  struct Case {
    int32_t day;
    int holding;
    double accrual;
  } cases[] = {
      {10, 0, (10 + 61) / kYear * 0.025},             // inside the period under way
      {30, 0, leg.amount(0)},                          // on its payment day: the whole coupon
      {100, 1, (100 - 30) / kYear * rate(1)},          // inside a later period, from its start
      {250, 3, (250 - 212) / kYear * rate(3)},
      {303, 3, leg.amount(3)},
      {304, 4, 0.0},                                   // after the last payment day: nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leg.periodHolding(c.day), c.holding) << c.day;
    EXPECT_NEAR(leg.accrualTo(c.day), c.accrual, 1e-16) << c.day;
  }
  // The whole coupon is its amount to the last bit.
  EXPECT_EQ(leg.accrualTo(121), leg.amount(1));
}

TEST_F(FundingLegTest, FundingOfEachEquityPeriod) {
  const Leg leg(terms());
  const std::vector<int32_t> equityPays = {50, 121, 400};
  const auto periods = notes::funding::alongSchedule(leg, equityPays);
  ASSERT_EQ(periods.size(), 3u);
  // First period, from today to day 50: coupon 0 paid inside it, coupon 1 under way at day 50.
  EXPECT_DOUBLE_EQ(periods[0].couponsBefore, leg.amount(0) * leg.discount(0));
  EXPECT_EQ(periods[0].paidOnDay, 0.0);
  EXPECT_NEAR(periods[0].accrual, (50 - 30) / kYear * rate(1), 1e-16);
  EXPECT_EQ(periods[0].firstCoupon, 0);
  EXPECT_EQ(periods[0].endCoupon, 1);
  // Second: coupon 1 falls on the equity payment day itself.
  EXPECT_EQ(periods[1].couponsBefore, 0.0);
  EXPECT_EQ(periods[1].paidOnDay, leg.amount(1));
  EXPECT_EQ(periods[1].accrual, leg.amount(1));
  EXPECT_EQ(periods[1].firstCoupon, 1);
  EXPECT_EQ(periods[1].endCoupon, 2);
  // Third, past the end of the funding leg: the two last coupons, nothing accrues after them.
  EXPECT_DOUBLE_EQ(periods[2].couponsBefore, leg.amount(2) * leg.discount(2) + leg.amount(3) * leg.discount(3));
  EXPECT_EQ(periods[2].accrual, 0.0);
  EXPECT_NEAR(periods[2].fundingDf, std::exp(-0.03 * 400 / kYear), 1e-16);
  EXPECT_EQ(periods[2].firstCoupon, 2);
  EXPECT_EQ(periods[2].endCoupon, 4);
}

TEST_F(FundingLegTest, CurrentPeriodAndTheLegFromIt) {
  using notes::funding::currentPeriod;
  EXPECT_EQ(currentPeriod(std::vector<int32_t>{-5, 0, 30, 60}), 2);
  EXPECT_EQ(currentPeriod(std::vector<int32_t>{-5, -3}), 1);  // the last period always stays
  EXPECT_EQ(currentPeriod(std::vector<int32_t>{10, 40}), 0);
  EXPECT_EQ(currentPeriod(std::vector<int32_t>{}), 0);

  // From period 2 on, period 2 is the one under way and pays the fixed rate.
  const Leg leg(terms().fromPeriod(2));
  ASSERT_EQ(leg.periods(), 2);
  EXPECT_NEAR(leg.amount(0), (212 + 61) / kYear * 0.025, 1e-16);
  EXPECT_NEAR(leg.amount(1), (forward(212, 91) + 0.005) * 91 / kYear, 1e-16);
}

TEST_F(FundingLegTest, DegenerateTermsStayFinite) {
  // An index tenor of 0 days reads the zero rate at the fixing; no curve points read rates of 0.
  Terms t = terms();
  t.indexTenor = 0;
  EXPECT_NEAR(Leg(t).amount(2), (z(121 / kYear) + 0.005) * 91 / kYear, 1e-16);
  t.tenors = t.forecast = t.discount = {};
  const Leg flat(t);
  EXPECT_NEAR(flat.amount(1), 0.005 * 91 / kYear, 1e-16);
  EXPECT_EQ(flat.discount(3), 1.0);
}

TEST(FundingNetValue, DiscountedBySign) {
  EXPECT_EQ(notes::funding::netValue(2.0, 0.9, 0.8), 1.8);
  EXPECT_EQ(notes::funding::netValue(0.0, 0.9, 0.8), 0.0);
  EXPECT_EQ(notes::funding::netValue(-2.0, 0.9, 0.8), -1.6);
}

}  // namespace
