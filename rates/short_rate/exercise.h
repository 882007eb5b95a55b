// The holder's call right of a callable swap, decided path by path by a least-squares regression
// on the simulated factor values, backward over the exercise dates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace notes::short_rate {

// Monomials of total degree up to `degree` in `variables` factor values, lowest degree first:
// 1, x1 .. xq, then x1^2, x1 x2, .. xq^2, and so on. One variable of degree 4 gives 1, x, x^2, x^3,
// x^4; three of degree 2 give 10 functions.
class PolynomialBasis {
 public:
  PolynomialBasis(int variables, int degree);
  std::size_t size() const { return parent_.size(); }
  int variables() const { return variables_; }
  // `out` receives size() values.
  void evaluate(std::span<const double> x, std::span<double> out) const;

  // Every basis function on a whole sample at once: `x` holds the variables one after the other
  // (variable i of sample p at i * n + p, n samples), `out` receives the functions the same way
  // (size() x n values).
  void evaluateColumns(std::span<const double> x, std::size_t n, std::span<double> out) const;

 private:
  int variables_;
  // Monomial k (k >= 1) is monomial parent_[k] times variable variable_[k]; monomial 0 is 1.
  std::vector<std::size_t> parent_;
  std::vector<std::size_t> variable_;
};

// What each path holds on each exercise date: the clean swap value there (cancelling gives it up),
// the discount factor from the time origin to the date along the path, and the factor values.
class ExerciseTable {
 public:
  ExerciseTable(std::size_t dates, std::size_t paths, std::size_t variables);

  void record(std::size_t date, std::size_t path, double cleanValue, double discount, std::span<const double> factors) {
    values_[date * paths_ + path] = cleanValue;
    discounts_[date * paths_ + path] = discount;
    double* out = &factors_[(date * paths_ + path) * variables_];
    for (std::size_t i = 0; i < variables_; ++i) out[i] = factors[i];
  }

  std::size_t dates() const { return dates_; }
  std::size_t paths() const { return paths_; }
  std::size_t variables() const { return variables_; }
  double value(std::size_t date, std::size_t path) const { return values_[date * paths_ + path]; }
  double discount(std::size_t date, std::size_t path) const { return discounts_[date * paths_ + path]; }
  std::span<const double> factors(std::size_t date, std::size_t path) const {
    return std::span<const double>(factors_).subspan((date * paths_ + path) * variables_, variables_);
  }

 private:
  std::size_t dates_, paths_, variables_;
  std::vector<double> values_, discounts_, factors_;
};

// Exercise type of a date: 1 exercises where the regression is above 0, any other type (2, -1)
// where it is below 0.
inline bool exercises(int32_t type, double fitted) { return type == 1 ? fitted > 0.0 : fitted < 0.0; }

// Value of the call right, per path: backward over the dates (ascending in the table), for each
// path Y = V_e - (D_j / D_e) V_j with j the later date at which the path currently exercises (Y = V_e
// without one) is fitted by least squares on the basis of its factor values (each variable scaled
// by its largest magnitude on that date, which leaves the fitted values as they are and keeps the
// normal equations well scaled). Where the type's rule holds for the fit the path exercises there
// instead. The value is -sum over paths of D V at each path's first exercise, / number of paths.
// A basis function that adds nothing to the ones before it on a date (all factor values equal,
// fewer paths than functions) is left out of that date's fit, so every path is decided.
double exerciseValue(const ExerciseTable& table, std::span<const int32_t> types, const PolynomialBasis& basis);

// The right is worth nothing to the side that does not hold it: 0 when the first exercise date has
// type 1 and the value is above 0, or type 2 and the value is below 0; type -1 leaves it as it is.
double clampToHolder(double value, int32_t firstType);

}  // namespace notes::short_rate
