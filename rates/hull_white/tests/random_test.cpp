// The valuation's own rand stream: the C run-time's published sequence, normals from it by hand,
// and the host's rand left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "rates/hull_white/random.h"

namespace {

TEST(RandStream, SeedOneGivesTheRunTimesSequence) {
  notes::hw::RandStream r(1);
  for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(r.next(), expected);
}

TEST(RandStream, SeedsAreTheIntegerPartModulo2To32) {
  EXPECT_EQ(notes::hw::seedOf(1.9), 1u);
  EXPECT_EQ(notes::hw::seedOf(-1.5), 4294967295u);
  EXPECT_EQ(notes::hw::seedOf(4294967296.0 + 5.0), 5u);
  EXPECT_EQ(notes::hw::seedOf(std::nan("")), 0u);
  EXPECT_EQ(notes::hw::seedOf(1e300), 0u);
}

TEST(PolarNormal, FirstNormalOfSeedOneByHand) {
  // Seed 1 draws 41 and 18467 first: s = 0.99499... + 0.01617... >= 1, so both are redrawn;
  // 6334 and 26500 give s < 1 and the normal u1 sqrt(-2 ln s / s).
  const double first = 2.0 * 41 / 32767 - 1.0, second = 2.0 * 18467 / 32767 - 1.0;
  ASSERT_GE(first * first + second * second, 1.0);
  const double u1 = 2.0 * 6334 / 32767 - 1.0, u2 = 2.0 * 26500 / 32767 - 1.0;
  const double s = u1 * u1 + u2 * u2;
  notes::hw::PolarNormal normal(1);
  EXPECT_NEAR(normal.next(), u1 * std::sqrt(-2.0 * std::log(s) / s), 1e-15);
}

TEST(PolarNormal, LeavesTheHostsRandStreamAsItWas) {
  std::srand(7);
  const int first = std::rand();
  const int second = std::rand();
  std::srand(7);
  EXPECT_EQ(std::rand(), first);
  notes::hw::PolarNormal normal(7);
  for (int i = 0; i < 1000; ++i) normal.next();
  EXPECT_EQ(std::rand(), second);
}

TEST(PolarNormal, MomentsOfAStream) {
  notes::hw::PolarNormal normal(12345);
  const int n = 200000;
  double sum = 0.0, squares = 0.0;
  for (int i = 0; i < n; ++i) {
    const double z = normal.next();
    sum += z;
    squares += z * z;
  }
  EXPECT_NEAR(sum / n, 0.0, 4.0 / std::sqrt(n));
  EXPECT_NEAR(squares / n, 1.0, 4.0 * std::sqrt(2.0 / n));
}

}  // namespace
