#include "equity/mc_core/paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "common/notes_math.h"
#include "equity/mc_core/market_grid.h"
#include "textbook_normals.h"

using namespace notes::mc;

namespace {

// Flat zero drift r, flat volatility sigma, dividend q, for every underlying.
DailySteps flatSteps(int stocks, int days, double r, double sigma, double q) {
  std::vector<double> t = {1.0}, zeros(stocks, r), vt = {1.0}, vols(stocks, sigma), divs(stocks, q);
  return dailySteps(t, zeros, vt, vols, divs, stocks, days);
}

}  // namespace

TEST(AntitheticPaths, ZeroVolatilityFollowsTheForward) {
  // Without volatility both signs grow by exp((r - q) dt) a day.
  AntitheticPaths paths({1.0}, flatSteps(1, 365, 0.05, 0.0, 0.02));
  PolarNormal normals;
  const std::vector<double> s0 = {1.25};
  paths.simulate(normals, s0);
  for (Sign sign : {Sign::Plus, Sign::Minus}) {
    const auto path = paths.base(sign, 0);
    ASSERT_EQ(path.size(), 366u);
    EXPECT_EQ(path[0], 1.25);
    EXPECT_NEAR(path[365], 1.25 * std::exp(0.03), 1e-12);
  }
}

TEST(AntitheticPaths, DrawsTheStreamInOrderAndMirrorsIt) {
  // Two correlated underlyings: day 1 uses the first two normals of the stream, z0 for the first
  // underlying and rho z0 + sqrt(1 - rho^2) z1 for the second; the minus path takes -x.
  const double rho = 0.6, sigma = 0.3, r = 0.04;
  const std::vector<double> corr = {1.0, rho, rho, 1.0};
  AntitheticPaths paths(cholesky(corr, 2), flatSteps(2, 3, r, sigma, 0.0));
  PolarNormal normals, reference;
  const std::vector<double> s0 = {1.0, 2.0};
  paths.simulate(normals, s0);
  const double z0 = reference(), z1 = reference();
  const double x[2] = {z0, rho * z0 + std::sqrt(1 - rho * rho) * z1};
  const double drift = (r - 0.5 * sigma * sigma) / 365.0;
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(paths.base(Sign::Plus, k)[1], s0[k] * std::exp(drift + sigma * std::sqrt(1 / 365.0) * x[k]), 1e-14);
    EXPECT_NEAR(paths.base(Sign::Minus, k)[1], s0[k] * std::exp(drift - sigma * std::sqrt(1 / 365.0) * x[k]), 1e-14);
    // The pair's log returns average to the drift on every day.
    for (int d = 1; d <= 3; ++d) {
      const double sum = std::log(paths.base(Sign::Plus, k)[d] / s0[k]) + std::log(paths.base(Sign::Minus, k)[d] / s0[k]);
      EXPECT_NEAR(sum, 2 * drift * d, 1e-13);
    }
  }
  // The next pair continues the stream: 3 days x 2 underlyings used six normals.
  for (int i = 0; i < 4; ++i) reference();
  paths.simulate(normals, s0);
  EXPECT_NEAR(paths.base(Sign::Plus, 0)[1], std::exp(drift + sigma * std::sqrt(1 / 365.0) * reference()), 1e-14);
}

TEST(AntitheticPaths, MultipliedKindsAreScaledBaseCloses) {
  AntitheticPaths paths({1.0}, flatSteps(1, 20, 0.01, 0.4, 0.0));
  PolarNormal normals;
  paths.simulate(normals, std::vector<double>{0.9});
  for (int kind = 0; kind < kPathKinds; ++kind)
    for (int d = 0; d <= 20; ++d)
      EXPECT_EQ(paths.close(Sign::Minus, 0, kind, d), paths.base(Sign::Minus, 0)[d] * kSpotFactor[kind]);
  EXPECT_EQ(paths.close(Sign::Plus, 0, Base, 7), paths.base(Sign::Plus, 0)[7]);
  EXPECT_EQ(paths.close(Sign::Plus, 0, Up10, 0), 0.9 * 1.1);
}

// The blocked simulation (normals of a block at once, exponentials over arrays on the AVX2 path or
// the scalar one) against the day-by-day formula written plainly, bit for bit, over several blocks
// and pairs of three correlated underlyings.
TEST(AntitheticPaths, SameBitsAsTheDayByDayFormulaOnBothPaths) {
  const int n = 3, days = 200;
  const std::vector<double> t = {0.25, 1.0}, zeros = {0.03, 0.035, 0.02, 0.025, 0.04, 0.045};
  const std::vector<double> vt = {0.5, 1.0}, vols = {0.25, 0.2, 0.35, 0.3, 0.15, 0.18}, divs = {0.01, 0.0, 0.02};
  const std::vector<double> corr = {1.0, 0.5, 0.3, 0.5, 1.0, 0.4, 0.3, 0.4, 1.0};
  const std::vector<double> L = cholesky(corr, n);
  const DailySteps steps = dailySteps(t, zeros, vt, vols, divs, n, days);
  const std::vector<double> s0 = {1.0, 0.8, 1.3};
  for (bool vector : {true, false}) {
    notes::math::detail::useVectorPath(vector);
    AntitheticPaths paths(L, steps);
    PolarNormal normals;
    notes::test::TextbookNormals textbook;
    for (int pair = 0; pair < 3; ++pair) {
      paths.simulate(normals, s0);
      std::vector<double> plus(s0), minus(s0), z(n);
      for (int i = 1; i <= days; ++i) {
        for (int k = 0; k < n; ++k) z[k] = textbook.normal();
        for (int k = 0; k < n; ++k) {
          double x = 0.0;
          for (int j = 0; j <= k; ++j) x += L[k * n + j] * z[j];
          const double a = steps.driftAt(k, i - 1), b = steps.diffusionAt(k, i - 1) * x;
          plus[k] = plus[k] * notes::math::exp(a + b);
          minus[k] = minus[k] * notes::math::exp(a - b);
          const double gotPlus = paths.base(Sign::Plus, k)[i], gotMinus = paths.base(Sign::Minus, k)[i];
          ASSERT_EQ(std::memcmp(&gotPlus, &plus[k], sizeof gotPlus), 0) << "day " << i << " underlying " << k;
          ASSERT_EQ(std::memcmp(&gotMinus, &minus[k], sizeof gotMinus), 0) << "day " << i << " underlying " << k;
        }
      }
    }
  }
  notes::math::detail::useVectorPath(true);
}
