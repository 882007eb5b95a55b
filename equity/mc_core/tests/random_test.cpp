#include "equity/mc_core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "textbook_normals.h"

using notes::mc::PolarNormal;
using notes::mc::ShuffledMinStd;
using notes::test::TextbookNormals;

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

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
  // 127773 = m div 16807 and its neighbours, where Schrage's decomposition changes quotient.
  for (int64_t s : {127772, 127773, 127774, 255546, 1073741823, 1073741824, 2147483645})
    EXPECT_EQ(ShuffledMinStd::step(static_cast<int32_t>(s)), static_cast<int32_t>(16807 * s % 2147483647)) << s;
}

// The batched uniforms and normals against the textbook generator (Schrage's divisions, one polar
// pair at a time), draw for draw and bit for bit: from a fresh state, across batch boundaries,
// after a restart from a state and after a reset by switch 0.
TEST(PolarNormal, SameStreamAsTheTextbookGenerator) {
  {
    ShuffledMinStd batched, single;
    TextbookNormals textbook;
    std::vector<double> block(1000);
    for (int round = 0; round < 50; ++round) {
      batched.fill(block.data(), block.size());
      for (double u : block) {
        const double t = textbook.uniform();
        ASSERT_TRUE(sameBits(u, t));
        ASSERT_TRUE(sameBits(single.uniform(), t));
      }
    }
  }
  for (int32_t state : {-1, -12345, -2147483646, 0, 77}) {
    PolarNormal normals;
    normals.restart(state);
    TextbookNormals textbook(state);
    std::vector<double> block(333);
    for (int i = 0; i < 200000; ++i) {
      if (i % 1000 == 500) {  // a block drawn at once, then single draws again
        normals.fill(block.data(), block.size());
        for (double z : block) ASSERT_TRUE(sameBits(z, textbook.normal())) << "state " << state << " block at " << i;
      }
      ASSERT_TRUE(sameBits(normals(), textbook.normal())) << "state " << state << " draw " << i;
    }
  }
  PolarNormal normals;
  for (int i = 0; i < 12345; ++i) normals();
  TextbookNormals textbook;
  ASSERT_TRUE(sameBits(normals.next(0), textbook.normal()));
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(sameBits(normals.next(3), textbook.normal()));
}

// Looking ahead does not draw: after peeking a block and skipping only part of it, the stream goes
// on from the first normal not skipped, as the textbook generator does.
TEST(PolarNormal, PeekedNormalsAreTakenOnlyWhenSkipped) {
  PolarNormal normals;
  TextbookNormals textbook;
  std::vector<double> ahead(700);
  for (int round = 0; round < 400; ++round) {
    const std::size_t look = 1 + (round * 37) % 700, take = (round * 101) % (look + 1);
    normals.peek(ahead.data(), look);
    for (std::size_t i = 0; i < take; ++i) ASSERT_TRUE(sameBits(ahead[i], textbook.normal())) << round;
    normals.skip(take);
    if (round % 3 == 0) ASSERT_TRUE(sameBits(normals(), textbook.normal())) << round;
  }
  normals.skip(1000);  // more than has been made ahead
  for (int i = 0; i < 1000; ++i) textbook.normal();
  EXPECT_TRUE(sameBits(normals(), textbook.normal()));
}

// The first draws after a reset, recorded from the one-pair-at-a-time implementation with Schrage's
// divisions that the batches replaced (they guard the stream against change).
TEST(PolarNormal, FirstDrawsUnchanged) {
  ShuffledMinStd uniforms;
  const double firstUniforms[] = {0.41599935685098144, 0.091964890757559287, 0.75641048595142113};
  for (double u : firstUniforms) EXPECT_EQ(uniforms.uniform(), u);
  PolarNormal normals;
  const double firstNormals[] = {-0.83685380259280617, -0.17227992407322446, 0.18711744825407453,
                                 1.6154398490064397,   -0.17677403897718916, 0.65314467465801807};
  EXPECT_EQ(normals.next(0), firstNormals[0]);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(normals.next(1), firstNormals[i]);
  normals.restart(-12345);
  EXPECT_EQ(normals(), -0.22576165909883925);
  EXPECT_EQ(normals(), 0.57250502131268155);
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
