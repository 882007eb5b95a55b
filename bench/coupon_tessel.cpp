// Coupon_Tessel: one valuation run against its plain floor, the normals it draws and the
// exponentials of its daily steps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/notes_math.h"
#include "library.h"
#include "notes/Coupon_Tessel.h"
#include "textbook_normals.h"

namespace {

constexpr int kStocks = 2;
constexpr int kPaths = 2000;
constexpr int kDays = 365;

// Two underlyings, quarterly observations over a year well above the current levels (few paths
// redeem early), a coupon leg of type 1 and a daily knock-in.
void BM_CouponTesselValue(benchmark::State& state) {
  notes::test::Library lib{"Coupon_Tessel"};
  const auto value = lib.get<Coupon_Tessel_Value_fn>(COUPON_TESSEL_VALUE_EXPORT);
  const std::vector<double> S0 = {1.0, 1.0}, t = {0.5, 1.0}, rf = {0.03, 0.03, 0.02, 0.02}, rd = {0.03, 0.03},
                            tVol = {0.5, 1.0}, vol = {0.25, 0.25, 0.3, 0.3}, rho = {1.0, 0.5, 0.5, 1.0},
                            div = {0.01, 0.0}, up = {1.3, 1.3, 1.3, 1.3}, SC = {1.0, 1.0};
  const std::vector<double> X1(8, 1.3), X2(8, 1.3), X3(8, 1.3), X4(8, 1.3);
  const std::vector<double> a(6, 0.0), b = {0.05, 0.1, 0.15, 0.2, 0.2, 0.0}, a4 = {0, 0, 0, 0, 0, 1.0};
  const std::vector<int32_t> dates = {91, 182, 273, 365}, hits = {0, 0};
  const std::vector<double> couponBarrier = {0.8, 0.8, 0.8, 0.8}, coupon = {0.01, 0.01, 0.01, 0.01, 0.0};
  std::vector<double> p(6), cf(6), couponP(5), couponCf(5);
  double price = 0.0;
  for (auto _ : state) {
    value(0, S0.data(), t.data(), rf.data(), rd.data(), 2, tVol.data(), vol.data(), 2, rho.data(), div.data(),
          kStocks, X1.data(), X2.data(), X3.data(), X4.data(), up.data(), 0.6, a.data(), a.data(), a.data(),
          a4.data(), b.data(), b.data(), b.data(), b.data(), dates.data(), dates.data(), 4, 0, 1, hits.data(), 0,
          couponBarrier.data(), dates.data(), dates.data(), coupon.data(), 4, 1, 0, kPaths, 1.0, 1.0, SC.data(), 0,
          p.data(), cf.data(), couponP.data(), couponCf.data(), &price);
    benchmark::DoNotOptimize(price);
  }
  state.SetItemsProcessed(state.iterations() * kPaths * kDays * kStocks);
}
BENCHMARK(BM_CouponTesselValue)->Unit(benchmark::kMillisecond);

// The plain floor: as many normals and exponentials written the textbook way (Schrage's generator,
// one polar pair at a time, one scalar exp after another), nothing else.
void BM_CouponTesselFloor(benchmark::State& state) {
  for (auto _ : state) {
    notes::test::TextbookNormals normals;
    double sum = 0.0;
    for (int i = 0; i < kPaths * kDays * kStocks; ++i) sum += notes::math::exp(0.01 * normals.normal());
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPaths * kDays * kStocks);
}
BENCHMARK(BM_CouponTesselFloor)->Unit(benchmark::kMillisecond);

}  // namespace
