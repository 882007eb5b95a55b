/*
 * Builds one trial's whole daily path in place: each day draws one normal per underlying,
 * correlates them through the lower factor and scales the previous day's levels, so on() and
 * close() read the latest path.
 */
#include "equity/mc_core/whole_paths.h"

#include "common/notes_math.h"

namespace notes::mc {

WholePaths::WholePaths(std::vector<double> cholesky, DailySteps steps)
    : cholesky_(std::move(cholesky)),
      steps_(std::move(steps)),
      levels_(static_cast<std::size_t>(steps_.stocks) * (static_cast<std::size_t>(steps_.days) + 1)),
      shocks_(steps_.stocks) {}

void WholePaths::simulate(PolarNormal& normals, std::span<const double> s0) {
  const int n = steps_.stocks;
  double* level = levels_.data();
  for (int k = 0; k < n; ++k) level[k] = s0[k];
  for (int i = 1; i <= steps_.days; ++i) {
    const double* previous = level;
    level += n;
    // All of a day's normals are drawn before any level moves, so the stream is consumed day by
    // day, underlying by underlying.
    for (int k = 0; k < n; ++k) shocks_[k] = normals();
    for (int k = 0; k < n; ++k) {
      const double* row = cholesky_.data() + static_cast<std::size_t>(k) * n;
      double x = 0.0;
      for (int j = 0; j <= k; ++j) x += row[j] * shocks_[j];
      level[k] = previous[k] * math::exp(steps_.driftAt(k, i - 1) + steps_.diffusionAt(k, i - 1) * x);
    }
  }
}

}  // namespace notes::mc
