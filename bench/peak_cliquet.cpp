// PeakCliquet: one value run against its floor, the normals it draws from notes_util and the
// exponentials of its daily steps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/notes_math.h"
#include "library.h"
#include "notes/PeakCliquet.h"
#include "notes/notes_util.h"

namespace {

constexpr int kAssets = 2;
constexpr int kPaths = 2000;
constexpr int kDays = 683;

// Two assets, eight quarterly fixings observed every other one, redemption at a cumulative 5 %.
// Argument: the knock-in watch, 4 (the last fixing) or 5 (every day).
void BM_PeakCliquetValue(benchmark::State& state) {
  notes::test::Library lib{"PeakCliquet"};
  const auto value = lib.get<PeakCliquet_Value_fn>(PEAKCLIQUET_VALUE_EXPORT);
  const std::vector<double> spots = {1.02, 0.95}, base = {1.0, 0.98}, tenors = {0.5, 1.0, 2.0, 3.0},
                            drift = {0.03, 0.03, 0.03, 0.03, 0.02, 0.02, 0.02, 0.02},
                            discount = {0.03, 0.03, 0.03, 0.03}, volTenors = {0.5, 2.0},
                            vols = {0.28, 0.26, 0.33, 0.30}, corr = {1.0, 0.55, 0.55, 1.0}, yield = {0.02, 0.015},
                            autocall = {0.05, 0.05, 0.05, 0.05}, coupon = {0.04, 0.08, 0.12, 0.16, 0.16, 0.0};
  const std::vector<int16_t> fixings = {45, 136, 227, 318, 410, 500, 591, kDays}, obsFixing = {1, 3, 5, 7},
                             payDays = {139, 321, 503, 686};
  std::vector<double> prob(6), pv(6);
  const auto watch = static_cast<int16_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(value(29, spots.data(), base.data(), tenors.data(), drift.data(), discount.data(), 4,
                                   volTenors.data(), vols.data(), 2, corr.data(), yield.data(), kAssets,
                                   autocall.data(), 0.6, coupon.data(), fixings.data(), 8, obsFixing.data(),
                                   payDays.data(), 4, 0.0, 0.0, 0, kPaths, 3, 1, watch, 2, 0, prob.data(), pv.data()));
  }
  state.SetItemsProcessed(state.iterations() * kPaths * kDays * kAssets);
}
BENCHMARK(BM_PeakCliquetValue)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

// The same number of notes_util normals and exponentials, nothing else.
void BM_PeakCliquetFloor(benchmark::State& state) {
  notes::test::Library lib{"notes_util"};
  const auto normal = lib.get<double(NOTES_CALL*)(int32_t)>("UtilNormal");
  for (auto _ : state) {
    normal(UTIL_SEED(29));
    double sum = 0.0;
    for (int i = 0; i < kPaths * kDays * kAssets; ++i) sum += notes::math::exp(0.01 * normal(1));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPaths * kDays * kAssets);
}
BENCHMARK(BM_PeakCliquetFloor)->Unit(benchmark::kMillisecond);

}  // namespace
