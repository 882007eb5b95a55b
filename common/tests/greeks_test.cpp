// The bump-and-revalue Greek family against value functions whose derivatives are known exactly.
#include "common/greeks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using notes::greeks::Market;

// V = 3 S1^2 + 5 S1 S2 + 2 S1 S3 - 3 S2 S3 + 7 S2 + 11 (sum of asset 1's vols^2) + 13 (asset 2's
// first vol). A quadratic, so every central difference of the family is exact:
//   dV/dS = (33, 15.5, -8) at S = (2, 4, 0.5); d2V/dS1^2 = 6, the other two 0;
//   cross terms 5 (1,2), 2 (1,3), -3 (2,3); dV/dsigma of a whole row: 22 (0.2 + 0.3) = 11, 13, 0.
struct Quadratic {
  mutable int runs = 0;
  double operator()(const Market& m) const {
    ++runs;
    const double* s = m.spots;
    const double* v = m.vols;
    return 3 * s[0] * s[0] + 5 * s[0] * s[1] + 2 * s[0] * s[2] - 3 * s[1] * s[2] + 7 * s[1] +
           11 * (v[0] * v[0] + v[1] * v[1]) + 13 * v[2];
  }
};

struct GreeksTest : ::testing::Test {
  std::vector<double> spots = {2.0, 4.0, 0.5};
  std::vector<double> vols = {0.2, 0.3, 0.25, 0.1, 0.4, 0.4};
  Market market{spots.data(), vols.data(), 3, 2};
  Quadratic run;
};

TEST_F(GreeksTest, MainEntryFillsEveryGreekFromExactDerivatives) {
  const auto spotsBefore = spots, volsBefore = vols;
  double price = 0, delta[3], gamma[3], vega[3], cross[9];
  const notes::greeks::Member member{0.01, 0.01, true};
  const int16_t code = notes::greeks::mainEntry(member, 0, market, {&price, delta, gamma, vega, cross},
                                                [] { return notes::Success; }, run);
  ASSERT_EQ(code, notes::Success);
  EXPECT_DOUBLE_EQ(price, run(market));

  const double dV[3] = {33.0, 15.5, -8.0}, d2V[3] = {6.0, 0.0, 0.0}, dSigma[3] = {11.0, 13.0, 0.0};
  const double crossTerms[9] = {6, 5, 2, 5, 0, -3, 2, -3, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(delta[i], dV[i] / 100.0, 1e-12) << i;
    EXPECT_NEAR(gamma[i], d2V[i] / 10000.0, 1e-10) << i;
    EXPECT_NEAR(vega[i], dSigma[i] / 100.0, 1e-12) << i;
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(cross[i * 3 + j], crossTerms[i * 3 + j] / 10000.0, 1e-10) << i << j;
    EXPECT_EQ(cross[i * 3 + i], gamma[i]);
  }
  // Row-major and symmetric bit for bit.
  EXPECT_EQ(cross[1], cross[3]);
  EXPECT_EQ(cross[2], cross[6]);
  EXPECT_EQ(cross[5], cross[7]);
  // 1 + n (2 + 2 + 2) + 4 n (n - 1) / 2 value runs, plus the one above.
  EXPECT_EQ(run.runs, 1 + 3 * 6 + 4 * 3 + 1);
  // Bumped runs worked on copies.
  EXPECT_EQ(spots, spotsBefore);
  EXPECT_EQ(vols, volsBefore);
}

TEST_F(GreeksTest, MemberWithoutCrossMatrixNeverTouchesIt) {
  double price = 0, delta[3], gamma[3], vega[3];
  const notes::greeks::Member member{0.01, 0.01, false};
  notes::greeks::mainEntry(member, 2, market, {&price, delta, gamma, vega, nullptr},
                           [] { return notes::Success; }, run);
  EXPECT_EQ(run.runs, 1 + 3 * 6);
}

