// TesselSwap on its example deal (examples/tessel_swap.json) at 2,000 paths: one valuation against
// its floor, the normals it draws and the exponentials of its daily steps (every path is simulated
// to the last observation).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "library.h"
#include "notes/TesselSwap.h"
#include "whole_path_floor.h"

namespace {

// The per-stock arrays are sized by this count: rf has 3 x 5 tenors = 15 entries, vol 3 x 4 = 12,
// rho 3 x 3 = 9, and X1 to X3 have 3 x 6 = 18.
constexpr int kStocks = 3;
constexpr int kPaths = 2000;
// This is the last observation day, dates[5]. Every path runs this far, so it sets the item count.
constexpr int kDays = 1095;

void BM_TesselSwapValue(benchmark::State& state) {
  notes::test::Library lib{"TesselSwap"};
  const auto value = lib.get<TesselSwap_Value_fn>(TESSELSWAP_VALUE_EXPORT);
  const std::vector<double> S0 = {1.0, 0.97, 1.02}, t = {0.25, 0.5, 1.0, 2.0, 3.0};
  const std::vector<double> rf = {0.031, 0.032, 0.033, 0.035, 0.036, 0.031, 0.032, 0.033,
                                  0.035, 0.036, 0.031, 0.032, 0.033, 0.035, 0.036};
  const std::vector<double> rd = {0.031, 0.032, 0.033, 0.035, 0.036}, tVol = {0.5, 1.0, 2.0, 3.0};
  const std::vector<double> vol = {0.28, 0.27, 0.26, 0.25, 0.32, 0.31, 0.30, 0.29, 0.24, 0.235, 0.23, 0.225};
  const std::vector<double> rho = {1.0, 0.55, 0.45, 0.55, 1.0, 0.5, 0.45, 0.5, 1.0}, div = {0.015, 0.0, 0.025};
  std::vector<double> X1, X2, X3;
  // The same six levels per observation are appended once for each stock.
  for (int k = 0; k < kStocks; ++k) {
    for (double x : {0.85, 0.85, 0.80, 0.80, 0.75, 0.65}) X1.push_back(x);
    for (double x : {0.90, 0.90, 0.85, 0.85, 0.80, 0.75}) X2.push_back(x);
    for (double x : {0.95, 0.95, 0.90, 0.90, 0.85, 0.85}) X3.push_back(x);
  }
  const std::vector<double> up(6, 1.05), low = {0.02, 0.04, 0.06, 0.08, 0.10, 0.12},
                            mid = {0.025, 0.05, 0.075, 0.10, 0.125, 0.15}, high = {0.03, 0.06, 0.09, 0.12, 0.15, 0.18},
                            coupon(7, 0.0);
  const std::vector<int16_t> dates = {182, 365, 547, 730, 912, 1095}, pay = {189, 372, 554, 737, 919, 1102},
                             hits = {0, 0, 0};
  const std::vector<double> forecast = {0.033, 0.034, 0.035, 0.036, 0.037};
  // There are thirteen dates, 91 days apart from 45 to 45 + 12 x 91 = 1137, matching the 13 and 91
  // passed after irDates.
  const std::vector<int16_t> irDates = {45, 136, 227, 318, 409, 500, 591, 682, 773, 864, 955, 1046, 1137};
  std::vector<double> p(8), cf(8);
  double price = 0.0;
  for (auto _ : state) {
    // value returns the price directly; p and cf receive eight slots each.
    price = value(0, S0.data(), nullptr, 1, 0, t.data(), rf.data(), rd.data(), 5, tVol.data(), vol.data(), 4,
                  rho.data(), div.data(), kStocks, X1.data(), X2.data(), X3.data(), up.data(), 0.55, low.data(),
                  mid.data(), high.data(), coupon.data(), dates.data(), pay.data(), 6, 0, 1, hits.data(), 0, kPaths,
                  1.0, 1.0, 0, t.data(), forecast.data(), rd.data(), 5, irDates.data(), 13, 91, 0.005, 46, 0.034,
                  p.data(), cf.data());
    benchmark::DoNotOptimize(price);
  }
  // This reports the price from the last timed iteration.
  state.counters["price"] = price;
  // The item count is 2000 x 1095 x 3 = 6,570,000 path-days per stock per iteration.
  state.SetItemsProcessed(state.iterations() * kPaths * kDays * kStocks);
}
BENCHMARK(BM_TesselSwapValue)->Unit(benchmark::kMillisecond);

// The same number of normals and exponentials, nothing else.
void BM_TesselSwapFloor(benchmark::State& state) {
  // The same 6,570,000 count is formed in 64 bits. The floor sets no item count, so it is compared
  // with the valuation by time alone.
  notes::bench::normalsAndExponentials(state, int64_t{kPaths} * kDays * kStocks);
}
BENCHMARK(BM_TesselSwapFloor)->Unit(benchmark::kMillisecond);

}  // namespace
