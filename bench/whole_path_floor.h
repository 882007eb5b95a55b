// The floor of the engines that simulate whole daily paths: only the normals they draw and one
// exponential of each daily step, nothing else.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "common/notes_math.h"
#include "equity/mc_core/random.h"

namespace notes::bench {

inline void normalsAndExponentials(benchmark::State& state, int64_t steps) {
  notes::mc::PolarNormal normals;
  for (auto _ : state) {
    normals.next(0);
    double sum = 0.0;
    for (int64_t i = 0; i < steps; ++i) sum += notes::math::exp(0.01 * normals.next(1));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * steps);
}

}  // namespace notes::bench
