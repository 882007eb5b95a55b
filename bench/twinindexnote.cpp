// twinindexnote: the price entry (10000 paths) on the example note against its floor (the normals
// and exponentials of its 10000 paths), and the two factors' cap calibrations alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "hull_white_floor.h"
#include "library.h"
#include "notes/twinindexnote.h"
#include "rates/hull_white/calibration.h"
#include "rates/hull_white/schedule.h"

namespace {

// The example deal (examples/twinindexnote.json): 3 years quarterly fixed in advance, a 5-year
// semi-annual swap rate on curve 1 and a 1-year quarterly one on curve 2, four call dates.
const std::vector<double> kCoupons = {45703, 45792, 45884, 45976, 46068, 46157,
                                      46249, 46341, 46433, 46522, 46614, 46706};
const std::vector<double> kCallDates = {45976, 46157, 46341, 46522}, kCallPrices = {1, 1, 1, 1};
const std::vector<double> kIndex1 = {5, 10, 0}, kIndex2 = {1, 4, 0};
const std::vector<double> kCaps(12, 0.06), kFloors(12, 0.0), kG1(12, 1.5), kG2(12, -1.0), kSpread(12, 0.02);
const std::vector<double> kCapT = {1, 2, 3, 5, 7, 10};
const std::vector<double> kCapVols1 = {0.24, 0.23, 0.22, 0.205, 0.195, 0.185};
const std::vector<double> kCapVols2 = {0.28, 0.265, 0.25, 0.235, 0.22, 0.21};
const std::vector<double> kTenors = {0.25, 0.5, 1, 2, 3, 5, 7, 10, 15, 20};
const std::vector<double> kZeros1 = {0.031, 0.0313, 0.0318, 0.0326, 0.0334, 0.0348, 0.0359, 0.0371, 0.0384, 0.039};
const std::vector<double> kZeros2 = {0.029, 0.0292, 0.0296, 0.0303, 0.031, 0.0322, 0.0332, 0.0342, 0.0353, 0.0358};
const std::vector<double> kZeros3 = {0.0298, 0.0301, 0.0305, 0.0313, 0.0321,
                                     0.0335, 0.0346, 0.0358, 0.0371, 0.0377};
const std::vector<double> kDayCounts = {0, 0, 0};
constexpr double kAccrualStart = 45611, kValuation = 45667;
constexpr int kPaths = 10000;

void BM_TwinIndexNotePrice(benchmark::State& state) {
  notes::test::Library lib{"twinindexnote"};
  const auto price = lib.get<twinindexnote_pricing_price_fn>("twinindexnote_pricing_price");
  double results[2];
  for (auto _ : state) {
    const double value =
        price(kAccrualStart, 46706, 0, 0, 0.8, kIndex1.data(), kIndex2.data(), kCaps.data(), kFloors.data(), 1, 6,
              kCapT.data(), kCapVols1.data(), kCapVols2.data(), 0.03, 0.05, 0, 0, 0, 0, kG1.data(), kG2.data(),
              kSpread.data(), 1, kValuation, kTenors.data(), kTenors.data(), kTenors.data(), kZeros1.data(),
              kZeros2.data(), kZeros3.data(), 10, 10, 10, kCoupons.data(), 4, kCallDates.data(), kCallPrices.data(),
              0.041, 12, kDayCounts.data(), results, 0);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_TwinIndexNotePrice)->Unit(benchmark::kMillisecond);

// The paths' irreducible work: two polar normals per step of the time grid (the fixings, coupon
// dates and call dates after the valuation date), one exponential per bond of both swaps at each
// fixing and one per coupon date, nothing else.
void BM_TwinIndexNoteFloor(benchmark::State& state) {
  const auto observations = notes::hw::periodObservations(kCoupons, kAccrualStart, kValuation, true, 0);
  notes::bench::hullWhitePathFloor(state, observations, kCoupons, kCallDates, kValuation, static_cast<std::size_t>(kIndex1[1] + kIndex2[1]), kPaths);
}
BENCHMARK(BM_TwinIndexNoteFloor)->Unit(benchmark::kMillisecond);

// The calibrations of both factors on their zero curves, as supplied.
void BM_TwinIndexNoteCalibration(benchmark::State& state) {
  const notes::hw::ZeroCurve curve1{kTenors, kZeros1}, curve2{kTenors, kZeros2};
  for (auto _ : state) {
    const auto sigmas1 = notes::hw::calibrateToCaps(curve1, kCapT, kCapVols1, 0.03);
    const auto sigmas2 = notes::hw::calibrateToCaps(curve2, kCapT, kCapVols2, 0.05);
    benchmark::DoNotOptimize(sigmas1.data());
    benchmark::DoNotOptimize(sigmas2.data());
  }
}
BENCHMARK(BM_TwinIndexNoteCalibration)->Unit(benchmark::kMicrosecond);

}  // namespace
