// The host's arguments of the Hull-White notes as the notes read them: every scalar arrives as a
// double, counts and codes included, and every array is read at its count into a private copy
// that the sensitivities bump.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "rates/hull_white/engine.h"

namespace notes::hw {

// A count passed as a double: truncated toward zero; below 1 or not a number, 0.
inline std::size_t countOf(double x) {
  if (!(x >= 1.0)) return 0;
  return x < 2147483647.0 ? static_cast<std::size_t>(x) : 2147483647u;
}

// The first n values of a host array (none read when n is 0, so a null pointer is fine then).
inline std::vector<double> copyOf(const double* p, std::size_t n) {
  return n > 0 ? std::vector<double>(p, p + n) : std::vector<double>();
}

// Day-count codes are truncated: 2 is actual/360, anything else actual/365.
inline int dayCountOf(double code) { return std::trunc(code) == 2.0 ? 2 : 0; }

// A swap-rate index quoted as its tenor in years and its number of fixed periods (truncated); an
// index of fewer than 1 period has no swap and rate 0.
inline SwapIndex swapIndexOf(double tenor, double periods, int dayCountCode) {
  const double whole = std::trunc(periods);
  if (!(whole >= 1.0)) return {};
  const int n = static_cast<int>(std::fmin(whole, 2147483647.0));
  return {n, tenor / n, dayCountCode};
}

// Every value moved by `by`.
inline std::vector<double> shifted(std::vector<double> values, double by) {
  for (double& v : values) v += by;
  return values;
}

}  // namespace notes::hw
