// Tessel_FDM exports: the checks in their order, then the grid engine, then the host's results.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "checks.h"
#include "common/boundary.h"
#include "common/result_codes.h"
#include "note_terms.h"
#include "notes/Tessel_FDM.h"
#include "one_asset_grid.h"
#include "two_asset_grid.h"

using namespace notes::fdm;

namespace {

// Groups the one-underlying arguments into the market and the note terms that checkOneAsset,
// priceOneAsset and vegaOneAsset take.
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
  // periodCoupon gets one more entry than the per-observation arrays (3 observations give 4
  // coupons) and none when nObs is not positive.
  const int n = nObs;
  return {
      {level, view(curveTenors, nCurve), view(driftRates, nCurve), view(discountRates, nCurve), dividendYield,
       view(volTenors, nVol), view(vols, nVol)},
      {view(lowBarrier, n), view(midBarrier, n), view(highBarrier, n), view(upBarrier, n), kiBarrier,
       view(lowAmount, n), view(midAmount, n), view(highAmount, n), view(periodCoupon, n > 0 ? n + 1 : 0),
       view(obsDays, n), view(payDays, n), kiWatch, redeemedFlag, knockedIn, maxLoss},
  };
}

// Runs the one-underlying checks in a fixed order and returns the code of the first one that
// fails, so the host sees a single code even when several inputs are wrong.
int16_t checkOneAsset(const OneAssetInputs& in) {
  using namespace notes;
  const OneAssetMarket& m = in.market;
  const NoteTerms& t = in.terms;
  // Empty curves are refused before any element check reads them.
  if (m.curveTenors.empty()) return CurveTooShort;
  if (m.volTenors.empty()) return VolCurveTooShort;
  // The read-out needs both neighbours of the level's node inside the grid.
  if (!(m.level >= kLowestLevel && m.level < kLevelCeiling)) return LevelOutOfRange;
  // The count is tested before the day checks, which index the day arrays by nObs().
  if (t.nObs() < 1) return ObservationCountOutOfRange;
  if (const int16_t c = checkCurveTenors(m.curveTenors); c != Success) return c;
  // Drift and discount rates share the upper limit 1.0 but report different codes.
  if (const int16_t c = checkRatesAtMost(m.driftRates, 1.0, DriftRateOutOfRange); c != Success) return c;
  if (const int16_t c = checkRatesAtMost(m.discountRates, 1.0, DiscountRateOutOfRange); c != Success) return c;
  // For one underlying a volatility of 0 is accepted, unlike in the two-underlying checks.
  if (const int16_t c = checkVols(m.vols); c != Success) return c;
  if (m.dividendYield > 1.0) return DividendOutOfRange;
  if (const int16_t c = checkObservationDays(t); c != Success) return c;
  if (const int16_t c = checkPaymentDays(t); c != Success) return c;
  if (const int16_t c = checkVolTenors(m.volTenors); c != Success) return c;
  if (const int16_t c = checkRedemptionBarriers(t); c != Success) return c;
  if (const int16_t c = checkRedemptionAmounts(t); c != Success) return c;
  // Every up barrier must exceed 1, and a NaN fails because the test is negated.
  for (const double up : t.upBarrier)
    if (!(up > 1.0)) return UpBarrierNotAboveOne;
  if (const int16_t c = checkKnockInBarrier(t.kiBarrier); c != Success) return c;
  if (const int16_t c = checkFlag(t.redeemedFlag, UpSwitchInvalid); c != Success) return c;
  if (const int16_t c = checkFlag(t.kiWatch, KnockInTypeInvalid); c != Success) return c;
  if (const int16_t c = checkFlag(t.knockedIn, KnockedInFlagInvalid); c != Success) return c;
  // maxLoss must lie in [0, 1], and a NaN fails.
  if (!(t.maxLoss >= 0.0 && t.maxLoss <= 1.0)) return MaxLossOutOfRange;
  return Success;
}

}  // namespace

// Returns the vega as a double and runs no input checks, unlike Tessel1D_FDM, which validates
// first.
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
// Ties the definition to the pointer type declared in the public header, so a changed parameter
// list fails to compile.
static_assert(std::is_same_v<decltype(&Tessel1D_FDM_Vega), Tessel1D_FDM_Vega_fn>);

// Checks the inputs, then writes price, delta and gamma. Any mode other than 1, including 0 and
// negative values, also computes and writes vega.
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
  // When a check fails, no output is written.
  if (const int16_t code = checkOneAsset(in); code != notes::Success) return code;

  // Price, delta and gamma come from one priceOneAsset call, and vega comes from a separate
  // vegaOneAsset call.
  const OneAssetResult r = priceOneAsset(in.market, in.terms);
  const double v = mode != 1 ? vegaOneAsset(in.market, in.terms) : 0.0;
  *price = r.price;
  *delta = r.delta;
  *gamma = r.gamma;
  // With mode 1 the vega output keeps whatever value the caller stored.
  if (mode != 1) *vega = v;
  return notes::Success;
}
static_assert(std::is_same_v<decltype(&Tessel1D_FDM), Tessel1D_FDM_fn>);

