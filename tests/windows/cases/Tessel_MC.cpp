// Reference cases of Tessel_MC.
#include "notes/Tessel_MC.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- Tessel_MC: two underlyings, three observations, all Greeks --------------------------------

Results tesselMc(void* entry) {
  // s0 has one entry per underlying, and the 2 passed second is that count. Each x array holds 3
  // observations times 2 underlyings, which is 6 entries.
  const double s0[] = {1.0, 0.94};
  const double x1[] = {0.8, 0.8, 0.75, 0.8, 0.8, 0.75};
  const double x2[] = {0.9, 0.9, 0.85, 0.9, 0.9, 0.85};
  const double x3[] = {1.0, 0.95, 0.9, 1.0, 0.95, 0.9};
  const double up[] = {1.05, 1.05, 1.05};
  const double low[] = {1.02, 1.04, 1.06}, mid[] = {1.03, 1.05, 1.07}, high[] = {1.04, 1.06, 1.08};
  const double coupons[] = {0.0, 0.0, 0.05, 0.0};
  // upHit has one entry per underlying.
  const int16_t dates[] = {91, 182, 273}, pay[] = {94, 185, 276}, upHit[] = {0, 0};
  // cross has 2 × 2 entries, one per pair of underlyings.
  double p[5], cf[5], price, delta[2], gamma[2], vega[2], cross[4];
  const int16_t code = as<Tessel_MC_fn>(entry)(
      3, 2, s0, nullptr, 1, 0, kTenors, kDriftRates2, kRates, kPoints, kVolTenors, kVols2, 3, kCorrelation2,
      kDividends2, 2, x1, x2, x3, up, 0.6, low, mid, high, coupons, dates, pay, 3, 0, 1, upHit, 0, 2000.0, 1.0,
      1.0, 0, p, cf, &price, delta, gamma, vega, cross);
  // Every output is recorded in call order, code first, so a mismatch in any buffer shows up.
  return Collect{}(code)(p)(cf)(price)(delta)(gamma)(vega)(cross).r;
}

const Register kRegistered({
    {"Tessel_MC.Tessel_MC", "Tessel_MC", "Tessel_MC", tesselMc, 1},
});

}  // namespace
}  // namespace notes::crossbuild
