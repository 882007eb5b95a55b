// Correlated daily log-normal steps of a basket of underlyings, on the curves, volatilities,
// Cholesky factor and normal stream of notes_util.
//
// Shared by the Monte Carlo pricers that link notes_util (the averaging basket, the basket barrier
// option, the cliquets and the two-asset notes): each prepares private copies of the host's curves,
// builds per-asset daily drift and volatility grids, factors the correlation matrix, restarts the
// normal stream with the call's seed and then moves every path one day at a time (or a whole path
// at once, with the same numbers):
//
//   S_k(t+1) = S_k(t) * exp(e_k * sigma_k[t] * sqrt(1/365) + (r_k[t] - q_k - sigma_k[t]^2 / 2) / 365)
//   e_k      = sum over h <= k of L[k][h] * z_h,   z_h = UtilNormal(1) drawn in asset order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace notes::util_paths {

inline constexpr double kDayFraction = 0.0027397260273972603;  // one day in years, 1/365
inline constexpr double kSqrtDay = 0.052342392259021370558;    // sqrt(1/365), the daily diffusion step

// The market of a basket as sized views of the host's arrays; matrices row-major, one row per
// asset (drift rates nAssets x nCurve, volatilities nAssets x nVol, correlation nAssets x nAssets).
struct BasketMarket {
  int nAssets, nCurve, nVol;
  std::span<const double> curveTenors;    // nCurve
  std::span<const double> driftRates;     // nAssets x nCurve zero rates
  std::span<const double> volTenors;      // nVol
  std::span<const double> vols;           // nAssets x nVol
  std::span<const double> correlation;    // nAssets x nAssets
  std::span<const double> dividendYield;  // nAssets
};

// Restarts the thread's notes_util normal stream for a 16-bit seed (every seed, 0 and 1 included,
// reproduces its stream).
void restartStream(int16_t seed);

// Discount factors on a private, prepared copy of one zero curve.
class DiscountCurve {
 public:
  DiscountCurve(std::span<const double> tenors, std::span<const double> rates);
  // Discount factor to `days` calendar days (days x 1/365 years).
  double at(int days) const;

 private:
  std::span<const double> tenors_;
  std::vector<double> prepared_;
};

// Daily grids of every asset over `days` days and the lower Cholesky factor of the correlation.
class CorrelatedSteps {
 public:
  // The factor is notes_util's Cholesky factor of market.correlation.
  CorrelatedSteps(const BasketMarket& market, int days);
  // The factor is given: `factor` is a lower factor L, row-major nAssets x nAssets (entries above
  // the diagonal are not read); market.correlation is not read. For products whose shocks are
  // defined by their own factor rather than by a correlation matrix.
  CorrelatedSteps(const BasketMarket& market, int days, std::vector<double> factor);

  int assets() const { return n_; }
  int days() const { return days_; }
  // Annualised volatility of asset k over day t -> t + 1 (0 <= t < days).
  double vol(int t, int k) const { return vol_[index(t, k)]; }
  // Annualised drift rate of asset k over day t -> t + 1, before dividends.
  double rate(int t, int k) const { return rate_[index(t, k)]; }

  // Moves the levels s[0 .. nAssets-1] from day t to day t + 1 (0 <= t < days), drawing one
  // normal per asset from the notes_util stream; z receives the independent draws (nAssets
  // entries, scratch of the caller).
  void step(int t, double* s, double* z) const;

  // A whole path at once, for pricers that simulate every day: levels[t * nAssets + k] is the level
  // of asset k on day t = 0 .. days, row 0 the starting levels s0. The same normals (all of the
  // path drawn in one call) and the same bits as `days` calls of step, the exponentials taken over
  // arrays. levels holds (days + 1) * nAssets doubles.
  void path(const double* s0, double* levels) const;

  // Moves an antithetic pair of baskets from day t to day t + 1 with the same draws: `plus` with
  // the correlated shocks e_k, `minus` with -e_k. One normal per asset, as step.
  void stepPair(int t, double* plus, double* minus, double* z) const;

  // step, stepPair and path use working arrays of the object: one object serves one thread.

 private:
  std::size_t index(int t, int k) const { return static_cast<std::size_t>(t) * n_ + k; }
  // The diffusion term e_k sigma_k[t] sqrt(1/365) of asset k for the draws z.
  double shock(int t, int k, const double* z) const;
  // The log-steps of day t for the draws z: shock + (r_k - q_k - sigma_k^2 / 2) / 365.
  void exponents(int t, const double* z, double* out) const;

  int n_, days_;
  std::vector<double> vol_;       // day-major: entry t * n + k
  std::vector<double> rate_;      // day-major
  std::vector<double> logDrift_;  // (r - q - sigma^2 / 2) / 365, day-major
  std::vector<double> factor_;    // lower Cholesky factor, row-major n x n
  mutable std::vector<double> growth_;       // one day's growth factors
  mutable std::vector<double> pathNormals_;  // a path's normals, day-major
  mutable std::vector<double> pathGrowth_;   // a path's growth factors, day-major
};

}  // namespace notes::util_paths
