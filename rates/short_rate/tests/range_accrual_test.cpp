// The range-accrual engine without volatility, where every path is the curve's forward path: its
// legs, coupons and exercise against sums written out by hand from forward rates and discount
// factors. With volatility: the same normals on every valuation and the sides of the call right.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rates/short_rate/range_accrual.h"

namespace notes::short_rate {
namespace {

constexpr double kYear = 1.0 / 365.0;
const std::vector<double> kTenors = {0.25, 1, 2, 3, 5};
const std::vector<double> kForecastPar = {0.03, 0.032, 0.034, 0.036, 0.038};
const std::vector<double> kDiscountPar = {0.029, 0.031, 0.0325, 0.034, 0.0355};

// Six quarterly coupons on both legs, the first already running; the structured leg observes at
// the start and at the end of each period, the floating leg fixes at the start.
struct HandDeal {
  ParCurve forecast{kTenors, kForecastPar}, discount{kTenors, kDiscountPar};
  double valuation = 1000.0, origin = 1001.0, issue = 971.0;
  std::vector<double> ends = {1062, 1153, 1244, 1335, 1426, 1517};
  std::vector<double> coef = std::vector<double>(kStructuredRows * 6, 0.0);
  std::vector<double> floatingCoef = std::vector<double>(12, 0.0);
  std::vector<double> exerciseDates;
  std::vector<int32_t> exerciseTypes;
  std::vector<double> historyDates, history1, history2;
  RangeAccrualDeal deal;

  HandDeal() {
    for (std::size_t c = 0; c < 6; ++c) {
      set(c, 0, 1.0);                                  // weight of rate 1
      set(c, 2, 0.0), set(c, 3, 1.0);                  // zone: every rate is inside
      set(c, 4, 0.0), set(c, 5, 0.5), set(c, 6, 1.0);  // gearing below / inside / above
      set(c, 7, 0.011), set(c, 8, 0.03), set(c, 9, 0.0);
      floatingCoef[c] = 1.0;
      floatingCoef[6 + c] = 0.002;
    }
  }
  void set(std::size_t c, std::size_t row, double v) { coef[row * 6 + c] = v; }
  double start(std::size_t c) const { return c == 0 ? issue : ends[c - 1]; }
  double time(double date) const { return std::max(0.0, (date - origin) * kYear); }
  // The 3-month rate read at `date` off the forecast curve.
  double rate(double date) const {
    const double t = time(date);
    return (forecast.discount(t) / forecast.discount(t + 0.25) - 1.0) / 0.25;
  }
  double df(double date) const { return discount.discount(time(date)); }
  double accrual(std::size_t c) const { return (ends[c] - start(c)) * kYear; }

  const RangeAccrualDeal& build(bool rangeMode, bool principal = false) {
    LegSchedule leg;
    for (std::size_t c = 0; c < 6; ++c) {
      leg.start.push_back(start(c));
      leg.end.push_back(ends[c]);
      leg.accrual.push_back(accrual(c));
      leg.fixing1.push_back(start(c));
      leg.fixing2.push_back(ends[c]);
    }
    deal.valuationDate = valuation;
    deal.pathPairs = 1;
    deal.notional = 1e6;
    deal.principal = principal;
    deal.rangeMode = rangeMode;
    deal.structured = leg;
    deal.floating = leg;
    deal.rates = {RateDefinition{0.25, 1, 365.0}, RateDefinition{0.25, 0, 365.0}, RateDefinition{0.25, 1, 365.0}};
    deal.structuredCoef = coef;
    deal.floatingCoef = floatingCoef;
    deal.historyDates = historyDates;
    deal.history1 = history1;
    deal.history2 = history2;
    deal.exerciseDates = exerciseDates;
    deal.exerciseTypes = exerciseTypes;
    return deal;
  }

  RangeAccrualValue value(const ShortRateModel& model = ShortRateModel()) {
    mc::PolarNormal normals;
    return valueRangeAccrual(deal, model, forecast, discount, normals);
  }

