/*
 * Tests hartNormalCdf and polynomialNormalCdf against 0.5 erfc(-x/sqrt 2). hartNormalCdf must
 * match to 2e-15 over [-40, 40], give exactly 0, 0.5 and 1 at -37.5, 0 and 37.5, and be symmetric
 * to 1e-16. polynomialNormalCdf must match to 1.5e-7 over [-6, 6], clamp to 0 and 1 just past ±6,
 * and be symmetric.
 */
#include "common/normal_cdf.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(HartNormalCdf, AgreesWithTheComplementaryErrorFunction) {
  // The 0.037 step never lands on 0, so x = 0 is checked separately below.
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

TEST(PolynomialNormalCdf, WithinItsErrorOfTheExactFunction) {
  for (double x = -6.0; x <= 6.0; x += 0.013) {
    const double exact = 0.5 * std::erfc(-x / std::sqrt(2.0));
    EXPECT_NEAR(notes::polynomialNormalCdf(x), exact, 1.5e-7) << x;
  }
}

TEST(PolynomialNormalCdf, CutOffsAndSymmetry) {
  EXPECT_EQ(notes::polynomialNormalCdf(6.0000001), 1.0);
  EXPECT_EQ(notes::polynomialNormalCdf(-6.0000001), 0.0);
  // Near 0.5 at 0 (the published constants do not make it exact).
  EXPECT_NEAR(notes::polynomialNormalCdf(0.0), 0.5, 5e-8);
  for (double x : {0.3, 1.7, 4.2})
    EXPECT_DOUBLE_EQ(notes::polynomialNormalCdf(x) + notes::polynomialNormalCdf(-x), 1.0) << x;
}
