// Monte Carlo engine of the spread autocallable: correlated daily log-normal paths of both
// underlyings up to the last observation; early redemption when the spread (first minus second)
// reaches the observation's level, else the period coupon; at maturity the knock-in, watched every
// day on the spread or on the worse level, decides between repayment with a coupon and the
// payment on the final spread or worse level, floored by the maximum loss.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "deal.h"
#include "equity/util_paths/correlated_steps.h"
#include "equity/util_paths/path_count.h"

namespace notes::spread {
namespace {

using Levels = std::array<double, kAssets>;

// The level the knock-in watches: the spread, or the worse of the two levels.
double watched(const Deal& d, const Levels& s) {
  return d.spreadType == kSpread ? s[0] - s[1] : std::min(s[0], s[1]);
}

// The two shocks of a day: the first asset takes z_1, the second rho z_1 + sqrt(1 - rho^2) z_2.
// Written as a lower factor so that a correlation of +-1 gives exactly the same (or opposite)
// shocks.
std::vector<double> shockFactor(double rho) { return {1.0, 0.0, rho, std::sqrt(1.0 - rho * rho)}; }

util_paths::BasketMarket basketMarket(const Deal& d) {
  return {kAssets, d.nCurve, d.nVol, d.curveTenors, d.driftRates, d.volTenors, d.vols, {}, d.dividendYield};
}

class Payoff {
 public:
  Payoff(const Deal& d, const util_paths::DiscountCurve& discount, const Slots& slots) : d_(d), slots_(slots) {
    for (int16_t day : d.payDays) df_.push_back(discount.at(day));
  }

  // Settles one path from its levels on the observation days and whether it knocked in; returns
  // its value (discounted coupons and final payment, per unit of notional) and records its slot.
  double operator()(const std::vector<Levels>& atObs, bool knockedIn) const {
    const std::size_t n = atObs.size();
    double value = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
      // Early redemption tests the spread whatever the spread type.
      if (atObs[j][0] - atObs[j][1] >= d_.autocallLevel[j]) return value + end(j, df_[j] * d_.redemptionAmount[j]);
      if (j + 1 < n) {
        const double coupon = df_[j] * d_.obsCoupon[j];
        value += coupon;
        slots_.amount[j] += coupon;
      }
    }
    const double dfT = df_.back();
    if (knockedIn) {
      const Levels& last = atObs.back();
      const double y = d_.spreadType == kSpread ? last[0] - last[1] + 1.0 : std::min(last[0], last[1]);
      return value + end(n + 1, dfT * (std::max(1.0 - d_.maxLoss, y) + d_.obsCoupon[n]));
    }
    return value + end(n, dfT * (1.0 + d_.obsCoupon[n - 1]));
  }

 private:
  // The path ends in `slot` with the discounted payment `pv`.
  double end(std::size_t slot, double pv) const {
    slots_.prob[slot] += 1.0;
    slots_.amount[slot] += pv;
    return pv;
  }

  const Deal& d_;
  const Slots& slots_;
  std::vector<double> df_;  // of each payment day
};

}  // namespace

Deal dealOf(const HostArgs& a) {
  const auto n = [](int count) { return static_cast<std::size_t>(count); };
  std::vector<double> drift(a.driftRates1, a.driftRates1 + a.nCurve), vols(a.vols1, a.vols1 + a.nVol);
  drift.insert(drift.end(), a.driftRates2, a.driftRates2 + a.nCurve);
  vols.insert(vols.end(), a.vols2, a.vols2 + a.nVol);
  return Deal{{a.level1, a.level2},
              a.nCurve,
              a.nVol,
              {a.curveTenors, n(a.nCurve)},
              std::move(drift),
              {a.discountRates, n(a.nCurve)},
              {a.volTenors, n(a.nVol)},
              std::move(vols),
              a.correlation,
              {a.dividendYield1, a.dividendYield2},
              {a.autocallLevel, n(a.nObs)},
              a.kiBarrier,
              {a.redemptionAmount, n(a.nObs)},
              {a.obsCoupon, n(a.nObs) + 1},
              {a.obsDays, n(a.nObs)},
              {a.payDays, n(a.nObs)},
              a.spreadType,
              a.knockedIn,
              a.nPaths,
              a.maxLoss};
}

double value(int16_t seed, const Deal& d, const Slots& slots) {
  std::fill(slots.prob.begin(), slots.prob.end(), 0.0);
  std::fill(slots.amount.begin(), slots.amount.end(), 0.0);
  const util_paths::DiscountCurve discount(d.curveTenors, d.discountRates);
  const int lastDay = d.obsDays.back();
  const util_paths::CorrelatedSteps steps(basketMarket(d), lastDay, shockFactor(d.correlation));
  util_paths::restartStream(seed);
  const Payoff payoff(d, discount, slots);

  // Knocked in before the valuation, or the current levels already at or below the barrier.
  const bool knockedInToday = d.knockedIn == 1 || watched(d, d.levels) <= d.kiBarrier;
  std::vector<Levels> atObs(d.obsDays.size());
  Levels s{}, z{};
  double valueSum = 0.0;
  const uint64_t paths = util_paths::pathsToRun(d.nPaths);
  for (uint64_t p = 0; p < paths; ++p) {
    s = d.levels;
    bool knockedIn = knockedInToday;
    std::size_t next = 0;
    for (int t = 1; t <= lastDay; ++t) {
      steps.step(t - 1, s.data(), z.data());
      knockedIn = knockedIn || watched(d, s) <= d.kiBarrier;
      if (t == d.obsDays[next]) atObs[next++] = s;
    }
    valueSum += payoff(atObs, knockedIn);
  }
  for (double& prob : slots.prob) prob /= d.nPaths;
  for (double& amount : slots.amount) amount *= 10000.0 / d.nPaths;
  return 10000.0 * valueSum / d.nPaths;
}

}  // namespace notes::spread
