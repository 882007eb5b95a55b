#include "notes_util/tridiagonal.h"

#include <vector>

namespace notes::util {
namespace {

// Elimination factors, which depend only on the coefficients: upper[i] = c[i] / pivot[i] and
// inversePivot[i] = 1 / pivot[i]. Kept per thread so that repeated daily solves allocate nothing.
struct Elimination {
  std::vector<double> upper;
  std::vector<double> inversePivot;

  bool factor(const double* a, const double* b, const double* c, int32_t n) {
    upper.resize(n + 1);
    inversePivot.resize(n + 1);
    double previousUpper = 0.0;
    for (int32_t i = 1; i <= n; ++i) {
      const double pivot = i == 1 ? b[1] : b[i] - a[i] * previousUpper;
      if (pivot == 0.0) return false;
      inversePivot[i] = 1.0 / pivot;
      previousUpper = i < n ? c[i] * inversePivot[i] : 0.0;
      upper[i] = previousUpper;
    }
    return true;
  }
};

thread_local Elimination scratch;

}  // namespace

bool solveTridiagonal(const double* a, const double* b, const double* c, double* r, int32_t n) {
  if (!scratch.factor(a, b, c, n)) return false;
  const double* up = scratch.upper.data();
  const double* inv = scratch.inversePivot.data();
  r[1] *= inv[1];
  for (int32_t i = 2; i <= n; ++i) r[i] = (r[i] - a[i] * r[i - 1]) * inv[i];
  for (int32_t i = n - 1; i >= 1; --i) r[i] -= up[i] * r[i + 1];
  return true;
}

bool solveTridiagonalColumns(const double* a, const double* b, const double* c, double** rows, int32_t m) {
  if (!scratch.factor(a, b, c, m)) return false;
  const double* up = scratch.upper.data();
  const double* inv = scratch.inversePivot.data();
  // Row by row across all columns at once: each sweep runs along contiguous memory.
  for (int32_t q = 1; q <= m; ++q) rows[1][q] *= inv[1];
  for (int32_t p = 2; p <= m; ++p) {
    double* row = rows[p];
    const double* above = rows[p - 1];
    const double ap = a[p], ip = inv[p];
    for (int32_t q = 1; q <= m; ++q) row[q] = (row[q] - ap * above[q]) * ip;
  }
  for (int32_t p = m - 1; p >= 1; --p) {
    double* row = rows[p];
    const double* below = rows[p + 1];
    const double u = up[p];
    for (int32_t q = 1; q <= m; ++q) row[q] -= u * below[q];
  }
  return true;
}

}  // namespace notes::util
