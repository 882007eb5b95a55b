// Floors of the daily-step Monte Carlo engines on notes_util: the bare cost of the normals they
// draw and the exponentials of their steps, with nothing else around them.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "library.h"
#include "notes/notes_util.h"

namespace notes::bench {

// `draws` notes_util normals after one restart of the stream, each followed by `expsPerDraw`
// exponentials (one per asset step, or two for the plus and minus path of an antithetic pair).
inline void normalsAndExponentials(benchmark::State& state, int64_t draws, int expsPerDraw) {
  notes::test::Library lib{"notes_util"};
  const auto normal = lib.get<double(NOTES_CALL*)(int32_t)>("UtilNormal");
  for (auto _ : state) {
    normal(UTIL_SEED(5));
    double sum = 0.0;
    for (int64_t i = 0; i < draws; ++i) {
      const double z = 0.01 * normal(1);
      sum += std::exp(z);
      if (expsPerDraw == 2) sum += std::exp(-z);
    }
    benchmark::DoNotOptimize(sum);
  }
}

}  // namespace notes::bench
