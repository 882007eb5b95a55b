// The table of reference cases. Adding a library is one entry per checking export below.
#include "reference_cases.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "notes/ZeroBond.h"
#include "notes/notes_util.h"

namespace notes::crossbuild {
namespace {

template <typename F>
F as(void* entry) {
  return reinterpret_cast<F>(entry);
}

// A rising zero curve shared by the cases that need one.
constexpr double kTenors[] = {0.25, 0.5, 1.0, 2.0, 5.0, 10.0};
constexpr double kRates[] = {0.031, 0.0325, 0.034, 0.0362, 0.039, 0.0415};
constexpr int kPoints = 6;

Results zeroBondPrice(void* entry) {
  double out = 0.0;
  const int16_t code = as<ZeroBond_Price_fn>(entry)(kTenors, kRates, kPoints, 10000.0, 913, &out);
  return {double(code), out};
}

Results zeroBondPriceValue(void* entry) {
  return {as<ZeroBond_Price_Value_fn>(entry)(kTenors, kRates, kPoints, 10000.0, 1461)};
}

using UtilDiscountFactor_fn = double(NOTES_CALL*)(const double*, const double*, int32_t, double);
using UtilDailyGrid_fn = void(NOTES_CALL*)(const double*, const double*, int32_t, double*, int32_t);
using UtilNormal_fn = double(NOTES_CALL*)(int32_t);
using UtilCholesky_fn = void(NOTES_CALL*)(double**, double**, int32_t);
using UtilTridiag_fn = void(NOTES_CALL*)(const double*, const double*, const double*, double*, int32_t);
using UtilTridiagLines_fn = void(NOTES_CALL*)(const double*, const double*, const double*, double**, int32_t,
                                              int32_t);

Results utilDiscountFactor(void* entry) {
  Results r;
  for (double t : {0.0, 0.1, 0.75, 3.3, 12.0}) r.push_back(as<UtilDiscountFactor_fn>(entry)(kTenors, kRates, kPoints, t));
  return r;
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
  Results r{normal(UTIL_SEED(4321))};
  for (int i = 0; i < 200; ++i) r.push_back(normal(1));
  return r;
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
  return Results(r + 1, r + 6);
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
  Results r;
  for (auto& row : grid) r.insert(r.end(), row, row + 5);
  return r;
}

Results utilPrepareCurve(void* entry) {
  double rates[kPoints];
  std::copy(kRates, kRates + kPoints, rates);
  const double code = as<double(NOTES_CALL*)(const double*, double*, int32_t)>(entry)(kTenors, rates, kPoints);
  Results r{code};
  r.insert(r.end(), rates, rates + kPoints);
  return r;
}

const ReferenceCase kCases[] = {
    {"notes_util.UtilPrepareCurve", "notes_util", "UtilPrepareCurve", utilPrepareCurve},
    {"notes_util.UtilDiscountFactor", "notes_util", "UtilDiscountFactor", utilDiscountFactor},
    {"notes_util.UtilDailyRates", "notes_util", "UtilDailyRates", utilDailyRates},
    {"notes_util.UtilDailyVols", "notes_util", "UtilDailyVols", utilDailyVols},
    {"notes_util.UtilNormal", "notes_util", "UtilNormal", utilNormal},
    {"notes_util.UtilCholesky", "notes_util", "UtilCholesky", utilCholesky},
    {"notes_util.UtilTridiag", "notes_util", "UtilTridiag", utilTridiag},
    {"notes_util.UtilTridiagLines", "notes_util", "UtilTridiagLines", utilTridiagLines},
    {"ZeroBond.ZeroBond_Price", "ZeroBond", "ZeroBond_Price", zeroBondPrice},
    {"ZeroBond.ZeroBond_Price_Value", "ZeroBond", ZEROBOND_PRICE_VALUE_EXPORT, zeroBondPriceValue},
};

}  // namespace

std::span<const ReferenceCase> referenceCases() { return kCases; }

bool agrees(double a, double b) {
  if (a == b) return true;
  return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

}  // namespace notes::crossbuild
