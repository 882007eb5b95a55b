// The input checks of the down-barrier autocallable, in the order hosts rely on. A NaN fails the
// check of its own field.
#include <cstdint>
#include <span>

#include "common/range_checks.h"
#include "common/result_codes.h"
#include "deal.h"
#include "equity/util_paths/averaging_window.h"
#include "equity/util_paths/path_count.h"

namespace notes::down_barrier {
namespace {

std::span<const int16_t> days(const int16_t* d, int16_t nObs) { return {d, static_cast<std::size_t>(nObs)}; }

bool belowOne(double x) { return !(x >= 1.0); }
bool notAboveOne(double x) { return !(x > 1.0); }

}  // namespace

int16_t checkInputs(const HostArgs& a) {
  using namespace checks;
  if (a.nCurve < 1) return CurveTooShort;
  if (a.nVol < 1) return VolCurveTooShort;
  if (any(a.spots, kAssets, negative)) return LevelOutOfRange;
  if (a.nObs < 1) return ObservationCountOutOfRange;
  if (any(a.curveTenors, a.nCurve, negative)) return CurveTenorOutOfRange;
  if (any(a.driftRates, kAssets * a.nCurve, aboveOne)) return DriftRateOutOfRange;
  if (any(a.discountRates, a.nCurve, aboveOne)) return DiscountRateOutOfRange;
  if (any(a.vols, kAssets * a.nVol, negative)) return VolatilityOutOfRange;
  if (any(a.dividendYield, kAssets, aboveOne)) return DividendOutOfRange;
  // The averaging windows belong to the observation days: none may reach before day 1.
  if (!util_paths::observationDaysValid(days(a.obsDays, a.nObs), a.avgWindow, a.nPastLevels))
    return ObservationDaysOutOfRange;
  if (!util_paths::paymentDaysValid(days(a.obsDays, a.nObs), days(a.payDays, a.nObs))) return PaymentDaysOutOfRange;
  if (any(a.volTenors, a.nVol, notPositive)) return VolTenorOutOfRange;
  if (any(a.correlation, kAssets * kAssets, outsideUnitRange)) return CorrelationOutOfRange;
  if (any(a.autocallLevel, a.nObs, notPositive)) return RedemptionLevelInvalid;
  if (any(a.redemptionAmount, a.nObs, belowOne)) return RedemptionAmountInvalid;
  if (any(a.dailyCallLevel, a.nObs, notAboveOne)) return UpBarrierNotAboveOne;
  if (!(a.kiBarrier >= 0.0 && a.kiBarrier < 1.0)) return KnockInBarrierOutOfRange;
  if (a.redeemedFlag != 0 && a.redeemedFlag != 1) return UpHitFlagInvalid;
  if (a.knockedIn != 0 && a.knockedIn != 1) return KnockedInFlagInvalid;
  // An infinite path count could never be run; it is refused with the other path counts.
  if (!util_paths::finitePathCount(a.nPaths)) return PathCountOutOfRange;
  return Success;
}

bool runnable(const HostArgs& a) {
  return a.nCurve >= 1 && a.nVol >= 1 && a.nObs >= 1 &&
         util_paths::observationDaysValid(days(a.obsDays, a.nObs), a.avgWindow, a.nPastLevels) &&
         util_paths::finitePathCount(a.nPaths);
}

}  // namespace notes::down_barrier
