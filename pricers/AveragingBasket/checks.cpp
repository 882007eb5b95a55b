// The input checks of the averaging basket option, in the order hosts rely on.
#include <cmath>
#include <cstdint>

#include "common/result_codes.h"
#include "deal.h"

namespace notes::basket {
namespace {

template <class T, class Bad>
bool any(const T* values, int count, Bad bad) {
  for (int i = 0; i < count; ++i)
    if (bad(values[i])) return true;
  return false;
}

bool averagingDaysInvalid(const int16_t* days, int count) {
  for (int i = 0; i < count; ++i) {
    if (days[i] < 1) return true;
    if (i > 0 && days[i] <= days[i - 1]) return true;
  }
  return false;
}

}  // namespace

int16_t checkInputs(const HostArgs& a) {
  if (a.nCurve < 1) return CurveTooShort;
  if (a.nVol < 1) return VolCurveTooShort;
  if (a.nAssets < 1) return UnderlyingCountBelowOne;
  if (a.nAvg < 1) return ObservationCountOutOfRange;

  const int assets = a.nAssets;
  if (any(a.spots, assets, [](double s) { return !(s > 0.0); })) return LevelOutOfRange;
  if (any(a.curveTenors, a.nCurve, [](double t) { return !(t >= 0.0); })) return CurveTenorOutOfRange;
  if (any(a.driftRates, assets * a.nCurve, [](double r) { return r > 1.0; })) return DriftRateOutOfRange;
  if (any(a.discountRates, a.nCurve, [](double r) { return r > 1.0; })) return DiscountRateOutOfRange;
  if (any(a.vols, assets * a.nVol, [](double v) { return !(v >= 0.0); })) return VolatilityOutOfRange;
  if (any(a.dividendYield, assets, [](double q) { return q > 1.0 || q < -1.0; })) return DividendOutOfRange;
  if (!(a.strike > 0.0)) return RedemptionLevelInvalid;
  if (averagingDaysInvalid(a.avgDays, a.nAvg)) return ObservationDaysOutOfRange;
  if (a.participation < 0.0) return GearingNegative;
  // The daily grids cover maturityDays days, so the last averaging day must lie within them.
  if (a.maturityDays < 1 || a.maturityDays < a.avgDays[a.nAvg - 1]) return PaymentDaysOutOfRange;
  if (any(a.volTenors, a.nVol, [](double t) { return !(t > 0.0); })) return VolTenorOutOfRange;
  if (any(a.correlation, assets * assets, [](double c) { return c > 1.0 || c < -1.0; }))
    return CorrelationOutOfRange;
  // An infinite path count can never be run; it is refused with the other path counts.
  if (!(a.nPaths >= 1.0) || std::isinf(a.nPaths)) return PathCountOutOfRange;
  if (any(a.weights, assets, [](double w) { return w < 0.0; })) return WeightNegative;
  if (a.nPast < 0) return PastFixingCountNegative;
  if (a.callPut != kCall && a.callPut != kPut) return OptionTypeInvalid;
  return Success;
}

}  // namespace notes::basket
