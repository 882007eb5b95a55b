// Monte Carlo engine of the averaging basket option: correlated daily log-normal steps of every
// asset to the last averaging day, the weighted basket read on each averaging day, and the
// arithmetic average of those readings and the past fixings against the strike.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "deal.h"
#include "notes/notes_util.h"

namespace notes::basket {
namespace {

constexpr double kDayFraction = 0.0027397260273972603;  // one day in years, 1/365
constexpr double kSqrtDay = 0.052342392259021370558;    // sqrt(1/365), the daily diffusion step

// Paths run for a path count of n: ceil(n), the sums still divided by n. No path runs for counts
// below 1 (the main entry refuses them); the cap only keeps the conversion defined.
uint64_t pathsToRun(double nPaths) {
  if (!(nPaths >= 1.0)) return 0;
  return static_cast<uint64_t>(std::ceil(std::min(nPaths, 9.0e15)));
}

// Daily grids of all assets, day-major (entry t * nAssets + k is asset k over day t -> t + 1):
// the annualised volatility and the log drift of the day, (r - q - sigma^2 / 2) / 365.
struct DailyGrid {
  std::vector<double> vol;
  std::vector<double> logDrift;
};

DailyGrid dailyGrid(const Deal& d, int days) {
  const int n = d.nAssets;
  DailyGrid g{std::vector<double>(static_cast<std::size_t>(days) * n),
              std::vector<double>(static_cast<std::size_t>(days) * n)};
  std::vector<double> rates(days), vols(days), prepared;
  for (int k = 0; k < n; ++k) {
    const auto row = d.driftRow(k);
    prepared.assign(row.begin(), row.end());
    UtilPrepareCurve(d.curveTenors.data(), prepared.data(), d.nCurve);
    UtilDailyRates(d.curveTenors.data(), prepared.data(), d.nCurve, rates.data(), days);
    UtilDailyVols(d.volTenors.data(), d.volRow(k).data(), d.nVol, vols.data(), days);
    const double q = d.dividendYield[k];
    for (int t = 0; t < days; ++t) {
      const double sigma = vols[t];
      g.vol[static_cast<std::size_t>(t) * n + k] = sigma;
      g.logDrift[static_cast<std::size_t>(t) * n + k] = (rates[t] - q - sigma * sigma / 2.0) * kDayFraction;
    }
  }
  return g;
}

// Lower Cholesky factor of the correlation matrix, row-major n x n (upper triangle 0).
std::vector<double> choleskyFactor(const Deal& d) {
  const int n = d.nAssets;
  std::vector<double> rho(d.correlation.begin(), d.correlation.end());
  std::vector<double> factor(static_cast<std::size_t>(n) * n, 0.0);
  std::vector<double*> rhoRows(n), factorRows(n);
  for (int i = 0; i < n; ++i) {
    rhoRows[i] = rho.data() + static_cast<std::size_t>(i) * n;
    factorRows[i] = factor.data() + static_cast<std::size_t>(i) * n;
  }
  UtilCholesky(rhoRows.data(), factorRows.data(), n);
  return factor;
}

double discountToMaturity(const Deal& d) {
  std::vector<double> discount(d.discountRates.begin(), d.discountRates.end());
  UtilPrepareCurve(d.curveTenors.data(), discount.data(), d.nCurve);
  return UtilDiscountFactor(d.curveTenors.data(), discount.data(), d.nCurve, d.maturityDays * kDayFraction);
}

double payoff(const Deal& d, double average) {
  const double intrinsic = d.callPut == kCall ? average - d.strike : d.strike - average;
  return d.participation * std::max(intrinsic, 0.0);
}

}  // namespace

double value(int16_t seed, const Deal& d) {
  const int n = d.nAssets;
  const int lastDay = d.avgDays.back();
  const DailyGrid grid = dailyGrid(d, lastDay);
  const std::vector<double> L = choleskyFactor(d);
  UtilNormal(UTIL_SEED(seed));
  const double df = discountToMaturity(d);

  double pastSum = 0.0;
  for (double fixing : d.pastFixings) pastSum += fixing;
  const double fixingCount = static_cast<double>(d.avgDays.size() + d.pastFixings.size());

  std::vector<double> s(n), z(n);
  double payoffSum = 0.0;
  const uint64_t paths = pathsToRun(d.nPaths);
  for (uint64_t p = 0; p < paths; ++p) {
    std::copy(d.spots.begin(), d.spots.end(), s.begin());
    double basketSum = 0.0;
    std::size_t nextFixing = 0;
    for (int t = 1; t <= lastDay; ++t) {
      for (int k = 0; k < n; ++k) z[k] = UtilNormal(1);
      const double* vol = grid.vol.data() + static_cast<std::size_t>(t - 1) * n;
      const double* logDrift = grid.logDrift.data() + static_cast<std::size_t>(t - 1) * n;
      for (int k = 0; k < n; ++k) {
        const double* Lk = L.data() + static_cast<std::size_t>(k) * n;
        double e = 0.0;
        for (int h = 0; h <= k; ++h) e += Lk[h] * z[h];
        s[k] *= std::exp(e * vol[k] * kSqrtDay + logDrift[k]);
      }
      if (t == d.avgDays[nextFixing]) {
        double basket = 0.0;
        for (int k = 0; k < n; ++k) basket += d.weights[k] * s[k];
        basketSum += basket;
        ++nextFixing;
      }
    }
    payoffSum += payoff(d, (pastSum + basketSum) / fixingCount);
  }
  return df * 10000.0 * payoffSum / d.nPaths;
}

}  // namespace notes::basket
