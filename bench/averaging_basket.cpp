// AveragingBasket: one value run against its plain floor, the normals it draws from notes_util and
// the exponentials of its daily steps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/notes_math.h"
#include "library.h"
#include "notes/AveragingBasket.h"
#include "textbook_normals.h"

namespace {

constexpr int kAssets = 3;
constexpr int kPaths = 1000;
const std::vector<int16_t> kAvgDays = {30, 61, 91, 122, 152, 183, 213, 244, 274, 305, 335, 365};
constexpr int kDays = 365;

void BM_AveragingBasketValue(benchmark::State& state) {
  notes::test::Library lib{"AveragingBasket"};
  const auto value = lib.get<AveragingBasket_Value_fn>(AVERAGINGBASKET_VALUE_EXPORT);
  const std::vector<double> spots = {1.0, 0.95, 1.05}, tenors = {0.5, 1.0, 2.0},
                            drift = {0.03, 0.03, 0.03, 0.02, 0.02, 0.02, 0.04, 0.04, 0.04},
                            discount = {0.03, 0.03, 0.03}, volTenors = {0.5, 1.0},
                            vols = {0.2, 0.2, 0.3, 0.3, 0.25, 0.25},
                            corr = {1.0, 0.5, 0.3, 0.5, 1.0, 0.4, 0.3, 0.4, 1.0}, yield = {0.01, 0.0, 0.02},
                            weights = {0.3, 0.3, 0.4}, past = {};
  for (auto _ : state) {
    benchmark::DoNotOptimize(value(5, spots.data(), tenors.data(), drift.data(), discount.data(), 3, volTenors.data(),
                                   vols.data(), 2, corr.data(), yield.data(), kAssets, 1.0, 1.0, kAvgDays.data(),
                                   static_cast<int16_t>(kAvgDays.size()), kDays, weights.data(), past.data(), 0, 1,
                                   kPaths));
  }
  state.SetItemsProcessed(state.iterations() * kPaths * kDays * kAssets);
}
BENCHMARK(BM_AveragingBasketValue)->Unit(benchmark::kMillisecond);

// The plain floor: as many normals and exponentials written the textbook way (Schrage's generator,
// one polar pair at a time, one scalar exp after another), nothing else.
void BM_AveragingBasketFloor(benchmark::State& state) {
  for (auto _ : state) {
    notes::test::TextbookNormals normals;
    double sum = 0.0;
    for (int i = 0; i < kPaths * kDays * kAssets; ++i) sum += notes::math::exp(0.01 * normals.normal());
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPaths * kDays * kAssets);
}
BENCHMARK(BM_AveragingBasketFloor)->Unit(benchmark::kMillisecond);

}  // namespace
