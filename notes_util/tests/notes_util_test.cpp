// notes_util through its exports, as a pricer calls it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "library.h"
#include "notes/notes_util.h"

namespace {

// Loads the notes_util library and resolves its exports by their plain names, the way a pricer
// binds them.
struct Util : ::testing::Test {
  notes::test::Library lib{"notes_util"};
  decltype(&UtilNormal) normal = lib.get<decltype(&UtilNormal)>("UtilNormal");
  decltype(&UtilTridiag) tridiag = lib.get<decltype(&UtilTridiag)>("UtilTridiag");
  decltype(&UtilTridiagLines) lines = lib.get<decltype(&UtilTridiagLines)>("UtilTridiagLines");

  // Any argument other than 1 restarts this thread's stream and returns 0; every later argument of
  // 1 takes the next draw. So two calls with one seed compare whole streams from their start.
  std::vector<double> draws(int32_t seedArg, int n) {
    normal(seedArg);
    std::vector<double> out(n);
    for (double& x : out) x = normal(1);
    return out;
  }
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(Util, EverySeedRestartsAReproducibleStream) {
  // UtilNormal keeps only the low 16 bits of its argument, so negative and extreme seeds must
  // still restart the same stream each time.
  for (int seed : {0, 1, 2, 12345, -1, 32767, -32768}) {
    EXPECT_EQ(draws(UTIL_SEED(seed), 50), draws(UTIL_SEED(seed), 50)) << seed;
  }
  // A plain seed other than 1 restarts the stream of the same 16-bit seed.
  EXPECT_EQ(draws(0, 20), draws(UTIL_SEED(0), 20));
  // Seed 1 is left out of the plain seeds because an argument of 1 draws instead of restarting.
  EXPECT_EQ(draws(7, 20), draws(UTIL_SEED(7), 20));
}

TEST_F(Util, DifferentSeedsGiveDifferentStreams) {
  // The seeds go through a multiplicative scramble, so even neighbouring seeds must give pairwise
  // different streams.
  const auto s0 = draws(UTIL_SEED(0), 20), s1 = draws(UTIL_SEED(1), 20), s2 = draws(UTIL_SEED(2), 20);
  EXPECT_NE(s0, s1);
  EXPECT_NE(s1, s2);
  EXPECT_NE(s0, s2);
}

TEST_F(Util, OneDrawsAndTheStreamIsStandardNormal) {
  // With 100000 draws the mean has a standard error near 0.0032 and the mean square near 0.0045,
  // so both tolerances sit at roughly five standard errors.
  const auto x = draws(UTIL_SEED(3), 100000);
  double s1 = 0, s2 = 0;
  for (double z : x) {
    s1 += z;
    s2 += z * z;
  }
  EXPECT_NEAR(s1 / x.size(), 0.0, 0.016);
  EXPECT_NEAR(s2 / x.size(), 1.0, 0.02);
}

// The bulk draws continue the same stream as single draws, in order, whatever the mix.
TEST_F(Util, BulkDrawsAreTheSingleDraws) {
  const auto normals = lib.get<decltype(&UtilNormals)>("UtilNormals");
  const auto expected = draws(UTIL_SEED(11), 1000);
  normal(UTIL_SEED(11));
  // NaN fill: any slot left unwritten fails the final comparison, since NaN never compares equal.
  std::vector<double> got(1000, kNaN);
  got[0] = normal(1);
  normals(got.data() + 1, 300);
  got[301] = normal(1);
  normals(got.data() + 302, 0);
  normals(got.data() + 302, -5);
  EXPECT_TRUE(std::isnan(got[302]));  // nothing written for n < 1
  // 1 + 300 + 1 + 698 = 1000 draws in all, matching the plain sequence one for one.
  normals(got.data() + 302, 698);
  EXPECT_EQ(got, expected);
}

TEST_F(Util, EachThreadHasItsOwnStream) {
  const auto expected = draws(UTIL_SEED(5), 10);
  normal(UTIL_SEED(5));
  std::vector<double> mine(10);
  mine[0] = normal(1);
  std::vector<double> other;
  // The stream is thread_local, so the other thread's restart and draws leave this thread's
  // half-used stream where it was.
  std::thread([&] { other = draws(UTIL_SEED(5), 10); }).join();
  for (int i = 1; i < 10; ++i) mine[i] = normal(1);
  EXPECT_EQ(mine, expected);
  EXPECT_EQ(other, expected);
}

TEST_F(Util, TridiagonalAgainstAHandSolvedSystem) {
  // x = (1, 2, 3): [2 1 0; 1 2 1; 0 1 2] x = (4, 8, 8). Element 0, a[1] and c[3] hold NaN and must
  // not be read.
  std::vector<double> a = {kNaN, kNaN, 1, 1}, b = {kNaN, 2, 2, 2}, c = {kNaN, 1, 1, kNaN};
  std::vector<double> r = {kNaN, 4, 8, 8};
  // Traced: pivots 2, 1.5 and 4/3 give forward values 2, 4 and 3; back substitution then gives 2
  // and 1.
  tridiag(a.data(), b.data(), c.data(), r.data(), 3);
  EXPECT_NEAR(r[1], 1, 1e-14);
  EXPECT_NEAR(r[2], 2, 1e-14);
  EXPECT_NEAR(r[3], 3, 1e-14);
}

TEST_F(Util, TridiagonalZeroPivotLeavesTheRightHandSide) {
  std::vector<double> a = {0, 0, 1}, b = {0, 0, 1}, c = {0, 1, 0}, r = {0, 5, 6};
  // b[1] is 0, so the first pivot fails and r must come back untouched.
  tridiag(a.data(), b.data(), c.data(), r.data(), 2);
  EXPECT_EQ(r, (std::vector<double>{0, 5, 6}));
}

TEST_F(Util, LinesSolveEachColumnOfTheInterior) {
  const int m = 4;
  std::vector<double> a(m + 1, -0.5), b(m + 1, 2.0), c(m + 1, -0.3);
  std::vector<std::vector<double>> grid(m + 2, std::vector<double>(m + 2));
  for (int p = 0; p < m + 2; ++p)
    for (int q = 0; q < m + 2; ++q) grid[p][q] = 1.0 + p * 0.7 + q * q * 0.1;
  const auto before = grid;
  std::vector<double*> rows;
  for (auto& row : grid) rows.push_back(row.data());
  // The sixth argument, m + 1, is not read; only the interior columns 1 .. m are solved, so the
  // border rows and columns must stay as before.
  lines(a.data(), b.data(), c.data(), rows.data(), m, m + 1);
  for (int q = 0; q < m + 2; ++q) {
    std::vector<double> column(m + 1);
    for (int p = 1; p <= m; ++p) column[p] = before[p][q];
    if (q >= 1 && q <= m) tridiag(a.data(), b.data(), c.data(), column.data(), m);
    for (int p = 1; p <= m; ++p) EXPECT_EQ(grid[p][q], column[p]) << p << "," << q;
    EXPECT_EQ(grid[0][q], before[0][q]);
    EXPECT_EQ(grid[m + 1][q], before[m + 1][q]);
  }
}

TEST_F(Util, CurveRoutinesReadZeroRates) {
  auto df = lib.get<decltype(&UtilDiscountFactor)>("UtilDiscountFactor");
  auto prepare = lib.get<decltype(&UtilPrepareCurve)>("UtilPrepareCurve");
  auto daily = lib.get<decltype(&UtilDailyRates)>("UtilDailyRates");
  std::vector<double> t = {1, 3}, z = {0.02, 0.04};
  // UtilPrepareCurve returns 0 and leaves the rates as they were. At t = 2 the zero rate
  // interpolates to 0.03, so the discount factor is exp(-0.06).
  prepare(t.data(), z.data(), 2);
  EXPECT_EQ(z, (std::vector<double>{0.02, 0.04}));
  EXPECT_DOUBLE_EQ(df(t.data(), z.data(), 2, 2.0), std::exp(-0.03 * 2.0));
  EXPECT_EQ(df(t.data(), z.data(), 2, 0.0), 1.0);
  std::vector<double> out(3);
  daily(t.data(), z.data(), 2, out.data(), 3);
  for (double r : out) EXPECT_DOUBLE_EQ(r, 0.02);
}

TEST_F(Util, CholeskyWritesOnlyTheLowerTriangle) {
  auto chol = lib.get<decltype(&UtilCholesky)>("UtilCholesky");
  double a0[] = {1, 0.6}, a1[] = {0.6, 1};
  // l0[1] is preset to check that the upper triangle stays untouched. The factor of [1 0.6; 0.6 1]
  // is 1, 0.6 and sqrt(1 - 0.36) = 0.8.
  double l0[] = {kNaN, -7}, l1[] = {kNaN, kNaN};
  double* a[] = {a0, a1};
  double* l[] = {l0, l1};
  chol(a, l, 2);
  EXPECT_EQ(l0[0], 1.0);
  EXPECT_EQ(l0[1], -7.0);
  EXPECT_DOUBLE_EQ(l1[0], 0.6);
  EXPECT_DOUBLE_EQ(l1[1], 0.8);
}

}  // namespace
