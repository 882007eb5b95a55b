// Reference cases of swapval. Each case starts from InitSwapDataIn, runs the set-up calls it
// needs through the library's own exports and reads the record back through CalcSwap.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "notes/swapval.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- swapval: a one-year quarterly fixed-floating swap and a six-month FX forward --------------

using Slots = std::array<double, 120>;

Slots slots(std::initializer_list<double> values, double pad) {
  Slots s;
  s.fill(pad);
  std::copy(values.begin(), values.end(), s.begin());
  return s;
}

// The library's five exports, found beside the one a case calls.
struct Exports {
  InitSwapDataIn_fn init;
  PullSwapInfo_fn swapInfo;
  PullZeroRate_fn zeroRate;
  PullFXRate_fn fxRate;
  CalcSwap_fn calcSwap;
  explicit Exports(void* entry)
      : init(as<InitSwapDataIn_fn>(exportBeside(entry, "InitSwapDataIn"))),
        swapInfo(as<PullSwapInfo_fn>(exportBeside(entry, "PullSwapInfo"))),
        zeroRate(as<PullZeroRate_fn>(exportBeside(entry, "PullZeroRate"))),
        fxRate(as<PullFXRate_fn>(exportBeside(entry, "PullFXRate"))),
        calcSwap(as<CalcSwap_fn>(exportBeside(entry, "CalcSwap"))) {}
  bool found() const { return init && swapInfo && zeroRate && fxRate && calcSwap; }
};

constexpr double kToday = 45392.0;  // 10 April 2024

struct Deal {
  int32_t type;
  double forwardDate;
  double notional2;
  int32_t legType2, dayCount1, dayCount2, zero = 0, off = 1;
  double fixedRate1, spread2, none = 0.0, notional1 = 1.0e7;
  Slots start, end, fixing, pay, periodNotional = slots({}, 0.0), known = slots({}, 0.0), reserved = slots({}, 0.0);

  int32_t pull(PullSwapInfo_fn f) const {
    return f(&type, "REFERENCE", &kToday, &none, &forwardDate, &zero, &zero, &zero, &zero, &off, &none, &none, &off,
             &none, &none, &notional1, &zero, &fixedRate1, &none, &dayCount1, "LEG1", &notional2, &legType2, &none,
             &spread2, &dayCount2, "LEG2", start.data(), end.data(), fixing.data(), pay.data(),
             periodNotional.data(), known.data(), reserved.data(), start.data(), end.data(), fixing.data(),
             pay.data(), periodNotional.data(), known.data(), reserved.data());
  }
};

// Fixed 3.6 % (30E/360 in whole months) against floating + 5 bp (actual/365), first period fixed.
Deal swapDeal() {
  Deal d{0, 0.0, 1.0e7, 1, 5, 1};
  d.fixedRate1 = 0.036;
  d.spread2 = 0.0005;
  d.start = slots({45371, 45463, 45555, 45646}, -1.0);
  d.end = slots({45463, 45555, 45646, 45736}, -1.0);
  d.fixing = slots({45369, 45461, 45553, 45644}, -1.0);
  d.pay = slots({45465, 45557, 45648, 45738}, -1.0);
  d.known = slots({0.0331}, 0.0);
  return d;
}

// Receive 1.34e9 in currency 1, pay 1e6 in currency 2 on 10 October 2024.
Deal fxForwardDeal() {
  Deal d{2, 45575.0, 1.0e6, 0, 1, 1};
  d.notional1 = 1.34e9;
  d.fixedRate1 = 0.0;
  d.spread2 = 0.0;
  d.start = slots({kToday}, -1.0);
  d.end = slots({45575}, -1.0);
  d.fixing = d.start;
  d.pay = d.end;
  return d;
}

// The shared par curve for the discount curves, a steeper one (spline) for leg 2's forwards.
struct Curves {
  Slots tenors[4], rates[4];
  int32_t spline[4] = {0, 0, 0, 1};
  Curves() {
    for (int c = 0; c < 4; ++c) {
      tenors[c] = slots({kTenors[0], kTenors[1], kTenors[2], kTenors[3], kTenors[4], kTenors[5]}, -1.0);
      rates[c] = slots({kRates[0], kRates[1], kRates[2], kRates[3], kRates[4], kRates[5]}, 0.0);
    }
    for (int i = 0; i < kPoints; ++i) rates[3][i] += 0.001 * i;
  }
  int32_t pull(PullZeroRate_fn f) {
    return f(tenors[0].data(), rates[0].data(), "DISC", &spline[0], tenors[1].data(), rates[1].data(), "DISC",
             &spline[1], tenors[2].data(), rates[2].data(), "DISC", &spline[2], tenors[3].data(), rates[3].data(),
             "PROJ", &spline[3]);
  }
};

