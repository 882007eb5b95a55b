// Coupon schedules: remaining periods, sub-period observations and the accrual already earned,
// against days counted by hand.
#include <gtest/gtest.h>

#include <vector>

#include "rates/hull_white/model.h"
#include "rates/hull_white/schedule.h"

namespace {

using notes::hw::Observation;

TEST(Schedule, FirstRemainingPeriod) {
  const std::vector<double> dates = {100, 200, 300};
  const std::pair<double, std::size_t> cases[] = {{50, 0}, {99.5, 0}, {100, 1}, {250, 2}, {300, 2}, {999, 2}};
  for (auto [v, first] : cases) EXPECT_EQ(notes::hw::firstRemainingPeriod(dates, v), first) << v;
  EXPECT_EQ(notes::hw::firstRemainingPeriod({}, 5.0), 0u);
}

TEST(Schedule, SubPeriodCounts) {
  struct Case {
    double firstDays;
    std::size_t periods;
    std::vector<int> counts;
  };
  const Case cases[] = {
      {3.0, 4, {3, 7, 4, 3}},
      {45.0, 8, {10, 5, 4, 3, 2, 1, 1, 1}},
      {10.0, 2, {10, 5}},
      {7.9, 2, {7, 5}},
      {0.5, 2, {0, 10}},  // less than a day left: the current period is not observed
      {-3.0, 1, {0}},
      {91.0, 1, {10}},
  };
  for (const Case& c : cases) EXPECT_EQ(notes::hw::subPeriodCounts(c.firstDays, c.periods), c.counts) << c.firstDays;
}

TEST(Schedule, SubPeriodObservationsCountedByHand) {
  // Valuation day 97, coupons on days 100, 191, 282 and 373: the current period has 3 days left
  // (3 sub-periods of a day, the one starting today unobserved), then 7 sub-periods of 13 days,
  // 4 of 22.75 days and 3 of 91/3 days.
  const std::vector<double> dates = {100, 191, 282, 373};
  const std::vector<Observation> obs = notes::hw::subPeriodObservations(dates, 97.0, 0);
  const double days[] = {1, 2, 3, 16, 29, 42, 55, 68, 81, 94, 116.75, 139.5, 162.25, 185, 185 + 91.0 / 3,
                         185 + 2 * 91.0 / 3};
  const std::size_t periods[] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3};
  const double lengths[] = {1, 1, 13, 13, 13, 13, 13, 13, 13, 22.75, 22.75, 22.75, 22.75, 91.0 / 3, 91.0 / 3,
                            91.0 / 3};
  ASSERT_EQ(obs.size(), std::size(days));
  for (std::size_t i = 0; i < obs.size(); ++i) {
    EXPECT_NEAR(obs[i].day, days[i], 1e-12) << i;
    EXPECT_EQ(obs[i].period, periods[i]) << i;
    EXPECT_NEAR(obs[i].yearFraction, lengths[i] / 365.0, 1e-16) << i;
  }
  // Actual/360 scales every accrual by 365/360.
  const std::vector<Observation> act360 = notes::hw::subPeriodObservations(dates, 97.0, 2);
  EXPECT_NEAR(act360[2].yearFraction, 13.0 / 360.0, 1e-16);
}

TEST(Schedule, OneObservationPerPeriod) {
  const std::vector<double> dates = {100, 191, 282};
  const auto inAdvance = notes::hw::periodObservations(dates, 9.0, 150.0, true, 0);
  ASSERT_EQ(inAdvance.size(), 1u);  // the fixings on days 9 and 100 are known
  EXPECT_EQ(inAdvance[0].day, 41.0);
  EXPECT_EQ(inAdvance[0].period, 2u);
  EXPECT_NEAR(inAdvance[0].yearFraction, 91.0 / 365.0, 1e-16);
  const auto atEnd = notes::hw::periodObservations(dates, 9.0, 50.0, false, 2);
  ASSERT_EQ(atEnd.size(), 3u);
  EXPECT_EQ(atEnd[0].day, 50.0);
  EXPECT_NEAR(atEnd[0].yearFraction, 91.0 / 360.0, 1e-16);
  EXPECT_EQ(atEnd[2].day, 232.0);
}

TEST(Schedule, AccrualEarnedBeforeTheValuationDate) {
  const std::vector<double> dates = {100, 191};
  // 37 days since the last coupon, none known to be in range: paid at the out-of-range rate.
  EXPECT_NEAR(notes::hw::elapsedAccrual(dates, 10.0, 137.0, 0.0, 0.05, 0.01, 0), 37 * 0.01 / 365, 1e-17);
  // 12 of them in range.
  EXPECT_NEAR(notes::hw::elapsedAccrual(dates, 10.0, 137.0, 12.0, 0.05, 0.01, 2),
              (25 * 0.01 + 12 * 0.05) / 360, 1e-17);
  // Still in the first period: counted from the accrual start.
  EXPECT_NEAR(notes::hw::elapsedAccrual(dates, 10.0, 40.0, 0.0, 0.05, 0.01, 0), 30 * 0.01 / 365, 1e-17);
  // Before the accrual start the elapsed days are negative and take the in-range rate.
  EXPECT_NEAR(notes::hw::elapsedAccrual(dates, 10.0, 4.0, 0.0, 0.05, 0.01, 0), -6 * 0.05 / 365, 1e-17);
}

}  // namespace
