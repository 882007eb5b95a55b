// The input checks of the basket barrier option, in the order hosts rely on. A NaN fails the check
// of its own field.
#include <cmath>
#include <cstdint>

#include "common/result_codes.h"
#include "deal.h"
#include "equity/util_paths/path_count.h"

namespace notes::basket_knock {
namespace {

template <class Bad>
bool any(const double* values, int count, Bad bad) {
  for (int i = 0; i < count; ++i)
    if (bad(values[i])) return true;
  return false;
}

bool above1(double x) { return !(x <= 1.0); }
bool outside1(double x) { return !(x >= -1.0 && x <= 1.0); }

}  // namespace

int16_t checkInputs(const HostArgs& a) {
  if (a.nCurve < 1) return CurveTooShort;
  if (a.nVol < 1) return VolCurveTooShort;
  if (a.nAssets < 1) return UnderlyingCountBelowOne;

  const int assets = a.nAssets;
  if (any(a.spots, assets, [](double s) { return !(s > 0.0); })) return LevelOutOfRange;
  if (any(a.curveTenors, a.nCurve, [](double t) { return !(t >= 0.0); })) return CurveTenorOutOfRange;
  if (any(a.driftRates, assets * a.nCurve, above1)) return DriftRateOutOfRange;
  if (any(a.discountRates, a.nCurve, above1)) return DiscountRateOutOfRange;
  if (any(a.volTenors, a.nVol, [](double t) { return !(t > 0.0); })) return VolTenorOutOfRange;
  if (any(a.vols, assets * a.nVol, [](double v) { return !(v >= 0.0); })) return VolatilityOutOfRange;
  if (any(a.correlation, assets * assets, outside1)) return CorrelationOutOfRange;
  if (any(a.dividendYield, assets, outside1)) return DividendOutOfRange;
  if (!(a.strike > 0.0)) return RedemptionLevelInvalid;
  if (a.optionType < kFirstType || a.optionType > kLastType) return OptionTypeInvalid;
  const bool up = isUpBarrier(a.optionType);
  if (!up && !(a.barrierLevel < 1.0)) return KnockInBarrierOutOfRange;
  if (up && !(a.barrierLevel > 1.0)) return UpBarrierNotAboveOne;
  if (!(a.participation >= 0.0)) return GearingNegative;
  if (a.monitorDays < 1) return ObservationDaysOutOfRange;
  // The payoff is fixed on the last monitoring day and paid on the maturity day, not before.
  if (a.maturityDays < 1 || a.maturityDays < a.monitorDays) return PaymentDaysOutOfRange;
  if (a.basketKind != kWeighted && a.basketKind != kBestOf && a.basketKind != kWorstOf) return BasketKindInvalid;
  if (a.basketKind == kWeighted && any(a.weights, assets, [](double w) { return !(w >= 0.0); }))
    return WeightNegative;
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
