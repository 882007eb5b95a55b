// Coupon_Tessel_Swap: one valuation run against its floor, the normals it draws and the
// exponentials of its daily steps (every path is simulated to the last observation).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "library.h"
#include "notes/Coupon_Tessel_Swap.h"
#include "whole_path_floor.h"

namespace {

constexpr int kStocks = 2;
constexpr int kPaths = 2000;
constexpr int kDays = 365;

// Two underlyings, quarterly observations over a year, a coupon leg of type 1, a daily knock-in
// and a quarterly funding leg.
void BM_CouponTesselSwapValue(benchmark::State& state) {
  notes::test::Library lib{"Coupon_Tessel_Swap"};
  const auto value = lib.get<Coupon_Tessel_Swap_Value_fn>(COUPON_TESSEL_SWAP_VALUE_EXPORT);
  const std::vector<double> S0 = {1.0, 1.0}, t = {0.5, 1.0}, rf = {0.03, 0.03, 0.02, 0.02}, rd = {0.03, 0.03},
                            tVol = {0.5, 1.0}, vol = {0.25, 0.25, 0.3, 0.3}, rho = {1.0, 0.5, 0.5, 1.0},
                            div = {0.01, 0.0}, up = {1.3, 1.3, 1.3, 1.3}, SC = {1.0, 1.0};
  const std::vector<double> X1(8, 1.1), X2(8, 1.15), X3(8, 1.2), X4(8, 1.25);
  const std::vector<double> a(6, 0.0), b = {0.05, 0.1, 0.15, 0.2, 0.2, 0.0}, a4 = {0, 0, 0, 0, 0, 1.0};
  const std::vector<int32_t> dates = {91, 182, 273, 365}, hits = {0, 0};
  const std::vector<double> couponBarrier = {0.8, 0.8, 0.8, 0.8}, coupon = {0.01, 0.01, 0.01, 0.01, 0.0};
  const std::vector<double> irT = {0.5, 1.0}, forecast = {0.032, 0.034}, discount = {0.03, 0.031};
  const std::vector<int32_t> irDates = {30, 121, 212, 303, 394};
  std::vector<double> p(6), cf(6), couponP(5), couponCf(5), irP(5), irCf(5);
  double price = 0.0;
  for (auto _ : state) {
    value(0, S0.data(), t.data(), rf.data(), rd.data(), 2, tVol.data(), vol.data(), 2, rho.data(), div.data(),
          kStocks, X1.data(), X2.data(), X3.data(), X4.data(), up.data(), 0.6, a.data(), a.data(), a.data(),
          a4.data(), b.data(), b.data(), b.data(), b.data(), dates.data(), dates.data(), 4, 0, 1, hits.data(), 0,
          couponBarrier.data(), dates.data(), dates.data(), coupon.data(), 4, 1, 0, kPaths, 1.0, 1.0, SC.data(), 0,
          irT.data(), forecast.data(), discount.data(), 2, irDates.data(), 5, 91, 0.004, 61, 0.03, p.data(),
          cf.data(), couponP.data(), couponCf.data(), irP.data(), irCf.data(), &price);
    benchmark::DoNotOptimize(price);
  }
  state.SetItemsProcessed(state.iterations() * kPaths * kDays * kStocks);
}
BENCHMARK(BM_CouponTesselSwapValue)->Unit(benchmark::kMillisecond);

// The same number of normals and exponentials, nothing else.
void BM_CouponTesselSwapFloor(benchmark::State& state) {
  notes::bench::normalsAndExponentials(state, int64_t{kPaths} * kDays * kStocks);
}
BENCHMARK(BM_CouponTesselSwapFloor)->Unit(benchmark::kMillisecond);

}  // namespace
