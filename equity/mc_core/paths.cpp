/*
 * Builds per-day log-step terms for each underlying and advances antithetic path pairs in blocks
 * of kBlockDays days. dailySteps turns curve grids into drift and diffusion rows that
 * AntitheticPaths reads by (underlying, step) index. simulate reuses its shocks_ and growth_
 * buffers for each block, so only paths_ holds results, and each call overwrites them. The plus
 * rows and the minus rows sit back to back in paths_, which lets one loop over 2 x stocks rows
 * update both signs.
 */
#include "equity/mc_core/paths.h"

#include <algorithm>
#include <cmath>

#include "common/notes_math.h"
#include "equity/mc_core/market_grid.h"

namespace notes::mc {

DailySteps dailySteps(std::span<const double> tenors, std::span<const double> zeroDrifts,
                      std::span<const double> volTenors, std::span<const double> vols,
                      std::span<const double> dividends, int stocks, int days) {
  DailySteps s;
  s.stocks = stocks;
  s.days = days;
  const std::size_t size = static_cast<std::size_t>(stocks) * days;
  s.drift.resize(size);
  s.diffusion.resize(size);
  std::vector<double> rate(days), vol(days);
  const std::size_t nt = tenors.size(), nv = volTenors.size();
  for (int k = 0; k < stocks; ++k) {
    // Row k of zeroDrifts and of vols starts at k times its tenor count; the rate and vol scratch
    // rows are reused for each underlying.
    dailyRates(tenors, zeroDrifts.subspan(k * nt, nt), rate);
    dailyVols(volTenors, vols.subspan(k * nv, nv), vol);
    for (int i = 0; i < days; ++i) {
      const std::size_t at = static_cast<std::size_t>(k) * days + i;
      // The -sigma^2/2 term means a zero-volatility path grows by exactly exp((r - q) dt) a day.
      s.drift[at] = (rate[i] - dividends[k] - 0.5 * vol[i] * vol[i]) * kDayFraction;
      s.diffusion[at] = vol[i] * kSqrtDay;
    }
  }
  return s;
}

AntitheticPaths::AntitheticPaths(std::vector<double> cholesky, DailySteps steps)
    : cholesky_(std::move(cholesky)),
      steps_(std::move(steps)),
      paths_(2 * static_cast<std::size_t>(steps_.stocks) * (static_cast<std::size_t>(steps_.days) + 1)),
      shocks_(static_cast<std::size_t>(kBlockDays) * steps_.stocks),
      growth_(2 * static_cast<std::size_t>(kBlockDays) * steps_.stocks) {}

void AntitheticPaths::simulate(PolarNormal& normals, std::span<const double> s0) {
  const int n = steps_.stocks;
  const std::size_t stride = static_cast<std::size_t>(steps_.days) + 1;
  double* plus = paths_.data();
  double* minus = paths_.data() + static_cast<std::size_t>(n) * stride;
  // Day 0 of both signs is the spot; the later days are written below.
  for (int k = 0; k < n; ++k) plus[k * stride] = minus[k * stride] = s0[k];
  const std::size_t chains = 2 * static_cast<std::size_t>(n);  // path rows: plus rows, then minus rows
  for (int first = 1; first <= steps_.days; first += kBlockDays) {
    // The last block may be short: 200 days gives blocks starting at 1, 65, 129 and 193, the last
    // covering 8 days.
    const int days = std::min(kBlockDays, steps_.days - first + 1);
    // Drawn in [day][underlying] order, the same order as drawing one day at a time, so the stream
    // use does not depend on kBlockDays.
    normals.fill(shocks_.data(), static_cast<std::size_t>(days) * n);
    // Exponents of the block: drift +- diffusion x, x the correlated shock.
    for (int d = 0; d < days; ++d) {
      const double* z = shocks_.data() + static_cast<std::size_t>(d) * n;
      double* g = growth_.data() + d * chains;
      const int i = first + d - 1;  // step index of day first + d
      for (int k = 0; k < n; ++k) {
        const double* row = cholesky_.data() + static_cast<std::size_t>(k) * n;
        double x = 0.0;
        // Stops at j <= k because the upper triangle of the factor is zero.
        for (int j = 0; j <= k; ++j) x += row[j] * z[j];
        const double a = steps_.driftAt(k, i);
        const double b = steps_.diffusionAt(k, i) * x;
        g[k] = a + b;
        // Putting plus before minus matches the order of the path rows, so index c below addresses
        // both signs.
        g[n + k] = a - b;
      }
    }
    // Works in place over the block's days x 2 x stocks exponents.
    math::expArray(growth_.data(), growth_.data(), static_cast<std::size_t>(days) * chains);
    // The products, every row one multiplication a day.
    for (int d = 0; d < days; ++d) {
      const double* g = growth_.data() + d * chains;
      const std::size_t at = static_cast<std::size_t>(first + d);
      // plus is the start of paths_, so c >= n reaches the minus rows. Days go in order because
      // each one reads the previous day.
      for (std::size_t c = 0; c < chains; ++c) plus[c * stride + at] = plus[c * stride + at - 1] * g[c];
    }
  }
}

}  // namespace notes::mc
