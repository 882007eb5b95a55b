// PeakCliquet exports: the value engine, the Greek family around it and the checking main entry.
#include <cstdint>
#include <type_traits>

#include "deal.h"
#include "equity/cliquet/family.h"
#include "notes/PeakCliquet.h"

namespace {

using Family = notes::cliquet::Family<notes::peak_cliquet::Product>;

}  // namespace

// Arguments 2 to 30 of every entry, as the entries declare them and as the HostArgs they make.
// The static_asserts below hold each entry to its typedef in the public header.
#define PEAK_INPUTS                                                                                                   \
  CLIQUET_MARKET_PARAMS, const double *autocallLevel, double kiBarrier, const double *coupon,                         \
      const int16_t *fixingDays, int16_t nFix, const int16_t *obsFixing, const int16_t *payDays, int16_t nObs,        \
      double cumStart, double peakStart, int16_t knockedIn, double nPaths, int16_t redeemType, int16_t maturityStyle, \
      int16_t kiWatchKind, int16_t kiPayoff, int16_t resetAfterObs
// PEAK_HOST_ARGS rebuilds a HostArgs from the parameter names that PEAK_INPUTS declares, so the
// two lists must stay in the same order. Changing an argument means changing both macros, HostArgs
// and the header typedefs, or the static_asserts stop the build.
#define PEAK_HOST_ARGS                                                                                           \
  notes::peak_cliquet::HostArgs {                                                                                \
    CLIQUET_MARKET_ARGS, autocallLevel, kiBarrier, coupon, fixingDays, nFix, obsFixing, payDays, nObs, cumStart, \
        peakStart, knockedIn, nPaths, redeemType, maturityStyle, kiWatchKind, kiPayoff, resetAfterObs            \
  }

// Unchecked value entry: the inputs go straight to the family. probByDate and pvByDate each need
// nObs + 2 entries: one per observation, then maturity without and with knock-in, which are the
// slots Redemption::settle fills.
NOTES_EXPORT double NOTES_CALL PeakCliquet_Value(int16_t seed, PEAK_INPUTS, double* probByDate, double* pvByDate) {
  return Family::value(seed, PEAK_HOST_ARGS, probByDate, pvByDate);
}
// Stops the build if this export's signature drifts from the typedef that hosts load it through.
static_assert(std::is_same_v<decltype(&PeakCliquet_Value), PeakCliquet_Value_fn>);

NOTES_EXPORT double NOTES_CALL PeakCliquet_Delta(int16_t seed, int16_t asset, PEAK_INPUTS) {
  return Family::delta(seed, asset, PEAK_HOST_ARGS);
}
static_assert(std::is_same_v<decltype(&PeakCliquet_Delta), PeakCliquet_Delta_fn>);

NOTES_EXPORT double NOTES_CALL PeakCliquet_Gamma(int16_t seed, int16_t asset, PEAK_INPUTS, double V0) {
  return Family::gamma(seed, asset, PEAK_HOST_ARGS, V0);
}
static_assert(std::is_same_v<decltype(&PeakCliquet_Gamma), PeakCliquet_Gamma_fn>);

NOTES_EXPORT double NOTES_CALL PeakCliquet_Cross(int16_t seed, int16_t assetI, int16_t assetJ, PEAK_INPUTS,
                                                 double gammaI) {
  return Family::cross(seed, assetI, assetJ, PEAK_HOST_ARGS, gammaI);
}
static_assert(std::is_same_v<decltype(&PeakCliquet_Cross), PeakCliquet_Cross_fn>);

NOTES_EXPORT double NOTES_CALL PeakCliquet_Vega(int16_t seed, int16_t asset, PEAK_INPUTS) {
  return Family::vega(seed, asset, PEAK_HOST_ARGS);
}
static_assert(std::is_same_v<decltype(&PeakCliquet_Vega), PeakCliquet_Vega_fn>);

// Checking entry: returns 1 on success, or the negative code of the first failing check in the
// order the tests fix, and writes no output on a failure. probByDate and pvByDate take nObs + 2
// entries each, while delta, gamma and vega take one entry per asset.
int16_t NOTES_CALL PeakCliquet(int16_t seed, int16_t mode, PEAK_INPUTS, double* probByDate, double* pvByDate,
                               double* price, double* delta, double* gamma, double* vega, double* cross) {
  return Family::main(seed, mode, PEAK_HOST_ARGS, probByDate, pvByDate, price, delta, gamma, vega, cross);
}
static_assert(std::is_same_v<decltype(&PeakCliquet), PeakCliquet_fn>);
