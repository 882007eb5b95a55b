// Tessel_MC engine on the example deal (examples/tessel_mc.json) at 10,000 paths: price only, with
// the bumped-path Greeks, and the plain floor: the same normals and exponentials written the
// textbook way (Schrage's generator, one polar pair at a time, one scalar exp after another).
// Targets: the price run at most 0.8 times the plain floor, the Greeks run within 1.3 times the
// price run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "equity/step_down/deal.h"
#include "engine.h"
#include "common/notes_math.h"
#include "textbook_normals.h"

namespace {

using namespace notes::tessel;

struct ExampleDeal {
  std::vector<double> S0 = {1.0, 1.0, 1.0};
  std::vector<double> t = {0.25, 0.5, 1.0, 2.0, 3.0};
  std::vector<double> rf = {0.031, 0.032, 0.033, 0.035, 0.036, 0.031, 0.032, 0.033,
                            0.035, 0.036, 0.031, 0.032, 0.033, 0.035, 0.036};
  std::vector<double> rd = {0.031, 0.032, 0.033, 0.035, 0.036};
  std::vector<double> t_vol = {0.5, 1.0, 2.0, 3.0};
  std::vector<double> vol = {0.28, 0.27, 0.26, 0.25, 0.32, 0.31, 0.30, 0.29, 0.24, 0.235, 0.23, 0.225};
  std::vector<double> rho = {1.0, 0.55, 0.45, 0.55, 1.0, 0.5, 0.45, 0.5, 1.0};
  std::vector<double> div = {0.015, 0.0, 0.025};
  std::vector<double> X1, X2, X3;
  std::vector<double> upBarrier = std::vector<double>(6, 1.05);
  std::vector<double> low = {1.02, 1.04, 1.06, 1.08, 1.10, 1.12};
  std::vector<double> mid = {1.025, 1.05, 1.075, 1.10, 1.125, 1.15};
  std::vector<double> high = {1.03, 1.06, 1.09, 1.12, 1.15, 1.18};
  std::vector<double> coupon = std::vector<double>(7, 0.0);
  std::vector<int16_t> dates = {182, 365, 547, 730, 912, 1095};
  std::vector<int16_t> pay = {189, 372, 554, 737, 919, 1102};
  std::vector<int16_t> upHit = {0, 0, 0};

  ExampleDeal() {
    for (int k = 0; k < 3; ++k) {
      for (double x : {0.85, 0.85, 0.80, 0.80, 0.75, 0.65}) X1.push_back(x);
      for (double x : {0.90, 0.90, 0.85, 0.85, 0.80, 0.75}) X2.push_back(x);
      for (double x : {0.95, 0.95, 0.90, 0.90, 0.85, 0.85}) X3.push_back(x);
    }
  }

  Deal view() const {
    return viewOf(RawDeal{1, S0.data(), nullptr, 1, 0, t.data(), rf.data(), rd.data(), 5, t_vol.data(),
                          vol.data(), 4, rho.data(), div.data(), 3, X1.data(), X2.data(), X3.data(),
                          upBarrier.data(), 0.55, low.data(), mid.data(), high.data(), coupon.data(),
                          dates.data(), pay.data(), 6, 0, 1, upHit.data(), 0, 10000.0, 1.0, 1.0, 0});
  }
};

void runEngine(benchmark::State& state, Mode mode) {
  const ExampleDeal example;
  const Deal deal = example.view();
  std::vector<double> p(8), cf(8), delta(3), gamma(3), cross(9);
  double price = 0;
  for (auto _ : state) {
    monteCarloEngine(deal, mode, {p, cf, &price, delta, gamma, cross});
    benchmark::DoNotOptimize(price);
  }
  state.counters["price"] = price;
}

void PriceOnly(benchmark::State& state) { runEngine(state, Mode::PriceOnly); }
void BumpedGreeks(benchmark::State& state) { runEngine(state, Mode::BumpedGreeks); }

// 5,000 pairs x 1,095 days x 3 underlyings: one normal and two exponentials each.
void PlainFloor(benchmark::State& state) {
  for (auto _ : state) {
    notes::test::TextbookNormals normals;
    normals.normal();
    double sum = 0;
    for (int pair = 0; pair < 5000; ++pair)
      for (int day = 0; day < 1095 * 3; ++day) {
        const double b = 0.01 * normals.normal();
        sum += notes::math::exp(0.0001 + b) + notes::math::exp(0.0001 - b);
      }
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(PlainFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(PriceOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BumpedGreeks)->Unit(benchmark::kMillisecond);

}  // namespace