  // Floating coupons by hand: rate at the start of the period + spread.
  std::vector<double> floatingAmounts() const {
    std::vector<double> a;
    for (std::size_t c = 0; c < 6; ++c) a.push_back((rate(start(c)) + 0.002) * accrual(c) * 1e6);
    return a;
  }
  double pv(const std::vector<double>& amounts) const {
    double v = 0.0;
    for (std::size_t c = 0; c < amounts.size(); ++c) v += amounts[c] * df(ends[c]);
    return v;
  }
};

// Range mode: coupon 0 lies inside the zone over its whole period; coupon 1's line crosses the
// lower bound at mid-period (half below, half inside); coupon 2 lies below, coupon 3 above, coupon
// 4 crosses the upper bound at mid-period; coupon 5 is flat on its lower bound (counts as below).
TEST(RangeAccrualEngine, RangeModeWithoutVolatilityByHand) {
  HandDeal h;
  std::vector<double> x1, x2, mean;
  for (std::size_t c = 0; c < 6; ++c) {
    x1.push_back(h.rate(h.start(c)));
    x2.push_back(h.rate(h.ends[c]));
    mean.push_back(0.5 * (x1[c] + x2[c]));
    ASSERT_GT(x2[c], x1[c]);  // a rising forward curve
  }
  h.set(1, 2, mean[1]), h.set(1, 3, 1.0);
  h.set(2, 2, 1.0), h.set(2, 3, 2.0);
  h.set(3, 2, 0.0), h.set(3, 3, 0.001);
  h.set(4, 2, 0.0), h.set(4, 3, mean[4]);
  // Coupon 5: a flat line on the lower bound, by weighting a rate of no periods.
  h.set(5, 0, 0.0), h.set(5, 2, 0.0);
  h.build(true);
  const RangeAccrualValue v = h.value();
  ASSERT_TRUE(v.valued);

  const auto inside = [&](std::size_t c) { return 0.5 * mean[c] + 0.03; };
  const auto below = [&](std::size_t) { return 0.011; };
  const auto above = [&](std::size_t c) { return mean[c]; };
  const double rates[] = {inside(0), 0.5 * below(1) + 0.5 * inside(1), below(2), above(3),
                          0.5 * inside(4) + 0.5 * above(4), below(5)};
  std::vector<double> structured;
  for (std::size_t c = 0; c < 6; ++c) structured.push_back(rates[c] * h.accrual(c) * 1e6);
  const std::vector<double> floating = h.floatingAmounts();
  for (std::size_t c = 0; c < 6; ++c) {
    EXPECT_NEAR(v.expectedAmounts[c], structured[c], 1e-9) << c;
    EXPECT_NEAR(v.expectedAmounts[6 + c], floating[c], 1e-9) << c;
  }
  EXPECT_NEAR(v.structuredLeg, h.pv(structured), 1e-8);
  EXPECT_NEAR(v.floatingLeg, h.pv(floating), 1e-8);
  EXPECT_NEAR(v.total, h.pv(structured) - h.pv(floating), 1e-8);
  EXPECT_EQ(v.option, 0.0);
}

// Single fixing: each coupon is set by the index at the previous coupon's second observation; the
// current coupon by the rate at the origin, or by its first past fixing when it has one. Both legs
// pay the notional at the end.
TEST(RangeAccrualEngine, SingleFixingWithoutVolatilityByHand) {
  HandDeal h;
  h.set(2, 2, 0.5);  // coupon 2 below its zone
  h.build(false, true);
  RangeAccrualValue v = h.value();
  std::vector<double> structured;
  for (std::size_t c = 0; c < 6; ++c) {
    const double x = c == 0 ? h.rate(h.origin) : h.rate(h.ends[c - 1]);
    const double couponRate = c == 2 ? 0.011 : 0.5 * x + 0.03;
    structured.push_back(couponRate * h.accrual(c) * 1e6);
  }
  const std::vector<double> floating = h.floatingAmounts();
  for (std::size_t c = 0; c < 5; ++c) EXPECT_NEAR(v.expectedAmounts[c], structured[c], 1e-9) << c;
  EXPECT_NEAR(v.expectedAmounts[5], structured[5] + 1e6, 1e-9);
  EXPECT_NEAR(v.expectedAmounts[11], floating[5] + 1e6, 1e-9);
  const double principal = 1e6 * h.df(h.ends[5]);
  EXPECT_NEAR(v.structuredLeg, h.pv(structured) + principal, 1e-8);
  EXPECT_NEAR(v.floatingLeg, h.pv(floating) + principal, 1e-8);

  // Past fixings of the current period: rate 1's first one sets coupon 0 (rate 2 has none).
  h.historyDates = {975, 980, 1001};
  h.history1 = {-1000, 0.045, 0.01};
  h.history2 = {-1000, -1000, -1000};
  h.build(false, true);
  v = h.value();
  EXPECT_NEAR(v.expectedAmounts[0], (0.5 * 0.045 + 0.03) * h.accrual(0) * 1e6, 1e-9);
}

// Range mode with past fixings: (future rate x days to come + the past days' own rates) / all days.
TEST(RangeAccrualEngine, CurrentRangeCouponWeighsPastDays) {
  HandDeal h;
  h.set(0, 2, 0.02), h.set(0, 3, 0.04);
  h.historyDates = {971, 972, 973, 1005};  // the last is not past
  h.history1 = {0.015, -1000, 0.035, 0.05};
  h.history2 = {0, 0, 0, 0};
  h.build(true);
  const RangeAccrualValue v = h.value();
  const double x1 = h.rate(h.start(0)), x2 = h.rate(h.ends[0]);
  ASSERT_GT(x1, 0.02);
  ASSERT_LT(x2, 0.04);
  const double future = 0.5 * (0.5 * (x1 + x2)) + 0.03;
  const double past = 2.0 * 0.011 + (0.5 * 0.035 + 0.03);  // below twice (the gap takes 0.015), then inside
  const double days = (1062.0 - 971.0) - 3.0;
  EXPECT_NEAR(v.expectedAmounts[0], (future * days + past) / (days + 3.0) * h.accrual(0) * 1e6, 1e-9);

  // Fixed current coupons pay their rates as given.
  h.deal.currentStructuredFixed = true;
  h.deal.currentStructuredRate = 0.07;
  h.deal.currentFloatingFixed = true;
  h.deal.currentFloatingRate = 0.01;
  const RangeAccrualValue fixed = h.value();
  EXPECT_NEAR(fixed.expectedAmounts[0], 0.07 * h.accrual(0) * 1e6, 1e-9);
  EXPECT_NEAR(fixed.expectedAmounts[6], 0.01 * h.accrual(0) * 1e6, 1e-9);
  h.deal.currentFloatingFixed = false;
  h.deal.floatingFixing = 0.025;
  EXPECT_NEAR(h.value().expectedAmounts[6], (0.025 + 0.002) * h.accrual(0) * 1e6, 1e-9);
}

// Without volatility every path is the same and the regression is its own value: the call is
// decided backward by hand. Clean value at an exercise date: both legs from that date on, less the
// coupons paid on it.
TEST(RangeAccrualEngine, ExerciseWithoutVolatilityByHand) {
  HandDeal h;
  h.set(3, 5, -1.0), h.set(4, 5, -1.0), h.set(5, 5, -1.0);  // late coupons lose money: worth cancelling
  h.exerciseDates = {1153, 1244, 1335};
  const std::vector<double> floating = h.floatingAmounts();
  for (const std::vector<int32_t>& types : {std::vector<int32_t>{2, 2, 2}, std::vector<int32_t>{1, 1, 1},
                                            std::vector<int32_t>{-1, 2, 2}}) {
    h.exerciseTypes = types;
    h.build(true);
    const RangeAccrualValue v = h.value();
    std::vector<double> structured(v.expectedAmounts.begin(), v.expectedAmounts.begin() + 6);
    // Clean values and discount factors at the three dates (coupons 1, 2, 3 end on them).
    double clean[3], D[3];
    for (int e = 0; e < 3; ++e) {
      const std::size_t c0 = static_cast<std::size_t>(e) + 1;
      D[e] = h.df(h.ends[c0]);
      double value = 0.0;
      for (std::size_t c = c0 + 1; c < 6; ++c) value += (structured[c] - floating[c]) * h.df(h.ends[c]) / D[e];
      clean[e] = value;
    }
    int exercise = -1;
    for (int e = 2; e >= 0; --e) {
      const double y = exercise < 0 ? clean[e] : clean[e] - D[exercise] / D[e] * clean[exercise];
      if (types[e] == 1 ? y > 0.0 : y < 0.0) exercise = e;
    }
    double option = exercise < 0 ? 0.0 : -D[exercise] * clean[exercise];
    if ((types[0] == 1 && option > 0.0) || (types[0] == 2 && option < 0.0)) option = 0.0;
    EXPECT_NEAR(v.option, option, 1e-8) << types[0];
    EXPECT_NEAR(v.total, v.structuredLeg - v.floatingLeg + option, 1e-8);
    if (types[0] == 2) EXPECT_GT(v.option, 0.0);  // the holder cancels the losing coupons
  }
}

// The floating leg ends two coupons earlier: each leg pays its notional at its own end.
TEST(RangeAccrualEngine, EachLegPaysItsPrincipalAtItsOwnEnd) {
  HandDeal h;
  h.build(true, true);
  h.deal.floating.start.resize(4);
  h.deal.floating.end.resize(4);
  h.deal.floating.accrual.resize(4);
  h.deal.floating.fixing1.resize(4);
  h.deal.floating.fixing2.resize(4);
  std::vector<double> floatingCoef = {1, 1, 1, 1, 0.002, 0.002, 0.002, 0.002};
  h.deal.floatingCoef = floatingCoef;
  const RangeAccrualValue v = h.value();
  std::vector<double> floating = h.floatingAmounts();
  floating.resize(4);
  EXPECT_NEAR(v.floatingLeg, h.pv(floating) + 1e6 * h.df(h.ends[3]), 1e-8);
  EXPECT_NEAR(v.expectedAmounts[6 + 3], floating[3] + 1e6, 1e-9);
}

// An exercise date on the origin itself: cancelling leaves the accrued parts of the running
// coupons, A1 - A2. The decision is the swap's whichever total is reported: counting the
// structured leg alone gives A1 + the same option.
TEST(RangeAccrualEngine, ExerciseOnTheOrigin) {
  HandDeal h;
  h.exerciseDates = {1001, 1153};
  h.exerciseTypes = {2, 2};
  for (std::size_t c = 0; c < 6; ++c) h.set(c, 5, -1.0);  // a structured leg worth less than the floating one
  h.build(true);
  const RangeAccrualValue v = h.value();
  const double share = (1001.0 - 971.0) / (1062.0 - 971.0);
  const double A1 = share * v.expectedAmounts[0], A2 = share * v.expectedAmounts[6];
  EXPECT_NEAR(v.total, A1 - A2, 1e-8);
  EXPECT_NEAR(v.option, (A1 - A2) - (v.structuredLeg - v.floatingLeg), 1e-8);

  h.deal.receiveOnly = 1;
  const RangeAccrualValue receive = h.value();
  EXPECT_EQ(receive.floatingLeg, 0.0);
  EXPECT_NEAR(receive.option, v.option, 1e-8);
  EXPECT_NEAR(receive.total, A1 + receive.option, 1e-8);
}

TEST(RangeAccrualEngine, NothingIsValuedOnceALegHasEnded) {
  HandDeal h;
  h.build(true);
  h.deal.valuationDate = 1517;
  EXPECT_FALSE(h.value().valued);
  h.deal.valuationDate = 1516;
  EXPECT_TRUE(h.value().valued);
  h.deal.floating = LegSchedule{};
  h.deal.structured = LegSchedule{};
  EXPECT_FALSE(h.value().valued);
}

// With volatility: the generator restarts on every valuation, whatever state it was left in; the
// call right has the sign of its holder.
TEST(RangeAccrualEngine, SameNormalsOnEveryValuationAndTheHoldersSign) {
  HandDeal h;
  h.exerciseDates = {1153, 1244, 1335, 1426};
  h.exerciseTypes = {2, 2, 2, 2};
  h.build(true);
  h.deal.pathPairs = 200;
  const std::vector<double> breaks = {0.0, 1.0, 101.0}, vols = {0.01, 0.01};
  const ShortRateModel model(0.05, breaks, vols);
  mc::PolarNormal normals;
  const RangeAccrualValue a = valueRangeAccrual(h.deal, model, h.forecast, h.discount, normals);
  for (int i = 0; i < 7; ++i) normals();
  const RangeAccrualValue b = valueRangeAccrual(h.deal, model, h.forecast, h.discount, normals);
  EXPECT_EQ(a.total, b.total);
  EXPECT_EQ(a.expectedAmounts, b.expectedAmounts);
  EXPECT_GE(a.option, 0.0);
  h.exerciseTypes = {1, 1, 1, 1};
  h.build(true);
  h.deal.pathPairs = 200;
  EXPECT_LE(valueRangeAccrual(h.deal, model, h.forecast, h.discount, normals).option, 0.0);
}

}  // namespace
}  // namespace notes::short_rate
