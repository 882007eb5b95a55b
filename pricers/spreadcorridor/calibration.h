// The models of the four rates: each calibrated to its own curve, caps and swaptions, or borrowed
// from an earlier rate as Curve_Idx directs.
#pragma once

#include <array>
#include <cstdint>

#include "deal.h"
#include "rates/short_rate/model.h"

namespace notes::spreadcorridor {

struct RateModels {
  // The model each rate uses (a borrowing rate holds its lender's).
  std::array<short_rate::ShortRateModel, kRates> model;
  // The rate whose calibration, and whose simulated factor path, each rate uses: itself, or the
  // rate it borrows from (followed to the rate that was calibrated).
  std::array<int, kRates> lender{};
  // Mean reversion reported per rate: the calibrated value when kappa is calibrated, else the
  // caller's start value; a borrowing rate reports its lender's.
  std::array<double, kRates> kappa{};
  // The result of the last calibration run, in the order rate 1, 2, 3, floating: the optimiser's
  // iterations, or -1 when its smoothing corrections reached their limit.
  int32_t result = 0;
};

// Rate k (0-based) borrows when Curve_Idx[k] names an earlier rate (1 .. k); any other value, and
// every value for rate 1, calibrates the rate on its own records.
int lenderOf(const std::array<int32_t, kRates>& curveIdx, int rate);

RateModels calibrateRates(const Deal& d);

}  // namespace notes::spreadcorridor
