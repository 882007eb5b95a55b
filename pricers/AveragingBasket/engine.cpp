// Monte Carlo engine of the averaging basket option: correlated daily log-normal steps of every
// asset to the last averaging day, the weighted basket read on each averaging day, and the
// arithmetic average of those readings and the past fixings against the strike.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "deal.h"
#include "equity/util_paths/correlated_steps.h"

namespace notes::basket {
namespace {

// Paths run for a path count of n: ceil(n), the sums still divided by n. No path runs for counts
// below 1 (the main entry refuses them); the cap only keeps the conversion defined.
uint64_t pathsToRun(double nPaths) {
  if (!(nPaths >= 1.0)) return 0;
  return static_cast<uint64_t>(std::ceil(std::min(nPaths, 9.0e15)));
}

util_paths::BasketMarket basketMarket(const Deal& d) {
  return {d.nAssets,    d.nCurve, d.nVol,        d.curveTenors, d.driftRates,
          d.volTenors,  d.vols,   d.correlation, d.dividendYield};
}

double payoff(const Deal& d, double average) {
  const double intrinsic = d.callPut == kCall ? average - d.strike : d.strike - average;
  return d.participation * std::max(intrinsic, 0.0);
}

}  // namespace

double value(int16_t seed, const Deal& d) {
  const int n = d.nAssets;
  const int lastDay = d.avgDays.back();
  const util_paths::CorrelatedSteps steps(basketMarket(d), lastDay);
  util_paths::restartStream(seed);
  const double df = util_paths::DiscountCurve(d.curveTenors, d.discountRates).at(d.maturityDays);

  double pastSum = 0.0;
  for (double fixing : d.pastFixings) pastSum += fixing;
  const double fixingCount = static_cast<double>(d.avgDays.size() + d.pastFixings.size());

  std::vector<double> levels((static_cast<std::size_t>(steps.days()) + 1) * n);
  double payoffSum = 0.0;
  const uint64_t paths = pathsToRun(d.nPaths);
  for (uint64_t p = 0; p < paths; ++p) {
    steps.path(d.spots.data(), levels.data());
    double basketSum = 0.0;
    std::size_t nextFixing = 0;
    for (int t = 1; t <= lastDay; ++t) {
      if (t == d.avgDays[nextFixing]) {
        const double* s = levels.data() + static_cast<std::size_t>(t) * n;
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
