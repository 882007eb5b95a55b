// Reference cases of Tessel_FDM.
#include "notes/Tessel_FDM.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- Tessel_FDM: one underlying, two observations, with vega -----------------------------------

Results tessel1dFdm(void* entry) {
  // vols has three entries, matching the count 3 passed after it. coupons has one more entry than
  // the two observation dates.
  const double vols[] = {0.26, 0.25, 0.24};
  // Each barrier and amount array holds one level per observation date. That matches the
  // observation count 2 passed later in the call.
  const double low[] = {0.8, 0.65}, mid[] = {0.9, 0.7}, high[] = {1.0, 0.75}, up[] = {1.1, 1.1};
  const double lowAmount[] = {1.02, 1.0}, midAmount[] = {1.03, 1.0}, highAmount[] = {1.04, 1.06};
  const double coupons[] = {0.0, 0.05, 0.0};
  // Each payment day trails its observation day by three days: 90 pays on 93, and 180 pays on 183.
  const int16_t obs[] = {90, 180}, pay[] = {93, 183};
  double price, delta, gamma, vega;
  // The export's status code comes back first, as a double, ahead of price, delta, gamma and vega.
  // The comparison therefore checks the code as well as the figures.
  const int16_t code = as<Tessel1D_FDM_fn>(entry)(
      0, 0.97, kTenors, kDriftRates2 + kPoints, kRates, kPoints, 0.012, kVolTenors, vols, 3, low, mid, high, up, 0.6,
      lowAmount, midAmount, highAmount, coupons, obs, pay, 2, 1, 0, 0, 1.0, &price, &delta, &gamma, &vega);
  return {double(code), price, delta, gamma, vega};
}

// ---- Tessel_FDM: the worst of two underlyings, two observations, M = 8 --------------------------

// The two-underlying note's terms, shared by the main entry and its vega entries.
struct TwoAssetNote {
  // Same barrier, amount, coupon and date terms as the one-underlying case. Both cases thus price
  // one schedule.
  static constexpr double low[] = {0.8, 0.65}, mid[] = {0.9, 0.7}, high[] = {1.0, 0.75}, up[] = {1.1, 1.1};
  static constexpr double lowAmount[] = {1.02, 1.0}, midAmount[] = {1.03, 1.0}, highAmount[] = {1.04, 1.06};
  static constexpr double coupons[] = {0.0, 0.05, 0.0};
  static constexpr int16_t obs[] = {90, 180}, pay[] = {93, 183};
  // These are scalars shared by the main entry and the vega entry, so both price the same note.
  static constexpr double level1 = 0.97, level2 = 1.02, correlation = 0.55, kiBarrier = 0.6, maxLoss = 1.0;
  static constexpr int16_t gridHalf = 8;
};

// The code is returned first, then all eight outputs in the order they are declared.
Results tessel2dFdm(void* entry) {
  using N = TwoAssetNote;
  double price, delta1, delta2, gamma1, gamma2, vega1, vega2, cross;
  const int16_t code = as<Tessel2D_FDM_fn>(entry)(
      0, N::level1, N::level2, kTenors, kDriftRates2, kDriftRates2 + kPoints, kRates, kPoints, kVolTenors, kVols2,
      kVols2 + 3, 3, N::correlation, kDividends2[0], kDividends2[1], N::low, N::mid, N::high, N::up, N::kiBarrier,
      N::lowAmount, N::midAmount, N::highAmount, N::coupons, N::obs, N::pay, 2, 1, 0, 0, N::gridHalf, N::maxLoss,
      &price, &delta1, &delta2, &gamma1, &gamma2, &vega1, &vega2, &cross);
  return {double(code), price, delta1, delta2, gamma1, gamma2, vega1, vega2, cross};
}

// This one function serves both the Vega1 and the Vega2 registrations. Only the entry pointer
// differs, and it is always cast to Tessel2D_FDM_Vega1_fn, so both exports must share that
// signature. Unlike the main entry, the call has no leading 0 and no output pointers. The single
// double the export returns is the whole result.
Results tessel2dFdmVega(void* entry) {
  using N = TwoAssetNote;
  return {as<Tessel2D_FDM_Vega1_fn>(entry)(
      N::level1, N::level2, kTenors, kDriftRates2, kDriftRates2 + kPoints, kRates, kPoints, kVolTenors, kVols2,
      kVols2 + 3, 3, N::correlation, kDividends2[0], kDividends2[1], N::low, N::mid, N::high, N::up, N::kiBarrier,
      N::lowAmount, N::midAmount, N::highAmount, N::coupons, N::obs, N::pay, 2, 1, 0, 0, N::gridHalf, N::maxLoss)};
}

// Each row gives the case name, library, export, case function and the code the case's first value
// must match. kNoCode marks exports that return a value rather than a status code.
const Register kRegistered({
    {"Tessel_FDM.Tessel1D_FDM", "Tessel_FDM", "Tessel1D_FDM", tessel1dFdm, 1},
    {"Tessel_FDM.Tessel2D_FDM", "Tessel_FDM", "Tessel2D_FDM", tessel2dFdm, 1},
    {"Tessel_FDM.Tessel2D_FDM_Vega1", "Tessel_FDM", "Tessel2D_FDM_Vega1", tessel2dFdmVega, kNoCode},
    {"Tessel_FDM.Tessel2D_FDM_Vega2", "Tessel_FDM", "Tessel2D_FDM_Vega2", tessel2dFdmVega, kNoCode},
});

}  // namespace
}  // namespace notes::crossbuild
