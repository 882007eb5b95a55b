// Monte Carlo engine of the basket barrier option: correlated daily log-normal steps of every asset
// up to the last monitoring day, the basket read every day against the barrier, and the call or put
// on the basket of the last monitoring day (or the rebate) paid on the maturity day.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "deal.h"
#include "equity/util_paths/correlated_steps.h"
#include "equity/util_paths/path_count.h"

namespace notes::basket_knock {
namespace {

util_paths::BasketMarket basketMarket(const Deal& d) {
  return {d.nAssets,   d.nCurve, d.nVol,        d.curveTenors, d.driftRates,
          d.volTenors, d.vols,   d.correlation, d.dividendYield};
}

double basket(const Deal& d, const std::vector<double>& s) {
  switch (d.basketKind) {
    case kBestOf:
      return *std::max_element(s.begin(), s.end());
    case kWorstOf:
      return *std::min_element(s.begin(), s.end());
    default: {
      double sum = 0.0;
      for (int k = 0; k < d.nAssets; ++k) sum += d.weights[k] * s[k];
      return sum;
    }
  }
}

// A down barrier is touched at or below its level, an up barrier at or above it.
bool touches(bool up, double level, double b) { return up ? b >= level : b <= level; }

// The call or put on the final basket; a basket at the strike pays nothing.
double vanilla(const Deal& d, bool call, double b) {
  if (call) return b > d.strike ? d.participation * (b - d.strike) : 0.0;
  return b < d.strike ? d.participation * (d.strike - b) : 0.0;
}

}  // namespace

Deal viewOf(const HostArgs& a) {
  const auto n = [](int count) { return static_cast<std::size_t>(count); };
  const std::size_t assets = n(a.nAssets);
  return Deal{a.nAssets,
              a.nCurve,
              a.nVol,
              {a.spots, assets},
              {a.curveTenors, n(a.nCurve)},
              {a.driftRates, assets * n(a.nCurve)},
              {a.discountRates, n(a.nCurve)},
              {a.volTenors, n(a.nVol)},
              {a.vols, assets * n(a.nVol)},
              {a.correlation, assets * assets},
              {a.dividendYield, assets},
              a.strike,
              a.barrierLevel,
              a.participation,
              a.rebate,
              a.monitorDays,
              a.maturityDays,
              a.basketKind,
              {a.weights, a.basketKind == kWeighted ? assets : 0},
              a.optionType,
              a.barrierHit,
              a.nPaths};
}

double value(int16_t seed, const Deal& d) {
  const double df = util_paths::DiscountCurve(d.curveTenors, d.discountRates).at(d.maturityDays);
  const bool knockOut = isKnockOut(d.optionType);
  const bool alreadyTouched = d.barrierHit != 0;
  // A knocked-out option pays its rebate whatever the paths do.
  if (alreadyTouched && knockOut) return df * d.rebate * 10000.0;

  const util_paths::CorrelatedSteps steps(basketMarket(d), d.monitorDays);
  util_paths::restartStream(seed);
  const bool up = isUpBarrier(d.optionType), call = isCall(d.optionType);

  std::vector<double> s(d.nAssets), z(d.nAssets);
  double payoffSum = 0.0;
  const uint64_t paths = util_paths::pathsToRun(d.nPaths);
  for (uint64_t p = 0; p < paths; ++p) {
    std::copy(d.spots.begin(), d.spots.end(), s.begin());
    bool touched = alreadyTouched;
    for (int t = 1; t <= d.monitorDays; ++t) {
      steps.step(t - 1, s.data(), z.data());
      if (!touched) touched = touches(up, d.barrierLevel, basket(d, s));
    }
    // Knock-in options live once touched, knock-out options while never touched.
    const bool alive = touched != knockOut;
    payoffSum += alive ? vanilla(d, call, basket(d, s)) : d.rebate;
  }
  return df * 10000.0 * (payoffSum / d.nPaths);
}

}  // namespace notes::basket_knock
