// The dual indexed note as the engine sees it: the host's terms copied once, the valuation with
// its path count and an optional receiver of the exercise report, and the sensitivities by
// revaluation.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rates/hull_white/engine.h"

namespace notes::twinindex {

// The host's arguments as passed, before any copy; the reserved slots are left out.
struct HostTerms {
  double accrualStartDate, maturityDate, correlation;
  const double *index1Terms, *index2Terms, *caps, *floors;
  double fixingInAdvance, capCount;
  const double *capMaturities, *capVols1, *capVols2;
  double meanReversion1, meanReversion2;
  const double *gearing1, *gearing2, *spread;
  double seed, valuationDate;
  const double *curve1Tenors, *curve2Tenors, *curve3Tenors, *curve1Rates, *curve2Rates, *curve3Rates;
  double curve1Count, curve2Count, curve3Count;
  const double* couponDates;
  double callCount;
  const double *callDates, *callPrices;
  double currentCoupon, couponCount;
  const double* dayCountCodes;
};

// A zero curve as supplied: tenors in years and continuously compounded zero rates.
struct Curve {
  std::vector<double> tenors, zeroRates;
};

// Private copies of everything a valuation reads; the sensitivities bump copies of these.
struct Terms {
  double accrualStartDate = 0.0, maturityDate = 0.0, valuationDate = 0.0;
  double correlation = 0.0, meanReversion1 = 0.0, meanReversion2 = 0.0, seed = 0.0;
  bool fixingInAdvance = false;
  double currentCoupon = 0.0;
  hw::SwapIndex index1, index2;
  int couponDayCount = 0;
  std::vector<double> couponDates, caps, floors, gearing1, gearing2, spread;
  std::vector<double> capMaturities, capVols1, capVols2;
  std::array<Curve, 3> curves;  // index 1, index 2, discount
  std::vector<double> callDates, callPrices;
};

// Reads the host's arrays at their counts: a count is truncated toward zero, and one below 1 (or
// not a number) reads nothing. FixingInAdvance is truncated too: only 1 fixes in advance.
Terms readTerms(const HostTerms& host);

// Past its maturity date the note is gone: every entry returns 0 and writes nothing.
bool gone(const Terms& terms);

inline constexpr std::size_t kPricingPaths = 2000;  // the value and every sensitivity
inline constexpr std::size_t kPricePaths = 10000;   // the value with its straight and call parts

// Receives the exercise report of a valuation that values a call (at least one call date left):
// "Stopping rule's matrix", one line per path with its exercise flag (0 or 1) as "%4d" for each
// remaining call date, and "value of call option " with the call value per unit notional in
// "%s %f \n". The exports pass none: the report is for callers inside the process that want it.
using ExerciseReport = std::function<void(std::string_view text)>;

// The report's text for the decisions of one valuation.
std::string exerciseReportText(const hw::ExerciseMatrix& decisions, double callValue);

// The note per 10000 of notional: without the call, the call's value, and the callable note.
struct Value {
  double straight = 0.0;  // 10000 S
  double call = 0.0;      // 10000 C
  double callable = 0.0;  // 10000 (S - C)
};

// One engine run of `paths` paths; all zero once the note is gone.
Value value(const Terms& terms, std::size_t paths, const ExerciseReport& report = {});

// 10000 (S - C) with 2000 paths; 0 once the note is gone.
double callableValue(const Terms& terms);

// Relative duration and convexity against curves 1, 2 and 3, in that order.
std::array<double, 6> curveSensitivities(const Terms& terms);

// Value change per volatility point: every cap volatility of both factors moved by +-0.01.
double vega(const Terms& terms);

// Value change over one calendar day.
double theta(const Terms& terms);

}  // namespace notes::twinindex
