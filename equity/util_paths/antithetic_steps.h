// Antithetic daily log-normal steps of one underlying, on the curves, volatilities and normal
// stream of notes_util.
//
// Each day draws one standard normal z from the stream and moves both paths of a pair with it, the
// plus path with z and the minus path with -z:
//
//   plus(t+1)  = plus(t)  * exp((r[t] - q - sigma[t]^2 / 2) / 365 + z * sigma[t] * sqrt(1/365))
//   minus(t+1) = minus(t) * exp((r[t] - q - sigma[t]^2 / 2) / 365 - z * sigma[t] * sqrt(1/365))
//
// r and sigma are the daily drift rate and volatility grids of notes_util, built exactly as for a
// basket of one (correlated_steps.h).
#pragma once

#include <span>
#include <vector>

namespace notes::util_paths {

// The one-asset market: a drift zero curve and a volatility curve (host arrays, unchanged).
struct SingleMarket {
  std::span<const double> curveTenors;  // nCurve
  std::span<const double> driftRates;   // nCurve zero rates
  std::span<const double> volTenors;    // nVol
  std::span<const double> vols;         // nVol
  double dividendYield;
};

class AntitheticSteps {
 public:
  // Daily grids over `days` days (days 0 -> 1 up to days-1 -> days).
  AntitheticSteps(const SingleMarket& market, int days);

  int days() const { return static_cast<int>(vol_.size()); }
  double vol(int t) const { return vol_[t]; }

  // Moves the pair from day t to day t + 1 (0 <= t < days), drawing one normal.
  void step(int t, double& plus, double& minus) const;

 private:
  std::vector<double> vol_;       // sigma[t]
  std::vector<double> logDrift_;  // (r[t] - q - sigma[t]^2 / 2) / 365
};

}  // namespace notes::util_paths
