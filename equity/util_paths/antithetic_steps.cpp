/*
 * Steps a plus and minus path of one underlying on the same normal of the notes_util stream,
 * taking its daily rate and volatility grids from the basket builder for a single asset; the
 * constructor fixes every daily drift and volatility, so step only draws and multiplies.
 */
#include "antithetic_steps.h"

#include "common/notes_math.h"
#include "correlated_steps.h"
#include "notes/notes_util.h"

namespace notes::util_paths {

AntitheticSteps::AntitheticSteps(const SingleMarket& m, int days) {
  // The grids of a basket of one: the same preparation, daily rates and daily volatilities.
  static constexpr double kSelfCorrelation[] = {1.0};
  const int nCurve = static_cast<int>(m.curveTenors.size()), nVol = static_cast<int>(m.volTenors.size());
  // Only the daily rate and volatility grids of this basket are read; the correlation of 1 and the
  // one-entry dividend span just give it the shape of a basket of one.
  const BasketMarket basket{1,           nCurve, nVol,           m.curveTenors, m.driftRates,
                            m.volTenors, m.vols, kSelfCorrelation, {&m.dividendYield, 1}};
  const CorrelatedSteps grids(basket, days);
  vol_.resize(grids.days());
  logDrift_.resize(grids.days());
  for (int t = 0; t < grids.days(); ++t) {
    const double sigma = grids.vol(t, 0);
    vol_[t] = sigma;
    logDrift_[t] = (grids.rate(t, 0) - m.dividendYield - sigma * sigma / 2.0) * kDayFraction;
  }
}

void AntitheticSteps::step(int t, double& plus, double& minus) const {
  const double shock = UtilNormal(1) * vol_[t] * kSqrtDay;
  plus *= math::exp(logDrift_[t] + shock);
  minus *= math::exp(logDrift_[t] - shock);
}

}  // namespace notes::util_paths
