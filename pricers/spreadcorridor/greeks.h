// Sensitivities by full revaluation: every bumped scenario is a whole valuation (checks, the four
// calibrations, the simulation) of private copies of the inputs, drawing the same normals as the
// unbumped one. A scenario refused by the checks (a calibration par rate shifted to 0 or below)
// has no value; the figures that need it read 0.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "deal.h"
#include "valuation.h"

namespace notes::spreadcorridor {

inline constexpr double kCurveShift = 0.0001;
inline constexpr double kVolShift = 0.01;
// The vega runs replace a correlation of exactly 1 in the first row of Ref_Rho by this.
inline constexpr double kCappedCorrelation = 0.9999;

// The valuation with the 14 parallel figures: every par rate of the ten curves shifted by +-1
// basis point, every cap and swaption volatility raised by 0.01, the valuation date a day later.
struct ParallelRuns {
  Run base;
  std::array<double, kParallelGreeks> greeks{};
};
ParallelRuns parallelGreeks(const Deal& d);

// Deltas (V+k - V-k) / 2, then gammas V+k + V-k - 2 V0, of each point k of forecasting or discount
// curve `curve` (0..5) shifted alone by +-1 basis point. `base` is the unshifted run (V0).
struct KeyRateBlock {
  std::vector<double> values;  // 2 n entries
  int32_t result = 0;          // the last run's
};
KeyRateBlock keyRateGreeks(const Deal& d, int curve, const Run& base);

// V(one volatility + 0.01) - V0 per cap and per swaption, records in rate order, each record at
// the sum of the extents of the records before it. Caps are bumped unless only swaptions
// calibrate, swaptions unless only caps do; the floating rate's instruments only when FLAG[3] is 0.
// Entries not bumped are not written.
struct Vegas {
  std::vector<double> caps, swaptions;
  std::vector<char> capWritten, swaptionWritten;
  int32_t result = 0;  // the last run's
};
Vegas vegas(const Deal& d);

}  // namespace notes::spreadcorridor