// ---- Two underlyings ----------------------------------------------------------------------------

namespace {

// The same grouping for two underlyings, plus gridHalf, the grid half size that the engine takes
// and that checkTwoAsset bounds by kMinGridHalf and kMaxGridHalf.
struct TwoAssetInputs {
  TwoAssetMarket market;
  NoteTerms terms;
  int gridHalf;
};

// Bytes of arguments that a 32-bit __stdcall call passes: 8 for a double, 4 for anything else.
template <class R, class... A>
constexpr int stdcallArgumentBytes(R (*)(A...)) {
  // A fold over the parameter types: only a plain double counts 8 bytes, and pointers, including
  // double*, count 4.
  return (0 + ... + (std::is_same_v<A, double> ? 8 : 4));
}

// Refuses zero, negative, infinite and NaN levels, whose logarithms would not be finite.
bool levelInRange(double level) { return std::isfinite(level) && level > 0.0; }

// Follows the same first-failure order as checkOneAsset, adding the second underlying's rates and
// volatilities after the first's, the correlation bounds, and the grid size between the payment
// days and the volatility tenors.
int16_t checkTwoAsset(const TwoAssetInputs& in) {
  using namespace notes;
  const TwoAssetMarket& m = in.market;
  const NoteTerms& t = in.terms;
  if (m.curveTenors.empty()) return CurveTooShort;
  if (m.volTenors.empty()) return VolCurveTooShort;
  // The grid works in the logarithms of the levels.
  if (!levelInRange(m.level1) || !levelInRange(m.level2)) return LevelOutOfRange;
  if (t.nObs() < 1) return ObservationCountOutOfRange;
  if (const int16_t c = checkCurveTenors(m.curveTenors); c != Success) return c;
  if (const int16_t c = checkRatesAtMost(m.driftRates1, 1.0, DriftRateOutOfRange); c != Success) return c;
  if (const int16_t c = checkRatesAtMost(m.driftRates2, 1.0, DriftRateOutOfRange); c != Success) return c;
  if (const int16_t c = checkRatesAtMost(m.discountRates, 1.0, DiscountRateOutOfRange); c != Success) return c;
  // A correlation of +-1 or a volatility of 0 leaves the diffusion without width along one
  // transformed axis: the grid would span nothing there.
  if (!(m.correlation > -1.0 && m.correlation < 1.0)) return CorrelationOutOfRange;
  // Strictly positive for the reason given above the correlation test.
  if (const int16_t c = checkPositiveVols(m.vols1); c != Success) return c;
  if (const int16_t c = checkPositiveVols(m.vols2); c != Success) return c;
  if (m.dividendYield1 > 1.0 || m.dividendYield2 > 1.0) return DividendOutOfRange;
  if (const int16_t c = checkObservationDays(t); c != Success) return c;
  if (const int16_t c = checkPaymentDays(t); c != Success) return c;
  // Both ends of the range report GridHalfSizeTooSmall.
  if (in.gridHalf < kMinGridHalf || in.gridHalf > kMaxGridHalf) return GridHalfSizeTooSmall;
  if (const int16_t c = checkVolTenors(m.volTenors); c != Success) return c;
  if (const int16_t c = checkRedemptionBarriers(t); c != Success) return c;
  if (const int16_t c = checkRedemptionAmounts(t); c != Success) return c;
  if (const int16_t c = checkKnockInBarrier(t.kiBarrier); c != Success) return c;
  if (const int16_t c = checkFlag(t.redeemedFlag, UpSwitchInvalid); c != Success) return c;
  if (const int16_t c = checkFlag(t.kiWatch, KnockInTypeInvalid); c != Success) return c;
  if (const int16_t c = checkFlag(t.knockedIn, KnockedInFlagInvalid); c != Success) return c;
  // Negated so that a NaN maxLoss fails.
  if (!(t.maxLoss <= 1.0)) return MaxLossOutOfRange;
  return Success;
}

}  // namespace

// Arguments 2 to 32 of Tessel2D_FDM, the whole argument list of its vega entries.
#define TWO_ASSET_ARGS                                                                                       \
  double level1, double level2, const double *curveTenors, const double *driftRates1,                        \
      const double *driftRates2, const double *discountRates, int16_t nCurve, const double *volTenors,        \
      const double *vols1, const double *vols2, int16_t nVol, double correlation, double dividendYield1,     \
      double dividendYield2, const double *lowBarrier, const double *midBarrier, const double *highBarrier,  \
      const double *upBarrier, double kiBarrier, const double *lowAmount, const double *midAmount,           \
      const double *highAmount, const double *periodCoupon, const int16_t *obsDays, const int16_t *payDays,  \
      int16_t nObs, int16_t kiWatch, int16_t redeemedFlag, int16_t knockedIn, int16_t gridHalf, double maxLoss
