// The set-up of the zero curves: par rates converted into zero rates, handed back to the host and
// stored in the record.
#pragma once

#include <array>
#include <cstdint>

#include "pricers/swapval/record.h"

namespace notes::swapval {

// One curve as the host passes it: 120 tenors, 120 par rates (converted in place), a name and the
// spline flag.
struct ZeroCurveInput {
  const double* tenors;
  double* parRates;
  const char* name;
  const int32_t* splineFlag;
};

// Stores the four curves (leg-1 discount, leg-1 forward, leg-2 discount, leg-2 forward).
//
// The number of points n is read from the first curve's tenors: the entries before its first
// negative one (0 when none of the 120 is negative). Each curve's first n par rates, or fewer
// where its own tenors turn negative sooner, are bootstrapped on the 80-quarter grid into zero
// rates; the zero rates are written back over the host's par rates and all 120 tenors and rates
// of each curve go into the record. Every curve is read before any is written, so curves that
// share the host's arrays are converted once. A null pointer skips what it would have given.
void pullZeroCurves(SwapRecord& record, const std::array<ZeroCurveInput, 4>& curves);

}  // namespace notes::swapval
