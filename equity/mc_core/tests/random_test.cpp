#include "equity/mc_core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using notes::mc::PolarNormal;
using notes::mc::ShuffledMinStd;

TEST(MinimalStandard, PublishedCheckValue) {
  // Park and Miller: 10,000 steps from 1 reach 1043618065.
  int32_t s = 1;
  for (int i = 0; i < 10000; ++i) s = ShuffledMinStd::step(s);
  EXPECT_EQ(s, 1043618065);
}

TEST(MinimalStandard, StepStaysInRangeAtTheEdges) {
  EXPECT_EQ(ShuffledMinStd::step(1), 16807);
  const int32_t top = ShuffledMinStd::step(ShuffledMinStd::kModulus - 1);
  EXPECT_EQ(top, ShuffledMinStd::kModulus - 16807);  // -16807 mod m
}

TEST(ShuffledUniform, UniformsLieInTheOpenInterval) {
  ShuffledMinStd g;
  double sum = 0;
  for (int i = 0; i < 200000; ++i) {
    const double u = g.uniform();
    ASSERT_GT(u, 0.0);
    ASSERT_LE(u, 0.99999988);
    sum += u;
  }
  EXPECT_NEAR(sum / 200000, 0.5, 0.003);
}

TEST(PolarNormal, SwitchZeroAndFreshStateGiveTheSameStream) {
  // A fresh generator drawing with switch 1 and one reset with switch 0 start identically.
  PolarNormal a, b;
  b();
  b();
  b();  // move b along, then reset it
  std::vector<double> x, y;
  x.push_back(a.next(1));
  y.push_back(b.next(0));
  for (int i = 0; i < 100; ++i) {
    x.push_back(a());
    y.push_back(b());
  }
  EXPECT_EQ(x, y);
}

TEST(PolarNormal, PairsComeOutSecondHalfFirst) {
  // After a switch-1 draw the cached half is returned next, without touching the uniforms.
  PolarNormal a;
  const double first = a.next(1);
  const double second = a.next(7);
  EXPECT_NE(first, second);
  PolarNormal b;
  b.next(0);
  EXPECT_EQ(b.next(1), second);
}

TEST(PolarNormal, MomentsOfAStandardNormal) {
  PolarNormal g;
  const int n = 200000;
  double s1 = 0, s2 = 0;
  for (int i = 0; i < n; ++i) {
    const double z = g();
    s1 += z;
    s2 += z * z;
  }
  EXPECT_NEAR(s1 / n, 0.0, 5.0 / std::sqrt(n));
  EXPECT_NEAR(s2 / n, 1.0, 0.015);
}
