// Tessel_DownBarrier: one value run of the example deal against its floor, the normals it draws
// from notes_util (two a day per antithetic pair) and the exponentials of both paths' daily steps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "floors.h"
#include "library.h"
#include "notes/Tessel_DownBarrier.h"

namespace {

constexpr int kPaths = 10000;
constexpr int kDays = 367;

// The example deal: five quarterly observations of a five-day average, two levels fixed.
void BM_DownBarrierValue(benchmark::State& state) {
  notes::test::Library lib{"Tessel_DownBarrier"};
  const auto value = lib.get<Tessel_DownBarrier_Value_fn>(TESSEL_DOWNBARRIER_VALUE_EXPORT);
  const std::vector<double> spots = {1.03, 0.97}, past = {1.01, 1.02, 0, 0, 0, 0.98, 0.99, 0, 0, 0},
                            tenors = {0.25, 0.5, 1.0, 2.0},
                            drift = {0.030, 0.031, 0.033, 0.035, 0.029, 0.030, 0.032, 0.034},
                            discount = {0.031, 0.032, 0.034, 0.036}, volTenors = {0.25, 0.5, 1.0},
                            vols = {0.24, 0.23, 0.22, 0.30, 0.29, 0.28}, correlation = {1.0, 0.6, 0.6, 1.0},
                            dividends = {0.015, 0.02}, autocall = {1.0, 0.975, 0.95, 0.925, 0.9},
                            dailyCall = {1.15, 1.15, 1.1, 1.1, 1.05}, redemption = {1.02, 1.04, 1.06, 1.08, 1.10},
                            coupons = {0.005, 0.005, 0.005, 0.005, 0.10, -1.0};
  const std::vector<int16_t> obs = {3, 94, 185, 276, kDays}, pay = {8, 99, 190, 281, kDays + 5};
  double prob[8], amount[8];
  for (auto _ : state) {
    benchmark::DoNotOptimize(value(17, spots.data(), past.data(), 5, 2, tenors.data(), drift.data(), discount.data(),
                                   4, volTenors.data(), vols.data(), 3, correlation.data(), dividends.data(),
                                   autocall.data(), dailyCall.data(), 0.6, redemption.data(), coupons.data(),
                                   obs.data(), pay.data(), 5, 0, 0, kPaths, prob, amount));
  }
  state.SetItemsProcessed(state.iterations() * kPaths * kDays);
}
BENCHMARK(BM_DownBarrierValue)->Unit(benchmark::kMillisecond);

// The same notes_util normals (two a day per pair) and exponentials (two per normal), nothing else.
void BM_DownBarrierFloor(benchmark::State& state) {
  notes::bench::normalsAndExponentials(state, int64_t{kPaths} / 2 * kDays * 2, 2);
  state.SetItemsProcessed(state.iterations() * kPaths * kDays);
}
BENCHMARK(BM_DownBarrierFloor)->Unit(benchmark::kMillisecond);

}  // namespace
