// The input checks of the basket barrier option, in the order hosts rely on. A NaN fails the check
// of its own field.
#include <cstdint>

#include "common/range_checks.h"
#include "common/result_codes.h"
#include "deal.h"
#include "equity/util_paths/path_count.h"

namespace notes::basket_knock {

int16_t checkInputs(const HostArgs& a) {
  using namespace checks;
  if (a.nCurve < 1) return CurveTooShort;
  if (a.nVol < 1) return VolCurveTooShort;
  if (a.nAssets < 1) return UnderlyingCountBelowOne;

  const int assets = a.nAssets;
  if (any(a.spots, assets, notPositive)) return LevelOutOfRange;
  if (any(a.curveTenors, a.nCurve, negative)) return CurveTenorOutOfRange;
  if (any(a.driftRates, assets * a.nCurve, aboveOne)) return DriftRateOutOfRange;
  if (any(a.discountRates, a.nCurve, aboveOne)) return DiscountRateOutOfRange;
  if (any(a.volTenors, a.nVol, notPositive)) return VolTenorOutOfRange;
  if (any(a.vols, assets * a.nVol, negative)) return VolatilityOutOfRange;
  if (any(a.correlation, assets * assets, outsideUnitRange)) return CorrelationOutOfRange;
  if (any(a.dividendYield, assets, outsideUnitRange)) return DividendOutOfRange;
  if (notPositive(a.strike)) return RedemptionLevelInvalid;
  if (a.optionType < kFirstType || a.optionType > kLastType) return OptionTypeInvalid;
  const bool up = isUpBarrier(a.optionType);
  if (!up && !(a.barrierLevel < 1.0)) return KnockInBarrierOutOfRange;
  if (up && !(a.barrierLevel > 1.0)) return UpBarrierNotAboveOne;
  if (negative(a.participation)) return GearingNegative;
  if (a.monitorDays < 1) return ObservationDaysOutOfRange;
  // The payoff is fixed on the last monitoring day and paid on the maturity day, not before.
  if (a.maturityDays < 1 || a.maturityDays < a.monitorDays) return PaymentDaysOutOfRange;
  if (a.basketKind != kWeighted && a.basketKind != kBestOf && a.basketKind != kWorstOf) return BasketKindInvalid;
  if (a.basketKind == kWeighted && any(a.weights, assets, negative)) return WeightNegative;
  if (a.barrierHit != 0 && a.barrierHit != 1) return up ? UpHitFlagInvalid : KnockedInFlagInvalid;
  // An infinite path count could never be run; it is refused with the other path counts.
  if (!(a.nPaths >= 1.0) || !util_paths::finitePathCount(a.nPaths)) return PathCountOutOfRange;
  return Success;
}

bool runnable(const HostArgs& a) {
  return a.nCurve >= 1 && a.nVol >= 1 && a.nAssets >= 1 && a.optionType >= kFirstType &&
         a.optionType <= kLastType && a.monitorDays >= 1 && a.basketKind >= kWeighted &&
         a.basketKind <= kWorstOf && a.nPaths >= 1.0 && util_paths::finitePathCount(a.nPaths);
}

}  // namespace notes::basket_knock
