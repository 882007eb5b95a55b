// TesselSpread: one value run of the example deal (the entry with mode 1: checks and one run)
// against its floor, the normals it draws from notes_util (two a day per path) and the
// exponentials of the daily steps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "floors.h"
#include "library.h"
#include "notes/TesselSpread.h"

namespace {

constexpr int kPaths = 10000;
constexpr int kDays = 365;

// The example deal: four quarterly observations of the spread, knock-in on the spread.
void BM_SpreadValue(benchmark::State& state) {
  notes::test::Library lib{"TesselSpread"};
  const auto entry = lib.get<TesselSpread_fn>("TesselSpread");
  const std::vector<double> tenors = {0.25, 0.5, 1.0, 2.0}, drift1 = {0.030, 0.031, 0.033, 0.035},
                            drift2 = {0.029, 0.030, 0.032, 0.034}, discount = {0.031, 0.032, 0.034, 0.036},
                            volTenors = {0.25, 0.5, 1.0}, vols1 = {0.24, 0.23, 0.22}, vols2 = {0.30, 0.29, 0.28},
                            autocall = {0.05, 0.04, 0.03, 0.02}, redemption = {1.025, 1.05, 1.075, 1.10},
                            coupons = {0.0, 0.0, 0.0, 0.10, 0.0};
  const std::vector<int16_t> obs = {91, 182, 273, kDays}, pay = {96, 187, 278, kDays + 5};
  double prob[6], amount[6], price = 0.0, unused[6];
  for (auto _ : state) {
    entry(23, 1, 1.05, 0.98, tenors.data(), drift1.data(), drift2.data(), discount.data(), 4, volTenors.data(),
          vols1.data(), vols2.data(), 3, 0.7, 0.015, 0.02, autocall.data(), -0.25, redemption.data(), coupons.data(),
          obs.data(), pay.data(), 4, 2, 0, kPaths, 0.6, prob, amount, &price, &unused[0], &unused[1], &unused[2],
          &unused[3], &unused[4], &unused[5]);
    benchmark::DoNotOptimize(price);
  }
  state.SetItemsProcessed(state.iterations() * kPaths * kDays);
}
BENCHMARK(BM_SpreadValue)->Unit(benchmark::kMillisecond);

// The same notes_util normals (two a day per path) and exponentials (one per normal), nothing else.
void BM_SpreadFloor(benchmark::State& state) {
  notes::bench::normalsAndExponentials(state, int64_t{kPaths} * kDays * 2, 1);
  state.SetItemsProcessed(state.iterations() * kPaths * kDays);
}
BENCHMARK(BM_SpreadFloor)->Unit(benchmark::kMillisecond);

}  // namespace
