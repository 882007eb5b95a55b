#include "equity/mc_core/paths.h"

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
    dailyRates(tenors, zeroDrifts.subspan(k * nt, nt), rate);
    dailyVols(volTenors, vols.subspan(k * nv, nv), vol);
    for (int i = 0; i < days; ++i) {
      const std::size_t at = static_cast<std::size_t>(k) * days + i;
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
      shocks_(steps_.stocks) {}

void AntitheticPaths::simulate(PolarNormal& normals, std::span<const double> s0) {
  const int n = steps_.stocks;
  const std::size_t stride = static_cast<std::size_t>(steps_.days) + 1;
  double* plus = paths_.data();
  double* minus = paths_.data() + static_cast<std::size_t>(n) * stride;
  for (int k = 0; k < n; ++k) plus[k * stride] = minus[k * stride] = s0[k];
  for (int i = 1; i <= steps_.days; ++i) {
    for (int k = 0; k < n; ++k) shocks_[k] = normals();
    for (int k = 0; k < n; ++k) {
      const double* row = cholesky_.data() + static_cast<std::size_t>(k) * n;
      double x = 0.0;
      for (int j = 0; j <= k; ++j) x += row[j] * shocks_[j];
      const double a = steps_.driftAt(k, i - 1);
      const double b = steps_.diffusionAt(k, i - 1) * x;
      const std::size_t at = k * stride + i;
      plus[at] = plus[at - 1] * math::exp(a + b);
      minus[at] = minus[at - 1] * math::exp(a - b);
    }
  }
}

}  // namespace notes::mc
