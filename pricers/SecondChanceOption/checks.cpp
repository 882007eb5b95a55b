// The input checks of the second-chance option, in the order hosts rely on. A NaN fails the check
// of its own field.
#include <cstdint>
#include <span>

#include "common/range_checks.h"
#include "common/result_codes.h"
#include "deal.h"
#include "equity/util_paths/averaging_window.h"
#include "equity/util_paths/path_count.h"

namespace notes::second_chance {
namespace {

std::span<const int16_t> days(const int16_t* d, int16_t nObs) { return {d, static_cast<std::size_t>(nObs)}; }

}  // namespace

int16_t checkInputs(const HostArgs& a) {
  using namespace checks;
  if (a.nCurve < 1) return CurveTooShort;
  if (a.nVol < 1) return VolCurveTooShort;
  if (negative(a.level)) return LevelOutOfRange;
  if (a.nObs < 1 || a.nObs > 2) return ObservationCountOutOfRange;
  if (any(a.curveTenors, a.nCurve, negative)) return CurveTenorOutOfRange;
  if (any(a.driftRates, a.nCurve, aboveOne)) return DriftRateOutOfRange;
  if (any(a.discountRates, a.nCurve, aboveOne)) return DiscountRateOutOfRange;
  if (any(a.vols, a.nVol, negative)) return VolatilityOutOfRange;
  if (aboveOne(a.dividendYield)) return DividendOutOfRange;
  // The averaging window belongs to the observation days: it may not reach before day 1.
  if (!util_paths::observationDaysValid(days(a.obsDays, a.nObs), a.avgWindow, a.nPastLevels))
    return ObservationDaysOutOfRange;
  if (!util_paths::paymentDaysValid(days(a.obsDays, a.nObs), days(a.payDays, a.nObs))) return PaymentDaysOutOfRange;
  if (any(a.volTenors, a.nVol, notPositive)) return VolTenorOutOfRange;
  if (notPositive(a.firstChanceLevel)) return RedemptionLevelInvalid;
  // An infinite path count could never be run; it is refused with the other path counts.
  if (!util_paths::finitePathCount(a.nPaths)) return PathCountOutOfRange;
  if (any(a.participations, a.nObs + 1, negative)) return GearingNegative;
  return Success;
}

bool runnable(const HostArgs& a) {
  return a.nCurve >= 1 && a.nVol >= 1 && a.nObs >= 1 && a.nObs <= 2 &&
         util_paths::observationDaysValid(days(a.obsDays, a.nObs), a.avgWindow, a.nPastLevels) &&
         util_paths::finitePathCount(a.nPaths);
}

}  // namespace notes::second_chance
