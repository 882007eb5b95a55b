// Reference cases of Coupon_Tessel_Swap.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "notes/Coupon_Tessel_Swap.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- One swap for every export: two underlyings, three observations, two coupon periods, a
// quarterly funding leg under way --------------------------------------------------------------

const double s0[] = {1.0, 0.97}, sc[] = {1.0, 1.0};
const double x1[] = {1.0, 1.0, 0.9, 0.9, 0.8, 0.8};
const double x2[] = {1.02, 1.02, 0.92, 0.92, 0.82, 0.82};
const double x3[] = {1.04, 1.04, 0.94, 0.94, 0.84, 0.84};
const double x4[] = {1.06, 1.06, 0.96, 0.96, 0.86, 0.86};
const double up[] = {1.05, 1.05, 1.05};
// a0 is passed for each of the first three a arrays.
const double a0[] = {0, 0, 0, 0, 0}, a4[] = {0, 0, 0.5, 0, 1.0};
const double b1[] = {0, 0, 0, 0, 0}, b2[] = {0.01, 0.02, 0.03, 0, 0}, b3[] = {0.02, 0.04, 0.06, 0, 0};
const double b4[] = {0.03, 0.06, 0.09, 0.0, 0.0};
const int32_t dates[] = {91, 182, 273}, pay[] = {94, 185, 276}, upHit[] = {0, 0};
const double couponBarrier[] = {0.7, 0.7}, couponAmount[] = {0.01, 0.01, 0.0};
const int32_t couponDates[] = {60, 150}, couponPay[] = {63, 153};
// The funding curve reaches the other exports unpacked through SWAP_ARGS and the main entry packed
// into irStructure.
const double fundingTenors[] = {0.5, 1.0}, forecast[] = {0.032, 0.035}, fundingDiscount[] = {0.03, 0.031};
const int32_t fundingDays[] = {30, 121, 212, 303};
// One path count shared by the packed and unpacked calls.
constexpr double kPaths = 300.0;

// The unpacked deal and funding arguments (zero rates), after the leading integers.
#define SWAP_ARGS                                                                                                  \
  s0, kTenors, kDriftRates2, kRates, kPoints, kVolTenors, kVols2, 3, kCorrelation2, kDividends2, 2, x1, x2, x3, x4, \
      up, 0.6, a0, a0, a0, a4, b1, b2, b3, b4, dates, pay, 3, 0, 1, upHit, 0, couponBarrier, couponDates,          \
      couponPay, couponAmount, 2, 1, 0, kPaths, 1.0, 0.5, sc, 0, fundingTenors, forecast, fundingDiscount, 2,      \
      fundingDays, 4, 91, 0.004, 61, 0.03

// The main entry with par rates packed as the host holds them; `resultType`, the text flag and the
// fixed funding rate as given.
int32_t mainEntry(void* entry, int32_t resultType, int32_t textFlag, double prevRate, double* p, double* cf,
                  double* couponP, double* couponCf, double* fundingP, double* fundingCf, double* results) {
  // rStructure holds four rows of kPoints values: tenors, kRates, then the first and second
  // kPoints values of kDriftRates2; for point i, kRates[i] sits at kPoints + i.
  double rStructure[4 * kPoints], irStructure[6];
  for (int i = 0; i < kPoints; ++i) {
    rStructure[i] = kTenors[i];
    rStructure[kPoints + i] = kRates[i];
    rStructure[2 * kPoints + i] = kDriftRates2[i];
    rStructure[3 * kPoints + i] = kDriftRates2[kPoints + i];
  }
  // irStructure holds three rows of two: tenor 1.0 lands at index 1, forecast 0.035 at 3 and
  // discount 0.031 at 5.
  for (int i = 0; i < 2; ++i) {
    irStructure[i] = fundingTenors[i];
    irStructure[2 + i] = forecast[i];
    irStructure[4 + i] = fundingDiscount[i];
  }
  // Only the last two flags vary by case, resultType and textFlag; the first four are fixed at 0,
  // 1, 1, 0.
  const int32_t flag[] = {0, 1, 1, 0, resultType, textFlag};
  // The same 1.0 and 0.5 that SWAP_ARGS passes as two separate numbers after kPaths.
  const double limits[] = {1.0, 0.5};
  // prevRate takes the slot where SWAP_ARGS passes 0.03.
  return as<Coupon_Tessel_Swap_fn>(entry)(
      0, s0, rStructure, kPoints, kVolTenors, kVols2, 3, kCorrelation2, kDividends2, 2, x1, x2, x3, x4, up, 0.6, a0,
      a0, a0, a4, b1, b2, b3, b4, dates, pay, 3, upHit, 0, couponBarrier, couponDates, couponPay, couponAmount, 2, 0,
      flag, sc, kPaths, limits, irStructure, 2, fundingDays, 4, 91, 0.004, 61, prevRate, p, cf, couponP, couponCf,
      fundingP, fundingCf, results);
}

Results couponTesselSwap(void* entry) {
  double p[5], cf[5], couponP[3], couponCf[3], fundingP[4], fundingCf[4], results[13];
  // resultType 2, no text and fixed rate 0.03, the rate SWAP_ARGS carries, so the main entry sees
  // the same funding as the other exports.
  const int32_t code = mainEntry(entry, 2, 0, 0.03, p, cf, couponP, couponCf, fundingP, fundingCf, results);
  return Collect{}(code)(p)(cf)(couponP)(couponCf)(fundingP)(fundingCf)(results).r;
}

