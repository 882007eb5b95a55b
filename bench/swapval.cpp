// swapval: CalcSwap on the example two-year swap (examples/swapval_swap.json) against the floor of
// its work, the same number of leg valuations on curves built once.
//
// A CalcSwap of this deal values both legs 36 times: the reported valuation, the sensitivity base,
// the two parallel moves and two moves for each of the 16 key-rate points (two curve names of 8
// points each). Everything else (copying and refitting the bumped curves, the tables, the writes)
// is its overhead over the floor.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "library.h"
#include "notes/swapval.h"
#include "pricers/swapval/leg.h"
#include "pricers/swapval/record.h"
#include "pricers/swapval/setup.h"
#include "pricers/swapval/zero_rate.h"

namespace {

using Slots = std::array<double, 120>;

Slots slots(std::initializer_list<double> values, double pad) {
  Slots s;
  s.fill(pad);
  std::copy(values.begin(), values.end(), s.begin());
  return s;
}

// The example swap: pay 4.75 % fixed (30E/360 in months) against 3-month floating + 10 bp.
struct ExampleSwap {
  int32_t type = 0, zero = 0, off = 1, fixed = 0, floating = 1, months = 5, actual = 1;
  double today = 45392.0, none = 0.0, notional = 1e7, fixedRate = 0.0475, spread = 0.001;
  Slots start = slots({45371, 45463, 45555, 45646, 45736, 45828, 45920, 46011}, -1.0);
  Slots end = slots({45463, 45555, 45646, 45736, 45828, 45920, 46011, 46101}, -1.0);
  Slots fixing = slots({45369, 45461, 45553, 45644, 45734, 45826, 45918, 46009}, -1.0);
  Slots pay = slots({45465, 45557, 45648, 45738, 45830, 45922, 46013, 46103}, -1.0);
  Slots zeros = slots({}, 0.0), known = slots({0.05566}, 0.0);
  Slots tenors = slots({0.25, 0.5, 1, 2, 3, 5, 7, 10}, -1.0);
  Slots ois = slots({0.0532, 0.0527, 0.0511, 0.0478, 0.0455, 0.0431, 0.0424, 0.0421}, 0.0);
  Slots libor = slots({0.0545, 0.0541, 0.0526, 0.0492, 0.0469, 0.0446, 0.0438, 0.0434}, 0.0);
  int32_t linear = 0, spline = 1;

  void pull(PullSwapInfo_fn info, PullZeroRate_fn zeroRate) {
    info(&type, "IRS-2Y-USD-001", &today, &none, &none, &zero, &zero, &zero, &zero, &off, &none, &none, &off, &none,
         &none, &notional, &fixed, &fixedRate, &none, &months, "FIXED", &notional, &floating, &none, &spread, &actual,
         "FLOAT-3M", start.data(), end.data(), fixing.data(), pay.data(), zeros.data(), zeros.data(), zeros.data(),
         start.data(), end.data(), fixing.data(), pay.data(), zeros.data(), known.data(), zeros.data());
    Slots d1 = ois, f1 = ois, d2 = ois, f2 = libor;
    zeroRate(tenors.data(), d1.data(), "USD-OIS", &linear, tenors.data(), f1.data(), "USD-OIS", &linear,
             tenors.data(), d2.data(), "USD-OIS", &linear, tenors.data(), f2.data(), "USD-LIBOR-3M", &spline);
  }
};

void CalcSwapExample(benchmark::State& state) {
  notes::test::Library lib{"swapval"};
  ExampleSwap deal;
  lib.get<InitSwapDataIn_fn>("InitSwapDataIn")();
  deal.pull(lib.get<PullSwapInfo_fn>("PullSwapInfo"), lib.get<PullZeroRate_fn>("PullZeroRate"));
  const auto calc = lib.get<CalcSwap_fn>("CalcSwap");
  std::array<Slots, 57> o{};
  double* p[57];
  for (int i = 0; i < 57; ++i) p[i] = o[i].data();
  for (auto _ : state) {
    benchmark::DoNotOptimize(calc(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12],
                                  p[13], p[14], p[15], p[16], p[17], p[18], p[19], p[20], p[21], p[22], p[23], p[24],
                                  p[25], p[26], p[27], p[28], p[29], p[30], p[31], p[32], p[33], p[34], p[35], p[36],
                                  p[37], p[38], p[39], p[40], p[41], p[42], p[43], p[44], p[45], p[46], p[47], p[48],
                                  p[49], p[50], p[51], p[52], p[53], p[54], p[55], p[56]));
    benchmark::DoNotOptimize(o[0][0]);
  }
}
BENCHMARK(CalcSwapExample)->Unit(benchmark::kMicrosecond);

// The floor: 36 valuations of both legs of the same record on its curves, built once (with the
// year fractions, fixed by the schedule, also worked out once).
void LegValuationsFloor(benchmark::State& state) {
  using namespace notes::swapval;
  ExampleSwap deal;
  static SwapRecord record;
  initialise(record);
  // The record filled as the set-up entries fill it: the engine's own copy, with the same bootstrap.
  record.valuationDate = deal.today;
  for (int k = 0; k < 2; ++k) {
    LegData& leg = record.legs[k];
    leg.notional = deal.notional;
    leg.legType = k;
    leg.fixedRate = k == 0 ? deal.fixedRate : 0.0;
    leg.spread = k == 0 ? 0.0 : deal.spread;
    leg.dayCountCode = k == 0 ? 5 : 1;
    copySlots(leg.accrualStart, deal.start.data());
    copySlots(leg.accrualEnd, deal.end.data());
    copySlots(leg.fixingDate, deal.fixing.data());
    copySlots(leg.paymentDate, deal.pay.data());
    if (k == 1) copySlots(leg.knownRate, deal.known.data());
  }
  Slots d1 = deal.ois, f1 = deal.ois, d2 = deal.ois, f2 = deal.libor;
  pullZeroCurves(record, {{{deal.tenors.data(), d1.data(), "USD-OIS", &deal.linear},
                           {deal.tenors.data(), f1.data(), "USD-OIS", &deal.linear},
                           {deal.tenors.data(), d2.data(), "USD-OIS", &deal.linear},
                           {deal.tenors.data(), f2.data(), "USD-LIBOR-3M", &deal.spline}}});
  const std::array<CZeroRate, 4> curves = {
      CZeroRate::of(record.legs[0].discount, deal.today), CZeroRate::of(record.legs[0].forward, deal.today),
      CZeroRate::of(record.legs[1].discount, deal.today), CZeroRate::of(record.legs[1].forward, deal.today)};
  ScheduleTerms terms = scheduleTerms(record);
  terms.notionalInLastCoupon = true;
  const YearFractions fractions[2] = {yearFractions(record.legs[0], terms), yearFractions(record.legs[1], terms)};
  for (auto _ : state) {
    double total = 0.0;
    for (int run = 0; run < 36; ++run)
      for (int k = 0; k < 2; ++k)
        total += *valueLeg(record.legs[k], terms, fractions[k], curves[2 * k], curves[2 * k + 1], nullptr);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(LegValuationsFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
