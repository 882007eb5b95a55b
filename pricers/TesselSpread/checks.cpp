// The input checks of the spread autocallable, in the order hosts rely on. A NaN fails the check
// of its own field.
#include <cstdint>
#include <span>

#include "common/range_checks.h"
#include "common/result_codes.h"
#include "deal.h"
#include "equity/util_paths/averaging_window.h"
#include "equity/util_paths/path_count.h"

namespace notes::spread {
namespace {

std::span<const int16_t> days(const int16_t* d, int16_t nObs) { return {d, static_cast<std::size_t>(nObs)}; }

bool belowOne(double x) { return !(x >= 1.0); }

}  // namespace

int16_t checkInputs(const HostArgs& a) {
  using namespace checks;
  if (a.nCurve < 1) return CurveTooShort;
  if (a.nVol < 1) return VolCurveTooShort;
  if (negative(a.level1) || negative(a.level2)) return LevelOutOfRange;
  if (a.nObs < 1) return ObservationCountOutOfRange;
  if (any(a.curveTenors, a.nCurve, negative)) return CurveTenorOutOfRange;
  if (any(a.driftRates1, a.nCurve, aboveOne) || any(a.driftRates2, a.nCurve, aboveOne)) return DriftRateOutOfRange;
  if (any(a.discountRates, a.nCurve, aboveOne)) return DiscountRateOutOfRange;
  if (any(a.vols1, a.nVol, negative) || any(a.vols2, a.nVol, negative)) return VolatilityOutOfRange;
  if (aboveOne(a.dividendYield1) || aboveOne(a.dividendYield2)) return DividendOutOfRange;
  if (!util_paths::increasingFromDayOne(days(a.obsDays, a.nObs))) return ObservationDaysOutOfRange;
  if (!util_paths::paymentDaysValid(days(a.obsDays, a.nObs), days(a.payDays, a.nObs))) return PaymentDaysOutOfRange;
  if (any(a.volTenors, a.nVol, notPositive)) return VolTenorOutOfRange;
  if (outsideUnitRange(a.correlation)) return CorrelationOutOfRange;
  if (any(a.redemptionAmount, a.nObs, belowOne)) return RedemptionAmountInvalid;
  if (!(a.kiBarrier < 1.0)) return KnockInBarrierOutOfRange;
  if (a.spreadType != kWorseLevel && a.spreadType != kSpread) return KnockInTypeInvalid;
  if (a.knockedIn != 0 && a.knockedIn != 1) return KnockedInFlagInvalid;
  // A count of no paths prices nothing, and an infinite one could never be run.
  if (!util_paths::finitePathCount(a.nPaths)) return PathCountOutOfRange;
  if (aboveOne(a.maxLoss)) return MaxLossOutOfRange;
  return Success;
}

}  // namespace notes::spread
