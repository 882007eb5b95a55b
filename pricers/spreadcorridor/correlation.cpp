#include "correlation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "equity/mc_core/market_grid.h"

namespace notes::spreadcorridor {
namespace {

constexpr int n = kFactors;
// The QL iteration converges in a few sweeps per eigenvalue on any finite matrix; the bound only
// keeps a matrix that is not a number from looping.
constexpr int kMaxSweeps = 60;

double& at(Matrix4& m, int i, int j) { return m[i * n + j]; }
double at(const Matrix4& m, int i, int j) { return m[i * n + j]; }

// sqrt(a^2 + b^2) without overflow or underflow of the squares.
double hypotenuse(double a, double b) {
  const double big = std::max(std::fabs(a), std::fabs(b));
  if (big == 0.0) return 0.0;
  const double x = a / big, y = b / big;
  return big * std::sqrt(x * x + y * y);
}

// Householder reduction: A = Q T Q' with T tridiagonal (diagonal d, subdiagonal e[0..n-2]).
void tridiagonalise(Matrix4 a, Matrix4& q, std::array<double, n>& d, std::array<double, n>& e) {
  q.fill(0.0);
  for (int i = 0; i < n; ++i) at(q, i, i) = 1.0;
  for (int k = 0; k + 2 < n; ++k) {
    // Reflect the column below the diagonal onto its first entry: v = x - alpha e1.
    double v[n] = {};
    double norm = 0.0;
    for (int i = k + 1; i < n; ++i) {
      v[i] = at(a, i, k);
      norm += v[i] * v[i];
    }
    norm = std::sqrt(norm);
    if (norm == 0.0) continue;
    const double alpha = v[k + 1] > 0.0 ? -norm : norm;
    v[k + 1] -= alpha;
    double vv = 0.0;
    for (int i = k + 1; i < n; ++i) vv += v[i] * v[i];
    if (vv == 0.0) continue;
    const double scale = 2.0 / vv;
    // A <- H A H and Q <- Q H with H = I - scale v v'.
    for (int j = 0; j < n; ++j) {
      double s = 0.0;
      for (int i = k + 1; i < n; ++i) s += v[i] * at(a, i, j);
      for (int i = k + 1; i < n; ++i) at(a, i, j) -= scale * s * v[i];
    }
    for (int i = 0; i < n; ++i) {
      double s = 0.0, t = 0.0;
      for (int j = k + 1; j < n; ++j) {
        s += at(a, i, j) * v[j];
        t += at(q, i, j) * v[j];
      }
      for (int j = k + 1; j < n; ++j) {
        at(a, i, j) -= scale * s * v[j];
        at(q, i, j) -= scale * t * v[j];
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    d[i] = at(a, i, i);
    e[i] = i + 1 < n ? at(a, i + 1, i) : 0.0;
  }
}

// Implicit QL iteration with Wilkinson-type shifts on the tridiagonal matrix (d, e), the plane
// rotations accumulated into the columns of z.
void diagonalise(std::array<double, n>& d, std::array<double, n>& e, Matrix4& z) {
  for (int l = 0; l < n; ++l) {
    for (int sweep = 0;; ++sweep) {
      int m = l;
      for (; m < n - 1; ++m) {
        const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
        if (std::fabs(e[m]) + dd == dd) break;
      }
      if (m == l || sweep == kMaxSweeps) break;
      double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
      double r = hypotenuse(g, 1.0);
      g = d[m] - d[l] + e[l] / (g + (g >= 0.0 ? r : -r));
      double s = 1.0, c = 1.0, p = 0.0;
      bool deflated = false;
      for (int i = m - 1; i >= l; --i) {
        const double f = s * e[i], b = c * e[i];
        r = hypotenuse(f, g);
        e[i + 1] = r;
        if (r == 0.0) {
          d[i + 1] -= p;
          e[m] = 0.0;
          deflated = true;
          break;
        }
        s = f / r;
        c = g / r;
        g = d[i + 1] - p;
        r = (d[i] - g) * s + 2.0 * c * b;
        p = s * r;
        d[i + 1] = g + p;
        g = c * r - b;
        for (int k = 0; k < n; ++k) {
          const double zk = at(z, k, i + 1);
          at(z, k, i + 1) = s * at(z, k, i) + c * zk;
          at(z, k, i) = c * at(z, k, i) - s * zk;
        }
      }
      if (deflated) continue;
      d[l] -= p;
      e[l] = g;
      e[m] = 0.0;
    }
  }
}

Matrix4 symmetricFromLower(const Matrix4& rho) {
  Matrix4 s{};
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j) at(s, i, j) = at(s, j, i) = at(rho, i, j);
  return s;
}

}  // namespace

Eigen eigenDecomposition(const Matrix4& symmetric) {
  Matrix4 z;
  std::array<double, n> d, e;
  tridiagonalise(symmetric, z, d, e);
  diagonalise(d, e, z);
  std::array<int, n> order;
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return d[a] < d[b]; });
  Eigen out;
  for (int j = 0; j < n; ++j) {
    out.values[j] = d[order[j]];
    for (int i = 0; i < n; ++i) at(out.vectors, i, j) = at(z, i, order[j]);
  }
  return out;
}

Matrix4 repairedCorrelation(const Matrix4& rho) {
  const Matrix4 s = symmetricFromLower(rho);
  const Eigen eigen = eigenDecomposition(s);
  if (!(eigen.values[0] < 0.0)) return s;
  // Rows of E diag(sqrt(max(lambda, 0))), each scaled to unit length.
  Matrix4 rows{};
  std::array<bool, n> reached{};
  for (int i = 0; i < n; ++i) {
    double length = 0.0;
    for (int j = 0; j < n; ++j) {
      at(rows, i, j) = at(eigen.vectors, i, j) * std::sqrt(std::max(eigen.values[j], 0.0));
      length += at(rows, i, j) * at(rows, i, j);
    }
    length = std::sqrt(length);
    reached[i] = length > 0.0;
    if (reached[i])
      for (int j = 0; j < n; ++j) at(rows, i, j) /= length;
  }
  Matrix4 repaired{};
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k) {
      if (!reached[i] || !reached[k]) {
        at(repaired, i, k) = i == k ? 1.0 : 0.0;
        continue;
      }
      double sum = 0.0;
      for (int j = 0; j < n; ++j) sum += at(rows, i, j) * at(rows, k, j);
      at(repaired, i, k) = sum;
    }
  return repaired;
}

std::vector<double> correlationFactor(const Matrix4& rho) { return mc::cholesky(repairedCorrelation(rho), n); }

}  // namespace notes::spreadcorridor
