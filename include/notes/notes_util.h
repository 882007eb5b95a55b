/* notes_util: the utility library of the equity pricers.
 *
 * Curve preparation, discount factors, daily rate and volatility grids, a Cholesky factor, seeded
 * standard normal draws and tridiagonal solvers. Every routine uses the host calling convention
 * (__stdcall on 32-bit Windows); counts and day numbers are 32-bit; doubles pass by value. The
 * pricers bind the Windows DLL by ordinal (given below); the names are exported as well.
 *
 * Curves. Rates are continuously compounded zero rates quoted at the tenors (years, ascending).
 * Preparation is therefore the identity; discount factors and daily rates read the curve linearly
 * in time between tenors and flat outside.
 *
 * Normal draws. The generator is the minimal standard generator (16807, 2^31 - 1) behind a
 * 32-entry shuffle, turned into normals by the polar method. Its state is kept per thread: two
 * threads never share a stream, and a single-threaded host sees one stream across calls.
 *   UtilNormal(1)                 returns the next standard normal of the stream.
 *   UtilNormal(UTIL_SEED(seed))   restarts the stream for a 16-bit seed (any value, 0 and 1
 *                                 included) and returns 0. The same seed always restarts the same
 *                                 stream; different seeds give different streams.
 *   UtilNormal(x), any other x    restarts the stream for the seed x (the plain seeding call of
 *                                 hosts that pass their seed directly; 1 cannot be passed this way
 *                                 because it draws) and returns 0.
 *   UtilNormals(out, n)           writes the next n normals of the stream to out[0 .. n-1]: the
 *                                 draws of n calls of UtilNormal(1), in one call.
 * A thread that draws before any seeding call draws from the stream of seed 1.
 */
#ifndef NOTES_NOTES_UTIL_H
#define NOTES_NOTES_UTIL_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The seeding argument of UtilNormal for a 16-bit seed: 0x10000 plus the seed's 16 bits. */
#define UTIL_SEED(seed) ((int32_t)(0x10000 | ((int32_t)(seed) & 0xFFFF)))

/* Ordinal 40. Prepares the curve rates in place for ordinals 6 and 7; the identity for zero rates.
 * Returns 0. Callers prepare a private copy, once. */
NOTES_VISIBLE double NOTES_CALL UtilPrepareCurve(const double* tenors, double* rates, int32_t n);

/* Ordinal 7. Discount factor to t years: exp(-z(t) t), 1 at t = 0. n < 1 gives 1. */
NOTES_VISIBLE double NOTES_CALL UtilDiscountFactor(const double* tenors, const double* rates, int32_t n,
                                                   double t);

/* Ordinal 6. out[i], i = 0 .. days-1: the annualised forward rate over day i -> i+1 (one day =
 * 1/365 year). out must hold `days` doubles. n < 1 or days < 1 writes nothing. */
NOTES_VISIBLE void NOTES_CALL UtilDailyRates(const double* tenors, const double* rates, int32_t n,
                                             double* out, int32_t days);

/* Ordinal 8. out[i]: the annualised volatility over day i -> i+1 of one asset's volatility curve,
 * interpolated in variance and flat outside its tenors. A day over which the total variance falls
 * gets volatility 0. n < 1 or days < 1 writes nothing. */
NOTES_VISIBLE void NOTES_CALL UtilDailyVols(const double* volTenors, const double* vols, int32_t n,
                                            double* out, int32_t days);

/* Ordinal 5. Fills l[i][k], k <= i, with the lower Cholesky factor of the correlation matrix given
 * by the row pointers a (n rows of n). Only those entries of l are written. A pivot that is not
 * positive is taken as 1e-10 (diagonal 1e-5). n < 1 writes nothing. */
NOTES_VISIBLE void NOTES_CALL UtilCholesky(double** a, double** l, int32_t n);

/* Ordinal 2. Seeded standard normals, see above. */
NOTES_VISIBLE double NOTES_CALL UtilNormal(int32_t arg);

/* Ordinal 9. The next n normals of the stream into out (n doubles), as n calls of UtilNormal(1)
 * would return them. n < 1 writes nothing. */
NOTES_VISIBLE void NOTES_CALL UtilNormals(double* out, int32_t n);

/* Ordinal 3. Solves a[i] x[i-1] + b[i] x[i] + c[i] x[i+1] = r[i], i = 1 .. n, into r[1..n].
 * Arrays hold n+1 entries; element 0 is not used; a[1] and c[n] are never read. A zero pivot
 * (a singular system) leaves r unchanged. n < 1 does nothing. */
NOTES_VISIBLE void NOTES_CALL UtilTridiag(const double* a, const double* b, const double* c, double* r,
                                          int32_t n);

/* Ordinal 4. The same system (size m, 1-based, coefficient arrays of m+1 entries) solved on each
 * interior line of a square grid of m+2 rows of m+2 values, in place. The solve runs along the
 * first index: for every column q = 1 .. m the unknowns are rows[1][q] .. rows[m][q] (rows[p] is
 * row p of the grid). Rows 0 and m+1 and columns 0 and m+1 are not touched. `last` is m+1, the
 * index of the last row and column. A zero pivot leaves the grid unchanged; m < 1 does nothing. */
NOTES_VISIBLE void NOTES_CALL UtilTridiagLines(const double* a, const double* b, const double* c,
                                               double** rows, int32_t m, int32_t last);

#ifdef __cplusplus
}
#endif

#endif
