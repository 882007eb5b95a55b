// The suite's elementary functions per call: scalar exp, log and pow beside the C runtime's, and
// the array forms on the AVX2 path and the scalar path, over arguments of the engines' ranges
// (daily log-steps, polar-method radii, curve factors).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "common/notes_math.h"

namespace {

// Each benchmark runs 4096 arguments per iteration, so the items-processed rate reads as time per
// single call.
constexpr std::size_t kCount = 4096;

// The fixed seed gives every run, and every benchmark with the same range, identical arguments
// drawn uniformly from [lo, hi).
std::vector<double> arguments(double lo, double hi) {
  std::mt19937_64 g(42);
  std::uniform_real_distribution<double> u(lo, hi);
  std::vector<double> x(kCount);
  for (double& v : x) v = u(g);
  return x;
}

// The running sum goes to DoNotOptimize so the compiler cannot drop the calls whose results would
// otherwise go unused.
void Scalar(benchmark::State& state, double (*f)(double), double lo, double hi) {
  const std::vector<double> x = arguments(lo, hi);
  for (auto _ : state) {
    double sum = 0.0;
    for (double v : x) sum += f(v);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// These wrappers turn the C runtime overloads into plain function pointers; both pow wrappers use
// the same exponent, -7.25, so they compare like for like.
double cExp(double x) { return std::exp(x); }
double cLog(double x) { return std::log(x); }
double cPow(double x) { return std::pow(x, -7.25); }
double suitePow(double x) { return notes::math::pow(x, -7.25); }

void Array(benchmark::State& state, void (*f)(const double*, double*, std::size_t), double lo, double hi,
           bool vector) {
  const std::vector<double> x = arguments(lo, hi);
  std::vector<double> y(kCount);
  // useVectorPath returns the previous setting, which is restored after timing so later benchmarks
  // do not inherit this one's path.
  const bool previous = notes::math::detail::useVectorPath(vector);
  for (auto _ : state) {
    f(x.data(), y.data(), kCount);
    benchmark::DoNotOptimize(y.data());
  }
  notes::math::detail::useVectorPath(previous);
  state.SetItemsProcessed(state.iterations() * kCount);
}

// Each pair times the suite's function and the C runtime's over one range.
BENCHMARK_CAPTURE(Scalar, suite_exp, notes::math::exp, -0.2, 0.2);
BENCHMARK_CAPTURE(Scalar, c_runtime_exp, cExp, -0.2, 0.2);
BENCHMARK_CAPTURE(Array, suite_expArray_avx2, notes::math::expArray, -0.2, 0.2, true);
BENCHMARK_CAPTURE(Array, suite_expArray_scalar, notes::math::expArray, -0.2, 0.2, false);
BENCHMARK_CAPTURE(Scalar, suite_log, notes::math::log, 0.0, 1.0);
BENCHMARK_CAPTURE(Scalar, c_runtime_log, cLog, 0.0, 1.0);
BENCHMARK_CAPTURE(Array, suite_logArray_avx2, notes::math::logArray, 0.0, 1.0, true);
BENCHMARK_CAPTURE(Array, suite_logArray_scalar, notes::math::logArray, 0.0, 1.0, false);
BENCHMARK_CAPTURE(Scalar, suite_pow, suitePow, 0.5, 2.0);
BENCHMARK_CAPTURE(Scalar, c_runtime_pow, cPow, 0.5, 2.0);

}  // namespace
