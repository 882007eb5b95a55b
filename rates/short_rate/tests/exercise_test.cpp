// The exercise regression: its basis, its fit on exact polynomials and on degenerate samples, and
// the backward decision scheme on tables small enough to follow by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rates/short_rate/exercise.h"

namespace notes::short_rate {
namespace {

TEST(PolynomialBasis, MonomialsLowestDegreeFirst) {
  const PolynomialBasis quartic(1, 4);
  ASSERT_EQ(quartic.size(), 5u);
  std::vector<double> out(5);
  const double x[] = {2.0};
  quartic.evaluate(x, out);
  EXPECT_EQ(out, (std::vector<double>{1, 2, 4, 8, 16}));

  const PolynomialBasis quadratic(3, 2);
  ASSERT_EQ(quadratic.size(), 10u);
  std::vector<double> q(10);
  const double xyz[] = {2.0, 3.0, 5.0};
  quadratic.evaluate(xyz, q);
  EXPECT_EQ(q, (std::vector<double>{1, 2, 3, 5, 4, 6, 10, 9, 15, 25}));
  EXPECT_EQ(PolynomialBasis(2, 2).size(), 6u);
}

ExerciseTable oneDate(const std::vector<double>& values, const std::vector<double>& factors) {
  ExerciseTable table(1, values.size(), 1);
  for (std::size_t p = 0; p < values.size(); ++p) {
    const double x[] = {factors[p]};
    table.record(0, p, values[p], 1.0, x);
  }
  return table;
}

// Values that are an exact quartic of the factor are fitted exactly, so each path exercises by the
// sign of its own value.
TEST(Exercise, ExactQuarticDecidesEveryPathByItsOwnSign) {
  std::vector<double> values, factors;
  for (int p = 0; p < 40; ++p) {
    const double x = -0.02 + 0.001 * p;
    factors.push_back(x);
    values.push_back(1e6 * (x - 0.005) * (x + 0.011) * (1.0 + 30.0 * x * x));
  }
  const ExerciseTable table = oneDate(values, factors);
  const int32_t holder[] = {2}, counterparty[] = {1};
  double negatives = 0.0, positives = 0.0;
  for (double v : values) (v < 0 ? negatives : positives) += v;
  EXPECT_NEAR(exerciseValue(table, holder, PolynomialBasis(1, 4)), -negatives / 40.0, 1e-9);
  EXPECT_NEAR(exerciseValue(table, counterparty, PolynomialBasis(1, 4)), -positives / 40.0, 1e-9);
}

// Every factor value equal (a model without volatility), or fewer paths than basis functions: the
// fit falls back to the functions the sample can carry and still decides every path.
TEST(Exercise, DegenerateSamplesAreDecidedWithoutNaN) {
  const int32_t holder[] = {2};
  const ExerciseTable flat = oneDate({-3.0, -1.0, 1.0, -5.0}, {0.0, 0.0, 0.0, 0.0});
  // Mean -2 < 0: every path exercises.
  EXPECT_DOUBLE_EQ(exerciseValue(flat, holder, PolynomialBasis(1, 4)), 2.0);
  const ExerciseTable sameNonzero = oneDate({-3.0, -1.0, 1.0, -5.0}, {0.01, 0.01, 0.01, 0.01});
  EXPECT_DOUBLE_EQ(exerciseValue(sameNonzero, holder, PolynomialBasis(1, 4)), 2.0);
  // Two paths: a line through both points; only the negative one exercises.
  const ExerciseTable pair = oneDate({-4.0, 6.0}, {0.003, -0.003});
  EXPECT_DOUBLE_EQ(exerciseValue(pair, holder, PolynomialBasis(1, 4)), 2.0);
  // Repeated variables in a two-factor basis.
  ExerciseTable twin(1, 3, 2);
  const double a[] = {0.01, 0.01}, b[] = {-0.02, -0.02}, c[] = {0.03, 0.03};
  twin.record(0, 0, -1.0, 1.0, a);
  twin.record(0, 1, 2.0, 1.0, b);
  twin.record(0, 2, -3.0, 1.0, c);
  const double v = exerciseValue(twin, holder, PolynomialBasis(2, 2));
  EXPECT_TRUE(std::isfinite(v));
  EXPECT_DOUBLE_EQ(v, 4.0 / 3.0);  // three points, a parabola through all of them
}

// Two dates, two paths, factors all 0 so each fit is the mean of Y. Date 1 (later): values -2 and
// -4, mean -3 < 0: both exercise there. Date 0: Y = V0 - (D1/D0) V1: path 0: 1 - 0.9 (-2) = 2.8,
// path 1: -10 - 0.9 (-4) = -6.4; mean -1.8 < 0: both exercise at date 0 instead. Value
// -(D0 V0 summed) / 2 = -(1 - 10)/2 = 4.5.
TEST(Exercise, BackwardSchemeByHand) {
  ExerciseTable table(2, 2, 1);
  const double zero[] = {0.0};
  table.record(0, 0, 1.0, 1.0, zero);
  table.record(0, 1, -10.0, 1.0, zero);
  table.record(1, 0, -2.0, 0.9, zero);
  table.record(1, 1, -4.0, 0.9, zero);
  const int32_t types[] = {2, 2};
  EXPECT_DOUBLE_EQ(exerciseValue(table, types, PolynomialBasis(1, 4)), 4.5);
  // With type 1 on date 0 (exercise on a positive fit) the paths keep their date-1 exercise:
  // -(0.9 (-2) + 0.9 (-4)) / 2 = 2.7.
  const int32_t mixed[] = {1, 2};
  EXPECT_DOUBLE_EQ(exerciseValue(table, mixed, PolynomialBasis(1, 4)), 2.7);
}

TEST(Exercise, TheRightIsWorthNothingToTheSideWithoutIt) {
  EXPECT_EQ(clampToHolder(5.0, 1), 0.0);
  EXPECT_EQ(clampToHolder(-5.0, 1), -5.0);
  EXPECT_EQ(clampToHolder(-5.0, 2), 0.0);
  EXPECT_EQ(clampToHolder(5.0, 2), 5.0);
  EXPECT_EQ(clampToHolder(5.0, -1), 5.0);
  EXPECT_EQ(clampToHolder(-5.0, -1), -5.0);
}

}  // namespace
}  // namespace notes::short_rate
