#include "rates/short_rate/exercise.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "rates/short_rate/linear_solve.h"

namespace notes::short_rate {
namespace {

// A pivot at or below this share of its own diagonal entry marks a basis function that the ones
// before it already span.
constexpr double kRegressionDropTolerance = 1e-12;

// `yes` when `pick`, else `no`, without a branch: which paths exercise follows no pattern a
// branch predictor could learn.
double select(bool pick, double yes, double no) {
  uint64_t a, b;
  std::memcpy(&a, &yes, sizeof a);
  std::memcpy(&b, &no, sizeof b);
  const uint64_t mask = 0 - static_cast<uint64_t>(pick);
  const uint64_t bits = (a & mask) | (b & ~mask);
  double out;
  std::memcpy(&out, &bits, sizeof out);
  return out;
}

// Sum of a[p] b[p] over n samples in four interleaved partial sums, so that the additions do not
// wait on one another.
double dot(const double* a, const double* b, std::size_t n) {
  double s[4] = {0.0, 0.0, 0.0, 0.0};
  std::size_t p = 0;
  for (; p + 4 <= n; p += 4) {
    s[0] += a[p] * b[p];
    s[1] += a[p + 1] * b[p + 1];
    s[2] += a[p + 2] * b[p + 2];
    s[3] += a[p + 3] * b[p + 3];
  }
  for (; p < n; ++p) s[0] += a[p] * b[p];
  return (s[0] + s[1]) + (s[2] + s[3]);
}

}  // namespace

PolynomialBasis::PolynomialBasis(int variables, int degree) : variables_(variables) {
  // Degree by degree, each monomial of degree d is one of degree d - 1 times a variable no lower
  // than the last variable of that one (nondecreasing variable indices, so each appears once).
  parent_.push_back(0);
  variable_.push_back(0);
  std::vector<std::size_t> lastVariable{0}, previous{0};
  for (int d = 1; d <= degree; ++d) {
    std::vector<std::size_t> current;
    for (std::size_t m : previous) {
      for (std::size_t v = d == 1 ? 0 : lastVariable[m]; v < static_cast<std::size_t>(variables); ++v) {
        current.push_back(parent_.size());
        parent_.push_back(m);
        variable_.push_back(v);
        lastVariable.push_back(v);
      }
    }
    previous = current;
  }
}

void PolynomialBasis::evaluate(std::span<const double> x, std::span<double> out) const {
  out[0] = 1.0;
  for (std::size_t k = 1; k < parent_.size(); ++k) out[k] = out[parent_[k]] * x[variable_[k]];
}

void PolynomialBasis::evaluateColumns(std::span<const double> x, std::size_t n, std::span<double> out) const {
  std::fill_n(out.begin(), n, 1.0);
  for (std::size_t k = 1; k < parent_.size(); ++k) {
    const double* parent = &out[parent_[k] * n];
    const double* variable = &x[variable_[k] * n];
    double* column = &out[k * n];
    for (std::size_t p = 0; p < n; ++p) column[p] = parent[p] * variable[p];
  }
}

ExerciseTable::ExerciseTable(std::size_t dates, std::size_t paths, std::size_t variables)
    : dates_(dates),
      paths_(paths),
      variables_(variables),
      values_(dates * paths),
      discounts_(dates * paths),
      factors_(dates * paths * variables) {}

double exerciseValue(const ExerciseTable& table, std::span<const int32_t> types, const PolynomialBasis& basis) {
  const std::size_t paths = table.paths(), q = table.variables(), nb = basis.size();
  if (paths == 0) return 0.0;
  // D V at the date where each path currently exercises (0 while it does not): the amount given up
  // there, discounted to the origin.
  std::vector<double> givenUp(paths, 0.0);
  // Sample columns: Y, the scaled variables, the basis functions, the fitted values.
  std::vector<double> y(paths), scaled(q * paths), columns(nb * paths), fitted(paths), normal(nb * nb), rhs(nb);
  for (std::size_t e = table.dates(); e-- > 0;) {
    for (std::size_t p = 0; p < paths; ++p) {
      const double de = table.discount(e, p);
      y[p] = table.value(e, p) - (de != 0.0 ? givenUp[p] / de : 0.0);
    }
    for (std::size_t i = 0; i < q; ++i) {
      double* column = &scaled[i * paths];
      double largest = 0.0;
      for (std::size_t p = 0; p < paths; ++p) {
        column[p] = table.factors(e, p)[i];
        largest = std::max(largest, std::fabs(column[p]));
      }
      const double scale = largest > 0.0 ? 1.0 / largest : 0.0;
      for (std::size_t p = 0; p < paths; ++p) column[p] *= scale;
    }
    basis.evaluateColumns(scaled, paths, columns);
    for (std::size_t a = 0; a < nb; ++a) {
      const double* ca = &columns[a * paths];
      rhs[a] = dot(ca, y.data(), paths);
      for (std::size_t b = a; b < nb; ++b) normal[a * nb + b] = normal[b * nb + a] = dot(ca, &columns[b * paths], paths);
    }
    solveDropping(normal, rhs, kRegressionDropTolerance);
    std::fill(fitted.begin(), fitted.end(), 0.0);
    for (std::size_t a = 0; a < nb; ++a) {
      const double* ca = &columns[a * paths];
      for (std::size_t p = 0; p < paths; ++p) fitted[p] += rhs[a] * ca[p];
    }
    const bool onPositive = types[e] == 1;
    for (std::size_t p = 0; p < paths; ++p) {
      const bool exercise = onPositive ? fitted[p] > 0.0 : fitted[p] < 0.0;
      givenUp[p] = select(exercise, table.discount(e, p) * table.value(e, p), givenUp[p]);
    }
  }
  double sum = 0.0;
  for (double v : givenUp) sum += v;
  return -sum / static_cast<double>(paths);
}

double clampToHolder(double value, int32_t firstType) {
  if ((firstType == 1 && value > 0.0) || (firstType == 2 && value < 0.0)) return 0.0;
  return value;
}

}  // namespace notes::short_rate
