// ratecorridor on the example deal (examples/ratecorridor.json) at 10,000 path pairs: the
// valuation entry beside the floor of its simulation (the same normals and one exponential per
// bond price read), and the calibration alone beside its model evaluations written plainly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "common/notes_math.h"
#include "equity/mc_core/random.h"
#include "library.h"
#include "notes/ratecorridor.h"
#include "rates/short_rate/calibration.h"
#include "rates/short_rate/instruments.h"

namespace {

constexpr int kPairs = 10000;
constexpr int kCoupons = 12;

// The example deal: 3 years of quarterly coupons in range mode on the 91-day rate, 8 exercise
// dates, 4 caps and 3 swaptions with kappa.
struct Example {
  std::vector<double> rateInfo = {0.25, 1, 1, 0.25, 1, 1, 0.25, 1, 1};
  std::vector<int32_t> flags = {1, 0, 1, 0, 1, 0, 0};
  std::vector<double> currentRates = {0, 0};
  std::vector<double> history = {45659, 45660, 45661, 45662, 45663, 45664, 45665, 45666, 0.0301, 0.0302,
                                 0.0302, -1000, -1000, 0.0299, 0.03, 0.0301, -1000, -1000, -1000, -1000,
                                 -1000, -1000, -1000, -1000};
  std::vector<double> coefFX, coefFL, fixingFL = {45657, 0.0301};
  std::vector<double> capMat = {1, 2, 3, 5}, capVol = {0.24, 0.22, 0.21, 0.2};
  std::vector<double> expiry = {1, 2, 3}, tenor = {2, 2, 2}, swaptionVol = {0.21, 0.2, 0.19};
  std::vector<double> tenors = {0.25, 0.5, 1, 2, 3, 5, 10};
  std::vector<double> rates1 = {0.0301, 0.0303, 0.0307, 0.0315, 0.0322, 0.0331, 0.0342};
  std::vector<double> rates2 = {0.0292, 0.0294, 0.0298, 0.0306, 0.0313, 0.0322, 0.0333};
  std::vector<double> ends = {45749, 45840, 45932, 46024, 46114, 46205, 46297, 46391, 46479, 46570, 46664, 46755};
  std::vector<double> starts, fix2, calls, callValues = std::vector<double>(8, 0.0);
  std::vector<int32_t> callTypes = std::vector<int32_t>(8, 1);
  double kappa = 0.03, bucketTimes[7], bucketVols[7], result[4], expCpn[2 * kCoupons];
  int32_t buckets = 0;

  Example() {
    starts.push_back(45659);
    for (int c = 0; c + 1 < kCoupons; ++c) starts.push_back(ends[c]);
    for (double e : ends) fix2.push_back(e - 1);
    calls.assign(ends.begin() + 3, ends.begin() + 11);
    const double rows[10] = {1, 0, 0.02, 0.04, 0, 0, 0, 0, 0.046, 0};
    for (double r : rows) coefFX.insert(coefFX.end(), kCoupons, r);
    coefFL.insert(coefFL.end(), kCoupons, 1.0);
    coefFL.insert(coefFL.end(), kCoupons, 0.0);
  }

  int32_t value(norv_RangeAccrualSwap_I_fn f) {
    kappa = 0.03;
    return f(45659, rateInfo.data(), flags.data(), currentRates.data(), 8, history.data(), coefFX.data(),
             fixingFL.data(), coefFL.data(), 4, capMat.data(), capVol.data(), 3, expiry.data(), tenor.data(),
             swaptionVol.data(), &kappa, &buckets, bucketTimes, bucketVols, 45667, tenors.data(), tenors.data(),
             rates1.data(), rates2.data(), 7, 7, ends.data(), starts.data(), fix2.data(), ends.data(), starts.data(),
             8, calls.data(), callValues.data(), callTypes.data(), kCoupons, kCoupons, 1e7, kPairs, 0, 1, 0, 0,
             result, expCpn);
  }
};

void Valuation(benchmark::State& state) {
  notes::test::Library lib{"ratecorridor"};
  const auto f = lib.get<norv_RangeAccrualSwap_I_fn>(NORV_RANGEACCRUALSWAP_I_EXPORT);
  Example deal;
  for (auto _ : state) {
    benchmark::DoNotOptimize(deal.value(f));
    benchmark::DoNotOptimize(deal.result[0]);
  }
}
BENCHMARK(Valuation)->Unit(benchmark::kMillisecond);

// Per path pair: one normal per event date (the valuation day's origin and the 12 coupon ends; the
// exercise dates are among them); per path, one exponential per bond read: the 91-day rate at the
// origin and at each coupon's two observations (2 x 13), the floating rate at each fixing (13),
// and the 12 one-step discount bonds.
void SimulationFloor(benchmark::State& state) {
  constexpr int kGrid = 13, kBondReads = 2 * 13 + 13 + 12;
  notes::mc::PolarNormal normals;
  double z[kGrid];
  for (auto _ : state) {
    normals.next(0);
    double sum = 0.0;
    for (int p = 0; p < kPairs; ++p) {
      for (double& v : z) v = normals.next(1);
      for (const double sign : {1.0, -1.0})
        for (int i = 0; i < kBondReads; ++i) sum += notes::math::exp(-0.01 * sign * z[i % kGrid]);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(SimulationFloor)->Unit(benchmark::kMillisecond);

using namespace notes::short_rate;

std::vector<CalibInstrument> instruments(const Example& d, const ParCurve& curve) {
  std::vector<CalibInstrument> out;
  for (std::size_t k = 0; k < d.capMat.size(); ++k) out.push_back(makeCap(curve, d.capMat[k], d.capVol[k], 4));
  for (std::size_t k = 0; k < d.expiry.size(); ++k)
    out.push_back(makeSwaption(curve, d.expiry[k], d.tenor[k], d.swaptionVol[k], 4));
  return out;
}

// The example's calibration from the par curve: bootstrap, instruments, Levenberg-Marquardt.
void Calibration(benchmark::State& state) {
  const Example d;
  int32_t iterations = 0;
  for (auto _ : state) {
    const ParCurve curve(d.tenors, d.rates1);
    std::vector<CalibInstrument> set = instruments(d, curve);
    ShortRateModel model = ShortRateModel::fromBuckets(0.03, bucketTimes(d.capMat, d.expiry), 0.01);
    iterations = calibrate(model, set, true);
    benchmark::DoNotOptimize(model.kappa());
  }
  state.counters["iterations"] = iterations;
}
BENCHMARK(Calibration)->Unit(benchmark::kMicrosecond);

// The model evaluations of a fit of that many iterations written plainly: per iteration the
// candidate and one evaluation per parameter for the Jacobian (3 free volatilities and kappa),
// each evaluation pricing every instrument.
void CalibrationEvaluationsFloor(benchmark::State& state) {
  const Example d;
  const ParCurve curve(d.tenors, d.rates1);
  std::vector<CalibInstrument> set = instruments(d, curve);
  ShortRateModel model = ShortRateModel::fromBuckets(0.03, bucketTimes(d.capMat, d.expiry), 0.01);
  const int32_t iterations = calibrate(model, set, true);
  const int evaluations = (iterations + 1) * (1 + 4);
  for (auto _ : state) {
    double sum = 0.0;
    for (int e = 0; e < evaluations; ++e) {
      model.vols()[0] += 1e-9;
      for (const CalibInstrument& inst : set) sum += 1.0 - modelPrice(inst, model) / inst.marketPrice;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["evaluations"] = evaluations;
}
BENCHMARK(CalibrationEvaluationsFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
