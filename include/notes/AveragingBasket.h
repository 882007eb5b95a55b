/* AveragingBasket: arithmetic-average (Asian) call or put on a weighted basket of correlated
 * underlyings, by Monte Carlo, with bump-and-revalue delta, gamma and vega per underlying.
 *
 * Link: libAveragingBasket.so (Linux) or AveragingBasket.dll (32-bit Windows); it loads notes_util
 * beside it. All functions use the host calling convention (__stdcall on Windows). Results are
 * per 10,000 of notional.
 *
 * Model. Each asset k moves by daily log-normal steps from its spot level:
 *   S_k(t+1) = S_k(t) exp(e_k sigma_k(t) sqrt(1/365) + (r_k(t) - q_k - sigma_k(t)^2 / 2) / 365)
 * with e = L z, L the lower Cholesky factor of the correlation matrix and z one standard normal
 * per asset and day from notes_util, drawn in asset order. r_k(t) and sigma_k(t) are the daily
 * rate and volatility of the asset's drift curve and volatility row (notes_util daily grids). On
 * each averaging day the basket B = sum_k weights[k] S_k is read; the average is
 *   A = (sum of pastFixings + sum of B on the averaging days) / (nAvg + nPast)
 * and the payoff participation x max(A - strike, 0) for a call, participation x max(strike - A, 0)
 * for a put (an average exactly at the strike pays 0). The price is DF(maturityDays / 365) x 10000
 * x (sum of payoffs) / nPaths, DF read from the discount curve.
 *
 * Paths. ceil(nPaths) paths are simulated and the sum is divided by nPaths itself. There is no
 * variance reduction.
 *
 * Seeds. Every run restarts the notes_util generator with the seed (UtilNormal(UTIL_SEED(seed))):
 * every 16-bit seed, 0 and 1 included, reproduces its results bit for bit, and all runs of one
 * Greek use the same normal draws.
 *
 * Arguments shared by every entry, in this order after the seed (short = int16_t):
 *   spots          nAssets doubles: current levels, each relative to the asset's initial price
 *   curveTenors    nCurve doubles: tenors in years of all curves
 *   driftRates     nAssets x nCurve doubles, one row per asset: continuously compounded zero rates
 *                  (decimals) of the asset's drift
 *   discountRates  nCurve doubles: continuously compounded zero rates for discounting
 *   nCurve         short, number of curve points
 *   volTenors      nVol doubles: volatility tenors in years
 *   vols           nAssets x nVol doubles, one row per asset: annualised volatilities
 *   nVol           short
 *   correlation    nAssets x nAssets doubles, row-major
 *   dividendYield  nAssets doubles: continuous dividend yields
 *   nAssets        short, number of underlyings
 *   strike         double, strike on the average
 *   participation  double, multiplier of the payoff
 *   avgDays        nAvg shorts: future averaging days, calendar days after the valuation day
 *   nAvg           short
 *   maturityDays   short, payment day (days after the valuation day)
 *   weights        nAssets doubles: basket weights; they need not sum to 1
 *   pastFixings    nPast doubles: basket values already fixed (not read when nPast = 0)
 *   nPast          short
 *   callPut        short, 1 call, 2 put
 *   nPaths         double, number of paths
 * The host's arrays are only read, never written; the bumped runs of the Greeks work on copies.
 *
 * Threads. Every entry restarts the calling thread's notes_util normal stream with its seed, so a
 * call depends only on its arguments. Any entry may run on several threads at once (each thread
 * draws from its own stream); a call runs on the host's thread and starts none.
 */
#ifndef NOTES_AVERAGINGBASKET_H
#define NOTES_AVERAGINGBASKET_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Export "AveragingBasket": checks the inputs, then writes the price and, unless mode = 1, the
 * Greeks of every underlying.
 *
 *   seed, mode     shorts; mode 1: price only (the Greek arrays are not touched); any other mode:
 *                  price and Greeks, 1 + 6 nAssets engine runs in all
 *   ...            the shared arguments above
 *   price          receives the price
 *   delta          nAssets doubles: delta[i] = (V+ - V-) x 0.5 / (S_i x 0.01 x 100) with S_i
 *                  scaled by 1.01 and 0.99: the price change per 0.01 of level
 *   gamma          nAssets doubles: (V+ + V- - 2 price) / (S_i^2 x 0.01^2 x 10000), same bumps
 *   vega           nAssets doubles: asset i's whole volatility row raised and lowered by 0.01,
 *                  (V+ - V-) / (0.01 x 200): the price change per volatility point. A volatility
 *                  below 0.01 lowered by 0.01 is negative and acts as its magnitude (the daily
 *                  grids work in variance).
 *
 * Result codes, the first failing check in this order; nothing is written on failure:
 *   -108  nCurve < 1
 *   -117  nVol < 1
 *   -115  nAssets < 1
 *   -111  nAvg < 1
 *   -100  a spot not > 0
 *   -101  a curve tenor not >= 0
 *   -102  a drift rate > 1
 *   -103  a discount rate > 1
 *   -104  a volatility not >= 0
 *   -105  a dividend yield > 1 or < -1
 *   -116  strike not > 0
 *   -106  an averaging day < 1, or the averaging days not strictly increasing
 *   -129  participation < 0
 *   -107  maturityDays < 1, or before the last averaging day (a maturity on it is accepted)
 *   -109  a volatility tenor not > 0
 *   -110  a correlation entry > 1 or < -1
 *   -112  nPaths not >= 1, or infinite
 *   -130  a weight < 0
 *   -132  nPast < 0
 *   -135  callPut not 1 or 2
 *      1  success
 * Counts are checked before the arrays they size are read.
 */
