// Reference cases of Tessel_DownBarrier.
#include "notes/Tessel_DownBarrier.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- Tessel_DownBarrier: three observations of a five-day average, two levels fixed ------------

const double kSpots[] = {1.02, 0.96}, kPast[] = {1.01, 1.03, 0, 0, 0, 0.97, 0.95, 0, 0, 0};
// Autocall levels fall from 1.0 to 0.95 and daily call levels from 1.12 to 1.08 over the three
// observations.
const double kAutocall[] = {1.0, 0.97, 0.95}, kDailyCall[] = {1.12, 1.1, 1.08};
// kCoupons has four values, one more than the three observations.
const double kRedemption[] = {1.02, 1.04, 1.06}, kCoupons[] = {0.004, 0.004, 0.05, -1.0};
// Each observation is paid five days later: 3 to 8, 90 to 95, 180 to 185.
const int16_t kObs[] = {3, 90, 180}, kPay[] = {8, 95, 185};

// Arguments 2 to 25 of every entry; an odd path count.
#define DOWN_BARRIER_DEAL                                                                                \
  kSpots, kPast, 5, 2, kTenors, kDriftRates2, kRates, kPoints, kVolTenors, kVols2, 3, kCorrelation2,      \
      kDividends2, kAutocall, kDailyCall, 0.65, kRedemption, kCoupons, kObs, kPay, 3, 0, 0, 301.0

// kPast holds ten values, the 5 and 2 after it multiplied, with two levels set in each group of
// five.
Results downBarrier(void* entry) {
  // prob and amount take six values each and cross takes four.
  double prob[6], amount[6], price, delta[2], gamma[2], vega[2], cross[4];
  // Leading 13 and 0 before the deal; Value takes only the 13.
  const int16_t code = as<Tessel_DownBarrier_fn>(entry)(13, 0, DOWN_BARRIER_DEAL, prob, amount, &price, delta,
                                                        gamma, vega, cross);
  return Collect{}(code)(prob)(amount)(price)(delta)(gamma)(vega)(cross).r;
}

Results downBarrierValue(void* entry) {
  double prob[6], amount[6];
  // Value returns the price itself, recorded first, with no code.
  const double price = as<Tessel_DownBarrier_Value_fn>(entry)(13, DOWN_BARRIER_DEAL, prob, amount);
  return Collect{}(price)(prob)(amount).r;
}
Results downBarrierDelta(void* entry) { return {as<Tessel_DownBarrier_Delta_fn>(entry)(13, 2, DOWN_BARRIER_DEAL)}; }
Results downBarrierGamma(void* entry) {
  // Gamma takes a trailing 10050.0 after the deal.
  return {as<Tessel_DownBarrier_Gamma_fn>(entry)(13, 1, DOWN_BARRIER_DEAL, 10050.0)};
}
Results downBarrierCross(void* entry) {
  // Cross takes 1 and 2 and a trailing 0.0.
  return {as<Tessel_DownBarrier_Cross_fn>(entry)(13, 1, 2, DOWN_BARRIER_DEAL, 0.0)};
}
Results downBarrierVega(void* entry) { return {as<Tessel_DownBarrier_Vega_fn>(entry)(13, 1, DOWN_BARRIER_DEAL)}; }

#undef DOWN_BARRIER_DEAL

// The main row expects 1; the Value and Greek rows carry kNoCode.
const Register kRegistered({
    {"Tessel_DownBarrier.Tessel_DownBarrier", "Tessel_DownBarrier", "Tessel_DownBarrier", downBarrier, 1},
    {"Tessel_DownBarrier.Value", "Tessel_DownBarrier", TESSEL_DOWNBARRIER_VALUE_EXPORT, downBarrierValue, kNoCode},
    {"Tessel_DownBarrier.Delta", "Tessel_DownBarrier", TESSEL_DOWNBARRIER_DELTA_EXPORT, downBarrierDelta, kNoCode},
    {"Tessel_DownBarrier.Gamma", "Tessel_DownBarrier", TESSEL_DOWNBARRIER_GAMMA_EXPORT, downBarrierGamma, kNoCode},
    {"Tessel_DownBarrier.Cross", "Tessel_DownBarrier", TESSEL_DOWNBARRIER_CROSS_EXPORT, downBarrierCross, kNoCode},
    {"Tessel_DownBarrier.Vega", "Tessel_DownBarrier", TESSEL_DOWNBARRIER_VEGA_EXPORT, downBarrierVega, kNoCode},
});

}  // namespace
}  // namespace notes::crossbuild
