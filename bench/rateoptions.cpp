// rateoptions: one cap valuation and one full sensitivity table on 40-point curves, against the
// floor of a valuation, the bootstrap of its two curves.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/par_curve.h"
#include "library.h"
#include "notes/rateoptions.h"

namespace {

// A 5-year quarterly cap, first period fixed, on projection and discount curves of 40 quarterly
// points each and a 6-point volatility curve.
struct Cap {
  std::vector<double> tenors, proj, disc, volT{0.5, 1, 2, 3, 5, 10}, vols{0.24, 0.22, 0.21, 0.2, 0.19, 0.18};
  std::vector<int32_t> start, end, pay;
  std::vector<double> values, dfs, results;

  Cap() {
    for (int k = 1; k <= 40; ++k) {
      tenors.push_back(0.25 * k);
      proj.push_back(0.03 + 0.001 * k / 4.0);
      disc.push_back(0.029 + 0.001 * k / 4.0);
    }
    for (int i = 0; i < 20; ++i) {
      start.push_back(-30 + 91 * i);
      end.push_back(start.back() + 91);
      pay.push_back(end.back() + 2);
    }
    values.resize(20);
    dfs.resize(20);
    results.resize(6 + 2 * 80 + vols.size());
  }
  int32_t call(CapFloor_fn f) {
    return f(1, tenors.data(), proj.data(), 40, tenors.data(), disc.data(), 40, volT.data(), vols.data(),
             static_cast<int32_t>(vols.size()), 0.04, start.data(), end.data(), pay.data(), 20, 91, 0.031, 1e7, 0,
             values.data(), dfs.data(), results.data());
  }
};

void CapValuation(benchmark::State& state) {
  notes::test::Library lib{"rateoptions"};
  const auto f = lib.get<CapFloor_fn>(CAPFLOOR_EXPORT);
  Cap cap;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cap.call(f));
    benchmark::DoNotOptimize(cap.results[0]);
  }
}
BENCHMARK(CapValuation);

void CapSensitivityTable(benchmark::State& state) {
  notes::test::Library lib{"rateoptions"};
  const auto f = lib.get<Calc_CapFloor_fn>("Calc_CapFloor");
  Cap cap;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cap.call(f));
    benchmark::DoNotOptimize(cap.results[0]);
  }
}
BENCHMARK(CapSensitivityTable)->Unit(benchmark::kMicrosecond);

// The floor of one valuation: bootstrapping its two curves.
void TwoCurveBootstrap(benchmark::State& state) {
  Cap cap;
  std::vector<double> zeros(40);
  for (auto _ : state) {
    notes::curve::parToZero(cap.tenors, cap.proj, zeros, notes::curve::Bootstrap::FixedGridStopTest);
    notes::curve::parToZero(cap.tenors, cap.disc, zeros, notes::curve::Bootstrap::FixedGridStopTest);
    benchmark::DoNotOptimize(zeros.data());
  }
}
BENCHMARK(TwoCurveBootstrap);

}  // namespace
