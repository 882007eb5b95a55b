/* BasketKnock: European call or put on a basket of correlated underlyings with a barrier on the
 * basket watched every day (knock-in or knock-out, down or up) and a rebate when the option is not
 * alive at the end, by Monte Carlo, with bump-and-revalue delta, gamma, vega and cross gamma.
 *
 * Link: libBasketKnock.so (Linux) or BasketKnock.dll (32-bit Windows); it loads notes_util beside
 * it. All functions use the host calling convention (__stdcall on Windows). Results are per 10,000
 * of notional.
 *
 * Model. Each asset k moves by daily log-normal steps from its spot level:
 *   S_k(t+1) = S_k(t) exp(e_k sigma_k(t) sqrt(1/365) + (r_k(t) - q_k - sigma_k(t)^2 / 2) / 365)
 * with e = L z, L the lower Cholesky factor of the correlation matrix and z one standard normal
 * per asset and day from notes_util, drawn in asset order. r_k(t) and sigma_k(t) are the daily
 * rate and volatility of the asset's drift curve and volatility row (notes_util daily grids).
 *
 * Basket. basketKind 0: B = sum_k weights[k] S_k (weights need not sum to 1); 1: the largest
 * S_k (best of); 2: the smallest S_k (worst of).
 *
 * Barrier. Watched on days 1 .. monitorDays (the valuation day 0 is not watched): a down barrier
 * is touched on a day when B <= barrierLevel, an up barrier when B >= barrierLevel (a basket
 * exactly at the barrier touches it). barrierHit = 1 means it was touched before the valuation.
 *
 * Payoff, read on the basket B of day monitorDays and paid on day maturityDays:
 *   call = participation x (B - strike) when B > strike, else 0
 *   put  = participation x (strike - B) when B < strike, else 0   (B at the strike pays 0)
 *   optionType  barrier  touched   not touched
 *       1        down     call      rebate
 *       2        up       call      rebate
 *       3        down     put       rebate
 *       4        up       put       rebate
 *       5        down     rebate    call
 *       6        up       rebate    call
 *       7        down     rebate    put
 *       8        up       rebate    put
 * The rebate is an amount per unit of notional, not multiplied by the participation. The price is
 * DF(maturityDays / 365) x 10000 x (sum of path payoffs) / nPaths, DF from the discount curve.
 * With barrierHit = 1 a knock-out type (5 to 8) is priced DF x rebate x 10000 without simulating
 * (its Greeks are then 0); a knock-in type is the plain call or put.
 *
 * Paths. ceil(nPaths) paths are simulated and the sum is divided by nPaths itself, as in
 * AveragingBasket (a whole count is priced on exactly that many paths). No variance reduction.
 *
 * Seeds. Every run restarts the notes_util generator with the seed (UtilNormal(UTIL_SEED(seed))):
 * every 16-bit seed, 0 and 1 included, reproduces its results bit for bit, and all runs of one
 * Greek use the same normal draws. The generator is per thread: a host may price on several
 * threads at once; calls must not overlap on one thread.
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
 *   strike         double, strike on the basket
 *   barrierLevel   double, barrier on the basket
 *   participation  double, multiplier of the call or put payoff
 *   rebate         double, paid when the option is not alive at the end
 *   monitorDays    short, days watched and simulated; the payoff is read on this day
 *   maturityDays   short, payment day (days after the valuation day)
 *   basketKind     short, 0 weighted, 1 best of, 2 worst of
 *   weights        nAssets doubles: basket weights, read only when basketKind = 0 (may be null
 *                  otherwise)
 *   optionType     short, 1 to 8 (table above)
 *   barrierHit     short, 1: the barrier has already been touched
 *   nPaths         double, number of paths
 * The host's arrays are only read, never written; the bumped runs of the Greeks work on copies.
 */
