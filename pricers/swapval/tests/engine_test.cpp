// Day counts and the zero curve, checked against calendar arithmetic and polynomials written out
// by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "pricers/swapval/dates.h"
#include "pricers/swapval/zero_rate.h"

namespace {

using namespace notes::swapval;

// OLE date number of a calendar day, from the standard library's calendar: 25569 is 1 January
// 1970.
double ole(int y, unsigned m, unsigned d) {
  using namespace std::chrono;
  return sys_days{year{y} / month{m} / day{d}}.time_since_epoch().count() + 25569.0;
}

TEST(DayCount, YearFractionsByHand) {
  struct Case {
    const char* what;
    int32_t code;
    double start, end, expected;
  };
  const Case cases[] = {
      {"actual/365", 1, ole(2024, 1, 15), ole(2024, 7, 16), 183.0 / 365.0},
      {"30E/360 keeps 181/360", 3, ole(2024, 1, 15), ole(2024, 7, 16), 181.0 / 360.0},
      {"30E/360 rounded to 6 months", 5, ole(2024, 1, 15), ole(2024, 7, 16), 0.5},
      {"rounding to months: 185 days of 30E give 6 months", 5, ole(2024, 1, 10), ole(2024, 7, 15), 0.5},
      {"rounding to months: 13 months are kept unrounded", 5, ole(2024, 1, 15), ole(2025, 2, 16), 391.0 / 360.0},
      {"30E/360 day 31 counts as 30", 3, ole(2024, 1, 31), ole(2024, 3, 31), 60.0 / 360.0},
      {"actual/actual over a year holding 29 February", 4, ole(2023, 6, 1), ole(2023, 12, 1), 183.0 / 366.0},
      {"actual/actual over a year without one", 4, ole(2024, 3, 1), ole(2024, 9, 1), 184.0 / 365.0},
      {"actual/actual from 29 February runs to 1 March", 4, ole(2024, 2, 29), ole(2024, 8, 29), 182.0 / 366.0},
      {"other codes: actual/360", 2, ole(2024, 1, 15), ole(2024, 7, 16), 183.0 / 360.0},
      {"code 0 is actual/360", 0, ole(2024, 1, 15), ole(2024, 7, 16), 183.0 / 360.0},
      {"times of day never count", 1, ole(2024, 1, 15) + 0.9, ole(2024, 7, 16) + 0.1, 183.0 / 365.0},
  };
  for (const Case& c : cases) EXPECT_EQ(yearFraction(c.code, c.start, c.end), c.expected) << c.what;
}

TEST(DayCount, DateSplitMatchesTheCalendar) {
  struct Case {
    int y;
    unsigned m, d;
  };
  for (const Case& c : {Case{1899, 12, 30}, Case{1900, 2, 28}, Case{1900, 3, 1}, Case{2000, 2, 29},
                        Case{2024, 12, 31}, Case{1850, 6, 15}, Case{9999, 12, 31}, Case{100, 1, 1}}) {
    // A time of day counts away from day 0: before 30 December 1899, -10.75 is day -10 at 18:00.
    const double day = ole(c.y, c.m, c.d);
    const CalendarDate split = splitDate(day + (day >= 0.0 ? 0.75 : -0.75));
    EXPECT_EQ(split.year, c.y);
    EXPECT_EQ(split.month, static_cast<int>(c.m));
    EXPECT_EQ(split.day, static_cast<int>(c.d));
  }
  // Far outside the calendar's range (and not a number) the split stays at its ends.
  EXPECT_EQ(splitDate(1e300).year, 9999);
  EXPECT_EQ(splitDate(-1e300).year, 100);
  EXPECT_EQ(splitDate(std::nan("")).year, 1899);
  EXPECT_TRUE(std::isfinite(yearFraction(4, 1e300, 2e300)));
}

// ---- CZeroRate ----------------------------------------------------------------------------------

CZeroRate curve(const std::vector<double>& t, const std::vector<double>& z, bool spline, double today = 0.0) {
  return CZeroRate(t.data(), z.data(), static_cast<int>(t.size()), spline, today);
}

TEST(ZeroCurve, LinearRatesInsideAndBeyondTheTenors) {
  const CZeroRate c = curve({0.5, 1.0, 3.0}, {0.02, 0.03, 0.04}, false);
  constexpr double eps = 1e-16;
  EXPECT_NEAR(c.rate(0.75), 0.025, eps);
  EXPECT_NEAR(c.rate(2.0), 0.035, eps);
  EXPECT_EQ(c.rate(1.0), 0.03);
  // No flat extrapolation: the first segment's line below, the last segment's slope beyond.
  EXPECT_NEAR(c.rate(0.25), 0.015, eps);
  EXPECT_NEAR(c.rate(-0.5), 0.0, eps);
  EXPECT_NEAR(c.rate(5.0), 0.05, eps);
  // A rate of exactly 0 is a point like any other.
  const CZeroRate withZero = curve({1.0, 2.0, 3.0}, {0.02, 0.0, 0.04}, false);
  EXPECT_NEAR(withZero.rate(1.5), 0.01, eps);
  EXPECT_NEAR(withZero.rate(2.5), 0.02, eps);
  // One point reads flat, none reads 0; a repeated tenor has no slope of its own.
  EXPECT_EQ(curve({2.0}, {0.03}, false).rate(7.0), 0.03);
  EXPECT_EQ(CZeroRate().rate(3.0), 0.0);
  EXPECT_NEAR(curve({1.0, 1.0, 2.0}, {0.01, 0.02, 0.04}, false).rate(1.5), 0.03, eps);
}

TEST(ZeroCurve, NotAKnotSplineReproducesPolynomials) {
  // A cubic through unevenly spaced points is its own not-a-knot spline.
  const auto p = [](double t) { return 0.01 + 0.004 * t - 0.0009 * t * t + 0.00005 * t * t * t; };
  const std::vector<double> t{0.25, 0.5, 1.0, 2.0, 3.0, 5.0, 7.0, 10.0};
  std::vector<double> z;
  for (double x : t) z.push_back(p(x));
  const CZeroRate c = curve(t, z, true);
  for (double x : {0.0, 0.1, 0.3, 0.77, 1.5, 2.2, 4.0, 6.5, 9.99, 10.0}) EXPECT_NEAR(c.rate(x), p(x), 1e-15) << x;
  // Beyond the last tenor the last segment's coefficients (taken at t = 7) run on from t = 10.
  const auto dp = [](double x) { return 0.004 - 0.0018 * x + 0.00015 * x * x; };
  const auto ddp = [](double x) { return -0.0018 + 0.0003 * x; };
  const double h = 2.0;
  EXPECT_NEAR(c.rate(12.0), p(10.0) + dp(7.0) * h + ddp(7.0) / 2.0 * h * h + 0.00005 * h * h * h, 1e-15);

  // Three points give the parabola through them, two the straight line.
  const auto q = [](double x) { return 0.02 + 0.01 * x - 0.002 * x * x; };
  const CZeroRate three = curve({1.0, 2.0, 4.0}, {q(1.0), q(2.0), q(4.0)}, true);
  for (double x : {0.5, 1.5, 3.0}) EXPECT_NEAR(three.rate(x), q(x), 1e-16) << x;
  EXPECT_DOUBLE_EQ(curve({1.0, 3.0}, {0.02, 0.04}, true).rate(2.0), 0.03);
  // Tenors that do not rise read linearly.
  EXPECT_DOUBLE_EQ(curve({1.0, 2.0, 2.0, 3.0}, {0.01, 0.02, 0.03, 0.05}, true).rate(1.5), 0.015);
}

TEST(ZeroCurve, DiscountFactorsAndForwards) {
  const double today = 45000.0;
  const CZeroRate c = curve({0.5, 2.0}, {0.03, 0.04}, false, today);
  const double d1 = today + 365.0, d2 = today + 547.5;
  const double z1 = 0.03 + 0.01 * (1.0 - 0.5) / 1.5, z2 = 0.03 + 0.01 * (1.5 - 0.5) / 1.5;
  EXPECT_NEAR(c.discountFactor(d1), std::exp(-z1 * 1.0), 1e-15);
  EXPECT_EQ(c.discountFactor(today), 1.0);
  EXPECT_EQ(c.discountFactor(today - 1.0), 0.0);
  EXPECT_NEAR(c.forwardRate(d1, d2), (std::exp(-z1) / std::exp(-z2 * 1.5) - 1.0) / 0.5, 1e-14);
  // Equal dates, or a start before today, read the zero rate at the end.
  EXPECT_NEAR(c.forwardRate(d2, d2), z2, 1e-16);
  EXPECT_NEAR(c.forwardRate(today - 10.0, d2), z2, 1e-16);
}

TEST(ZeroCurve, BumpedCopiesLeaveTheOriginal) {
  const CZeroRate base = curve({1.0, 2.0, 3.0}, {0.02, 0.03, 0.05}, true);
  CZeroRate bumped;
  bumped.setShifted(base, 1, 0.01);
  EXPECT_NEAR(bumped.rate(2.0), 0.04, 1e-16);
  EXPECT_NEAR(base.rate(2.0), 0.03, 1e-16);
  bumped.setShifted(base, CZeroRate::kEveryPoint, 0.01);
  EXPECT_NEAR(bumped.rate(3.0), 0.06, 1e-16);
  bumped.setScaled(base, 2, 2.0);
  EXPECT_NEAR(bumped.rate(3.0), 0.10, 1e-16);
  bumped.setScaled(base, 7, 2.0);  // past the curve: an exact copy
  for (double x : {0.5, 1.5, 2.5, 4.0}) EXPECT_EQ(bumped.rate(x), base.rate(x));
}

}  // namespace
