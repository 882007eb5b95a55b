// Reference cases of TesselSwap.
#include "notes/TesselSwap.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- One swap for every export: two underlyings, three observations averaged over three days
// (two fixings made), a quarterly funding leg under way -----------------------------------------

const double s0[] = {1.0, 0.94}, pastFixings[] = {0.99, 1.0, 0.95, 0.94};
// Each level array repeats its first three values: x1 is 1.0, 0.8, 0.75 twice.
const double x1[] = {1.0, 0.8, 0.75, 1.0, 0.8, 0.75};
const double x2[] = {1.02, 0.9, 0.85, 1.02, 0.9, 0.85};
const double x3[] = {1.05, 0.95, 0.9, 1.05, 0.95, 0.9};
const double up[] = {1.05, 1.05, 1.05};
// The three arrays step up by 0.01 from low to mid to high at each position.
const double low[] = {0.02, 0.04, 0.06}, mid[] = {0.03, 0.05, 0.07}, high[] = {0.04, 0.06, 0.08};
const double coupons[] = {0.005, 0.005, 0.01, 0.0};
// Days here are int16_t, each observation paid three days later.
const int16_t dates[] = {91, 182, 273}, pay[] = {94, 185, 276}, upHit[] = {0, 0};
// The funding curve and days match Coupon_Tessel_Swap's case, passed unpacked.
const double fundingTenors[] = {0.5, 1.0}, forecast[] = {0.032, 0.035}, fundingDiscount[] = {0.03, 0.031};
const int16_t fundingDays[] = {30, 121, 212, 303};

// Arguments 3 .. 46.
#define SWAP_ARGS                                                                                                 \
  s0, pastFixings, 3, 2, kTenors, kDriftRates2, kRates, kPoints, kVolTenors, kVols2, 3, kCorrelation2,           \
      kDividends2, 2, x1, x2, x3, up, 0.6, low, mid, high, coupons, dates, pay, 3, 0, 1, upHit, 0, 300.0, 1.0, 1.0, \
      0, fundingTenors, forecast, fundingDiscount, 2, fundingDays, 4, 91, 0.004, 61, 0.03

Results tesselSwap(void* entry) {
  // delta, gamma and vega take one slot per underlying, and cross takes four.
  double p[5], cf[5], price, delta[2], gamma[2], vega[2], cross[4];
  // Leading 0 and 2 before the arguments; the price and Greeks come back through the pointers and
  // the code is returned.
  const int16_t code =
      as<TesselSwap_fn>(entry)(0, 2, SWAP_ARGS, p, cf, &price, delta, gamma, vega, cross);
  return Collect{}(code)(p)(cf)(price)(delta)(gamma)(vega)(cross).r;
}

Results tesselSwapValue(void* entry) {
  double p[5], cf[5];
  // Value returns the price itself and fills p and cf, so no code is recorded.
  const double price = as<TesselSwap_Value_fn>(entry)(0, SWAP_ARGS, p, cf);
  return Collect{}(price)(p)(cf).r;
}

Results tesselSwapDelta(void* entry) {
  const auto f = as<TesselSwap_Delta_fn>(entry);
  // Delta with 1 and then 2, both recorded in that order.
  return Collect{}(f(0, 1, SWAP_ARGS))(f(0, 2, SWAP_ARGS)).r;
}

Results tesselSwapGamma(void* entry) {
  // Gamma takes a trailing -150.0 after the arguments.
  return Collect{}(as<TesselSwap_Gamma_fn>(entry)(0, 2, SWAP_ARGS, -150.0)).r;
}

Results tesselSwapVega(void* entry) { return Collect{}(as<TesselSwap_Vega_fn>(entry)(0, 1, SWAP_ARGS)).r; }

Results tesselSwapCross(void* entry) {
  // Cross takes 1 and 2 and a trailing 0.0.
  return Collect{}(as<TesselSwap_Cross_fn>(entry)(0, 1, 2, SWAP_ARGS, 0.0)).r;
}

// The main row expects 1; the others carry kNoCode.
const Register kRegistered({
    {"TesselSwap.TesselSwap", "TesselSwap", "TesselSwap", tesselSwap, 1},
    {"TesselSwap.Value", "TesselSwap", TESSELSWAP_VALUE_EXPORT, tesselSwapValue, kNoCode},
    {"TesselSwap.Delta", "TesselSwap", TESSELSWAP_DELTA_EXPORT, tesselSwapDelta, kNoCode},
    {"TesselSwap.Gamma", "TesselSwap", TESSELSWAP_GAMMA_EXPORT, tesselSwapGamma, kNoCode},
    {"TesselSwap.Vega", "TesselSwap", TESSELSWAP_VEGA_EXPORT, tesselSwapVega, kNoCode},
    {"TesselSwap.Cross", "TesselSwap", TESSELSWAP_CROSS_EXPORT, tesselSwapCross, kNoCode},
});

}  // namespace
}  // namespace notes::crossbuild
