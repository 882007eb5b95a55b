// The correlation of the four factors: made a valid correlation matrix by the eigenvalue method,
// then factored.
#pragma once

#include <array>
#include <vector>

namespace notes::spreadcorridor {

inline constexpr int kFactors = 4;
using Matrix4 = std::array<double, kFactors * kFactors>;  // row after row

// Eigenvalues (ascending) and eigenvectors (column j of `vectors` belongs to value j) of a symmetric
// matrix, by Householder reduction to tridiagonal form and the implicit QL iteration.
struct Eigen {
  std::array<double, kFactors> values{};
  Matrix4 vectors{};
};
Eigen eigenDecomposition(const Matrix4& symmetric);

// The matrix itself when no eigenvalue is negative. Otherwise every negative eigenvalue is set to
// 0, each row of E diag(sqrt(lambda)) is scaled to unit length, and the matrix is rebuilt from those
// rows (a row of no length, a factor the kept eigenvalues do not reach, becomes independent of the
// others). The matrix is read symmetric from its lower triangle.
Matrix4 repairedCorrelation(const Matrix4& rho);

// Lower Cholesky factor of the repaired matrix.
std::vector<double> correlationFactor(const Matrix4& rho);

}  // namespace notes::spreadcorridor
