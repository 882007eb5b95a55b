// Reference cases of Coupon_Tessel.
#include "notes/Coupon_Tessel.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- Coupon_Tessel: two underlyings, three observations, two coupon periods, all Greeks --------

Results couponTessel(void* entry) {
  const double s0[] = {1.0, 0.97};
  // x1 to x3 are flat at 0.7, 0.8 and 0.9; only x4 steps down in pairs, from 1.0 to 0.95 to 0.9.
  const double x1[] = {0.7, 0.7, 0.7, 0.7, 0.7, 0.7};
  const double x2[] = {0.8, 0.8, 0.8, 0.8, 0.8, 0.8};
  const double x3[] = {0.9, 0.9, 0.9, 0.9, 0.9, 0.9};
  const double x4[] = {1.0, 1.0, 0.95, 0.95, 0.9, 0.9};
  const double up[] = {1.05, 1.05, 1.05};
  // The a and b arrays have five slots, like p and cf below; only a4 and b4 have a non-zero value
  // among the last two.
  const double a1[] = {0, 0, 0, 0, 0}, a2[] = {0, 0, 0, 0, 0}, a3[] = {0, 0, 0, 0, 0}, a4[] = {0, 0, 0.5, 0, 1.0};
  const double b1[] = {0.0, 0.0, 0.0, 0, 0}, b2[] = {0.01, 0.02, 0.03, 0, 0}, b3[] = {0.02, 0.04, 0.06, 0, 0};
  const double b4[] = {0.03, 0.06, 0.09, 0.02, 0.0};
  // Each observation day is paid three days later, and each coupon date likewise, 60 to 63 and 150
  // to 153.
  const int32_t dates[] = {91, 182, 273}, pay[] = {94, 185, 276}, upHit[] = {0, 0};
  const double couponBarrier[] = {0.7, 0.7}, couponAmount[] = {0.01, 0.01, 0.02};
  const int32_t couponDates[] = {60, 150}, couponPay[] = {63, 153};
  const double sc[] = {1.0, 1.0};
  double p[5], cf[5], couponP[3], couponCf[3], results[13];
  // This entry returns int32_t and takes int32_t day arrays.
  const int32_t code = as<Coupon_Tessel_fn>(entry)(
      0, 2, s0, kTenors, kDriftRates2, kRates, kPoints, kVolTenors, kVols2, 3, kCorrelation2, kDividends2, 2, x1,
      x2, x3, x4, up, 0.6, a1, a2, a3, a4, b1, b2, b3, b4, dates, pay, 3, 0, 1, upHit, 0, couponBarrier,
      couponDates, couponPay, couponAmount, 2, 2, 0, 1000.0, 1.0, 0.5, sc, 0, 0, p, cf, couponP, couponCf,
      results);
  return Collect{}(code)(p)(cf)(couponP)(couponCf)(results).r;
}

// The row expects 0 from this main entry.
const Register kRegistered({
    {"Coupon_Tessel.Coupon_Tessel", "Coupon_Tessel", "Coupon_Tessel", couponTessel, 0},
});

}  // namespace
}  // namespace notes::crossbuild
