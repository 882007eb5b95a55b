// A host's side of the swap library: the five exports looked up by name, a deal, its curves and
// FX curves as the host fills them (120 slots each), and the 57 outputs of a valuation.
#pragma once

#include <chrono>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "library.h"
#include "notes/swapval.h"

namespace swapval_test {

// OLE date number of a calendar day (25569 is 1 January 1970).
inline double ole(int y, unsigned m, unsigned d) {
  using namespace std::chrono;
  return sys_days{year{y} / month{m} / day{d}}.time_since_epoch().count() + 25569.0;
}

// 120 slots: the values, then `pad`.
inline std::vector<double> slots(std::initializer_list<double> values, double pad) {
  std::vector<double> s(values);
  s.resize(120, pad);
  return s;
}
inline std::vector<double> slots(const std::vector<double>& values, double pad) {
  std::vector<double> s(values);
  s.resize(120, pad);
  return s;
}

struct Api {
  notes::test::Library lib{"swapval"};
  InitSwapDataIn_fn init = lib.get<InitSwapDataIn_fn>("InitSwapDataIn");
  PullSwapInfo_fn pullSwapInfo = lib.get<PullSwapInfo_fn>("PullSwapInfo");
  PullZeroRate_fn pullZeroRate = lib.get<PullZeroRate_fn>("PullZeroRate");
  PullFXRate_fn pullFxRate = lib.get<PullFXRate_fn>("PullFXRate");
  CalcSwap_fn calcSwap = lib.get<CalcSwap_fn>("CalcSwap");
};

struct Leg {
  int32_t extraOff = 0;
  double extraAmount = 0.0, extraDate = 0.0;
  double notional = 1e6;
  int32_t type = 0;
  double fixedRate = 0.0, spread = 0.0;
  int32_t dayCount = 1;
  std::string name = "LEG";
  std::vector<double> start = slots({}, -1.0), end = slots({}, -1.0), fixing = slots({}, -1.0),
                      pay = slots({}, -1.0), periodNotional = slots({}, 0.0), knownRate = slots({}, 0.0),
                      reserved = slots({}, 0.0);

  // The same periods on both legs' dates: starts, ends, payment two days after each end; fixing
  // on each start.
  void schedule(const std::vector<double>& starts, const std::vector<double>& ends) {
    std::vector<double> pays;
    for (double e : ends) pays.push_back(e + 2.0);
    start = slots(starts, -1.0);
    end = slots(ends, -1.0);
    fixing = slots(starts, -1.0);
    pay = slots(pays, -1.0);
  }
};

struct Deal {
  int32_t swapType = 0;
  std::string name = "DEAL";
  double valuationDate = ole(2024, 1, 10), reservedDate = 0.0, forwardDate = 0.0;
  int32_t amortizing = 0, reservedCode = 0, reservedFlag = 0, extraPaymentsOff = 0;
  Leg legs[2];

  void pull(const Api& api) const {
    const Leg &a = legs[0], &b = legs[1];
    api.pullSwapInfo(&swapType, name.c_str(), &valuationDate, &reservedDate, &forwardDate, &amortizing,
                     &reservedCode, &reservedFlag, &extraPaymentsOff, &a.extraOff, &a.extraAmount, &a.extraDate,
                     &b.extraOff, &b.extraAmount, &b.extraDate, &a.notional, &a.type, &a.fixedRate, &a.spread,
                     &a.dayCount, a.name.c_str(), &b.notional, &b.type, &b.fixedRate, &b.spread, &b.dayCount,
                     b.name.c_str(), a.start.data(), a.end.data(), a.fixing.data(), a.pay.data(),
                     a.periodNotional.data(), a.knownRate.data(), a.reserved.data(), b.start.data(), b.end.data(),
                     b.fixing.data(), b.pay.data(), b.periodNotional.data(), b.knownRate.data(),
                     b.reserved.data());
  }
};

// Four zero curves given as par rates; PullZeroRate turns `rates` into zero rates.
struct Curves {
  std::vector<double> tenors[4], rates[4];
  std::string names[4];
  int32_t spline[4] = {0, 0, 0, 0};

  // Every curve flat at par rate `par` on the same tenors, all four of one name.
  static Curves flat(double par, std::initializer_list<double> tenors, const std::string& name = "USD") {
    Curves c;
    for (int i = 0; i < 4; ++i) {
      c.tenors[i] = slots(tenors, -1.0);
      c.rates[i] = slots(std::vector<double>(tenors.size(), par), 0.0);
      c.names[i] = name;
    }
    return c;
  }
  void pull(const Api& api) {
    api.pullZeroRate(tenors[0].data(), rates[0].data(), names[0].c_str(), &spline[0], tenors[1].data(),
                     rates[1].data(), names[1].c_str(), &spline[1], tenors[2].data(), rates[2].data(),
                     names[2].c_str(), &spline[2], tenors[3].data(), rates[3].data(), names[3].c_str(),
                     &spline[3]);
  }
};

struct FxCurves {
  std::vector<double> tenors[3] = {slots({}, -1.0), slots({}, -1.0), slots({}, -1.0)};
  std::vector<double> rates[3] = {slots({}, 1.0), slots({}, 1.0), slots({}, 1.0)};
  std::string names[3] = {"FX1", "FX2", "FX3"};

  void pull(const Api& api) const {
    api.pullFxRate(tenors[0].data(), rates[0].data(), names[0].c_str(), tenors[1].data(), rates[1].data(),
                   names[1].c_str(), tenors[2].data(), rates[2].data(), names[2].c_str());
  }
};

// The 57 outputs, filled with NaN before each call so that unwritten slots show.
struct Outputs {
  std::vector<double> a[57];
  Outputs() { clear(); }
  void clear() {
    for (int i = 0; i < 57; ++i) a[i].assign(i == 0 ? 1 : i < 4 ? 2 : 120, std::nan(""));
  }
  double call(const Api& api) {
    double* p[57];
    for (int i = 0; i < 57; ++i) p[i] = a[i].data();
    return api.calcSwap(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13],
                        p[14], p[15], p[16], p[17], p[18], p[19], p[20], p[21], p[22], p[23], p[24], p[25], p[26],
                        p[27], p[28], p[29], p[30], p[31], p[32], p[33], p[34], p[35], p[36], p[37], p[38], p[39],
                        p[40], p[41], p[42], p[43], p[44], p[45], p[46], p[47], p[48], p[49], p[50], p[51], p[52],
                        p[53], p[54], p[55], p[56]);
  }

  double value() const { return a[0][0]; }
  double legValue(int leg) const { return a[1][leg]; }
  double legDuration(int leg) const { return a[2][leg]; }
  double legConvexity(int leg) const { return a[3][leg]; }
  // Per-period columns of leg 0 or 1.
  enum Column { Start, End, Rate, Coupon, Df, Pv, ConvertedCoupon, ConvertedPv };
  const std::vector<double>& leg(int leg, Column c) const { return a[4 + 8 * leg + c]; }
  // Key-rate blocks 0 to 3.
  enum KeyColumn { Tenors, Leg1Duration, Leg2Duration, SwapDuration, Leg1Convexity, Leg2Convexity, SwapConvexity };
  const std::vector<double>& keyRate(int block, KeyColumn c) const { return a[20 + 7 * block + c]; }
  // FX blocks 0 to 2.
  enum FxColumn { FxTenors, Delta, Gamma };
  const std::vector<double>& fx(int block, FxColumn c) const { return a[48 + 3 * block + c]; }
};

}  // namespace swapval_test
