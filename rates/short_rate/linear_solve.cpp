/*
 * Forward elimination marks weak pivots as dropped and skips their columns, then back substitution
 * zeroes the dropped unknowns and solves the rest from the reduced upper triangle.
 */
#include "rates/short_rate/linear_solve.h"

#include <cmath>
#include <vector>

namespace notes::short_rate {

std::size_t solveDropping(std::span<double> A, std::span<double> b, double dropTolerance) {
  const std::size_t n = b.size();
  std::vector<char> dropped(n, 0);
  std::vector<double> diagonal(n);
  // Kept before elimination overwrites the diagonal, so each pivot is measured against its
  // original entry.
  for (std::size_t i = 0; i < n; ++i) diagonal[i] = A[i * n + i];
  std::size_t droppedCount = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const double pivot = A[k * n + k];
    // The negated test also drops a NaN pivot, and the equality check drops an exact zero even
    // with a zero tolerance.
    if (!(std::fabs(pivot) > dropTolerance * std::fabs(diagonal[k])) || pivot == 0.0) {
      dropped[k] = 1;
      ++droppedCount;
      continue;
    }
    for (std::size_t i = k + 1; i < n; ++i) {
      const double factor = A[i * n + k] / pivot;
      if (factor == 0.0) continue;
      for (std::size_t j = k; j < n; ++j) A[i * n + j] -= factor * A[k * n + j];
      b[i] -= factor * b[k];
    }
  }
  for (std::size_t k = n; k-- > 0;) {
    if (dropped[k]) {
      b[k] = 0.0;
      continue;
    }
    double sum = b[k];
    for (std::size_t j = k + 1; j < n; ++j) sum -= A[k * n + j] * b[j];
    b[k] = sum / A[k * n + k];
  }
  return droppedCount;
}

}  // namespace notes::short_rate