#ifndef NOTES_BASKETKNOCK_H
#define NOTES_BASKETKNOCK_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Export "BasketKnock": checks the inputs, then writes the price and, unless mode = 1, the Greeks
 * of every underlying and the cross-gamma matrix.
 *
 *   seed, mode     shorts; mode 1: price only (the Greek outputs are not touched); any other mode:
 *                  price and Greeks, 1 + 6 nAssets + 2 nAssets (nAssets - 1) engine runs in all
 *   ...            the shared arguments above
 *   price          receives the price
 *   delta          nAssets doubles: delta[i] = (V+ - V-) x 0.5 / (S_i x 0.01 x 100) with S_i
 *                  scaled by 1.01 and 0.99: the price change per 0.01 of level
 *   gamma          nAssets doubles: (V+ + V- - 2 price) / (S_i^2 x 0.01^2 x 10000), same bumps
 *   vega           nAssets doubles: asset i's whole volatility row raised and lowered by 0.01,
 *                  (V+ - V-) / (0.01 x 200): the price change per volatility point. A volatility
 *                  below 0.01 lowered by 0.01 is negative and acts as its magnitude (the daily
 *                  grids work in variance), so the vega at zero volatility is 0.
 *   cross          nAssets x nAssets doubles, row-major and symmetric: entry (i, j), i != j, is
 *                  (V++ + V-- - V-+ - V+-) x 0.25 / (S_i S_j x 0.01^2 x 10000) with S_i and S_j
 *                  scaled by 1.01 or 0.99; the diagonal holds the gammas.
 *
 * Result codes, the first failing check in this order; nothing is written on failure (neither
 * the price nor any Greek array or the cross matrix). A NaN fails the check of its field.
 *   -108  nCurve < 1
 *   -117  nVol < 1
 *   -115  nAssets < 1
 *   -100  a spot not > 0
 *   -101  a curve tenor not >= 0
 *   -102  a drift rate > 1
 *   -103  a discount rate > 1
 *   -109  a volatility tenor not > 0
 *   -104  a volatility not >= 0
 *   -110  a correlation entry > 1 or < -1
 *   -105  a dividend yield > 1 or < -1
 *   -116  strike not > 0
 *   -135  optionType outside 1 .. 8
 *   -120  down type (1, 3, 5, 7) with barrierLevel >= 1 (a negative down barrier is accepted
 *         and never touched)
 *   -119  up type (2, 4, 6, 8) with barrierLevel not > 1
 *   -129  participation < 0
 *   -106  monitorDays < 1
 *   -107  maturityDays < 1, or before monitorDays (on it is accepted)
 *   -134  basketKind not 0, 1 or 2
 *   -130  basketKind 0 and a weight < 0
 *   -128  barrierHit not 0 or 1, down type
 *   -127  barrierHit not 0 or 1, up type
 *   -112  nPaths not >= 1, or infinite
 *   -400  the working memory could not be allocated (nothing written)
 *      1  success
 * Counts are checked before the arrays they size are read.
 */
NOTES_VISIBLE int16_t NOTES_CALL BasketKnock(
    int16_t seed, int16_t mode, const double* spots, const double* curveTenors, const double* driftRates,
    const double* discountRates, int16_t nCurve, const double* volTenors, const double* vols, int16_t nVol,
    const double* correlation, const double* dividendYield, int16_t nAssets, double strike, double barrierLevel,
    double participation, double rebate, int16_t monitorDays, int16_t maturityDays, int16_t basketKind,
    const double* weights, int16_t optionType, int16_t barrierHit, double nPaths, double* price, double* delta,
    double* gamma, double* vega, double* cross);
typedef int16_t(NOTES_CALL* BasketKnock_fn)(int16_t, int16_t, const double*, const double*, const double*,
                                            const double*, int16_t, const double*, const double*, int16_t,
                                            const double*, const double*, int16_t, double, double, double, double,
                                            int16_t, int16_t, int16_t, const double*, int16_t, int16_t, double,
                                            double*, double*, double*, double*, double*);

