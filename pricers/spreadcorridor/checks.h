// The input checks of a valuation, in their order.
#pragma once

#include <cstdint>

#include "deal.h"

namespace notes::spreadcorridor {

// Longest reference rate a valuation reads: more periods, or longer ones, would make every reading
// cost without bound.
inline constexpr double kMaxRatePeriods = 10000.0;
inline constexpr double kMaxRatePeriodYears = 100.0;

// The first failing check's code, or 0 when every check passes. A value that is not a number fails
// the check of its own field.
int32_t firstFailingCheck(const Deal& d);

}  // namespace notes::spreadcorridor
