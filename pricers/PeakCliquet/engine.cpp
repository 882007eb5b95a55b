// Monte Carlo engine of the peak cliquet note: correlated daily steps of every asset to the last
// fixing day; at each fixing the worst period return of the basket, added into a cumulative
// return with its running peak; early redemption at the observations and, at maturity, a payment
// that depends on the knock-in test.
#include <cstdint>

#include "deal.h"
#include "equity/cliquet/valuation.h"
#include "payoff.h"

namespace notes::peak_cliquet {

Deal viewOf(const HostArgs& a) {
  const auto n = [](int count) { return cliquet::length(count); };
  const std::size_t observations = n(a.nObs);
  return Deal{cliquet::viewOf(a.market),
              {a.autocallLevel, observations},
              a.kiBarrier,
              {a.coupon, observations == 0 ? 0 : observations + 2},
              {a.fixingDays, n(a.nFix)},
              {a.obsFixing, observations},
              {a.payDays, observations},
              a.cumStart,
              a.peakStart,
              a.knockedIn,
              a.nPaths,
              a.redeemType,
              a.maturityStyle,
              a.kiWatchKind,
              a.kiPayoff,
              a.resetAfterObs};
}

cliquet::Valuation value(int16_t seed, const Deal& d) {
  const auto makePricer = [&](cliquet::PeriodPaths& sim, std::span<const double> discount) {
    const bool daily = d.kiWatchKind == 5;  // some asset strictly below the barrier on any day
    const int lastFixing = static_cast<int>(d.fixingDays.size()) - 1;
    return [&d, &sim, daily, lastFixing, returns = ReturnTracker(d), redemption = Redemption(d, discount)](
               std::span<double> pv, std::span<double> prob) mutable {
      bool knocked = d.knockedIn == 1;
      double lowest = 0.0;  // lowest level of the basket on the latest fixing
      sim.run(
          [&](int) {
            if (daily && !knocked) knocked = sim.anyLevelBelow(d.kiBarrier);
          },
          [&](int i) {
            returns.fix(i, sim.worstPerformance() - 1.0);
            lowest = sim.lowestLevel();
            if (!knocked)
              knocked = knockInAtFixing(d.kiWatchKind, d.kiBarrier, lowest, returns.cumulative(i), i == lastFixing);
          });
      return redemption.settle(returns, lowest, knocked, pv, prob);
    };
  };
  return cliquet::simulate(seed, d.market, d.fixingDays, d.payDays, d.slots(), d.nPaths, makePricer);
}

}  // namespace notes::peak_cliquet
