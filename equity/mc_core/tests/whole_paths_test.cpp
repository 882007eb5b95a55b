#include "equity/mc_core/whole_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "equity/mc_core/market_grid.h"

using namespace notes::mc;

namespace {

DailySteps flatSteps(int stocks, int days, double r, double sigma, double q) {
  std::vector<double> t = {1.0}, zeros(stocks, r), vt = {1.0}, vols(stocks, sigma), divs(stocks, q);
  return dailySteps(t, zeros, vt, vols, divs, stocks, days);
}

}  // namespace

TEST(WholePaths, ZeroVolatilityFollowsTheForward) {
  WholePaths paths({1.0, 0.0, 0.0, 1.0}, flatSteps(2, 365, 0.05, 0.0, 0.02));
  PolarNormal normals;
  paths.simulate(normals, std::vector<double>{1.25, 0.8});
  EXPECT_EQ(paths.close(0, 0), 1.25);
  EXPECT_EQ(paths.on(0)[1], 0.8);
  EXPECT_NEAR(paths.close(0, 365), 1.25 * std::exp(0.03), 1e-12);
  EXPECT_NEAR(paths.on(365)[1], 0.8 * std::exp(0.03), 1e-12);
}

TEST(WholePaths, CorrelatedStepsFromTheStreamAndEveryDayDrawn) {
  // Day i of the second underlying moves by rho z0 + sqrt(1 - rho^2) z1 of that day's pair of
  // draws; a path of 20 days consumes 40 normals, so the next path starts at the 41st.
  const double rho = 0.6, sigma = 0.3, r = 0.04, dt = 1.0 / 365.0;
  const int days = 20;
  WholePaths paths(cholesky(std::vector<double>{1.0, rho, rho, 1.0}, 2), flatSteps(2, days, r, sigma, 0.0));
  PolarNormal stream, reference;
  stream.next(0);
  reference.next(0);
  paths.simulate(stream, std::vector<double>{1.0, 1.0});
  double log0 = 0.0, log1 = 0.0;
  for (int i = 1; i <= days; ++i) {
    const double z0 = reference(), z1 = reference();
    const double drift = (r - 0.5 * sigma * sigma) * dt;
    log0 += drift + sigma * std::sqrt(dt) * z0;
    log1 += drift + sigma * std::sqrt(dt) * (rho * z0 + std::sqrt(1.0 - rho * rho) * z1);
    EXPECT_NEAR(paths.close(0, i), std::exp(log0), 1e-13) << i;
    EXPECT_NEAR(paths.close(1, i), std::exp(log1), 1e-13) << i;
  }
  EXPECT_EQ(stream(), reference());
}
