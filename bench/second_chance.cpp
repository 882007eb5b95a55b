// SecondChanceOption: one value run against its floor, the normals it draws from notes_util (one a
// day per antithetic pair) and the exponentials of both paths' daily steps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "floors.h"
#include "library.h"
#include "notes/SecondChanceOption.h"

namespace {

constexpr int kPaths = 20000;
constexpr int kDays = 368;

// The example deal: a five-day average on day 3 (two levels fixed) and on day 368.
void BM_SecondChanceValue(benchmark::State& state) {
  notes::test::Library lib{"SecondChanceOption"};
  const auto value = lib.get<SecondChanceOption_Value_fn>(SECONDCHANCEOPTION_VALUE_EXPORT);
  const std::vector<double> past = {1.02, 1.035, 0, 0, 0}, tenors = {0.5, 1.0, 2.0}, drift = {0.03, 0.03, 0.03},
                            discount = {0.03, 0.03, 0.03}, volTenors = {0.5, 1.0}, vols = {0.22, 0.22},
                            participations = {0.6, 1.0, 1.0};
  const std::vector<int16_t> obs = {3, kDays}, pay = {8, kDays + 5};
  double prob[3], amount[3];
  for (auto _ : state) {
    benchmark::DoNotOptimize(value(5, 1.04, past.data(), 5, 2, tenors.data(), drift.data(), discount.data(), 3,
                                   volTenors.data(), vols.data(), 2, 0.015, 1.05, 0.08, obs.data(), pay.data(), 2,
                                   participations.data(), kPaths, prob, amount));
  }
  state.SetItemsProcessed(state.iterations() * kPaths * kDays);
}
BENCHMARK(BM_SecondChanceValue)->Unit(benchmark::kMillisecond);

// The same number of notes_util normals (one a day per pair) and exponentials, nothing else.
void BM_SecondChanceFloor(benchmark::State& state) {
  notes::bench::normalsAndExponentials(state, int64_t{kPaths} / 2 * kDays, 2);
  state.SetItemsProcessed(state.iterations() * kPaths * kDays);
}
BENCHMARK(BM_SecondChanceFloor)->Unit(benchmark::kMillisecond);

}  // namespace
