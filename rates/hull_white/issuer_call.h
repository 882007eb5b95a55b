// The issuer's Bermudan call, valued by least-squares regression on the simulated paths.
//
// For every remaining call date q and path p the engine records Y[q][p], the value at the call's
// coupon date of everything the note pays after it, and W[q][p], the path's discount factor from
// the valuation date to that coupon date. Calling at q pays the call price K_q for Y: the issuer
// gains max(Y - K_q, 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace notes::hw {

// Which call date, if any, ends each path.
struct ExerciseMatrix {
  std::span<const int32_t> firstExercise;  // per path: its call date index, or -1 when never called
  std::size_t callDates = 0;

  std::size_t paths() const { return firstExercise.size(); }
  bool exercised(std::size_t path, std::size_t callDate) const {
    return firstExercise[path] == static_cast<int32_t>(callDate);
  }
};

struct CallValuation {
  double value = 0.0;                 // per unit notional, discounted to the first call date
  std::vector<int32_t> firstExercise;  // as in ExerciseMatrix
};

// Longstaff-Schwartz with the basis 1, Y, Y^2 (Y of the call date):
// - at the last date a path is called when Y - K > 0;
// - going back, a path's target is its gain at its next call, max(Y_e - K_e, 0) W_e / W_q (0 when
//   it is never called later), regressed on the paths strictly in the money (Y_q > K_q) through
//   the normal equations, summed in path order and solved by Gaussian elimination without
//   pivoting; a path in the money is called at q when its gain exceeds the fitted value, and its
//   later call is then cancelled;
// - the number of basis functions is min(3, paths in the money) and, once below 3, it never rises
//   again at earlier dates. At one date it is further held to the number of distinct values of Y
//   among the paths in the money (a polynomial through fewer abscissae than coefficients is not
//   determined: with every path on one value, as without volatility, the fit is the mean target),
//   and a pivot of exactly 0, or a fit that is not finite, drops that basis function and the later
//   ones at that date, so the fit never divides by zero.
// The value is the paths' average of max(Y_b - K_b, 0) W_b / W_0 at each path's call date b.
// `Y` and `W` hold one row of `paths` values per call date; the values near par make the
// regression ill-conditioned, so its order of summation is part of the result.
CallValuation valueIssuerCall(std::span<const double> Y, std::span<const double> W, std::span<const double> strikes,
                              std::size_t paths);

}  // namespace notes::hw
