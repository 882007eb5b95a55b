// Daily paths of correlated lognormal underlyings, one path per trial, every day kept: the engines
// that simulate a path in full before they evaluate it (the autocallable swaps).
//
// Each day draws one standard normal per underlying (in underlying order), correlates them with
// the lower Cholesky factor L and moves every level:
//   level_k[i] = level_k[i-1] * exp(drift_k[i-1] + diffusion_k[i-1] * sum_{j<=k} L[k][j] z_j)
// A path of `days` days always draws days x stocks normals, whatever the evaluation reads of it.
#pragma once

#include <span>
#include <vector>

#include "equity/mc_core/paths.h"
#include "equity/mc_core/random.h"

namespace notes::mc {

class WholePaths {
 public:
  // `cholesky`: lower factor, row-major stocks x stocks. Paths run over days 0 .. steps.days.
  WholePaths(std::vector<double> cholesky, DailySteps steps);

  // Simulates the next path from the levels `s0` (one per underlying).
  void simulate(PolarNormal& normals, std::span<const double> s0);

  int stocks() const { return steps_.stocks; }
  int days() const { return steps_.days; }

  // Levels of every underlying on `day` (0 .. days()).
  std::span<const double> on(int day) const {
    return {levels_.data() + static_cast<std::size_t>(day) * steps_.stocks, static_cast<std::size_t>(steps_.stocks)};
  }
  // Level of underlying k on `day`.
  double close(int k, int day) const { return levels_[static_cast<std::size_t>(day) * steps_.stocks + k]; }

 private:
  std::vector<double> cholesky_;
  DailySteps steps_;
  std::vector<double> levels_;  // [day][underlying]
  std::vector<double> shocks_;  // one day's normals
};

}  // namespace notes::mc
