// The table of reference cases (kCases at the end). Adding a library: write one function per
// checking export that calls it on fixed inputs accepted by its checks, and add a row per function.
#include "reference_cases.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "notes/AveragingBasket.h"
#include "notes/Coupon_Tessel.h"
#include "notes/Tessel_FDM.h"
#include "notes/Tessel_MC.h"
#include "notes/ZeroBond.h"
#include "notes/barrierwarrant.h"
#include "notes/notes_util.h"
#include "notes/rateoptions.h"

namespace notes::crossbuild {
namespace {

template <typename F>
F as(void* entry) {
  return reinterpret_cast<F>(entry);
}

// Gathers a call's numbers in the order they are compared.
struct Collect {
  Results r;
  Collect& operator()(double v) {
    r.push_back(v);
    return *this;
  }
  template <std::size_t N>
  Collect& operator()(const double (&values)[N]) {
    for (double v : values) r.push_back(v);
    return *this;
  }
};

// Market data shared by the cases: a rising curve (used as zero or par rates), two volatility
// curves and a correlation of two underlyings.
constexpr double kTenors[] = {0.25, 0.5, 1.0, 2.0, 5.0, 10.0};
constexpr double kRates[] = {0.031, 0.0325, 0.034, 0.0362, 0.039, 0.0415};
constexpr int kPoints = 6;
constexpr double kDriftRates2[] = {0.031, 0.0325, 0.034, 0.0362, 0.039, 0.0415,
                                   0.029, 0.030, 0.0315, 0.033, 0.036, 0.038};
constexpr double kVolTenors[] = {0.25, 0.5, 1.0};
constexpr double kVols2[] = {0.26, 0.25, 0.24, 0.31, 0.295, 0.28};
constexpr double kCorrelation2[] = {1.0, 0.55, 0.55, 1.0};
constexpr double kDividends2[] = {0.012, 0.02};

// ---- notes_util ------------------------------------------------------------------------------

using UtilPrepareCurve_fn = double(NOTES_CALL*)(const double*, double*, int32_t);
using UtilDiscountFactor_fn = double(NOTES_CALL*)(const double*, const double*, int32_t, double);
using UtilDailyGrid_fn = void(NOTES_CALL*)(const double*, const double*, int32_t, double*, int32_t);
using UtilNormal_fn = double(NOTES_CALL*)(int32_t);
using UtilCholesky_fn = void(NOTES_CALL*)(double**, double**, int32_t);
using UtilTridiag_fn = void(NOTES_CALL*)(const double*, const double*, const double*, double*, int32_t);
using UtilTridiagLines_fn = void(NOTES_CALL*)(const double*, const double*, const double*, double**, int32_t,
                                              int32_t);

Results utilPrepareCurve(void* entry) {
  double rates[kPoints];
  std::copy(kRates, kRates + kPoints, rates);
  const double code = as<UtilPrepareCurve_fn>(entry)(kTenors, rates, kPoints);
  return Collect{}(code)(rates).r;
}

Results utilDiscountFactor(void* entry) {
  Collect c;
  for (double t : {0.0, 0.1, 0.75, 3.3, 12.0}) c(as<UtilDiscountFactor_fn>(entry)(kTenors, kRates, kPoints, t));
  return c.r;
}

Results utilDailyRates(void* entry) {
  Results r(400);
  as<UtilDailyGrid_fn>(entry)(kTenors, kRates, kPoints, r.data(), 400);
  return r;
}

Results utilDailyVols(void* entry) {
  const double tenors[] = {0.1, 0.5, 1.0, 3.0};
  const double vols[] = {0.32, 0.27, 0.25, 0.22};
  Results r(800);
  as<UtilDailyGrid_fn>(entry)(tenors, vols, 4, r.data(), 800);
  return r;
}

Results utilNormal(void* entry) {
  const auto normal = as<UtilNormal_fn>(entry);
  Collect c;
  c(normal(UTIL_SEED(4321)));
  for (int i = 0; i < 200; ++i) c(normal(1));
  return c.r;
}

Results utilCholesky(void* entry) {
  double a[3][3] = {{1.0, 0.6, 0.3}, {0.6, 1.0, 0.45}, {0.3, 0.45, 1.0}};
  double l[3][3] = {};
  double* ar[] = {a[0], a[1], a[2]};
  double* lr[] = {l[0], l[1], l[2]};
  as<UtilCholesky_fn>(entry)(ar, lr, 3);
  return {l[0][0], l[1][0], l[1][1], l[2][0], l[2][1], l[2][2]};
}

Results utilTridiag(void* entry) {
  const double a[] = {0, 0, -1.0, -1.2, -0.8, -1.1};
  const double b[] = {0, 3.0, 3.5, 2.9, 3.2, 3.1};
  const double c[] = {0, -0.9, -1.1, -1.0, -0.7, 0};
  double r[] = {0, 1.0, 2.0, -0.5, 0.25, 4.0};
  as<UtilTridiag_fn>(entry)(a, b, c, r, 5);
  return Collect{}(r).r;
}

Results utilTridiagLines(void* entry) {
  const double a[] = {0, 0, -1.0, -1.2};
  const double b[] = {0, 3.0, 3.5, 2.9};
  const double c[] = {0, -0.9, -1.1, 0};
  double grid[5][5];
  for (int p = 0; p < 5; ++p)
    for (int q = 0; q < 5; ++q) grid[p][q] = 1.0 + 0.5 * p - 0.25 * q + 0.1 * p * q;
  double* rows[] = {grid[0], grid[1], grid[2], grid[3], grid[4]};
  as<UtilTridiagLines_fn>(entry)(a, b, c, rows, 3, 4);
  Collect out;
  for (const auto& row : grid) out(row);
  return out.r;
}

// ---- ZeroBond --------------------------------------------------------------------------------

Results zeroBondPrice(void* entry) {
  double out = 0.0;
  const int16_t code = as<ZeroBond_Price_fn>(entry)(kTenors, kRates, kPoints, 10000.0, 913, &out);
  return {double(code), out};
}

Results zeroBondPriceValue(void* entry) {
  return {as<ZeroBond_Price_Value_fn>(entry)(kTenors, kRates, kPoints, 10000.0, 1461)};
}

// ---- Tessel_MC: two underlyings, three observations, all Greeks --------------------------------

Results tesselMc(void* entry) {
  const double s0[] = {1.0, 0.94};
  const double x1[] = {0.8, 0.8, 0.75, 0.8, 0.8, 0.75};
  const double x2[] = {0.9, 0.9, 0.85, 0.9, 0.9, 0.85};
  const double x3[] = {1.0, 0.95, 0.9, 1.0, 0.95, 0.9};
  const double up[] = {1.05, 1.05, 1.05};
  const double low[] = {1.02, 1.04, 1.06}, mid[] = {1.03, 1.05, 1.07}, high[] = {1.04, 1.06, 1.08};
  const double coupons[] = {0.0, 0.0, 0.05, 0.0};
  const int16_t dates[] = {91, 182, 273}, pay[] = {94, 185, 276}, upHit[] = {0, 0};
  double p[5], cf[5], price, delta[2], gamma[2], vega[2], cross[4];
  const int16_t code = as<Tessel_MC_fn>(entry)(
      3, 2, s0, nullptr, 1, 0, kTenors, kDriftRates2, kRates, kPoints, kVolTenors, kVols2, 3, kCorrelation2,
      kDividends2, 2, x1, x2, x3, up, 0.6, low, mid, high, coupons, dates, pay, 3, 0, 1, upHit, 0, 2000.0, 1.0,
      1.0, 0, p, cf, &price, delta, gamma, vega, cross);
  return Collect{}(code)(p)(cf)(price)(delta)(gamma)(vega)(cross).r;
}

// ---- Coupon_Tessel: two underlyings, three observations, two coupon periods, all Greeks --------

Results couponTessel(void* entry) {
  const double s0[] = {1.0, 0.97};
  const double x1[] = {0.7, 0.7, 0.7, 0.7, 0.7, 0.7};
  const double x2[] = {0.8, 0.8, 0.8, 0.8, 0.8, 0.8};
  const double x3[] = {0.9, 0.9, 0.9, 0.9, 0.9, 0.9};
  const double x4[] = {1.0, 1.0, 0.95, 0.95, 0.9, 0.9};
  const double up[] = {1.05, 1.05, 1.05};
  const double a1[] = {0, 0, 0, 0, 0}, a2[] = {0, 0, 0, 0, 0}, a3[] = {0, 0, 0, 0, 0}, a4[] = {0, 0, 0.5, 0, 1.0};
  const double b1[] = {0.0, 0.0, 0.0, 0, 0}, b2[] = {0.01, 0.02, 0.03, 0, 0}, b3[] = {0.02, 0.04, 0.06, 0, 0};
  const double b4[] = {0.03, 0.06, 0.09, 0.02, 0.0};
  const int32_t dates[] = {91, 182, 273}, pay[] = {94, 185, 276}, upHit[] = {0, 0};
  const double couponBarrier[] = {0.7, 0.7}, couponAmount[] = {0.01, 0.01, 0.02};
  const int32_t couponDates[] = {60, 150}, couponPay[] = {63, 153};
  const double sc[] = {1.0, 1.0};
  double p[5], cf[5], couponP[3], couponCf[3], results[13];
  const int32_t code = as<Coupon_Tessel_fn>(entry)(
      0, 2, s0, kTenors, kDriftRates2, kRates, kPoints, kVolTenors, kVols2, 3, kCorrelation2, kDividends2, 2, x1,
      x2, x3, x4, up, 0.6, a1, a2, a3, a4, b1, b2, b3, b4, dates, pay, 3, 0, 1, upHit, 0, couponBarrier,
      couponDates, couponPay, couponAmount, 2, 2, 0, 1000.0, 1.0, 0.5, sc, 0, 0, p, cf, couponP, couponCf,
      results);
  return Collect{}(code)(p)(cf)(couponP)(couponCf)(results).r;
}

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

// ---- AveragingBasket: two underlyings, one past fixing, all Greeks ------------------------------

Results averagingBasket(void* entry) {
  const double spots[] = {1.0, 0.9}, weights[] = {0.5, 0.5}, past[] = {0.97};
  const int16_t avgDays[] = {60, 120, 180};
  double price, delta[2], gamma[2], vega[2];
  const int16_t code = as<AveragingBasket_fn>(entry)(
      7, 0, spots, kTenors, kDriftRates2, kRates, kPoints, kVolTenors, kVols2, 3, kCorrelation2, kDividends2, 2,
      0.95, 1.0, avgDays, 3, 183, weights, past, 1, 1, 500.0, &price, delta, gamma, vega);
  return Collect{}(code)(price)(delta)(gamma)(vega).r;
}

// ---- barrierwarrant: a live bull and a live bear warrant ----------------------------------------

Results kobaResults(void* entry, int16_t side, double strike, double barrier) {
  double results[6];
  const int16_t code = as<KOBA_RESULTS_fn>(entry)(0, side, 100.0, strike, barrier, 0.5, 2.0 / 365, 1.0 / 365, 0.1,
                                                  1.5, 0.03, 0.3, results);
  return Collect{}(code)(results).r;
}
Results kobaBull(void* entry) { return kobaResults(entry, 0, 80.0, 85.0); }
Results kobaBear(void* entry) { return kobaResults(entry, 1, 120.0, 115.0); }

// ---- rateoptions: a four-period schedule on two par curves, and a swaption ----------------------

constexpr double kDiscRates[] = {0.029, 0.0305, 0.032, 0.0345, 0.037, 0.0395};
constexpr double kCapVolTenors[] = {0.25, 0.5, 1.0, 2.0};
constexpr double kCapVols[] = {0.2, 0.21, 0.22, 0.2};
constexpr int32_t kStart[] = {91, 182, 273, 365}, kEnd[] = {182, 273, 365, 456};
constexpr int kTable = 6 + 2 * (kPoints + kPoints) + 4;  // sensitivity table of two curves

template <typename F>
Results capFloor(void* entry) {
  double values[4], dfs[4], results[kTable] = {};
  const int32_t code = as<F>(entry)(1, kTenors, kRates, kPoints, kTenors, kDiscRates, kPoints, kCapVolTenors,
                                    kCapVols, 4, 0.033, kStart, kEnd, kEnd, 4, 91, 0.03, 1.0e6, 0, values, dfs,
                                    results);
  return Collect{}(code)(values)(dfs)(results).r;
}

template <typename F>
Results collar(void* entry) {
  double caps[4], floors[4], dfs[4], results[kTable] = {};
  const int32_t code = as<F>(entry)(1, kTenors, kRates, kPoints, kTenors, kDiscRates, kPoints, kCapVolTenors,
                                    kCapVols, 4, 0.036, 0.029, kStart, kEnd, kEnd, 4, 91, 0.03, 1.0e6, 1, caps,
                                    floors, dfs, results);
  return Collect{}(code)(caps)(floors)(dfs)(results).r;
}

Results digitalCapFloor(void* entry) {
  double results[1];
  const int32_t code = as<Digital_CapFloor_fn>(entry)(2, kTenors, kRates, kPoints, kCapVolTenors, kCapVols, 4, 0.033,
                                                      kStart, kEnd, 4, 0.03, 1.0e6, 0.01, results);
  return Collect{}(code)(results).r;
}

template <typename F>
Results swaption(void* entry) {
  double results[6 + 2 * kPoints + 4] = {};
  const int32_t code = as<F>(entry)(1, kTenors, kRates, kPoints, kCapVolTenors, kCapVols, 4, 0.036, 365, 2, 10,
                                    1.0e6, 0, results);
  return Collect{}(code)(results).r;
}

const ReferenceCase kCases[] = {
    {"notes_util.UtilPrepareCurve", "notes_util", "UtilPrepareCurve", utilPrepareCurve, kNoCode},
    {"notes_util.UtilDiscountFactor", "notes_util", "UtilDiscountFactor", utilDiscountFactor, kNoCode},
    {"notes_util.UtilDailyRates", "notes_util", "UtilDailyRates", utilDailyRates, kNoCode},
    {"notes_util.UtilDailyVols", "notes_util", "UtilDailyVols", utilDailyVols, kNoCode},
    {"notes_util.UtilNormal", "notes_util", "UtilNormal", utilNormal, kNoCode},
    {"notes_util.UtilCholesky", "notes_util", "UtilCholesky", utilCholesky, kNoCode},
    {"notes_util.UtilTridiag", "notes_util", "UtilTridiag", utilTridiag, kNoCode},
    {"notes_util.UtilTridiagLines", "notes_util", "UtilTridiagLines", utilTridiagLines, kNoCode},
    {"ZeroBond.ZeroBond_Price", "ZeroBond", "ZeroBond_Price", zeroBondPrice, 1},
    {"ZeroBond.ZeroBond_Price_Value", "ZeroBond", ZEROBOND_PRICE_VALUE_EXPORT, zeroBondPriceValue, kNoCode},
    {"Tessel_MC.Tessel_MC", "Tessel_MC", "Tessel_MC", tesselMc, 1},
    {"Coupon_Tessel.Coupon_Tessel", "Coupon_Tessel", "Coupon_Tessel", couponTessel, 0},
    {"Tessel_FDM.Tessel1D_FDM", "Tessel_FDM", "Tessel1D_FDM", tessel1dFdm, 1},
    {"AveragingBasket.AveragingBasket", "AveragingBasket", "AveragingBasket", averagingBasket, 1},
    {"barrierwarrant.KOBA_RESULTS.bull", "barrierwarrant", "KOBA_RESULTS", kobaBull, 0},
    {"barrierwarrant.KOBA_RESULTS.bear", "barrierwarrant", "KOBA_RESULTS", kobaBear, 0},
    {"rateoptions.CapFloor", "rateoptions", CAPFLOOR_EXPORT, capFloor<CapFloor_fn>, 1},
    {"rateoptions.Calc_CapFloor", "rateoptions", "Calc_CapFloor", capFloor<Calc_CapFloor_fn>, 1},
    {"rateoptions.Collar", "rateoptions", COLLAR_EXPORT, collar<Collar_fn>, 1},
    {"rateoptions.Calc_Collar", "rateoptions", "Calc_Collar", collar<Calc_Collar_fn>, 1},
    {"rateoptions.Digital_CapFloor", "rateoptions", DIGITAL_CAPFLOOR_EXPORT, digitalCapFloor, 1},
    {"rateoptions.Swaption", "rateoptions", SWAPTION_EXPORT, swaption<Swaption_fn>, 1},
    {"rateoptions.Calc_Swaption", "rateoptions", "Calc_Swaption", swaption<Calc_Swaption_fn>, 1},
};

}  // namespace

std::span<const ReferenceCase> referenceCases() { return kCases; }

bool agrees(double windows, double linux, double scale) {
  if (windows == linux) return true;
  return std::fabs(windows - linux) <= 1e-12 * std::max({std::fabs(windows), std::fabs(linux), scale});
}

double scaleOf(const Results& results) {
  double scale = 0.0;
  for (double v : results) scale = std::max(scale, std::fabs(v));
  return scale;
}

}  // namespace notes::crossbuild
