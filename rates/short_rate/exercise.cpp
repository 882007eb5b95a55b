#include "rates/short_rate/exercise.h"

#include <algorithm>
#include <cmath>

#include "rates/short_rate/linear_solve.h"

namespace notes::short_rate {
namespace {

// A pivot at or below this share of its own diagonal entry marks a basis function that the ones
// before it already span.
constexpr double kRegressionDropTolerance = 1e-12;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Appends every nondecreasing tuple of `degree` variable indices starting at `from`.
void addMonomials(int variables, int degree, int from, std::vector<int>& prefix, std::vector<std::vector<int>>& out) {
  if (degree == 0) {
    out.push_back(prefix);
    return;
  }
  for (int v = from; v < variables; ++v) {
    prefix.push_back(v);
    addMonomials(variables, degree - 1, v, prefix, out);
    prefix.pop_back();
  }
}

}  // namespace

PolynomialBasis::PolynomialBasis(int variables, int degree) : variables_(variables) {
  std::vector<int> prefix;
  for (int d = 0; d <= degree; ++d) addMonomials(variables, d, 0, prefix, monomials_);
}

void PolynomialBasis::evaluate(std::span<const double> x, std::span<double> out) const {
  for (std::size_t k = 0; k < monomials_.size(); ++k) {
    double v = 1.0;
    for (int i : monomials_[k]) v *= x[static_cast<std::size_t>(i)];
    out[k] = v;
  }
}

ExerciseTable::ExerciseTable(std::size_t dates, std::size_t paths, std::size_t variables)
    : dates_(dates),
      paths_(paths),
      variables_(variables),
      values_(dates * paths),
      discounts_(dates * paths),
      factors_(dates * paths * variables) {}

void ExerciseTable::record(std::size_t date, std::size_t path, double cleanValue, double discount,
                           std::span<const double> factors) {
  values_[date * paths_ + path] = cleanValue;
  discounts_[date * paths_ + path] = discount;
  std::copy(factors.begin(), factors.end(), factors_.begin() + static_cast<std::ptrdiff_t>((date * paths_ + path) * variables_));
}

double exerciseValue(const ExerciseTable& table, std::span<const int32_t> types, const PolynomialBasis& basis) {
  const std::size_t paths = table.paths(), q = table.variables(), nb = basis.size();
  if (paths == 0) return 0.0;
  std::vector<std::size_t> next(paths, kNone);  // date at which each path currently exercises
  std::vector<double> y(paths), scale(q), scaled(q), row(nb), normal(nb * nb), rhs(nb);
  for (std::size_t e = table.dates(); e-- > 0;) {
    for (std::size_t p = 0; p < paths; ++p) {
      const double ve = table.value(e, p), de = table.discount(e, p);
      const std::size_t j = next[p];
      y[p] = j == kNone ? ve : ve - (de != 0.0 ? table.discount(j, p) / de : 0.0) * table.value(j, p);
    }
    std::fill(scale.begin(), scale.end(), 0.0);
    for (std::size_t p = 0; p < paths; ++p) {
      std::span<const double> x = table.factors(e, p);
      for (std::size_t i = 0; i < q; ++i) scale[i] = std::max(scale[i], std::fabs(x[i]));
    }
    const auto basisAt = [&](std::size_t p) {
      std::span<const double> x = table.factors(e, p);
      for (std::size_t i = 0; i < q; ++i) scaled[i] = scale[i] > 0.0 ? x[i] / scale[i] : 0.0;
      basis.evaluate(scaled, row);
    };
    std::fill(normal.begin(), normal.end(), 0.0);
    std::fill(rhs.begin(), rhs.end(), 0.0);
    for (std::size_t p = 0; p < paths; ++p) {
      basisAt(p);
      for (std::size_t a = 0; a < nb; ++a) {
        rhs[a] += row[a] * y[p];
        for (std::size_t b = a; b < nb; ++b) normal[a * nb + b] += row[a] * row[b];
      }
    }
    for (std::size_t a = 0; a < nb; ++a)
      for (std::size_t b = 0; b < a; ++b) normal[a * nb + b] = normal[b * nb + a];
    solveDropping(normal, rhs, kRegressionDropTolerance);
    for (std::size_t p = 0; p < paths; ++p) {
      basisAt(p);
      double fitted = 0.0;
      for (std::size_t a = 0; a < nb; ++a) fitted += rhs[a] * row[a];
      if (exercises(types[e], fitted)) next[p] = e;
    }
  }
  double sum = 0.0;
  for (std::size_t p = 0; p < paths; ++p)
    if (next[p] != kNone) sum += table.discount(next[p], p) * table.value(next[p], p);
  return -sum / static_cast<double>(paths);
}

double clampToHolder(double value, int32_t firstType) {
  if ((firstType == 1 && value > 0.0) || (firstType == 2 && value < 0.0)) return 0.0;
  return value;
}

}  // namespace notes::short_rate
