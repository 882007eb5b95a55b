// Reference cases of BasketKnock.
#include "notes/BasketKnock.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- BasketKnock: two underlyings, down-and-in put on the weighted basket, every export ---------

const double kSpots[] = {1.0, 0.92}, kWeights[] = {0.6, 0.4};

// Arguments 2 to 23 of every entry: daily watch for 120 days, paid on day 125.
#define KNOCK_DEAL                                                                                       \
  kSpots, kTenors, kDriftRates2, kRates, kPoints, kVolTenors, kVols2, 3, kCorrelation2, kDividends2, 2, 1.0, \
      0.85, 1.0, 0.01, 120, 125, 0, kWeights, 3, 0, 300.0

Results basketKnock(void* entry) {
  // delta, gamma and vega take one slot per underlying, and cross takes four, two times two.
  double price, delta[2], gamma[2], vega[2], cross[4];
  // The main entry takes 5 and 0 before the shared deal and returns a code, writing the price and
  // every Greek through the pointers after it.
  const int16_t code = as<BasketKnock_fn>(entry)(5, 0, KNOCK_DEAL, &price, delta, gamma, vega, cross);
  return Collect{}(code)(price)(delta)(gamma)(vega)(cross).r;
}

// Value takes only the leading 5 before the deal; like the Greek exports it returns a bare number,
// which the case records alone.
Results basketKnockValue(void* entry) { return {as<BasketKnock_Value_fn>(entry)(5, KNOCK_DEAL)}; }
Results basketKnockDelta(void* entry) { return {as<BasketKnock_Delta_fn>(entry)(5, 2, KNOCK_DEAL)}; }
// Gamma and Cross take one more number after the deal, 420.0 and 0.0, and Cross takes two
// integers, 1 and 2, where Delta and Vega take one.
Results basketKnockGamma(void* entry) { return {as<BasketKnock_Gamma_fn>(entry)(5, 1, KNOCK_DEAL, 420.0)}; }
Results basketKnockCross(void* entry) { return {as<BasketKnock_Cross_fn>(entry)(5, 1, 2, KNOCK_DEAL, 0.0)}; }
Results basketKnockVega(void* entry) { return {as<BasketKnock_Vega_fn>(entry)(5, 1, KNOCK_DEAL)}; }

#undef KNOCK_DEAL

// The rows of Value and the Greeks name their exports by the header's macros and carry kNoCode, as
// those cases record no code; only the main row expects 1.
const Register kRegistered({
    {"BasketKnock.BasketKnock", "BasketKnock", "BasketKnock", basketKnock, 1},
    {"BasketKnock.Value", "BasketKnock", BASKETKNOCK_VALUE_EXPORT, basketKnockValue, kNoCode},
    {"BasketKnock.Delta", "BasketKnock", BASKETKNOCK_DELTA_EXPORT, basketKnockDelta, kNoCode},
    {"BasketKnock.Gamma", "BasketKnock", BASKETKNOCK_GAMMA_EXPORT, basketKnockGamma, kNoCode},
    {"BasketKnock.Cross", "BasketKnock", BASKETKNOCK_CROSS_EXPORT, basketKnockCross, kNoCode},
    {"BasketKnock.Vega", "BasketKnock", BASKETKNOCK_VEGA_EXPORT, basketKnockVega, kNoCode},
});

}  // namespace
}  // namespace notes::crossbuild