/* The entries below run no checks: call them with inputs that BasketKnock accepts. Look them up
 * by their exported names. `asset` is 1-based; an asset number outside 1 .. nAssets returns 0
 * without simulating. Arguments the engine cannot run on (nCurve, nVol or nAssets < 1,
 * monitorDays < 1, optionType outside 1 .. 8, basketKind outside 0 .. 2, nPaths not >= 1 or
 * infinite) return 0 without reading the arrays. Should the working storage not be available,
 * they return NaN. */

/* Export "_BasketKnock_Value@112": the price (seed, then the shared arguments). */
#define BASKETKNOCK_VALUE_EXPORT "_BasketKnock_Value@112"
typedef double(NOTES_CALL* BasketKnock_Value_fn)(
    int16_t seed, const double* spots, const double* curveTenors, const double* driftRates,
    const double* discountRates, int16_t nCurve, const double* volTenors, const double* vols, int16_t nVol,
    const double* correlation, const double* dividendYield, int16_t nAssets, double strike, double barrierLevel,
    double participation, double rebate, int16_t monitorDays, int16_t maturityDays, int16_t basketKind,
    const double* weights, int16_t optionType, int16_t barrierHit, double nPaths);

/* Export "_BasketKnock_Delta@116": delta of asset `asset` (seed, asset, shared arguments). */
#define BASKETKNOCK_DELTA_EXPORT "_BasketKnock_Delta@116"
typedef double(NOTES_CALL* BasketKnock_Delta_fn)(
    int16_t seed, int16_t asset, const double* spots, const double* curveTenors, const double* driftRates,
    const double* discountRates, int16_t nCurve, const double* volTenors, const double* vols, int16_t nVol,
    const double* correlation, const double* dividendYield, int16_t nAssets, double strike, double barrierLevel,
    double participation, double rebate, int16_t monitorDays, int16_t maturityDays, int16_t basketKind,
    const double* weights, int16_t optionType, int16_t barrierHit, double nPaths);

/* Export "_BasketKnock_Gamma@124": gamma of asset `asset` around V0, the unbumped price of the
 * same inputs and seed (seed, asset, shared arguments, V0). */
#define BASKETKNOCK_GAMMA_EXPORT "_BasketKnock_Gamma@124"
typedef double(NOTES_CALL* BasketKnock_Gamma_fn)(
    int16_t seed, int16_t asset, const double* spots, const double* curveTenors, const double* driftRates,
    const double* discountRates, int16_t nCurve, const double* volTenors, const double* vols, int16_t nVol,
    const double* correlation, const double* dividendYield, int16_t nAssets, double strike, double barrierLevel,
    double participation, double rebate, int16_t monitorDays, int16_t maturityDays, int16_t basketKind,
    const double* weights, int16_t optionType, int16_t barrierHit, double nPaths, double V0);

/* Export "_BasketKnock_Cross@128": cross gamma of assets assetI and assetJ (seed, assetI, assetJ,
 * shared arguments, the gamma of asset assetI). For assetI = assetJ it returns that gamma unchanged
 * without simulating. */
#define BASKETKNOCK_CROSS_EXPORT "_BasketKnock_Cross@128"
typedef double(NOTES_CALL* BasketKnock_Cross_fn)(
    int16_t seed, int16_t assetI, int16_t assetJ, const double* spots, const double* curveTenors, const double* driftRates,
    const double* discountRates, int16_t nCurve, const double* volTenors, const double* vols, int16_t nVol,
    const double* correlation, const double* dividendYield, int16_t nAssets, double strike, double barrierLevel,
    double participation, double rebate, int16_t monitorDays, int16_t maturityDays, int16_t basketKind,
    const double* weights, int16_t optionType, int16_t barrierHit, double nPaths, double gammaI);

/* Export "_BasketKnock_Vega@116": vega of asset `asset` (seed, asset, shared arguments). */
#define BASKETKNOCK_VEGA_EXPORT "_BasketKnock_Vega@116"
typedef BasketKnock_Delta_fn BasketKnock_Vega_fn; /* the same arguments as delta */

#ifdef __cplusplus
}
#endif

#endif
