// spreadcorridor on the example deal (examples/spreadcorridor.json) at 10,000 path pairs: the
// valuation, and the valuation with the 14 parallel figures (five whole runs), each beside the
// floor of its simulation: the same normals and one exponential per bond price read.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "common/notes_math.h"
#include "equity/mc_core/random.h"
#include "library.h"
#include "notes/spreadcorridor.h"

namespace {

constexpr int kPairs = 10000;
constexpr int kCoupons = 12;

// The example deal: 3 years of quarterly coupons in range mode on the 10-year less the 2-year
// swap rate (semiannual, 20 and 4 periods) and the 3-month rate (quanto), against the 3-month
// rate; 8 exercise dates; each rate's model fitted to a cap and a swaption with its kappa.
struct Example {
  std::vector<double> ends = {45748, 45839, 45931, 46023, 46113, 46204, 46296, 46388, 46478, 46569, 46661, 46753};
  std::vector<double> scheduleFX, resetFX, coefFX, scheduleFL, resetFL, coefFL;
  std::vector<double> rateInfo = {0.5, 20, 1, 0.5, 4, 1, 0.25, 1, 2, 0.25, 1, 2};
  std::vector<double> rho = {1, 0.9, 0.5, 0.5, 0.9, 1, 0.6, 0.6, 0.5, 0.6, 1, 0.95, 0.5, 0.6, 0.95, 1};
  std::vector<int32_t> rateType = {1, 0, 1, 0, 1, 0, 0, 0};
  std::vector<double> fixedRate = {0, 0};
  std::vector<double> history = {45658,  45659,  45660,  45661,  45662,  0.0405, 0.0406, 0.0404, 0.0403, 0.0405,
                                 0.0331, 0.0332, 0.0330, 0.0329, 0.0331, 0.0301, 0.0302, 0.0302, -1000,  0.0300};
  std::vector<double> fixingFL = {45656, 0.0301};
  std::vector<double> options;
  std::vector<int32_t> numZR = {7, 7, 7, 7}, curveIdx = {1, 2, 3, 4}, numCurve = {7, 7, 7, 7, 7, 7};
  std::vector<double> curve, discount;
  std::vector<double> notional = std::vector<double>(2 * kCoupons, 1e7);
  std::vector<int32_t> flag = {0, 1, 0, 2, 0, 0, 0, 0, 0};
  std::vector<int32_t> qFlag = {0, 0, 1, 0}, numFxVol = {0, 0, 2, 0}, numFxFwd = {2, 2};
  std::vector<double> qCorr = {0, 0, 0.3, 0}, fxVol3 = {1, 5, 0.1, 0.09}, flat = {0, 1, 1, 1};
  std::vector<int32_t> numCap = {1, 1, 1, 1}, numSwaption = {1, 1, 1, 1};
  std::array<std::vector<double>, 4> caps = {std::vector<double>{2, 0.25, 4}, {2, 0.26, 4}, {2, 0.27, 4}, {2, 0.27, 4}};
  std::array<std::vector<double>, 4> swaptions = {std::vector<double>{1, 5, 0.17, 2}, {1, 5, 0.18, 2}, {1, 2, 0.22, 2},
                                                  {1, 2, 0.22, 2}};
  std::vector<double> kappa = std::vector<double>(4, 0.03), report = std::vector<double>(2 * 2 * kCoupons + 14);
  std::vector<double> keyRates = std::vector<double>(84), capVegas = std::vector<double>(4),
                      swaptionVegas = std::vector<double>(4), output = std::vector<double>(4);

  Example() {
    double start = 45658;
    std::vector<double> accruals;
    for (double end : ends) {
      accruals.push_back((end - start) / 365.0);
      resetFX.push_back(end - 2);
      resetFL.push_back(start - 2);
      start = end;
    }
    scheduleFX = ends;
    scheduleFX.insert(scheduleFX.end(), accruals.begin(), accruals.end());
    scheduleFL = scheduleFX;
    const double rows[11] = {1.0, -1.0, 1.0, 0.0, 0.02, 0.0, 0.05, 0.0, 0.0, 0.055, 0.0};
    for (double r : rows) coefFX.insert(coefFX.end(), kCoupons, r);
    coefFL.assign(kCoupons, 1.0);
    coefFL.insert(coefFL.end(), kCoupons, 0.001);
    options.assign(ends.begin() + 3, ends.begin() + 11);
    options.insert(options.end(), 16, 1.0);
    const double tenors[7] = {0.25, 1, 2, 3, 5, 10, 20};
    curve.assign(tenors, tenors + 7);
    for (double t : tenors) curve.push_back(0.030 + 0.012 * (t < 10 ? t : 10) / 10);
    discount.assign(tenors, tenors + 7);
    for (double t : tenors) discount.push_back(0.029 + 0.012 * (t < 10 ? t : 10) / 10);
  }

