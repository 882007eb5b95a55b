#include "rates/hull_white/issuer_call.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace notes::hw {
namespace {

constexpr int kMostBasis = 3;  // 1, Y, Y^2
constexpr int32_t kNever = -1;

using Matrix = std::array<std::array<double, kMostBasis>, kMostBasis>;
using Vector = std::array<double, kMostBasis>;

// Coefficients of the first `n` basis functions from the normal equations M c = b, by Gaussian
// elimination without pivoting and back substitution. Eliminating the leading rows does not
// involve the later ones, so when pivot k vanishes (or the solution is not finite) the first k
// functions are solved on their own; the dropped coefficients are 0.
Vector solveNormalEquations(const Matrix& M, const Vector& b, int n) {
  for (int used = n; used > 0; --used) {
    Matrix m = M;
    Vector r = b;
    bool singular = false;
    for (int k = 0; k < used && !singular; ++k) {
      if (!(std::fabs(m[k][k]) > 0.0) || !std::isfinite(m[k][k])) {
        singular = true;
        break;
      }
      for (int i = k + 1; i < used; ++i) {
        const double f = m[i][k] / m[k][k];
        for (int j = k; j < used; ++j) m[i][j] -= f * m[k][j];
        r[i] -= f * r[k];
      }
    }
    if (singular) continue;
    Vector c{};
    bool finite = true;
    for (int k = used - 1; k >= 0; --k) {
      double s = r[k];
      for (int j = k + 1; j < used; ++j) s -= m[k][j] * c[j];
      c[k] = s / m[k][k];
      finite = finite && std::isfinite(c[k]);
    }
    if (finite) return c;
  }
  return Vector{};
}

}  // namespace

CallValuation valueIssuerCall(std::span<const double> Y, std::span<const double> W, std::span<const double> K,
                              std::size_t paths) {
  CallValuation out;
  out.firstExercise.assign(paths, kNever);
  const std::size_t dates = K.size();
  if (dates == 0 || paths == 0) return out;
  const auto at = [paths](std::span<const double> rows, std::size_t q, std::size_t p) { return rows[q * paths + p]; };
  const auto gain = [&](std::size_t q, std::size_t p) { return std::max(at(Y, q, p) - K[q], 0.0); };
  std::vector<int32_t>& exercise = out.firstExercise;

  const std::size_t last = dates - 1;
  for (std::size_t p = 0; p < paths; ++p)
    if (at(Y, last, p) - K[last] > 0.0) exercise[p] = static_cast<int32_t>(last);

  int basis = kMostBasis;
  for (std::size_t q = last; q-- > 0;) {
    std::size_t inTheMoney = 0;
    std::vector<double> distinct;  // the first distinct values of Y in the money, up to kMostBasis
    for (std::size_t p = 0; p < paths; ++p) {
      const double y = at(Y, q, p);
      if (!(y > K[q])) continue;
      ++inTheMoney;
      if (distinct.size() < kMostBasis && std::find(distinct.begin(), distinct.end(), y) == distinct.end())
        distinct.push_back(y);
    }
    basis = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(basis), inTheMoney));
    const int fitted = std::min(basis, static_cast<int>(distinct.size()));

    Matrix M{};
    Vector b{};
    for (std::size_t p = 0; p < paths; ++p) {
      const double y = at(Y, q, p);
      if (!(y > K[q])) continue;
      double target = 0.0;
      if (exercise[p] != kNever) {
        const auto e = static_cast<std::size_t>(exercise[p]);
        target = gain(e, p) * at(W, e, p) / at(W, q, p);
      }
      const Vector phi{1.0, y, y * y};
      for (int r = 0; r < fitted; ++r) {
        for (int s = 0; s < fitted; ++s) M[r][s] += phi[r] * phi[s];
        b[r] += phi[r] * target;
      }
    }
    const Vector c = solveNormalEquations(M, b, fitted);

    for (std::size_t p = 0; p < paths; ++p) {
      const double y = at(Y, q, p);
      const double now = gain(q, p);
      const double continuation = now > 0.0 ? c[0] + c[1] * y + c[2] * y * y : 0.0;
      if (now - continuation > 0.0) exercise[p] = static_cast<int32_t>(q);
    }
  }

  double sum = 0.0;
  for (std::size_t p = 0; p < paths; ++p) {
    if (exercise[p] == kNever) continue;
    const auto b = static_cast<std::size_t>(exercise[p]);
    sum += gain(b, p) * at(W, b, p) / at(W, 0, p);
  }
  out.value = sum / static_cast<double>(paths);
  return out;
}

}  // namespace notes::hw
