// BasketKnock: one value run against its floor, the normals it draws from notes_util and the
// exponentials of its daily steps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "floors.h"
#include "library.h"
#include "notes/BasketKnock.h"

namespace {

constexpr int kAssets = 3;
constexpr int kPaths = 1000;
constexpr int kDays = 365;

// A one-year worst-of down-and-in put watched daily.
void BM_BasketKnockValue(benchmark::State& state) {
  notes::test::Library lib{"BasketKnock"};
  const auto value = lib.get<BasketKnock_Value_fn>(BASKETKNOCK_VALUE_EXPORT);
  const std::vector<double> spots = {1.0, 0.95, 1.05}, tenors = {0.5, 1.0, 2.0},
                            drift = {0.03, 0.03, 0.03, 0.02, 0.02, 0.02, 0.04, 0.04, 0.04},
                            discount = {0.03, 0.03, 0.03}, volTenors = {0.5, 1.0},
                            vols = {0.2, 0.2, 0.3, 0.3, 0.25, 0.25},
                            corr = {1.0, 0.5, 0.3, 0.5, 1.0, 0.4, 0.3, 0.4, 1.0}, yield = {0.01, 0.0, 0.02},
                            weights = {0.0, 0.0, 0.0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(value(5, spots.data(), tenors.data(), drift.data(), discount.data(), 3, volTenors.data(),
                                   vols.data(), 2, corr.data(), yield.data(), kAssets, 1.0, 0.7, 1.0, 0.0, kDays,
                                   kDays, 2, weights.data(), 3, 0, kPaths));
  }
  state.SetItemsProcessed(state.iterations() * kPaths * kDays * kAssets);
}
BENCHMARK(BM_BasketKnockValue)->Unit(benchmark::kMillisecond);

// The same number of notes_util normals and exponentials, nothing else.
void BM_BasketKnockFloor(benchmark::State& state) {
  notes::bench::normalsAndExponentials(state, int64_t{kPaths} * kDays * kAssets, 1);
  state.SetItemsProcessed(state.iterations() * kPaths * kDays * kAssets);
}
BENCHMARK(BM_BasketKnockFloor)->Unit(benchmark::kMillisecond);

}  // namespace
