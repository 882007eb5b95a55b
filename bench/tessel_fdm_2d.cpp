// One pricing of the two-underlying example note (examples/tessel_fdm_2d.json: one year, quarterly
// observations, daily knock-in watch, M = 40, price and Greeks without the vegas) beside a floor
// that runs only its line solves through notes_util: for each of the 365 days, two states of the
// note, each with two half-steps of 2M - 1 tridiagonal solves of 2M - 1 unknowns (UtilTridiagLines
// on the (2M + 1)^2 grid).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "library.h"
#include "notes/Tessel_FDM.h"
#include "notes/notes_util.h"

namespace {

constexpr int kDays = 365;
constexpr int kGridHalf = 40;

void BM_TesselFdm2dExample(benchmark::State& state) {
  const notes::test::Library lib{"Tessel_FDM"};
  const auto price = lib.get<Tessel2D_FDM_fn>("Tessel2D_FDM");
  const std::vector<double> tenors{1.0}, drift1{0.032}, drift2{0.030}, discount{0.034};
  const std::vector<double> volTenors{1.0}, vols1{0.24}, vols2{0.21};
  const std::vector<double> low{0.85, 0.80, 0.75, 0.70}, mid{0.90, 0.85, 0.80, 0.75}, high{0.95, 0.90, 0.85, 0.80},
      up(4, 1.05);
  const std::vector<double> lowAmount{1.010, 1.020, 1.030, 1.040}, midAmount{1.015, 1.030, 1.045, 1.060},
      highAmount{1.020, 1.040, 1.060, 1.080};
  const std::vector<double> coupon(5, 0.0);
  const std::vector<int16_t> obsDays{91, 182, 273, 365}, payDays{96, 187, 278, 370};
  double p = 0, d1 = 0, d2 = 0, g1 = 0, g2 = 0, v1 = 0, v2 = 0, cross = 0;
  for (auto _ : state) {
    const int16_t code =
        price(1, 1.0, 1.0, tenors.data(), drift1.data(), drift2.data(), discount.data(), 1, volTenors.data(),
              vols1.data(), vols2.data(), 1, 0.55, 0.015, 0.02, low.data(), mid.data(), high.data(), up.data(), 0.55,
              lowAmount.data(), midAmount.data(), highAmount.data(), coupon.data(), obsDays.data(), payDays.data(), 4,
              1, 0, 0, kGridHalf, 1.0, &p, &d1, &d2, &g1, &g2, &v1, &v2, &cross);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_TesselFdm2dExample)->Unit(benchmark::kMillisecond);

// The floor: the daily line solves alone, with the heat step's coefficients.
void BM_TesselFdm2dSolveFloor(benchmark::State& state) {
  const notes::test::Library lib{"notes_util"};
  const auto solveLines = lib.get<decltype(&UtilTridiagLines)>("UtilTridiagLines");
  const int last = 2 * kGridHalf, m = last - 1, size = last + 1;
  const double h = 10.0 / kGridHalf, lambda = (1.0 / 365.0) / (h * h);
  std::vector<double> lower(last, -lambda), diagonal(last, 2.0 * (lambda + 1.0)), upper(last, -lambda);
  diagonal[1] += 2.0 * lower[1];
  upper[1] -= lower[1];
  diagonal[m] += 2.0 * upper[m];
  lower[m] -= upper[m];
  std::vector<double> values(static_cast<std::size_t>(size) * size * 2, 1.0);
  std::vector<double*> rows[2];
  for (int g = 0; g < 2; ++g)
    for (int p = 0; p < size; ++p) rows[g].push_back(values.data() + (static_cast<std::size_t>(g) * size + p) * size);
  for (auto _ : state) {
    for (int day = 0; day < kDays; ++day)
      for (int g = 0; g < 2; ++g)
        for (int half = 0; half < 2; ++half)
          solveLines(lower.data(), diagonal.data(), upper.data(), rows[g].data(), m, last);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_TesselFdm2dSolveFloor)->Unit(benchmark::kMillisecond);

}  // namespace
