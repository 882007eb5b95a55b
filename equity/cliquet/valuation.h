// The frame of one value run of a cliquet pricer: the paths, the discount factors of the payment
// days, the loop over paths and the averages. The product supplies the pricing of one path.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "equity/util_paths/correlated_steps.h"
#include "market.h"
#include "period_paths.h"

namespace notes::cliquet {

// The price and the per-date (or per-slot) arrays of one valuation, averaged over the paths.
struct Valuation {
  double price = 0.0;
  std::vector<double> probByDate, pvByDate;
};

// Paths run for a path count n: ceil(n), the sums still divided by n. Counts below 1, NaN or
// infinite run no path.
inline uint64_t pathsToRun(double nPaths) {
  if (!(nPaths >= 1.0) || std::isinf(nPaths)) return 0;
  return static_cast<uint64_t>(std::ceil(std::min(nPaths, 9.0e15)));
}

// Values a deal whose paths run over `fixingDays` and pay on `payDays`, with `slots` entries in its
// date arrays; restarts the normal stream with `seed`. makePricer(paths, discount), with
// discount[j] = DF(payDays[j] / 365) x 10,000, returns the pricing of one path: a callable
// pricePath(pv, prob) that simulates the next path with `paths`, adds each discounted amount paid
// to pv[slot] and 1 to prob[slot] where the path ends, and returns the path value. A market that
// cannot be simulated, no fixing or payment day, or no path to run values at 0 with zeroed arrays.
template <class MakePricer>
Valuation simulate(int16_t seed, const Market& m, std::span<const int16_t> fixingDays, std::span<const int16_t> payDays,
                   std::size_t slots, double nPaths, MakePricer&& makePricer) {
  Valuation v{0.0, std::vector<double>(slots, 0.0), std::vector<double>(slots, 0.0)};
  const uint64_t paths = pathsToRun(nPaths);
  if (!m.simulable() || fixingDays.empty() || payDays.empty() || paths == 0) return v;

  PeriodPaths sim(seed, m, fixingDays);
  const util_paths::DiscountCurve curve(m.curveTenors, m.discountRates);
  std::vector<double> discount(payDays.size());
  for (std::size_t j = 0; j < discount.size(); ++j) discount[j] = curve.at(payDays[j]) * 10000.0;
  auto pricePath = makePricer(sim, std::span<const double>(discount));
  double sum = 0.0;
  for (uint64_t i = 0; i < paths; ++i) sum += pricePath(std::span<double>(v.pvByDate), std::span<double>(v.probByDate));
  v.price = sum / nPaths;
  for (std::size_t s = 0; s < slots; ++s) {
    v.probByDate[s] /= nPaths;
    v.pvByDate[s] /= nPaths;
  }
  return v;
}

}  // namespace notes::cliquet