int32_t pullFx(PullFXRate_fn f) {
  const Slots tenors = slots({0.0, 0.25, 0.5, 1.0}, -1.0);
  const Slots one = slots({1.0, 1.0, 1.0, 1.0}, 0.0), usd = slots({1340.0, 1335.1, 1330.2, 1320.8}, 0.0);
  return f(tenors.data(), one.data(), "KRW", tenors.data(), usd.data(), "USD", tenors.data(), one.data(), "KRW");
}

// CalcSwap's code and outputs: the scalars, then the first `periods` entries of each period
// column, the first `points` of each key-rate column and the first `fxPoints` of each FX column.
void calcSwap(CalcSwap_fn f, int periods, int points, int fxPoints, Collect& out) {
  std::array<Slots, 57> o{};
  double* p[57];
  for (int i = 0; i < 57; ++i) p[i] = o[i].data();
  out(f(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15], p[16],
        p[17], p[18], p[19], p[20], p[21], p[22], p[23], p[24], p[25], p[26], p[27], p[28], p[29], p[30], p[31],
        p[32], p[33], p[34], p[35], p[36], p[37], p[38], p[39], p[40], p[41], p[42], p[43], p[44], p[45], p[46],
        p[47], p[48], p[49], p[50], p[51], p[52], p[53], p[54], p[55], p[56]));
  const int lengths[] = {1, 2, 2, 2};
  for (int i = 0; i < 57; ++i) {
    const int n = i < 4 ? lengths[i] : i < 20 ? periods : i < 48 ? points : fxPoints;
    for (int k = 0; k < n; ++k) out(o[i][k]);
  }
}

Results initSwapDataIn(void* entry) {
  const Exports x(entry);
  if (!x.found()) return {};
  Collect out;
  out(as<InitSwapDataIn_fn>(entry)());
  calcSwap(x.calcSwap, 1, 1, 1, out);
  return out.r;
}

Results pullSwapInfo(void* entry) {
  const Exports x(entry);
  if (!x.found()) return {};
  x.init();
  Collect out;
  out(swapDeal().pull(as<PullSwapInfo_fn>(entry)));
  calcSwap(x.calcSwap, 4, 0, 0, out);  // no curves: every rate 0
  return out.r;
}

Results pullZeroRate(void* entry) {
  const Exports x(entry);
  if (!x.found()) return {};
  x.init();
  Curves curves;
  Collect out;
  out(curves.pull(as<PullZeroRate_fn>(entry)));
  for (const Slots& rates : curves.rates)
    for (int i = 0; i < kPoints; ++i) out(rates[i]);
  return out.r;
}

Results pullFxRate(void* entry) {
  const Exports x(entry);
  if (!x.found()) return {};
  x.init();
  fxForwardDeal().pull(x.swapInfo);
  Curves curves;
  curves.pull(x.zeroRate);
  Collect out;
  out(pullFx(as<PullFXRate_fn>(entry)));
  calcSwap(x.calcSwap, 1, kPoints, 4, out);
  return out.r;
}

Results calcSwapAfterSetUp(void* entry) {
  const Exports x(entry);
  if (!x.found()) return {};
  x.init();
  swapDeal().pull(x.swapInfo);
  Curves curves;
  curves.pull(x.zeroRate);
  pullFx(x.fxRate);
  Collect out;
  calcSwap(as<CalcSwap_fn>(entry), 4, kPoints, 4, out);
  return out.r;
}

const Register kRegistered({
    {"swapval.InitSwapDataIn", "swapval", "InitSwapDataIn", initSwapDataIn, 0},
    {"swapval.PullSwapInfo", "swapval", "PullSwapInfo", pullSwapInfo, 0},
    {"swapval.PullZeroRate", "swapval", "PullZeroRate", pullZeroRate, 0},
    {"swapval.PullFXRate", "swapval", "PullFXRate", pullFxRate, 0},
    {"swapval.CalcSwap", "swapval", "CalcSwap", calcSwapAfterSetUp, 0},
});

}  // namespace
}  // namespace notes::crossbuild