// Builds TwoAssetInputs from the parameter names of TWO_ASSET_ARGS, so it works only inside a
// function declared with that macro; periodCoupon again gets nObs + 1 entries.
#define TWO_ASSET_INPUTS                                                                                 \
  TwoAssetInputs{                                                                                        \
      {level1, level2, view(curveTenors, nCurve), view(driftRates1, nCurve), view(driftRates2, nCurve),  \
       view(discountRates, nCurve), view(volTenors, nVol), view(vols1, nVol), view(vols2, nVol),         \
       correlation, dividendYield1, dividendYield2},                                                     \
      {view(lowBarrier, nObs), view(midBarrier, nObs), view(highBarrier, nObs), view(upBarrier, nObs),   \
       kiBarrier, view(lowAmount, nObs), view(midAmount, nObs), view(highAmount, nObs),                  \
       view(periodCoupon, nObs > 0 ? nObs + 1 : 0), view(obsDays, nObs), view(payDays, nObs), kiWatch,   \
       redeemedFlag, knockedIn, maxLoss},                                                                \
      gridHalf}

// Vega with respect to the first underlying's volatilities, computed with no input checks; 0.0 is
// the fallback value handed to guarded.
NOTES_EXPORT double NOTES_CALL Tessel2D_FDM_Vega1(TWO_ASSET_ARGS) {
  return notes::guarded(0.0, [&] {
    const TwoAssetInputs in = TWO_ASSET_INPUTS;
    // The last argument selects the underlying: 1 here and 2 in Tessel2D_FDM_Vega2.
    return vegaTwoAsset(in.market, in.terms, in.gridHalf, 1);
  });
}
static_assert(std::is_same_v<decltype(&Tessel2D_FDM_Vega1), Tessel2D_FDM_Vega1_fn>);

NOTES_EXPORT double NOTES_CALL Tessel2D_FDM_Vega2(TWO_ASSET_ARGS) {
  return notes::guarded(0.0, [&] {
    const TwoAssetInputs in = TWO_ASSET_INPUTS;
    return vegaTwoAsset(in.market, in.terms, in.gridHalf, 2);
  });
}
static_assert(std::is_same_v<decltype(&Tessel2D_FDM_Vega2), Tessel2D_FDM_Vega2_fn>);

// The mode and the eight output pointers surround the shared argument list.
NOTES_EXPORT int16_t NOTES_CALL Tessel2D_FDM(int16_t mode, TWO_ASSET_ARGS, double* price, double* delta1,
                                             double* delta2, double* gamma1, double* gamma2, double* vega1,
                                             double* vega2, double* cross) {
  // Only an allocation can throw, and the checks keep the grid within kMaxGridHalf: a grid that
  // still cannot be allocated is refused as a grid size out of range.
  return notes::guarded(static_cast<int16_t>(notes::GridHalfSizeTooSmall), [&]() -> int16_t {
    const TwoAssetInputs in = TWO_ASSET_INPUTS;
    // A failed check returns its code before any grid is built.
    if (const int16_t code = checkTwoAsset(in); code != notes::Success) return code;

    const TwoAssetResult r = priceTwoAsset(in.market, in.terms, in.gridHalf);
    const bool vegas = mode != 1;
    // Both vegas are computed before any output is written, so an exception in any engine call
    // leaves every output untouched.
    const double v1 = vegas ? vegaTwoAsset(in.market, in.terms, in.gridHalf, 1) : 0.0;
    const double v2 = vegas ? vegaTwoAsset(in.market, in.terms, in.gridHalf, 2) : 0.0;
    *price = r.price;
    *delta1 = r.delta1;
    *delta2 = r.delta2;
    *gamma1 = r.gamma1;
    *gamma2 = r.gamma2;
    *cross = r.cross;
    // With mode 1, vega1 and vega2 keep whatever the caller stored.
    if (vegas) {
      *vega1 = v1;
      *vega2 = v2;
    }
    return notes::Success;
  });
}
static_assert(std::is_same_v<decltype(&Tessel2D_FDM), Tessel2D_FDM_fn>);

#if !defined(_WIN32)
// The argument bytes that the 32-bit host pushes (on Windows the calling convention is part of the
// pointer types, and the .def file binds these undecorated names whatever their count).
static_assert(stdcallArgumentBytes(&Tessel2D_FDM) == 188);
// The vega entries take 7 doubles and 24 other arguments: 7 * 8 + 24 * 4 = 152. Tessel2D_FDM adds
// mode and eight pointers, giving 33 four-byte arguments: 56 + 132 = 188.
static_assert(stdcallArgumentBytes(&Tessel2D_FDM_Vega1) == 152);
static_assert(stdcallArgumentBytes(&Tessel2D_FDM_Vega2) == 152);
#endif
