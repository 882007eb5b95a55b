// Tessel_FDM exports: the checks in their order, then the grid engine, then the host's results.
#include <cstdint>
#include <type_traits>

#include "checks.h"
#include "common/result_codes.h"
#include "note_terms.h"
#include "notes/Tessel_FDM.h"
#include "one_asset_grid.h"

using namespace notes::fdm;

namespace {

struct OneAssetInputs {
  OneAssetMarket market;
  NoteTerms terms;
};

OneAssetInputs oneAssetInputs(double level, const double* curveTenors, const double* driftRates,
                              const double* discountRates, int16_t nCurve, double dividendYield,
                              const double* volTenors, const double* vols, int16_t nVol, const double* lowBarrier,
                              const double* midBarrier, const double* highBarrier, const double* upBarrier,
                              double kiBarrier, const double* lowAmount, const double* midAmount,
                              const double* highAmount, const double* periodCoupon, const int16_t* obsDays,
                              const int16_t* payDays, int16_t nObs, int16_t kiWatch, int16_t redeemedFlag,
                              int16_t knockedIn, double maxLoss) {
  const int n = nObs;
  return {
      {level, view(curveTenors, nCurve), view(driftRates, nCurve), view(discountRates, nCurve), dividendYield,
       view(volTenors, nVol), view(vols, nVol)},
      {view(lowBarrier, n), view(midBarrier, n), view(highBarrier, n), view(upBarrier, n), kiBarrier,
       view(lowAmount, n), view(midAmount, n), view(highAmount, n), view(periodCoupon, n > 0 ? n + 1 : 0),
       view(obsDays, n), view(payDays, n), kiWatch, redeemedFlag, knockedIn, maxLoss},
  };
}

int16_t checkOneAsset(const OneAssetInputs& in) {
  using namespace notes;
  const OneAssetMarket& m = in.market;
  const NoteTerms& t = in.terms;
  if (m.curveTenors.empty()) return CurveTooShort;
  if (m.volTenors.empty()) return VolCurveTooShort;
  // The read-out needs both neighbours of the level's node inside the grid.
  if (!(m.level >= kLowestLevel && m.level < kLevelCeiling)) return LevelOutOfRange;
  if (t.nObs() < 1) return ObservationCountOutOfRange;
  if (const int16_t c = checkCurveTenors(m.curveTenors); c != Success) return c;
  if (const int16_t c = checkRatesAtMost(m.driftRates, 1.0, DriftRateOutOfRange); c != Success) return c;
  if (const int16_t c = checkRatesAtMost(m.discountRates, 1.0, DiscountRateOutOfRange); c != Success) return c;
  if (const int16_t c = checkVols(m.vols); c != Success) return c;
  if (m.dividendYield > 1.0) return DividendOutOfRange;
  if (const int16_t c = checkObservationDays(t); c != Success) return c;
  if (const int16_t c = checkPaymentDays(t); c != Success) return c;
  if (const int16_t c = checkVolTenors(m.volTenors); c != Success) return c;
  if (const int16_t c = checkRedemptionBarriers(t); c != Success) return c;
  if (const int16_t c = checkRedemptionAmounts(t); c != Success) return c;
  for (const double up : t.upBarrier)
    if (!(up > 1.0)) return UpBarrierNotAboveOne;
  if (const int16_t c = checkKnockInBarrier(t.kiBarrier); c != Success) return c;
  if (const int16_t c = checkFlag(t.redeemedFlag, UpSwitchInvalid); c != Success) return c;
  if (const int16_t c = checkFlag(t.kiWatch, KnockInTypeInvalid); c != Success) return c;
  if (const int16_t c = checkFlag(t.knockedIn, KnockedInFlagInvalid); c != Success) return c;
  if (!(t.maxLoss >= 0.0 && t.maxLoss <= 1.0)) return MaxLossOutOfRange;
  return Success;
}

}  // namespace

NOTES_EXPORT double NOTES_CALL Tessel1D_FDM_Vega(
    double level, const double* curveTenors, const double* driftRates, const double* discountRates, int16_t nCurve,
    double dividendYield, const double* volTenors, const double* vols, int16_t nVol, const double* lowBarrier,
    const double* midBarrier, const double* highBarrier, const double* upBarrier, double kiBarrier,
    const double* lowAmount, const double* midAmount, const double* highAmount, const double* periodCoupon,
    const int16_t* obsDays, const int16_t* payDays, int16_t nObs, int16_t kiWatch, int16_t redeemedFlag,
    int16_t knockedIn, double maxLoss) {
  const OneAssetInputs in = oneAssetInputs(level, curveTenors, driftRates, discountRates, nCurve, dividendYield,
                                           volTenors, vols, nVol, lowBarrier, midBarrier, highBarrier, upBarrier,
                                           kiBarrier, lowAmount, midAmount, highAmount, periodCoupon, obsDays,
                                           payDays, nObs, kiWatch, redeemedFlag, knockedIn, maxLoss);
  return vegaOneAsset(in.market, in.terms);
}
static_assert(std::is_same_v<decltype(&Tessel1D_FDM_Vega), Tessel1D_FDM_Vega_fn>);

NOTES_EXPORT int16_t NOTES_CALL Tessel1D_FDM(
    int16_t mode, double level, const double* curveTenors, const double* driftRates, const double* discountRates,
    int16_t nCurve, double dividendYield, const double* volTenors, const double* vols, int16_t nVol,
    const double* lowBarrier, const double* midBarrier, const double* highBarrier, const double* upBarrier,
    double kiBarrier, const double* lowAmount, const double* midAmount, const double* highAmount,
    const double* periodCoupon, const int16_t* obsDays, const int16_t* payDays, int16_t nObs, int16_t kiWatch,
    int16_t redeemedFlag, int16_t knockedIn, double maxLoss, double* price, double* delta, double* gamma,
    double* vega) {
  const OneAssetInputs in = oneAssetInputs(level, curveTenors, driftRates, discountRates, nCurve, dividendYield,
                                           volTenors, vols, nVol, lowBarrier, midBarrier, highBarrier, upBarrier,
                                           kiBarrier, lowAmount, midAmount, highAmount, periodCoupon, obsDays,
                                           payDays, nObs, kiWatch, redeemedFlag, knockedIn, maxLoss);
  if (const int16_t code = checkOneAsset(in); code != notes::Success) return code;

  const OneAssetResult r = priceOneAsset(in.market, in.terms);
  const double v = mode != 1 ? vegaOneAsset(in.market, in.terms) : 0.0;
  *price = r.price;
  *delta = r.delta;
  *gamma = r.gamma;
  if (mode != 1) *vega = v;
  return notes::Success;
}
static_assert(std::is_same_v<decltype(&Tessel1D_FDM), Tessel1D_FDM_fn>);
