// The engine's pieces against numbers from outside them: the eigen-decomposition reassembled, the
// repaired correlation of three rates at -0.9 worked out by hand, and the factor paths of a fixed
// model against the model's own variance and the factors' correlation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "correlation.h"
#include "engine.h"
#include "equity/mc_core/random.h"
#include "rates/short_rate/range_accrual.h"

namespace notes::spreadcorridor {
namespace {

TEST(Correlation, EigenDecompositionReassemblesTheMatrix) {
  const Matrix4 cases[] = {
      {1, 0.9, 0.5, 0.2, 0.9, 1, 0.6, -0.3, 0.5, 0.6, 1, 0.95, 0.2, -0.3, 0.95, 1},
      {2, -1, 0, 0, -1, 2, -1, 0, 0, -1, 2, -1, 0, 0, -1, 2},
      {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
  };
  for (const Matrix4& a : cases) {
    const Eigen e = eigenDecomposition(a);
    for (int j = 1; j < kFactors; ++j) EXPECT_LE(e.values[j - 1], e.values[j]);
    for (int i = 0; i < kFactors; ++i)
      for (int k = 0; k < kFactors; ++k) {
        double rebuilt = 0.0, orthogonal = 0.0;
        for (int j = 0; j < kFactors; ++j) {
          rebuilt += e.vectors[i * 4 + j] * e.values[j] * e.vectors[k * 4 + j];
          orthogonal += e.vectors[j * 4 + i] * e.vectors[j * 4 + k];
        }
        EXPECT_NEAR(rebuilt, a[i * 4 + k], 1e-13);
        EXPECT_NEAR(orthogonal, i == k ? 1.0 : 0.0, 1e-13);
      }
  }
  // The second difference matrix's eigenvalues are 2 - 2 cos(k pi / 5).
  const Eigen e = eigenDecomposition(cases[1]);
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(e.values[k - 1], 2.0 - 2.0 * std::cos(k * M_PI / 5.0), 1e-14);
}

// Three rates at -0.9 to one another: the eigenvalue 1 - 2 x 0.9 of (1, 1, 1) is negative; without
// it the matrix is 1.9 (I - J/3) on that block, whose unit-diagonal form has -0.5 off the diagonal.
// The floating factor, uncorrelated, stays so.
TEST(Correlation, NegativeEigenvalueRepairedAndValidMatrixKept) {
  const Matrix4 rho = {1, -0.9, -0.9, 0, -0.9, 1, -0.9, 0, -0.9, -0.9, 1, 0, 0, 0, 0, 1};
  const Matrix4 repaired = repairedCorrelation(rho);
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) {
      const double expected = i == k ? 1.0 : (i < 3 && k < 3 ? -0.5 : 0.0);
      EXPECT_NEAR(repaired[i * 4 + k], expected, 1e-14) << i << ", " << k;
    }
  const Matrix4 valid = {1, 0.9, 0.5, 0.2, 0.9, 1, 0.6, 0.3, 0.5, 0.6, 1, 0.4, 0.2, 0.3, 0.4, 1};
  EXPECT_EQ(repairedCorrelation(valid), valid);
  // Only the lower triangle is read.
  Matrix4 lower = valid;
  lower[1] = lower[2] = 7.0;
  EXPECT_EQ(repairedCorrelation(lower), valid);
}

// A fixed model (one volatility bucket, kappa given): the deviation of each factor from its drift
// has variance V(0, t) at every grid point, and two factors of the same model are correlated by
// their entry of the matrix. 20,000 pairs: the sample variance is within a few percent.
TEST(FactorPaths, FixedModelHasTheModelVarianceAndTheFactorsCorrelation) {
  const std::vector<double> times = {0.0, 0.25, 0.6, 1.0, 2.5, 5.0};
  const short_rate::ShortRateModel model(0.08, {0.0, 100.0}, {0.012});
  const short_rate::ShortRateModel other(0.3, {0.0, 1.0, 101.0}, {0.02, 0.006});
  const Matrix4 rho = {1, 0.7, 0, 0, 0.7, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  FactorPaths paths(times, {&model, &model, &other, nullptr}, rho);
  EXPECT_EQ(paths.normalsPerPair(), 4u * 5u);
  mc::PolarNormal normals;
  short_rate::restartForValuation(normals);
  const int pairs = 20000;
  std::vector<double> sum2(times.size() * 3), cross(times.size());
  for (int p = 0; p < pairs; ++p) {
    paths.next(normals);
    for (std::size_t m = 0; m < times.size(); ++m) {
      for (int f = 0; f < 3; ++f) sum2[m * 3 + f] += paths.deviations(f)[m] * paths.deviations(f)[m];
      cross[m] += paths.deviations(0)[m] * paths.deviations(1)[m];
    }
  }
  for (std::size_t m = 1; m < times.size(); ++m) {
    const double v = model.variance(0.0, times[m]), w = other.variance(0.0, times[m]);
    EXPECT_NEAR(sum2[m * 3] / pairs / v, 1.0, 0.03) << "t " << times[m];
    EXPECT_NEAR(sum2[m * 3 + 1] / pairs / v, 1.0, 0.03) << "t " << times[m];
    EXPECT_NEAR(sum2[m * 3 + 2] / pairs / w, 1.0, 0.03) << "t " << times[m];
    EXPECT_NEAR(cross[m] / pairs / v, 0.7, 0.03) << "t " << times[m];
    EXPECT_EQ(paths.drift(0, m), model.forwardDrift(times[m]));
  }
  for (int f = 0; f < 3; ++f) EXPECT_EQ(paths.deviations(f)[0], 0.0);
}

}  // namespace
}  // namespace notes::spreadcorridor
