// Reference cases of notes_util.
#include "notes/notes_util.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- notes_util ------------------------------------------------------------------------------

using UtilPrepareCurve_fn = double(NOTES_CALL*)(const double*, double*, int32_t);
using UtilDiscountFactor_fn = double(NOTES_CALL*)(const double*, const double*, int32_t, double);
using UtilDailyGrid_fn = void(NOTES_CALL*)(const double*, const double*, int32_t, double*, int32_t);
using UtilNormal_fn = double(NOTES_CALL*)(int32_t);
using UtilCholesky_fn = void(NOTES_CALL*)(double**, double**, int32_t);
using UtilTridiag_fn = void(NOTES_CALL*)(const double*, const double*, const double*, double*, int32_t);
using UtilTridiagLines_fn = void(NOTES_CALL*)(const double*, const double*, const double*, double**, int32_t,
                                              int32_t);

// The rates are copied because the export writes into its second argument. This leaves kRates
// unchanged for every other case. The return value is recorded, then the rewritten rates.
Results utilPrepareCurve(void* entry) {
  double rates[kPoints];
  std::copy(kRates, kRates + kPoints, rates);
  const double code = as<UtilPrepareCurve_fn>(entry)(kTenors, rates, kPoints);
  return Collect{}(code)(rates).r;
}

Results utilDiscountFactor(void* entry) {
  Collect c;
  // Five times are queried, from 0 up to 12. Each returned factor is recorded in order.
  for (double t : {0.0, 0.1, 0.75, 3.3, 12.0}) c(as<UtilDiscountFactor_fn>(entry)(kTenors, kRates, kPoints, t));
  return c.r;
}

// The 400-slot buffer is handed to the export to fill, and every slot is compared.
Results utilDailyRates(void* entry) {
  Results r(400);
  as<UtilDailyGrid_fn>(entry)(kTenors, kRates, kPoints, r.data(), 400);
  return r;
}

// Four volatility points are spread onto an 800-slot buffer through the same export type as the
// daily rates.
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
  // The first call passes UTIL_SEED(4321) and the next 200 pass 1. All 201 returned values are
  // recorded, so the comparison depends on the draws staying in this order.
  c(normal(UTIL_SEED(4321)));
  for (int i = 0; i < 200; ++i) c(normal(1));
  return c.r;
}

// Bulk draws continuing the stream that the UtilNormal case (seed 4321, 200 draws) left: both
// sides run the cases once each in name order, and no case between the two draws from notes_util.
Results utilCholesky(void* entry) {
  // A symmetric 3×3 matrix. Row-pointer arrays are built because the export takes double**.
  double a[3][3] = {{1.0, 0.6, 0.3}, {0.6, 1.0, 0.45}, {0.3, 0.45, 1.0}};
  double l[3][3] = {};
  double* ar[] = {a[0], a[1], a[2]};
  double* lr[] = {l[0], l[1], l[2]};
  as<UtilCholesky_fn>(entry)(ar, lr, 3);
  // l starts zeroed. Only its six lower-triangle entries are returned, row by row.
  return {l[0][0], l[1][0], l[1][1], l[2][0], l[2][1], l[2][2]};
}

Results utilTridiag(void* entry) {
  // The arrays are read from index 1. Index 0 is padding and n is 5, so a[1] and c[5], the unused
  // corner coefficients, are 0.
  const double a[] = {0, 0, -1.0, -1.2, -0.8, -1.1};
  const double b[] = {0, 3.0, 3.5, 2.9, 3.2, 3.1};
  const double c[] = {0, -0.9, -1.1, -1.0, -0.7, 0};
  double r[] = {0, 1.0, 2.0, -0.5, 0.25, 4.0};
  // r is overwritten in place, and those values are the result.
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
  // The coefficient arrays are again read from index 1, three entries long after the padding. The
  // whole 5×5 grid is recorded, so cells the export leaves untouched are compared as well.
  as<UtilTridiagLines_fn>(entry)(a, b, c, rows, 3, 4);
  Collect out;
  for (const auto& row : grid) out(row);
  return out.r;
}

// All eight cases use kNoCode, since none returns a status code.
const Register kRegistered({
    {"notes_util.UtilPrepareCurve", "notes_util", "UtilPrepareCurve", utilPrepareCurve, kNoCode},
    {"notes_util.UtilDiscountFactor", "notes_util", "UtilDiscountFactor", utilDiscountFactor, kNoCode},
    {"notes_util.UtilDailyRates", "notes_util", "UtilDailyRates", utilDailyRates, kNoCode},
    {"notes_util.UtilDailyVols", "notes_util", "UtilDailyVols", utilDailyVols, kNoCode},
    {"notes_util.UtilNormal", "notes_util", "UtilNormal", utilNormal, kNoCode},
    {"notes_util.UtilCholesky", "notes_util", "UtilCholesky", utilCholesky, kNoCode},
    {"notes_util.UtilTridiag", "notes_util", "UtilTridiag", utilTridiag, kNoCode},
    {"notes_util.UtilTridiagLines", "notes_util", "UtilTridiagLines", utilTridiagLines, kNoCode},
});

}  // namespace
}  // namespace notes::crossbuild
