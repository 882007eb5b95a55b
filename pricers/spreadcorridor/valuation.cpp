/*
 * Values one deal: a failing check returns its code unvalued; otherwise calibrated rate models
 * feed the swap valuation, whose output, report and mean reversions fill the run.
 */
#include "valuation.h"

#include "calibration.h"
#include "checks.h"
#include "engine.h"

namespace notes::spreadcorridor {

Run valueDeal(const Deal& d) {
  Run run;
  run.code = firstFailingCheck(d);
  if (run.code != 0) return run;
  const RateModels models = calibrateRates(d);
  SwapValue swap = valueSwap(d, models);
  run.valued = true;
  run.code = models.result;
  run.output = swap.output;
  run.report = std::move(swap.report);
  run.kappa = models.kappa;
  return run;
}

}  // namespace notes::spreadcorridor
