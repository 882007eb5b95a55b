#include "equity/util_paths/correlated_steps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/notes_math.h"

namespace {

using notes::util_paths::BasketMarket;
using notes::util_paths::CorrelatedSteps;

// A whole path at once gives the bits of as many single steps, on the AVX2 path and the scalar one,
// and leaves the stream where the steps leave it.
TEST(CorrelatedSteps, WholePathIsTheSingleSteps) {
  const int n = 3, days = 150;
  const std::vector<double> tenors = {0.25, 1.0}, drift = {0.03, 0.035, 0.02, 0.025, 0.04, 0.045};
  const std::vector<double> volTenors = {0.5, 1.0}, vols = {0.25, 0.2, 0.35, 0.3, 0.15, 0.18};
  const std::vector<double> corr = {1.0, 0.5, 0.3, 0.5, 1.0, 0.4, 0.3, 0.4, 1.0}, yield = {0.01, 0.0, 0.02};
  const BasketMarket market{n, 2, 2, tenors, drift, volTenors, vols, corr, yield};
  const CorrelatedSteps steps(market, days);
  const std::vector<double> s0 = {1.0, 0.9, 1.2};
  for (bool vector : {true, false}) {
    notes::math::detail::useVectorPath(vector);
    std::vector<double> levels((days + 1) * n), s(s0), z(n);
    notes::util_paths::restartStream(17);
    steps.path(s0.data(), levels.data());
    steps.step(0, s.data(), z.data());  // the next path's first day
    const std::vector<double> next(s);
    notes::util_paths::restartStream(17);
    s = s0;
    for (int t = 0; t < days; ++t) {
      steps.step(t, s.data(), z.data());
      ASSERT_EQ(std::memcmp(s.data(), levels.data() + (t + 1) * n, n * sizeof(double)), 0) << "day " << t + 1;
    }
    s = s0;
    steps.step(0, s.data(), z.data());
    EXPECT_EQ(std::memcmp(s.data(), next.data(), n * sizeof(double)), 0);
  }
  notes::math::detail::useVectorPath(true);
}

}  // namespace
