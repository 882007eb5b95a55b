// cmsgapnote: one pricing of the example note against its floor (the normals and exponentials of
// its 10000 paths), and the cap calibration alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/par_curve.h"
#include "hull_white_floor.h"
#include "library.h"
#include "notes/cmsgapnote.h"
#include "rates/hull_white/calibration.h"
#include "rates/hull_white/schedule.h"

namespace {

// The example deal (examples/cmsgapnote.json): 3 years quarterly, 10-year semi-annual minus
// 2-year semi-annual CMS, four call dates.
const std::vector<double> kCoupons = {45703, 45792, 45884, 45976, 46068, 46157,
                                      46249, 46341, 46433, 46522, 46614, 46706};
const std::vector<double> kCallDates = {45976, 46157, 46341, 46522}, kCallPrices = {1, 1, 1, 1};
const std::vector<double> kCms1 = {10, 20}, kCms2 = {2, 4};
const std::vector<double> kIn(12, 0.055), kOut(12, 0.0), kG1(12, 1.0), kG2(12, -1.0), kShift(12, 0.0);
const std::vector<double> kCapT = {1, 2, 3, 5, 7, 10}, kCapVols = {0.24, 0.23, 0.22, 0.205, 0.195, 0.185};
const std::vector<double> kTenors = {0.25, 0.5, 1, 2, 3, 5, 7, 10, 15, 20};
const std::vector<double> kIndexRates = {0.0315, 0.0318, 0.0322, 0.033, 0.0338,
                                         0.0352, 0.0363, 0.0375, 0.0388, 0.0394};
const std::vector<double> kDiscountRates = {0.0301, 0.0304, 0.0308, 0.0316, 0.0324,
                                            0.0338, 0.0349, 0.0361, 0.0374, 0.038};
const std::vector<double> kDayCounts = {0, 0, 0};
constexpr double kValuation = 45667;
constexpr int kPaths = 10000;

void BM_CmsGapNotePricing(benchmark::State& state) {
  notes::test::Library lib{"cmsgapnote"};
  const auto pricing = lib.get<cmsgapnote_pricing_fn>("cmsgapnote_pricing");
  for (auto _ : state) {
    const double value = pricing(45611, 46706, 0, 0.85, kCms1.data(), kCms2.data(), kIn.data(), kOut.data(), 6,
                                 kCapT.data(), kCapVols.data(), 0.03, 0, 0, kG1.data(), kG2.data(), kShift.data(), 1,
                                 kValuation, kTenors.data(), kTenors.data(), kIndexRates.data(), kDiscountRates.data(),
                                 10, 10, kCoupons.data(), 4, kCallDates.data(), kCallPrices.data(), 0, 0, 12,
                                 kDayCounts.data());
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_CmsGapNotePricing)->Unit(benchmark::kMillisecond);

// The paths' irreducible work: two polar normals per step of the time grid, one exponential per
// bond of both swaps at each observation and one per coupon date, nothing else.
void BM_CmsGapNoteFloor(benchmark::State& state) {
  const auto observations = notes::hw::subPeriodObservations(kCoupons, kValuation, 0);
  notes::bench::hullWhitePathFloor(state, observations, kCoupons, kCallDates, kValuation, static_cast<std::size_t>(kCms1[1] + kCms2[1]), kPaths);
}
BENCHMARK(BM_CmsGapNoteFloor)->Unit(benchmark::kMillisecond);

// The calibration of the example's caps on its bootstrapped index curve.
void BM_CmsGapNoteCalibration(benchmark::State& state) {
  std::vector<double> zeros(kTenors.size());
  notes::curve::parToZero(kTenors, kIndexRates, zeros, notes::curve::Bootstrap::FixedGridStopTest);
  const notes::hw::ZeroCurve curve{kTenors, zeros};
  for (auto _ : state) {
    const auto sigmas = notes::hw::calibrateToCaps(curve, kCapT, kCapVols, 0.03);
    benchmark::DoNotOptimize(sigmas.data());
  }
}
BENCHMARK(BM_CmsGapNoteCalibration)->Unit(benchmark::kMicrosecond);

}  // namespace
