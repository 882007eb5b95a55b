/*
 * Per-day grids come from differencing a cumulative quantity (zero rate or variance, times the day
 * count) between consecutive whole days. dailyVols and varianceIncreasing share one helper for
 * that differencing, so they agree day by day on which days have negative variance. cholesky does
 * not depend on the grids.
 */
#include "equity/mc_core/market_grid.h"

#include <cmath>

#include "common/par_curve.h"

namespace notes::mc {
namespace {

// Needs non-empty t and v of equal length, with t ascending. Between tenors the squared vols are
// interpolated linearly: t={1,2}, v={0.2,0.4}, x=1.5 gives 0.04 + 0.12 x 0.5 = 0.1.
double varianceAt(std::span<const double> t, std::span<const double> v, double x) {
  const std::size_t n = t.size();
  if (x <= t[0]) return v[0] * v[0];
  if (x >= t[n - 1]) return v[n - 1] * v[n - 1];
  // Here x < t[n-1], so the loop stops at n-2 at the latest and t[i+1] always exists.
  std::size_t i = 0;
  while (t[i + 1] <= x) ++i;
  const double lo = v[i] * v[i];
  const double hi = v[i + 1] * v[i + 1];
  return lo + (hi - lo) * (x - t[i]) / (t[i + 1] - t[i]);
}

// Daily variance of day i: total variance to day i+1 minus total variance to day i.
template <typename Emit>
void forEachDailyVariance(std::span<const double> t, std::span<const double> v, int days, Emit emit) {
  double previousTotal = 0.0;
  for (int i = 0; i < days; ++i) {
    // Multiplies the variance by the day count rather than by years, so the difference is an
    // annualised variance for one day.
    const double total = varianceAt(t, v, (i + 1) * kDayFraction) * (i + 1);
    emit(i, i == 0 ? total : total - previousTotal);
    previousTotal = total;
  }
}

}  // namespace

void dailyRates(std::span<const double> tenors, std::span<const double> zeros, std::span<double> out) {
  double previous = 0.0;  // R(i dt) i
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double current = curve::zeroRate(tenors, zeros, (i + 1) * kDayFraction) * static_cast<double>(i + 1);
    // Day 0 has no earlier total to subtract; R(dt) equals current there.
    out[i] = i == 0 ? curve::zeroRate(tenors, zeros, kDayFraction) : current - previous;
    previous = current;
  }
}

void dailyVols(std::span<const double> volTenors, std::span<const double> vols, std::span<double> out) {
  forEachDailyVariance(volTenors, vols, static_cast<int>(out.size()), [&](int i, double variance) {
    out[i] = variance > 0.0 ? std::sqrt(variance) : 0.0;
  });
}

double volatilityAt(std::span<const double> volTenors, std::span<const double> vols, double x) {
  return std::sqrt(varianceAt(volTenors, vols, x));
}

bool varianceIncreasing(std::span<const double> volTenors, std::span<const double> vols, int days) {
  bool ok = true;
  forEachDailyVariance(volTenors, vols, days, [&](int, double variance) { ok = ok && variance >= 0.0; });
  return ok;
}

std::vector<double> cholesky(std::span<const double> rho, int n) {
  std::vector<double> L(static_cast<std::size_t>(n) * n, 0.0);
  for (int j = 0; j < n; ++j) {
    for (int k = j; k < n; ++k) {
      double x = rho[j * n + k];
      for (int m = 0; m < j; ++m) x -= L[j * n + m] * L[k * n + m];
      if (k == j) {
        // A pivot of 0 or below becomes 1e-10, so the divisions in the later rows of this column
        // never divide by zero.
        L[j * n + j] = std::sqrt(x <= 0.0 ? 1e-10 : x);
      } else {
        // Fills column j below the diagonal only; the upper triangle keeps its initial 0.
        L[k * n + j] = x / L[j * n + j];
      }
    }
  }
  return L;
}

}  // namespace notes::mc