// The dump log of a refused call (its input lines only, whose text does not depend on the
// platform's arithmetic): whether the file is found under its Korean name, its size and a checksum
// of its bytes. The log directory is removed before and after.
Results couponTesselSwapLog(void* entry) {
  namespace fs = std::filesystem;
  const fs::path directory(u8"Coupon_Tessel_Swap");
  // The u8 literal keeps the name UTF-8 whatever the source and execution character sets; both
  // paths are relative, so they resolve against the working directory.
  const fs::path file = directory / fs::path(u8"Coupon_Tessel_Swap_\uC778\uD48B\uBCC0\uC218.txt");
  std::error_code ignored;
  // Clearing first keeps a log from an earlier run out of the count; errors go to ignored, so a
  // missing directory is not an error.
  fs::remove_all(directory, ignored);
  // results has one slot; this call is expected to be refused, with code -147 in its row.
  double p[5], cf[5], couponP[3], couponCf[3], fundingP[4], fundingCf[4], results[1];
  // resultType 1, textFlag 1 and fixed rate 1.0.
  const int32_t code = mainEntry(entry, 1, 1, 1.0, p, cf, couponP, couponCf, fundingP, fundingCf, results);
  // Without the file the stream fails and bytes stays empty, so size and checksum record 0.
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Closed before the directory is removed, so no open handle still holds the file.
  in.close();
  double files = 0.0;
  // The expected file adds 1 and any other entry 100, so one correctly named file records 1 and
  // any stray entry shows as 100 or more; with no directory the loop runs no times and records 0.
  for (const auto& found : fs::directory_iterator(directory, ignored)) files += found.path() == file ? 1.0 : 100.0;
  uint32_t checksum = 0;
  // Hash base 31 over unsigned bytes, wrapping modulo 2^32: bytes 1 and 2 give 1 * 31 + 2 = 33.
  for (unsigned char c : bytes) checksum = checksum * 31u + c;
  fs::remove_all(directory, ignored);
  return Collect{}(code)(files)(static_cast<double>(bytes.size()))(static_cast<double>(checksum)).r;
}

// This Value export returns a code and writes the price through &price, so its row expects 0
// rather than kNoCode.
Results couponTesselSwapValue(void* entry) {
  double p[5], cf[5], couponP[3], couponCf[3], fundingP[4], fundingCf[4], price;
  const int32_t code = as<Coupon_Tessel_Swap_Value_fn>(entry)(0, SWAP_ARGS, p, cf, couponP, couponCf, fundingP,
                                                              fundingCf, &price);
  return Collect{}(code)(price)(p)(cf)(couponP)(couponCf)(fundingP)(fundingCf).r;
}

Results couponTesselSwapDelta(void* entry) {
  const auto f = as<Coupon_Tessel_Swap_Delta_fn>(entry);
  // Delta is asked with 1 and then 2, and both numbers are recorded in that order.
  return Collect{}(f(0, 1, SWAP_ARGS))(f(0, 2, SWAP_ARGS)).r;
}

Results couponTesselSwapGamma(void* entry) {
  return Collect{}(as<Coupon_Tessel_Swap_Gamma_fn>(entry)(0, 2, SWAP_ARGS)).r;
}

Results couponTesselSwapVega(void* entry) {
  return Collect{}(as<Coupon_Tessel_Swap_Vega_fn>(entry)(0, 1, SWAP_ARGS)).r;
}

Results couponTesselSwapCross(void* entry) {
  return Collect{}(as<Coupon_Tessel_Swap_Cross_fn>(entry)(0, 1, 2, SWAP_ARGS)).r;
}

Results couponTesselSwapTheta(void* entry) {
  return Collect{}(as<Coupon_Tessel_Swap_Theta_fn>(entry)(0, SWAP_ARGS)).r;
}

Results couponTesselSwapRho(void* entry) {
  return Collect{}(as<Coupon_Tessel_Swap_Rho_fn>(entry)(0, SWAP_ARGS)).r;
}

// The log row shares the main export and expects -147; the Greek rows carry kNoCode, as those
// exports return a bare number.
const Register kRegistered({
    {"Coupon_Tessel_Swap.Coupon_Tessel_Swap", "Coupon_Tessel_Swap", "Coupon_Tessel_Swap", couponTesselSwap, 0},
    {"Coupon_Tessel_Swap.log", "Coupon_Tessel_Swap", "Coupon_Tessel_Swap", couponTesselSwapLog, -147},
    {"Coupon_Tessel_Swap.Value", "Coupon_Tessel_Swap", COUPON_TESSEL_SWAP_VALUE_EXPORT, couponTesselSwapValue, 0},
    {"Coupon_Tessel_Swap.Delta", "Coupon_Tessel_Swap", COUPON_TESSEL_SWAP_DELTA_EXPORT, couponTesselSwapDelta, kNoCode},
    {"Coupon_Tessel_Swap.Gamma", "Coupon_Tessel_Swap", COUPON_TESSEL_SWAP_GAMMA_EXPORT, couponTesselSwapGamma, kNoCode},
    {"Coupon_Tessel_Swap.Vega", "Coupon_Tessel_Swap", COUPON_TESSEL_SWAP_VEGA_EXPORT, couponTesselSwapVega, kNoCode},
    {"Coupon_Tessel_Swap.Cross", "Coupon_Tessel_Swap", COUPON_TESSEL_SWAP_CROSS_EXPORT, couponTesselSwapCross, kNoCode},
    {"Coupon_Tessel_Swap.Theta", "Coupon_Tessel_Swap", COUPON_TESSEL_SWAP_THETA_EXPORT, couponTesselSwapTheta, kNoCode},
    {"Coupon_Tessel_Swap.Rho", "Coupon_Tessel_Swap", COUPON_TESSEL_SWAP_RHO_EXPORT, couponTesselSwapRho, kNoCode},
});

}  // namespace
}  // namespace notes::crossbuild
