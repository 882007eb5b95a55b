// The utility library: thin exports over the shared curve, market-grid and generator routines.
#include "notes/notes_util.h"

#include <cstdint>
#include <span>
#include <vector>

#include "common/boundary.h"
#include "common/par_curve.h"
#include "equity/mc_core/market_grid.h"
#include "equity/mc_core/random.h"
#include "notes_util/tridiagonal.h"

namespace {

std::span<const double> view(const double* p, int32_t n) { return {p, static_cast<std::size_t>(n)}; }

// Generator state 1 .. 2^31 - 2 for a 16-bit seed: a fixed multiplicative scramble, so that
// neighbouring seeds start far apart in the generator's cycle.
int32_t stateForSeed(uint32_t seed16) {
  const uint64_t mixed = (static_cast<uint64_t>(seed16) + 1u) * 0x9E3779B97F4A7C15ull;
  return 1 + static_cast<int32_t>((mixed >> 33) % 2147483646u);
}

struct NormalStream {
  notes::mc::PolarNormal normal;
  NormalStream() { normal.restart(-stateForSeed(1)); }
};

thread_local NormalStream stream;

}  // namespace

double NOTES_CALL UtilPrepareCurve(const double*, double*, int32_t) { return 0.0; }

double NOTES_CALL UtilDiscountFactor(const double* tenors, const double* rates, int32_t n, double t) {
  if (n < 1) return 1.0;
  return notes::curve::discountFactor(view(tenors, n), view(rates, n), t);
}

void NOTES_CALL UtilDailyRates(const double* tenors, const double* rates, int32_t n, double* out, int32_t days) {
  if (n < 1 || days < 1) return;
  notes::mc::dailyRates(view(tenors, n), view(rates, n), {out, static_cast<std::size_t>(days)});
}

void NOTES_CALL UtilDailyVols(const double* volTenors, const double* vols, int32_t n, double* out, int32_t days) {
  if (n < 1 || days < 1) return;
  notes::mc::dailyVols(view(volTenors, n), view(vols, n), {out, static_cast<std::size_t>(days)});
}

// The routines that allocate (the Cholesky copy, the generator's batches) run through the export
// guard: an allocation failure leaves the outputs unwritten (UtilNormal returns 0) instead of
// throwing into the host.
void NOTES_CALL UtilCholesky(double** a, double** l, int32_t n) {
  if (n < 1) return;
  notes::guarded(0, [&] {
    std::vector<double> rho(static_cast<std::size_t>(n) * n);
    for (int32_t i = 0; i < n; ++i)
      for (int32_t k = 0; k < n; ++k) rho[i * n + k] = a[i][k];
    const std::vector<double> factor = notes::mc::cholesky(rho, n);
    for (int32_t i = 0; i < n; ++i)
      for (int32_t k = 0; k <= i; ++k) l[i][k] = factor[i * n + k];
    return 0;
  });
}

double NOTES_CALL UtilNormal(int32_t arg) {
  return notes::guarded(0.0, [&] {
    if (arg == 1) return stream.normal();
    // UTIL_SEED(seed) and a plain seed both carry the seed in their low 16 bits.
    const uint32_t seed = static_cast<uint32_t>(arg) & 0xFFFFu;
    // A negative state makes the generator initialise from its magnitude on the next draw.
    stream.normal.restart(-stateForSeed(seed));
    return 0.0;
  });
}

void NOTES_CALL UtilTridiag(const double* a, const double* b, const double* c, double* r, int32_t n) {
  if (n < 1) return;
  notes::util::solveTridiagonal(a, b, c, r, n);
}

void NOTES_CALL UtilTridiagLines(const double* a, const double* b, const double* c, double** rows, int32_t m,
                                 int32_t /*last*/) {
  if (m < 1) return;
  notes::util::solveTridiagonalColumns(a, b, c, rows, m);
}