TEST_F(GreeksTest, ModeOneWritesThePriceOnlyAndFailedChecksWriteNothing) {
  const double untouched = -42.0;
  double price = untouched, delta[3] = {untouched, untouched, untouched};
  const notes::greeks::Member member{0.01, 0.01, false};
  const notes::greeks::Outputs out{&price, delta, delta, delta, nullptr};

  EXPECT_EQ(notes::greeks::mainEntry(member, 0, market, out, [] { return -115; }, run), -115);
  EXPECT_EQ(price, untouched);
  EXPECT_EQ(run.runs, 0);

  EXPECT_EQ(notes::greeks::mainEntry(member, 1, market, out, [] { return notes::Success; }, run), notes::Success);
  EXPECT_EQ(price, run(market));
  EXPECT_EQ(run.runs, 2);
  for (double d : delta) EXPECT_EQ(d, untouched);
}

TEST_F(GreeksTest, ThePriceRunIsUsedOnceAndOnlyForThePrice) {
  Quadratic priceRun;
  double price = 0, delta[3], gamma[3], vega[3];
  const notes::greeks::Member member{0.01, 0.01, false};
  notes::greeks::mainEntry(member, 0, market, {&price, delta, gamma, vega, nullptr},
                           [] { return notes::Success; }, priceRun, run);
  EXPECT_EQ(priceRun.runs, 1);
  EXPECT_EQ(run.runs, 3 * 6);
}

TEST_F(GreeksTest, EachEntryUsesItsMembersBump) {
  // V = S^4 at S = 1: the central differences carry the bump, delta (4 + 4 h^2) / 100 and gamma
  // (12 + 2 h^2) / 10000, so a swapped delta and gamma bump shows.
  auto quartic = [](const Market& m) { return std::pow(m.spots[0], 4); };
  const double one = 1.0, vol = 0.2;
  const Market single{&one, &vol, 1, 1};
  for (const notes::greeks::Member member : {notes::greeks::Member{0.01, 0.01, false},
                                             notes::greeks::Member{0.01, 0.1, true}}) {
    double price = 0, delta = 0, gamma = 0, vega = 0, cross = 0;
    notes::greeks::mainEntry(member, 0, single, {&price, &delta, &gamma, &vega, &cross},
                             [] { return notes::Success; }, quartic);
    const double hd = member.deltaBump, hg = member.gammaBump;
    EXPECT_NEAR(delta, (4 + 4 * hd * hd) / 100, 1e-14);
    EXPECT_NEAR(gamma, (12 + 2 * hg * hg) / 10000, 1e-12);
    EXPECT_EQ(vega, 0.0);
    if (member.crossMatrix) EXPECT_EQ(cross, gamma);
  }
}

TEST_F(GreeksTest, EntriesRefuseAssetsTheyCannotBumpWithoutRunning) {
  // Asset numbers outside 1 .. nAssets would read outside the spot array; a spot of 0 makes every
  // proportional bump vanish (0 / 0). Both give 0 and no run.
  for (int bad : {0, -1, 4}) {
    EXPECT_EQ(notes::greeks::delta(run, market, bad, 0.01), 0.0);
    EXPECT_EQ(notes::greeks::gamma(run, market, bad, 0.01, 1.0), 0.0);
    EXPECT_EQ(notes::greeks::vega(run, market, bad), 0.0);
    EXPECT_EQ(notes::greeks::cross(run, market, 1, bad, 0.01, 1.0), 0.0);
    EXPECT_EQ(notes::greeks::cross(run, market, bad, 1, 0.01, 1.0), 0.0);
  }
  spots[2] = 0.0;
  EXPECT_EQ(notes::greeks::delta(run, market, 3, 0.01), 0.0);
  EXPECT_EQ(notes::greeks::gamma(run, market, 3, 0.01, 1.0), 0.0);
  EXPECT_EQ(notes::greeks::cross(run, market, 1, 3, 0.01, 1.0), 0.0);
  EXPECT_EQ(run.runs, 0);
  // The same asset twice is the gamma passed in, unchanged.
  EXPECT_EQ(notes::greeks::cross(run, market, 2, 2, 0.01, 0.125), 0.125);
  EXPECT_EQ(run.runs, 0);
}

}  // namespace
