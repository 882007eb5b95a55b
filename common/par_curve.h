// Par-curve bootstrap and zero-curve look-up.
//
// Host curves arrive as par swap rates with quarterly fixed payments quoted at a few tenors (years,
// ascending). The pricers work with continuously compounded zero rates at the same tenors; this is
// the one conversion they share, in its three variants, and the one look-up (rate linear in time
// between tenors, flat outside) from which they read discount factors.
#pragma once

#include <span>

namespace notes::curve {

enum class Bootstrap {
  FixedGrid,          // 80 quarters (0.25 to 20 years), no stop test
  FixedGridStopTest,  // 80 quarters, stop when 0.25 s S > 0.9999999999999
  TenorGrid,          // quarters up to the last input tenor, no stop test
};

// Number of quarter grid points of a variant for a curve whose last tenor is `lastTenor`.
int gridLength(Bootstrap variant, double lastTenor);

// Converts par rates at `tenors` into continuously compounded zero rates at the same tenors.
// `zeroRates` must have the size of `tenors` and may be the same storage as `parRates`.
//
// Degenerate curves never produce NaN or infinity:
//  - Where a quarter's discount factor would be undefined (1 - 0.25 s S <= 0, or 1 + 0.25 s <= 0),
//    the bootstrap stops there in every variant, and the remaining quarters carry the last good
//    spread of zero rate over par rate (a spread of 0 when the very first quarter fails).
//  - A tenor of 0 takes its own par rate (the limit of ln(1 + s T) / T).
void parToZero(std::span<const double> tenors, std::span<const double> parRates,
               std::span<double> zeroRates, Bootstrap variant);

// Rate linear in time between tenors, flat outside; x in years.
double interpolate(std::span<const double> tenors, std::span<const double> rates, double x);

// Zero rate at x years on a zero curve (same rule as `interpolate`).
inline double zeroRate(std::span<const double> tenors, std::span<const double> zeros, double x) {
  return interpolate(tenors, zeros, x);
}

// exp(-z(x) x); 1 at x = 0.
double discountFactor(std::span<const double> tenors, std::span<const double> zeros, double x);

}  // namespace notes::curve
