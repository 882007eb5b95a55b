#include "common/normal_cdf.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(HartNormalCdf, AgreesWithTheComplementaryErrorFunction) {
  for (double x = -40.0; x <= 40.0; x += 0.037) {
    const double exact = 0.5 * std::erfc(-x / std::sqrt(2.0));
    EXPECT_NEAR(notes::hartNormalCdf(x), exact, 2e-15) << x;
  }
}

TEST(HartNormalCdf, SymmetryAndLimits) {
  EXPECT_EQ(notes::hartNormalCdf(0.0), 0.5);
  EXPECT_EQ(notes::hartNormalCdf(-37.5), 0.0);
  EXPECT_EQ(notes::hartNormalCdf(37.5), 1.0);
  EXPECT_NEAR(notes::hartNormalCdf(1.3) + notes::hartNormalCdf(-1.3), 1.0, 1e-16);
}
