// Reference cases of Tessel_FDM.
#include "notes/Tessel_FDM.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- Tessel_FDM: one underlying, two observations, with vega -----------------------------------

Results tessel1dFdm(void* entry) {
  const double vols[] = {0.26, 0.25, 0.24};
  const double low[] = {0.8, 0.65}, mid[] = {0.9, 0.7}, high[] = {1.0, 0.75}, up[] = {1.1, 1.1};
  const double lowAmount[] = {1.02, 1.0}, midAmount[] = {1.03, 1.0}, highAmount[] = {1.04, 1.06};
  const double coupons[] = {0.0, 0.05, 0.0};
  const int16_t obs[] = {90, 180}, pay[] = {93, 183};
  double price, delta, gamma, vega;
  const int16_t code = as<Tessel1D_FDM_fn>(entry)(
      0, 0.97, kTenors, kDriftRates2 + kPoints, kRates, kPoints, 0.012, kVolTenors, vols, 3, low, mid, high, up, 0.6,
      lowAmount, midAmount, highAmount, coupons, obs, pay, 2, 1, 0, 0, 1.0, &price, &delta, &gamma, &vega);
  return {double(code), price, delta, gamma, vega};
}

const Register kRegistered({
    {"Tessel_FDM.Tessel1D_FDM", "Tessel_FDM", "Tessel1D_FDM", tessel1dFdm, 1},
});

}  // namespace
}  // namespace notes::crossbuild
