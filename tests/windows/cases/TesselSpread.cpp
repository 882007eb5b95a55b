// Reference cases of TesselSpread.
#include "notes/TesselSpread.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- TesselSpread: three observations of the spread, both spread types ------------------------

const double kAutocall[] = {0.06, 0.04, 0.02}, kRedemption[] = {1.03, 1.06, 1.09};
const double kCoupons[] = {0.0, 0.0, 0.08, -0.02};
const int16_t kObs[] = {91, 182, 273}, kPay[] = {96, 187, 278};

// Arguments 3 to 27 for a spread type and a knock-in barrier.
#define SPREAD_DEAL(type, barrier)                                                                       \
  1.04, 0.99, kTenors, kDriftRates2, kDriftRates2 + kPoints, kRates, kPoints, kVolTenors, kVols2, kVols2 + 3, 3, \
      0.55, 0.012, 0.02, kAutocall, barrier, kRedemption, kCoupons, kObs, kPay, 3, type, 0, 401.0, 0.65

Results spread(int16_t type, double barrier, int16_t mode, void* entry) {
  double prob[5], amount[5], price, delta1 = 0, delta2 = 0, gamma1 = 0, gamma2 = 0, vega1 = 0, vega2 = 0;
  const int16_t code = as<TesselSpread_fn>(entry)(21, mode, SPREAD_DEAL(type, barrier), prob, amount, &price,
                                                  &delta1, &delta2, &gamma1, &gamma2, &vega1, &vega2);
  return Collect{}(code)(prob)(amount)(price)(delta1)(delta2)(gamma1)(gamma2)(vega1)(vega2).r;
}

// Type 2: knock-in and payment on the spread, with the six Greeks; type 1: on the worse level,
// price and slots only.
Results spreadOnSpread(void* entry) { return spread(2, -0.2, 0, entry); }
Results spreadOnWorseLevel(void* entry) { return spread(1, 0.7, 1, entry); }

#undef SPREAD_DEAL

const Register kRegistered({
    {"TesselSpread.TesselSpread", "TesselSpread", "TesselSpread", spreadOnSpread, 1},
    {"TesselSpread.WorseLevel", "TesselSpread", "TesselSpread", spreadOnWorseLevel, 1},
});

}  // namespace
}  // namespace notes::crossbuild
