// Monte Carlo engine of the cliquet note: correlated daily steps of every asset to the last fixing
// day; in each fixing period the best or worst performance of the basket, watched every day for
// the barrier types and read on the fixing day for the period payoff; the period payoffs settled
// into coupons and early redemption at the target.
#include <cstdint>
#include <vector>

#include "deal.h"
#include "equity/cliquet/period_paths.h"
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
  const std::size_t dates = d.payDays.size();
  cliquet::Valuation v{0.0, std::vector<double>(dates, 0.0), std::vector<double>(dates, 0.0)};
  const uint64_t paths = cliquet::pathsToRun(d.nPaths);
  if (!d.market.simulable() || d.fixingDays.empty() || dates == 0 || paths == 0) return v;

  cliquet::PeriodPaths sim(seed, d.market, d.fixingDays);
  const util_paths::DiscountCurve curve(d.market.curveTenors, d.market.discountRates);
  std::vector<double> discount(dates);
  for (std::size_t j = 0; j < dates; ++j) discount[j] = curve.at(d.payDays[j]) * 10000.0;
  const Settlement settlement(d, std::move(discount));

  const Watch watch = watchOf(d.periodType);
  const double barrier = d.terms.termA;
  const bool best = d.bestOrWorst == 1;
  const auto reading = [&] { return best ? sim.bestPerformance() : sim.worstPerformance(); };
  std::vector<double> c(d.fixingDays.size());
  double sum = 0.0;
  for (uint64_t i = 0; i < paths; ++i) {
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
    sum += settlement.settle(c, v.pvByDate, v.probByDate);
  }
  v.price = sum / d.nPaths;
  for (std::size_t j = 0; j < dates; ++j) {
    v.probByDate[j] /= d.nPaths;
    v.pvByDate[j] /= d.nPaths;
  }
  return v;
}

}  // namespace notes::cliquet_note
