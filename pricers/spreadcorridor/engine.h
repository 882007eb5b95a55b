// Monte Carlo valuation of the swap on the calibrated models of its four rates.
//
// Time runs from the origin d0 = valuation date + 1 in years of 365 days. The event grid holds d0
// and every event date on or after it: the resets and ends of the coupons still ahead on both legs
// and the exercise dates. Each factor moves exactly from grid point to grid point about its mean
// under the forward measure of that point; the four factors are correlated step by step.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "calibration.h"
#include "correlation.h"
#include "deal.h"
#include "equity/mc_core/random.h"
#include "rates/short_rate/model.h"

namespace notes::spreadcorridor {

// The factor paths of one path pair on the event grid. Factor f at grid point m is
// x_f(t_m) = d_f(t_m) + y_f(t_m), d_f the model's mean of the factor under the t_m-forward measure
// and y_f the exactly stepped deviation y_f(t_m) = e^{-kappa (t_m - t_{m-1})} y_f(t_{m-1}) +
// sqrt(V(t_{m-1}, t_m)) zeta_f, y_f(0) = 0; over all steps y_f(t_m) has the model's variance
// V(0, t_m). The antithetic path's deviations are the negatives.
class FactorPaths {
 public:
  // `times`: the grid's times, ascending from 0. `models[f]`: the model of factor f, or null for a
  // factor that no rate reads. `rho`: the factors' correlation, repaired and factored here.
  FactorPaths(std::span<const double> times, const std::array<const short_rate::ShortRateModel*, kFactors>& models,
              const Matrix4& rho);

  // Normals of one pair: one per step between grid points for each of the four factors, in four
  // blocks (factor 1's steps first), drawn whether or not a factor is read.
  std::size_t normalsPerPair() const { return kFactors * steps_; }

  // Draws the next pair's normals and moves every factor read; zeta = L (Z1, Z2, Z3, Z4) per step.
  void next(mc::PolarNormal& normals);

  double drift(int factor, std::size_t point) const { return drift_[factor][point]; }
  // The path's deviations y_f at every grid point (the antithetic path's are their negatives).
  std::span<const double> deviations(int factor) const { return y_[factor]; }

 private:
  std::size_t points_, steps_;
  std::vector<double> cholesky_;
  std::array<bool, kFactors> read_{};
  std::array<std::vector<double>, kFactors> decay_, deviation_, drift_, y_;
  std::vector<double> z_;
};

struct SwapValue {
  std::array<double, 4> output{};  // total, option, structured leg, floating leg
  // Four blocks of coupon values: structured amounts x P1(0, payment), floating amounts x
  // P2(0, payment), structured amounts, floating amounts (means over the paths; 0 for coupons
  // already paid; the last of each block with the leg's principal when it is paid).
  std::vector<double> report;
};

// Values the swap on the deal's path pairs; every valuation starts its own generator and so draws
// the same normals.
SwapValue valueSwap(const Deal& d, const RateModels& models);

}  // namespace notes::spreadcorridor