NOTES_VISIBLE int16_t NOTES_CALL AveragingBasket(
    int16_t seed, int16_t mode, const double* spots, const double* curveTenors, const double* driftRates,
    const double* discountRates, int16_t nCurve, const double* volTenors, const double* vols, int16_t nVol,
    const double* correlation, const double* dividendYield, int16_t nAssets, double strike, double participation,
    const int16_t* avgDays, int16_t nAvg, int16_t maturityDays, const double* weights, const double* pastFixings,
    int16_t nPast, int16_t callPut, double nPaths, double* price, double* delta, double* gamma, double* vega);
typedef int16_t(NOTES_CALL* AveragingBasket_fn)(int16_t, int16_t, const double*, const double*, const double*,
                                                const double*, int16_t, const double*, const double*, int16_t,
                                                const double*, const double*, int16_t, double, double,
                                                const int16_t*, int16_t, int16_t, const double*, const double*,
                                                int16_t, int16_t, double, double*, double*, double*, double*);

/* The entries below run no checks: call them only with inputs that AveragingBasket accepts.
 * Look them up by their exported names. `asset` is 1-based; an asset number outside 1 .. nAssets
 * returns 0 without simulating. */

/* Export "_AveragingBasket_Value@100": the price (seed, then the shared arguments). */
#define AVERAGINGBASKET_VALUE_EXPORT "_AveragingBasket_Value@100"
typedef double(NOTES_CALL* AveragingBasket_Value_fn)(
    int16_t seed, const double* spots, const double* curveTenors, const double* driftRates,
    const double* discountRates, int16_t nCurve, const double* volTenors, const double* vols, int16_t nVol,
    const double* correlation, const double* dividendYield, int16_t nAssets, double strike, double participation,
    const int16_t* avgDays, int16_t nAvg, int16_t maturityDays, const double* weights, const double* pastFixings,
    int16_t nPast, int16_t callPut, double nPaths);

/* Export "_AveragingBasket_Delta@104": delta of asset `asset` (seed, asset, shared arguments). */
#define AVERAGINGBASKET_DELTA_EXPORT "_AveragingBasket_Delta@104"
typedef double(NOTES_CALL* AveragingBasket_Delta_fn)(
    int16_t seed, int16_t asset, const double* spots, const double* curveTenors, const double* driftRates,
    const double* discountRates, int16_t nCurve, const double* volTenors, const double* vols, int16_t nVol,
    const double* correlation, const double* dividendYield, int16_t nAssets, double strike, double participation,
    const int16_t* avgDays, int16_t nAvg, int16_t maturityDays, const double* weights, const double* pastFixings,
    int16_t nPast, int16_t callPut, double nPaths);

/* Export "_AveragingBasket_Gamma@112": gamma of asset `asset` around V0, the unbumped price
 * of the same inputs and seed (seed, asset, shared arguments, price). */
#define AVERAGINGBASKET_GAMMA_EXPORT "_AveragingBasket_Gamma@112"
typedef double(NOTES_CALL* AveragingBasket_Gamma_fn)(
    int16_t seed, int16_t asset, const double* spots, const double* curveTenors, const double* driftRates,
    const double* discountRates, int16_t nCurve, const double* volTenors, const double* vols, int16_t nVol,
    const double* correlation, const double* dividendYield, int16_t nAssets, double strike, double participation,
    const int16_t* avgDays, int16_t nAvg, int16_t maturityDays, const double* weights, const double* pastFixings,
    int16_t nPast, int16_t callPut, double nPaths, double V0);

/* Export "_AveragingBasket_Vega@104": vega of asset `asset` (seed, asset, shared arguments). */
#define AVERAGINGBASKET_VEGA_EXPORT "_AveragingBasket_Vega@104"
typedef AveragingBasket_Delta_fn AveragingBasket_Vega_fn; /* the same arguments as delta */

#ifdef __cplusplus
}
#endif

#endif
