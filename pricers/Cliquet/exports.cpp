// Cliquet exports: the value engine, the Greek family around it and the checking main entry.
#include <cstdint>
#include <type_traits>

#include "deal.h"
#include "equity/cliquet/family.h"
#include "notes/Cliquet.h"

namespace {

using Family = notes::cliquet::Family<notes::cliquet_note::Product>;

}  // namespace

// Arguments 2 to 29 of every entry, as the entries declare them and as the HostArgs they make.
// The static_asserts below hold each entry to its typedef in the public header.
#define CLIQUET_INPUTS                                                                                                \
  CLIQUET_MARKET_PARAMS, const int16_t *fixingDays, int16_t nFix, const int16_t *blockEnd, const int16_t *payDays,    \
      int16_t nPay, double target, int16_t periodType, const double *periodTerms, double accruedStart,                \
      double lastPaidLevel, int16_t runningTotal, double redemptionBonus, int16_t bestOrWorst, int16_t principalFlag, \
      int16_t payStyle, double nPaths
// Braced initialization of HostArgs from the parameter names that CLIQUET_INPUTS declares, so it
// compiles only inside an entry declared with CLIQUET_INPUTS; the names must stay in HostArgs'
// member order, because viewOf reads them back member by member.
#define CLIQUET_HOST_ARGS                                                                                          \
  notes::cliquet_note::HostArgs {                                                                                  \
    CLIQUET_MARKET_ARGS, fixingDays, nFix, blockEnd, payDays, nPay, target, periodType, periodTerms, accruedStart, \
        lastPaidLevel, runningTotal, redemptionBonus, bestOrWorst, principalFlag, payStyle, nPaths                 \
  }

// probByDate and pvByDate need one slot per payment date (nPay), since Settlement adds each path's
// end count and discounted payments at index j of those arrays.
NOTES_EXPORT double NOTES_CALL Cliquet_Value(int16_t seed, CLIQUET_INPUTS, double* probByDate, double* pvByDate) {
  return Family::value(seed, CLIQUET_HOST_ARGS, probByDate, pvByDate);
}
// A signature that drifts from the header typedef fails the build here, not in a host that looks
// the entry up by name as the tests do.
static_assert(std::is_same_v<decltype(&Cliquet_Value), Cliquet_Value_fn>);

// In the tests' linear case, delta[0] equals DF x 10,000 x 1.5 x growth / 100, the price change
// for a move of 1 % in the first spot.
NOTES_EXPORT double NOTES_CALL Cliquet_Delta(int16_t seed, int16_t asset, CLIQUET_INPUTS) {
  return Family::delta(seed, asset, CLIQUET_HOST_ARGS);
}
static_assert(std::is_same_v<decltype(&Cliquet_Delta), Cliquet_Delta_fn>);

// V0 is passed to Family::gamma unchanged, as gammaI is to Family::cross below.
NOTES_EXPORT double NOTES_CALL Cliquet_Gamma(int16_t seed, int16_t asset, CLIQUET_INPUTS, double V0) {
  return Family::gamma(seed, asset, CLIQUET_HOST_ARGS, V0);
}
static_assert(std::is_same_v<decltype(&Cliquet_Gamma), Cliquet_Gamma_fn>);

NOTES_EXPORT double NOTES_CALL Cliquet_Cross(int16_t seed, int16_t assetI, int16_t assetJ, CLIQUET_INPUTS,
                                             double gammaI) {
  return Family::cross(seed, assetI, assetJ, CLIQUET_HOST_ARGS, gammaI);
}
static_assert(std::is_same_v<decltype(&Cliquet_Cross), Cliquet_Cross_fn>);

NOTES_EXPORT double NOTES_CALL Cliquet_Vega(int16_t seed, int16_t asset, CLIQUET_INPUTS) {
  return Family::vega(seed, asset, CLIQUET_HOST_ARGS);
}
static_assert(std::is_same_v<decltype(&Cliquet_Vega), Cliquet_Vega_fn>);

// The tests expect 1 for an accepted deal and otherwise the negative code of the first failing
// check, with every output array left as it was.
int16_t NOTES_CALL Cliquet(int16_t seed, int16_t mode, CLIQUET_INPUTS, double* probByDate, double* pvByDate,
                           double* price, double* delta, double* gamma, double* vega, double* cross) {
  return Family::main(seed, mode, CLIQUET_HOST_ARGS, probByDate, pvByDate, price, delta, gamma, vega, cross);
}
static_assert(std::is_same_v<decltype(&Cliquet), Cliquet_fn>);