  int32_t value(norv_SpreadDualRangeAccSwap_Core_fn f, int32_t parallel) {
    kappa.assign(4, 0.03);
    flag[4] = parallel;
    const int32_t counts[2] = {kCoupons, kCoupons};
    const double* c = curve.data();
    return f(45658, counts, scheduleFX.data(), resetFX.data(), coefFX.data(), rateInfo.data(), rho.data(),
             rateType.data(), fixedRate.data(), 5, history.data(), scheduleFL.data(), resetFL.data(), coefFL.data(),
             fixingFL.data(), 8, options.data(), numZR.data(), c, c, c, c, curveIdx.data(), numCurve.data(), c, c, c,
             c, discount.data(), discount.data(), 45663, notional.data(), kPairs, flag.data(), qFlag.data(),
             qCorr.data(), numFxVol.data(), nullptr, nullptr, fxVol3.data(), nullptr, numFxFwd.data(), flat.data(),
             flat.data(), numCap.data(), caps[0].data(), caps[1].data(), caps[2].data(), caps[3].data(),
             numSwaption.data(), swaptions[0].data(), swaptions[1].data(), swaptions[2].data(), swaptions[3].data(),
             kappa.data(), report.data(), nullptr, keyRates.data(), capVegas.data(), swaptionVegas.data(),
             output.data());
  }
};

void valuation(benchmark::State& state, int32_t parallel) {
  notes::test::Library lib{"spreadcorridor"};
  const auto f = lib.get<norv_SpreadDualRangeAccSwap_Core_fn>(NORV_SPREADDUALRANGEACCSWAP_CORE_EXPORT);
  Example deal;
  for (auto _ : state) benchmark::DoNotOptimize(deal.value(f, parallel));
}

void Valuation(benchmark::State& state) { valuation(state, 0); }
BENCHMARK(Valuation)->Unit(benchmark::kMillisecond);

void ValuationWithParallelGreeks(benchmark::State& state) { valuation(state, 1); }
BENCHMARK(ValuationWithParallelGreeks)->Unit(benchmark::kMillisecond);

// The simulation of `runs` runs written plainly. The grid: the origin, the 12 coupon ends (the
// exercise dates among them) and 12 resets two days before them (the floating resets of the later
// coupons fall on the same days), 25 points: per pair 4 x 24 normals. Per pair, one exponential per
// bond read (both paths read it and its reciprocal): the 20 semiannual periods of rate 1, 4 of rate
// 2 and 1 of rate 3 at the 12 structured resets and the origin, and the floating index at the 11
// resets after the origin.
void simulationFloor(benchmark::State& state, int runs) {
  constexpr int kNormals = 4 * 24, kBondReads = 13 * (20 + 4 + 1) + 11;
  notes::mc::PolarNormal normals;
  double z[kNormals];
  for (auto _ : state) {
    double sum = 0.0;
    for (int run = 0; run < runs; ++run) {
      normals.next(0);
      for (int p = 0; p < kPairs; ++p) {
        for (double& v : z) v = normals.next(1);
        for (int i = 0; i < kBondReads; ++i) sum += notes::math::exp(-0.01 * z[i % kNormals]);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}

void SimulationFloor(benchmark::State& state) { simulationFloor(state, 1); }
BENCHMARK(SimulationFloor)->Unit(benchmark::kMillisecond);

// The parallel figures: five whole runs (up, down, vega, theta, base).
void ParallelGreeksFloor(benchmark::State& state) { simulationFloor(state, 5); }
BENCHMARK(ParallelGreeksFloor)->Unit(benchmark::kMillisecond);

}  // namespace
