// Floor of the Hull-White notes' paths: the bare cost of the normals and exponentials a valuation
// draws, with nothing else around them.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "common/notes_math.h"
#include "rates/hull_white/random.h"
#include "rates/hull_white/schedule.h"

namespace notes::bench {

// `paths` paths over the time grid of the observations, coupon dates and call dates after the
// valuation date: two polar normals per step, one exponential per bond of both swaps
// (`bondsPerObservation`) at each observation and one per coupon date.
inline void hullWhitePathFloor(benchmark::State& state, std::span<const hw::Observation> observations,
                               std::span<const double> couponDates, std::span<const double> callDates,
                               double valuationDate, std::size_t bondsPerObservation, int paths) {
  std::vector<double> grid = {0.0};
  for (double d : couponDates) grid.push_back(d - valuationDate);
  for (double d : callDates) grid.push_back(d - valuationDate);
  for (const auto& o : observations) grid.push_back(o.day);
  std::sort(grid.begin(), grid.end());
  grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
  const std::size_t steps = grid.size() - 1;
  const std::size_t exponentials = observations.size() * bondsPerObservation + couponDates.size();
  for (auto _ : state) {
    hw::PolarNormal normal(1);
    double sum = 0.0;
    for (int p = 0; p < paths; ++p) {
      double x = 0.0;
      for (std::size_t s = 0; s < 2 * steps; ++s) x += normal.next();
      for (std::size_t e = 0; e < exponentials; ++e) sum += math::exp(-1e-3 * x * static_cast<double>(e));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["exp_per_path"] = static_cast<double>(exponentials);
}

}  // namespace notes::bench
