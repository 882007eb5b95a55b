// One valuation: the checks, the four calibrations and the simulation. Nothing reaches the host
// here; the entries write the results of their runs when the whole call is done.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "deal.h"

namespace notes::spreadcorridor {

struct Run {
  int32_t code = 0;     // the first failing check, or the result of the last calibration
  bool valued = false;  // the checks passed and the swap was valued
  std::array<double, 4> output{};  // total, option, structured leg, floating leg
  std::vector<double> report;      // the four blocks of coupon values, 2 (nFX + nFL) entries
  std::array<double, 4> kappa{};   // the mean reversion of each rate's model
};

Run valueDeal(const Deal& d);

}  // namespace notes::spreadcorridor
