// Monte Carlo engine of the cliquet note: correlated daily steps of every asset to the last fixing
// day; in each fixing period the best or worst performance of the basket, watched every day for
// the barrier types and read on the fixing day for the period payoff; the period payoffs settled
// into coupons and early redemption at the target.
#include <cstdint>
#include <vector>

#include "deal.h"
#include "equity/cliquet/valuation.h"
#include "payoff.h"

namespace notes::cliquet_note {

Deal viewOf(const HostArgs& a) {
  const auto n = [](int count) { return cliquet::length(count); };
  PeriodTerms terms{};
  if (a.periodTerms) {
    const double* t = a.periodTerms;
    terms = {t[0], t[1], t[2], t[3], t[4], t[5]};
  }
  return Deal{cliquet::viewOf(a.market),
              {a.fixingDays, n(a.nFix)},
              {a.blockEnd, n(a.nPay)},
              {a.payDays, n(a.nPay)},
              a.target,
              a.periodType,
              terms,
              a.accruedStart,
              a.lastPaidLevel,
              a.runningTotal,
              a.redemptionBonus,
              a.bestOrWorst,
              a.principalFlag,
              a.payStyle,
              a.nPaths};
}

cliquet::Valuation value(int16_t seed, const Deal& d) {
  const auto makePricer = [&](cliquet::PeriodPaths& sim, std::span<const double> discount) {
    const Watch watch = watchOf(d.periodType);
    const double barrier = d.terms.termA;
    const bool best = d.bestOrWorst == 1;
    const auto reading = [&sim, best] { return best ? sim.bestPerformance() : sim.worstPerformance(); };
    return [&d, &sim, watch, barrier, reading, settlement = Settlement(d, discount),
            c = std::vector<double>(d.fixingDays.size())](std::span<double> pv, std::span<double> prob) mutable {
      bool touched = d.terms.hitAlready > 0.5;  // a touch before today counts in the current period
      sim.run(
          [&](int) {
            if (watch == Watch::None || touched) return;
            const double r = reading();
            touched = watch == Watch::Up ? barrier <= r : r <= barrier;
          },
          [&](int p) {
            c[p] = periodPayoff(d.periodType, d.terms, reading(), touched);
            touched = false;
          });
      return settlement.settle(c, pv, prob);
    };
  };
  return cliquet::simulate(seed, d.market, d.fixingDays, d.payDays, d.payDays.size(), d.nPaths, makePricer);
}

}  // namespace notes::cliquet_note
