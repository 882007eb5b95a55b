// One pricing of the example note (three years, six observations, daily knock-in watch) beside a
// floor that runs only the same number of tridiagonal solves through notes_util: two solves of
// 3000 unknowns for each of the 1095 days.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "library.h"
#include "notes/Tessel_FDM.h"
#include "notes/notes_util.h"

namespace {

// Three years of daily steps: 1095 is the last entry of obsDays, and the floor runs one pass of
// its day loop per day.
constexpr int kDays = 1095;
// The size of each solve in the floor. Its arrays hold kUnknowns + 1 entries, and the coefficient
// loop fills only indices 1 to kUnknowns, so index 0 is never set from the coefficients.
constexpr int kUnknowns = 3000;

void BM_TesselFdmExample(benchmark::State& state) {
  const notes::test::Library lib{"Tessel_FDM"};
  const auto price = lib.get<Tessel1D_FDM_fn>("Tessel1D_FDM");
  const std::vector<double> tenors{0.25, 0.5, 1.0, 2.0, 3.0, 5.0};
  const std::vector<double> drift{0.030, 0.031, 0.032, 0.033, 0.034, 0.035};
  const std::vector<double> discount{0.032, 0.033, 0.034, 0.035, 0.036, 0.037};
  const std::vector<double> volTenors{0.5, 1.0, 2.0, 3.0}, vols{0.24, 0.23, 0.22, 0.21};
  // Each schedule has one level per observation, six in all, to match the six obsDays and the
  // count 6 passed after payDays.
  const std::vector<double> low{0.80, 0.80, 0.75, 0.75, 0.70, 0.65}, mid{0.85, 0.85, 0.80, 0.80, 0.75, 0.70},
      high{0.90, 0.90, 0.85, 0.85, 0.80, 0.75}, up(6, 1.10);
  const std::vector<double> lowAmount{1.020, 1.040, 1.060, 1.080, 1.100, 1.120},
      midAmount{1.030, 1.060, 1.090, 1.120, 1.150, 1.180}, highAmount{1.035, 1.070, 1.105, 1.140, 1.175, 1.210};
  // Holds seven entries, one more than the six observations.
  const std::vector<double> coupon{0.005, 0.005, 0.005, 0.005, 0.005, 0.21, 0.0};
  // Each payment falls seven days after its observation, for example 182 + 7 = 189.
  const std::vector<int16_t> obsDays{182, 365, 547, 730, 912, 1095}, payDays{189, 372, 554, 737, 919, 1102};
  double p = 0, delta = 0, gamma = 0, vega = 0;
  for (auto _ : state) {
    const int16_t code = price(1, 1.0, tenors.data(), drift.data(), discount.data(), 6, 0.015, volTenors.data(),
                               vols.data(), 4, low.data(), mid.data(), high.data(), up.data(), 0.55,
                               lowAmount.data(), midAmount.data(), highAmount.data(), coupon.data(), obsDays.data(),
                               payDays.data(), 6, 1, 0, 0, 1.0, &p, &delta, &gamma, &vega);
    // Both the status code and the price are passed to DoNotOptimize so the pricing call stays in
    // the timed loop.
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_TesselFdmExample)->Unit(benchmark::kMillisecond);

// The floor: the daily solves alone, on a day's implicit-step coefficients.
void BM_TesselFdmSolveFloor(benchmark::State& state) {
  const notes::test::Library lib{"notes_util"};
  const auto solve = lib.get<decltype(&UtilTridiag)>("UtilTridiag");
  std::vector<double> a(kUnknowns + 1), b(kUnknowns + 1), c(kUnknowns + 1);
  const double dt = 1.0 / 365.0, carry = 0.017, rate = 0.035, sigma = 0.22;
  for (int j = 1; j <= kUnknowns; ++j) {
    // Since v > mu for every j >= 1 (0.0484 j against 0.017 j per year), |a| + |c| = v, so b
    // exceeds them by 1 + rate * dt and each row is diagonally dominant. For j = 100: mu ≈ 0.0047
    // and v ≈ 1.326, giving a ≈ -0.661, b ≈ 2.326 and c ≈ -0.665.
    const double mu = j * carry * dt, v = static_cast<double>(j) * j * sigma * sigma * dt;
    a[j] = 0.5 * mu - 0.5 * v;
    b[j] = 1.0 + rate * dt + v;
    c[j] = -0.5 * mu - 0.5 * v;
  }
  std::vector<double> first(kUnknowns + 1), second(kUnknowns + 1);
  for (auto _ : state) {
    // Both right-hand sides are refilled so every timed iteration starts from the same values,
    // whatever the previous iteration's solves left in them.
    std::fill(first.begin(), first.end(), 1.0);
    std::fill(second.begin(), second.end(), 0.5);
    // There are two solves per day, so 2 x 1095 = 2190 solves of 3000 unknowns each iteration.
    for (int day = 0; day < kDays; ++day) {
      solve(a.data(), b.data(), c.data(), first.data(), kUnknowns);
      solve(a.data(), b.data(), c.data(), second.data(), kUnknowns);
    }
    benchmark::DoNotOptimize(first.data());
    benchmark::DoNotOptimize(second.data());
  }
}
BENCHMARK(BM_TesselFdmSolveFloor)->Unit(benchmark::kMillisecond);

}  // namespace
