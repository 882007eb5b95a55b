// Reference cases of SecondChanceOption.
#include "notes/SecondChanceOption.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- SecondChanceOption: two observations, a five-day average with two fixed levels -------------

const double kPast[] = {1.01, 1.03, 0.0, 0.0, 0.0}, kVols[] = {0.26, 0.25, 0.24};
// Three participations; prob and amount below take three values each.
const double kParticipations[] = {0.5, 1.1, 0.9};
// Observations on days 3 and 180, each paid five days later.
const int16_t kObs[] = {3, 180}, kPay[] = {8, 185};

// Arguments 2 to 20 of every entry.
#define SECOND_CHANCE_DEAL                                                                               \
  1.02, kPast, 5, 2, kTenors, kDriftRates2, kRates, kPoints, kVolTenors, kVols, 3, 0.012, 1.03, 0.06, kObs, \
      kPay, 2, kParticipations, 401.0

Results secondChance(void* entry) {
  // One underlying, so delta, gamma and vega are single numbers rather than arrays.
  double prob[3], amount[3], price, delta, gamma, vega;
  // Leading 9 and 0 before the shared deal; kPast holds the 5 values counted just after it, the
  // first two non-zero.
  const int16_t code = as<SecondChanceOption_fn>(entry)(9, 0, SECOND_CHANCE_DEAL, prob, amount, &price, &delta,
                                                        &gamma, &vega);
  return Collect{}(code)(prob)(amount)(price)(delta)(gamma)(vega).r;
}

Results secondChanceValue(void* entry) {
  double prob[3], amount[3];
  // Value returns the price itself, recorded first, with no code.
  const double price = as<SecondChanceOption_Value_fn>(entry)(9, SECOND_CHANCE_DEAL, prob, amount);
  return Collect{}(price)(prob)(amount).r;
}
// Each Greek export returns one number, recorded alone with no scale beside it.
Results secondChanceDelta(void* entry) { return {as<SecondChanceOption_Delta_fn>(entry)(9, 1, SECOND_CHANCE_DEAL)}; }
Results secondChanceGamma(void* entry) {
  // Gamma takes a trailing 10100.0 after the deal.
  return {as<SecondChanceOption_Gamma_fn>(entry)(9, 1, SECOND_CHANCE_DEAL, 10100.0)};
}
Results secondChanceVega(void* entry) { return {as<SecondChanceOption_Vega_fn>(entry)(9, 1, SECOND_CHANCE_DEAL)}; }

#undef SECOND_CHANCE_DEAL

// The main row expects 1; the Value and Greek rows carry kNoCode.
const Register kRegistered({
    {"SecondChanceOption.SecondChanceOption", "SecondChanceOption", "SecondChanceOption", secondChance, 1},
    {"SecondChanceOption.Value", "SecondChanceOption", SECONDCHANCEOPTION_VALUE_EXPORT, secondChanceValue, kNoCode},
    {"SecondChanceOption.Delta", "SecondChanceOption", SECONDCHANCEOPTION_DELTA_EXPORT, secondChanceDelta, kNoCode},
    {"SecondChanceOption.Gamma", "SecondChanceOption", SECONDCHANCEOPTION_GAMMA_EXPORT, secondChanceGamma, kNoCode},
    {"SecondChanceOption.Vega", "SecondChanceOption", SECONDCHANCEOPTION_VEGA_EXPORT, secondChanceVega, kNoCode},
});

}  // namespace
}  // namespace notes::crossbuild
