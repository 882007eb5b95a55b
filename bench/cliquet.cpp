// Cliquet: one value run against its floor, the normals it draws from notes_util and the
// exponentials of its daily steps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/notes_math.h"
#include "library.h"
#include "notes/Cliquet.h"
#include "notes/notes_util.h"

namespace {

constexpr int kAssets = 3;
constexpr int kPaths = 2000;
constexpr int kDays = 354;

// Three assets, twelve monthly periods counted quarterly. Argument: the period type, 3 (read on
// the fixing days only) or 5 (an up barrier watched every day).
void BM_CliquetValue(benchmark::State& state) {
  notes::test::Library lib{"Cliquet"};
  const auto value = lib.get<Cliquet_Value_fn>(CLIQUET_VALUE_EXPORT);
  const std::vector<double> spots = {2450.3, 312.5, 58.2}, base = {2420.0, 318.0, 57.1}, tenors = {0.5, 1.0, 2.0},
                            drift = {0.03, 0.03, 0.03, 0.02, 0.02, 0.02, 0.04, 0.04, 0.04},
                            discount = {0.03, 0.03, 0.03}, volTenors = {0.5, 1.0},
                            vols = {0.2, 0.2, 0.27, 0.27, 0.31, 0.31},
                            corr = {1.0, 0.65, 0.5, 0.65, 1.0, 0.55, 0.5, 0.55, 1.0}, yield = {0.018, 0.025, 0.0},
                            terms = {0.98, 1.04, 1.03, 0.015, 0.0, 0.0};
  const std::vector<int16_t> fixings = {20, 51, 81, 112, 142, 173, 204, 232, 263, 293, 324, kDays},
                             blockEnd = {2, 5, 8, 11}, payDays = {83, 175, 265, 357};
  std::vector<double> prob(4), pv(4);
  const auto type = static_cast<int16_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(value(23, spots.data(), base.data(), tenors.data(), drift.data(), discount.data(), 3,
                                   volTenors.data(), vols.data(), 2, corr.data(), yield.data(), kAssets,
                                   fixings.data(), 12, blockEnd.data(), payDays.data(), 4, 0.06, type, terms.data(),
                                   0.0, 0.0, 0, 0.02, 2, 1, 1, kPaths, prob.data(), pv.data()));
  }
  state.SetItemsProcessed(state.iterations() * kPaths * kDays * kAssets);
}
BENCHMARK(BM_CliquetValue)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

// The same number of notes_util normals and exponentials, nothing else.
void BM_CliquetFloor(benchmark::State& state) {
  notes::test::Library lib{"notes_util"};
  const auto normal = lib.get<double(NOTES_CALL*)(int32_t)>("UtilNormal");
  for (auto _ : state) {
    normal(UTIL_SEED(23));
    double sum = 0.0;
    for (int i = 0; i < kPaths * kDays * kAssets; ++i) sum += notes::math::exp(0.01 * normal(1));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPaths * kDays * kAssets);
}
BENCHMARK(BM_CliquetFloor)->Unit(benchmark::kMillisecond);

}  // namespace
