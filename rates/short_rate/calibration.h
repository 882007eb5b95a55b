// Calibration of a ShortRateModel to caps and swaptions by Levenberg-Marquardt.
//
// The parameters are the free volatilities (every bucket volatility but the last, which always
// equals the one before it) and, when asked, kappa. The residual of an instrument is
// 1 - model price / market price; instruments whose market price is 0 or not finite take no part.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "rates/short_rate/instruments.h"
#include "rates/short_rate/model.h"

namespace notes::short_rate {

struct CalibrationLimits {
  double epsilon = 1e-15;
  int maxIterations = 100;
  int maxCorrections = 1000;
  int failedCorrections = 500;  // reaching this many smoothing corrections makes the result -1
  double smoothingLimit = 0.025;
};

// Smoothing of a candidate's free volatilities, in index order: a negative value takes its
// absolute value (a correction); an inner volatility whose second difference with its neighbours
// as they stand, |v[i-1] + v[i+1] - 2 v[i]|, reaches `limit` is replaced by the mean of its two
// neighbours (a correction). The first and the last volatility only ever take their absolute value.
// Returns the number of corrections.
int smoothVolatilities(std::span<double> vols, double limit);

// Calibrates `model` in place: its volatilities (one per bucket, the last tied to the one before
// it) and, with `calibrateKappa`, its kappa start from their current values. Fills each
// instrument's model price at the result. Returns the number of iterations used (0 to
// `maxIterations`), or -1 when the smoothing corrections reached `failedCorrections`. The model
// keeps the parameters of the last accepted step (its start values when no step was accepted).
int32_t calibrate(ShortRateModel& model, std::span<CalibInstrument> instruments, bool calibrateKappa,
                  const CalibrationLimits& limits = {});

}  // namespace notes::short_rate
