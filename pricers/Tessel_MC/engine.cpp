#include "engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/par_curve.h"
#include "equity/mc_core/market_grid.h"
#include "equity/mc_core/paths.h"
#include "equity/mc_core/random.h"
#include "equity/step_down/schedule.h"
#include "equity/step_down/zero_curves.h"

namespace notes::tessel {
namespace {

// Finite difference with a bump of size zero (an underlying at level 0): its bumped paths equal its
// base paths, so the sensitivity is 0.
double ratio(double numerator, double denominator) { return denominator == 0.0 ? 0.0 : numerator / denominator; }

// Accumulators of the scenarios in the order of scenarioList.
struct ScenarioSums {
  int n;
  const std::vector<double>& v;
  int pairs() const { return n * (n - 1) / 2; }
  double base() const { return v[0]; }
  double up1(int k) const { return v[1 + k]; }
  double down1(int k) const { return v[1 + n + k]; }
  // Pair q of (i < j) at the four corners: 0 (up, up), 1 (up, down), 2 (down, up), 3 (down, down).
  double corner(int c, int q) const { return v[1 + 2 * n + c * pairs() + q]; }
  double up10(int k) const { return v[1 + 2 * n + 4 * pairs() + k]; }
  double down10(int k) const { return v[1 + 3 * n + 4 * pairs() + k]; }
};

void readGreeks(const Deal& d, const ScenarioSums& sums, const Results& out) {
  const int n = d.nStock;
  const double pi = sums.base();
  for (int k = 0; k < n; ++k) {
    const double s = d.s0[k];
    out.delta[k] = ratio(5000.0 * (sums.up1(k) - sums.down1(k)), 100.0 * 0.01 * s);
    out.gamma[k] = ratio(sums.up10(k) + sums.down10(k) - 2.0 * pi, (0.1 * s) * (0.1 * s));
  }
  if (n < 2) return;
  int q = 0;
  for (int l = 0; l < n; ++l) {
    out.crossGamma[l * n + l] = out.gamma[l];
    for (int m = l + 1; m < n; ++m, ++q) {
      const double mixed = sums.corner(0, q) + sums.corner(3, q) - sums.corner(1, q) - sums.corner(2, q);
      const double value = ratio(2500.0 * mixed, 10000.0 * 0.1 * 0.1 * d.s0[l] * d.s0[m]);
      out.crossGamma[l * n + m] = out.crossGamma[m * n + l] = value;
    }
  }
}

}  // namespace

int16_t monteCarloEngine(const Deal& d, Mode mode, const Results& out) {
  std::fill(out.p.begin(), out.p.end(), 0.0);
  std::fill(out.cf.begin(), out.cf.end(), 0.0);
  *out.price = 0.0;
  if (!simulable(d)) return 1;

  const std::vector<double> discountZeros = zeroCurve(d.t, d.rd);
  std::vector<double> discount(d.nStrike);
  for (int j = 0; j < d.nStrike; ++j)
    discount[j] = curve::discountFactor(d.t, discountZeros, d.payDates[j] * mc::kDayFraction);

  // A knock-in watched from day 0 has already happened when a level starts at or below the barrier.
  bool knockedIn = d.bDownHitted != 0;
  if (d.downBarrierFlag == 1)
    for (double s : d.s0) knockedIn = knockedIn || s <= d.downBarrier;

  // Every underlying has touched the early-redemption barrier in the current period: the note
  // redeems at the first observation for sure.
  if (std::all_of(d.bUpHitted.begin(), d.bUpHitted.end(), [](int16_t h) { return h == 1; })) {
    *out.price = d.highAmount[0] * 10000.0 * discount[0];
    out.p[0] = 1.0;
    out.cf[0] = d.highAmount[0] * 10000.0;
    return 1;
  }

  const Schedule schedule = scheduleOf(d);
  const int n = d.nStock;
  const std::vector<double> driftZeros = zeroDriftCurves(d);
  mc::AntitheticPaths paths(mc::cholesky(d.rho, n),
                            mc::dailySteps(d.t, driftZeros, d.tVol, d.vol, d.div, n, schedule.lastDay));

  const std::vector<Scenario> scenarios = scenarioList(n, mode);
  PathSummary summary(d, schedule, scenarios, mode);
  const NoteTerms terms{d, discount, knockedIn};
  std::vector<double> sums(scenarios.size(), 0.0);
  std::vector<double> count(d.nStrike + 2, 0.0), paid(d.nStrike + 2, 0.0);

  // The seed only acts as the switch of the first draw, whose result is discarded: the stream is
  // the same for every seed, so the price, the Greeks and the vega runs share their numbers.
  mc::PolarNormal normals;
  normals.next(d.seed);
  const double halfTrials = d.nTrials / 2.0;
  for (double pair = 0.0; pair < halfTrials; pair += 1.0) {
    paths.simulate(normals, d.s0);
    for (mc::Sign sign : {mc::Sign::Plus, mc::Sign::Minus}) {
      summary.build(paths, sign);
      for (std::size_t s = 0; s < scenarios.size(); ++s) {
        const Payment pay = scenarioPayoff(terms, summary, static_cast<int>(s), scenarios[s]);
        sums[s] += pay.value / d.nTrials;
        if (s == 0) {
          count[pay.outcome] += 1.0;
          paid[pay.outcome] += pay.amount;
        }
      }
    }
  }

  *out.price = sums[0] * 10000.0;
  if (mode == Mode::BumpedGreeks) readGreeks(d, ScenarioSums{n, sums}, out);
  for (int j = 0; j < d.nStrike + 2; ++j) {
    out.p[j] = count[j] / d.nTrials;
    out.cf[j] = 10000.0 * paid[j] / d.nTrials;
  }
  return 1;
}

double volatilityVega(const Deal& d, int index) {
  if (!simulable(d)) return 0.0;
  std::vector<double> up(d.vol.begin(), d.vol.end()), down = up;
  if (index >= 1 && index <= d.nStock) {
    for (int i = 0; i < d.nVol; ++i) {
      up[static_cast<std::size_t>(index - 1) * d.nVol + i] += 0.01;
      down[static_cast<std::size_t>(index - 1) * d.nVol + i] -= 0.01;
    }
  }
  std::vector<double> p(d.nStrike + 2), cf(d.nStrike + 2);
  auto priceWith = [&](const std::vector<double>& vol) {
    Deal bumped = d;
    bumped.vol = vol;
    double price = 0.0;
    monteCarloEngine(bumped, Mode::PriceOnly, {p, cf, &price, {}, {}, {}});
    return price;
  };
  const double priceUp = priceWith(up);
  const double priceDown = priceWith(down);
  return (priceUp - priceDown) * 0.5;
}

}  // namespace notes::tessel
