// CSwapPricer: values the swap held in a record (single-currency and cross-currency swaps, FX
// forwards) with its per-period tables, parallel and key-rate curve sensitivities and FX
// sensitivities.
#pragma once

#include <array>

#include "pricers/swapval/leg.h"
#include "pricers/swapval/record.h"
#include "pricers/swapval/zero_rate.h"

namespace notes::swapval {

inline constexpr double kSwapTypeInvalid = -1111.0;
inline constexpr double kPeriodNotionalMissing = -2000.0;

inline constexpr int kCurves = 4;    // leg-1 discount, leg-1 forward, leg-2 discount, leg-2 forward
inline constexpr int kFxCurves = 3;

struct KeyRateBlock {
  Slots tenors;
  Slots leg1Duration;
  Slots leg2Duration;
  Slots swapDuration;
  Slots leg1Convexity;
  Slots leg2Convexity;
  Slots swapConvexity;
};

struct FxBlock {
  Slots tenors;
  Slots delta;
  Slots gamma;
};

// Everything a valuation reports, in the order of the valuation entry's arguments.
struct SwapResults {
  double value;
  double legValue[2];
  double legDuration[2];
  double legConvexity[2];
  PeriodTable legs[2];
  KeyRateBlock keyRate[kCurves];
  FxBlock fx[kFxCurves];
};

// The 53 arrays of the results in the order of the valuation entry's arguments 5 to 57.
inline constexpr int kResultTables = 2 * 8 + kCurves * 7 + kFxCurves * 3;
std::array<const Slots*, kResultTables> resultTables(const SwapResults& results);

// An FX curve with its spot (rate 0 of the stored curve), read by cubic spline in years.
struct FxCurve {
  double spot = 0.0;
  CZeroRate curve;
  // A copy of `from` with rate i (the spot too when i is 0) multiplied by `factor`.
  void setScaled(const FxCurve& from, int i, double factor);
};

using ZeroCurveSet = std::array<const CZeroRate*, kCurves>;
using FxCurveSet = std::array<const FxCurve*, kFxCurves>;

class CSwapPricer {
 public:
  // Builds the curves from the record; the record must outlive the pricer and is never changed.
  explicit CSwapPricer(const SwapRecord& record);

  // 0.0 with every result written, or the code of the first failure (-2000, then -1111), after
  // which `results` holds nothing to report.
  double calculate(SwapResults& results) const;

  // One valuation on the given curves. The sensitivity basis adds each last period's notional to
  // a single-currency swap's legs and values an FX forward by its closed form; `report`, when
  // given, receives the value, the leg values and the period tables.
  enum class Basis { Reported, Sensitivity };
  struct Valuation {
    double code = 0.0;
    double value = 0.0;
    double legs[2] = {0.0, 0.0};
  };
  Valuation value(const ZeroCurveSet& zero, const FxCurveSet& fx, Basis basis, SwapResults* report) const;

  const ZeroCurveSet& curves() const { return zeroSet_; }
  const FxCurveSet& fxCurves() const { return fxSet_; }

 private:
  void parallel(const Valuation& base, SwapResults& results) const;
  void keyRates(const Valuation& base, SwapResults& results) const;
  void fxKeyRates(const Valuation& base, SwapResults& results) const;
  void fxForward(const ZeroCurveSet& zero, const FxCurveSet& fx, Valuation& v, SwapResults* report) const;
  double fxForwardClosedForm(const ZeroCurveSet& zero, const FxCurveSet& fx) const;

  const SwapRecord& record_;
  int type_;
  ScheduleTerms terms_;
  YearFractions fractions_[2];
  std::array<CZeroRate, kCurves> zero_;
  std::array<FxCurve, kFxCurves> fx_;
  ZeroCurveSet zeroSet_;
  FxCurveSet fxSet_;
};

// Duration -(up - down) / (base x 0.0002) and convexity (up + down - 2 base) / (base x 2e-08) of
// a value under one-basis-point moves; 0 when the base value is 0.
double duration(double base, double up, double down);
double convexity(double base, double up, double down);

}  // namespace notes::swapval
