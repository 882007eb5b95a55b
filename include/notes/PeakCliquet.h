/* PeakCliquet: an autocallable note driven by the worst period return of a basket. Period returns
 * add up to a cumulative return whose running peak (never below 0) is kept; the note redeems at
 * the first observation where the cumulative return reaches its level, and at maturity pays
 * according to a knock-in test. Monte Carlo, with bump-and-revalue delta, gamma, cross gamma and
 * vega per underlying.
 *
 * Link: libPeakCliquet.so (Linux) or PeakCliquet.dll (32-bit Windows); it loads notes_util beside
 * it. All functions use the host calling convention (__stdcall on Windows). Results are per 10,000
 * of notional. The main entry has the argument layout of Cliquet's (168 bytes on the 32-bit stack).
 *
 * Model. Each asset k moves by daily log-normal steps from its current level:
 *   S_k(t+1) = S_k(t) exp(e_k sigma_k(t) sqrt(1/365) + (r_k(t) - q_k - sigma_k(t)^2 / 2) / 365)
 * with e = L z, L the lower Cholesky factor of the correlation matrix and z one standard normal
 * per asset and day from notes_util, drawn in asset order. r_k(t) and sigma_k(t) are the daily
 * rate and volatility of the asset's drift curve and volatility row (notes_util daily grids). The
 * paths run to the last fixing day. There is no variance reduction.
 *
 * Returns. r[i] = min over the assets of S_k(fixingDays[i]) / S_k(fixingDays[i-1]) - 1, with
 * periodBase[k] in place of the previous fixing for i = 0. Performances are kept as the growth
 * since the period start, so no level is ever divided by 0: a periodBase of 0 (no level recorded
 * for the period start) counts the first period from today's level; a spot of 0 with a positive
 * periodBase has a first-period return of -1 and, later, the returns the model gives it (the limit
 * of a vanishing level), so the price is continuous as a spot goes to 0 and never NaN on inputs
 * the main entry accepts.
 * Cumulative return c and peak p, fixing by fixing: when resetAfterObs = 1 and i = obsFixing[k] + 1
 * for some observation k, c[i] = p[i] = r[i]; otherwise c[0] = cumStart + r[0], p[0] = max(c[0],
 * peakStart), and c[i] = c[i-1] + r[i], p[i] = max(c[i], p[i-1]). The peak is then raised to 0 if
 * negative, in every case (so a restart's new peak is floored at 0 too).
 *
 * Observations. The first k with c[obsFixing[k]] >= autocallLevel[k] ends the path on payDays[k]
 * (slot k), paying 1 + coupon[k] (redeemType 1), 1 + max(coupon[k], c[obsFixing[k]]) (2) or
 * 1 + max(coupon[k], p[obsFixing[k]]) (3).
 *
 * Maturity, on payDays[nObs-1] otherwise. With w[i] = the lowest level S_k(fixingDays[i]) over the
 * assets and B = kiBarrier, the note has knocked in when knockedIn = 1, or by kiWatchKind:
 *   1  w[i] <= B at some fixing          2  c[i] <= B at some fixing
 *   3  c at the last fixing <= B         4  w at the last fixing <= B
 *   5  some asset's level strictly below B on some simulated day 1 .. fixingDays[nFix-1] (today is
 *      not watched)
 *   any other value: no knock-in test.
 * Knocked in (slot nObs + 1): 1 + coupon[nObs+1] (kiPayoff 1), min(w at the last fixing, 1) (2),
 * 1 + p at the last fixing (3 or 4). Not knocked in (slot nObs): 1 + coupon[nObs] (maturityStyle
 * 1), 1 + p at the last fixing (2).
 * Every amount counts amount x DF(payment day / 365) x 10,000, DF read from the discount curve.
 * price = sum of path values / nPaths; probByDate[s] = fraction of paths ending in slot s;
 * pvByDate[s] = mean discounted amount paid in slot s.
 *
 * Paths. ceil(nPaths) paths are simulated and every sum is divided by nPaths itself.
 *
 * Seeds. Every run restarts the notes_util generator with the seed (UtilNormal(UTIL_SEED(seed))):
 * every 16-bit seed, 0 and 1 included, reproduces its results bit for bit, and all runs of one
 * Greek use the same normal draws. The generator is per thread: calls on different threads do not
 * disturb each other; calls must not overlap on one thread.
 *
 * Arguments shared by every entry, in this order after the seed (short = int16_t):
 *   spots          nAssets doubles: current levels, each relative to the asset's initial level
 *   periodBase     nAssets doubles: levels at the start of the current fixing period
 *   curveTenors    nCurve doubles: tenors in years of all curves
 *   driftRates     nAssets x nCurve doubles, one row per asset: continuously compounded zero rates
 *                  (decimals) of the asset's drift
 *   discountRates  nCurve doubles: continuously compounded zero rates for discounting
 *   nCurve         short
 *   volTenors      nVol doubles: volatility tenors in years
 *   vols           nAssets x nVol doubles, one row per asset: annualised volatilities
 *   nVol           short
 *   correlation    nAssets x nAssets doubles, row-major
 *   dividendYield  nAssets doubles: continuous dividend yields
 *   nAssets        short, number of underlyings
 *   autocallLevel  nObs doubles: early-redemption level of the cumulative return
 *   kiBarrier      double, knock-in level (of w or of c, by kiWatchKind)
 *   coupon         nObs + 2 doubles: redemption coupons, then the maturity coupon without and with
 *                  knock-in
 *   fixingDays     nFix shorts: fixing days, calendar days after the valuation day (0 = today
 *                  for the first one)
 *   nFix           short
 *   obsFixing      nObs shorts: index (0-based) of the fixing read at each observation
 *   payDays        nObs shorts: payment day of each observation; the last is the maturity
 *   nObs           short
 *   cumStart       double, cumulative return carried into the first period
 *   peakStart      double, peak carried into the first period
 *   knockedIn      short, 1: knocked in already
 *   nPaths         double, number of paths
 *   redeemType     short, 1 to 3
 *   maturityStyle  short, 1 or 2
 *   kiWatchKind    short, 1 to 5 (others: no knock-in test)
 *   kiPayoff       short, 1 to 4
 *   resetAfterObs  short, 1: cumulative return and peak restart after each observation
 * The host's input arrays are only read, never written; the bumped runs of the Greeks work on
 * copies.
 */
#ifndef NOTES_PEAKCLIQUET_H
#define NOTES_PEAKCLIQUET_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Export "PeakCliquet": checks the inputs, then writes the price and the slot arrays and, unless
 * mode = 1, the Greeks of every underlying.
 *
 *   seed, mode     shorts; mode 1: price and slot arrays only (the Greek arrays are not touched);
 *                  any other mode: also the Greeks, 1 + 6 nAssets + 2 nAssets (nAssets - 1)
 *                  engine runs in all
 *   ...            the shared arguments above
 *   probByDate     nObs + 2 doubles, receives the fraction of paths ending in each slot: each
 *                  observation, then maturity without and with knock-in
 *   pvByDate       nObs + 2 doubles, receives the mean discounted amount paid in each slot
 *   price          receives the price
 *   delta          nAssets doubles: delta[i] = (V+ - V-) x 0.5 / (S_i x 0.01 x 100) with S_i
 *                  scaled by 1.01 and 0.99: the price change per 0.01 of level
 *   gamma          nAssets doubles: (V+ + V- - 2 price) / (S_i^2 x 0.01^2 x 10000), same bumps
 *   vega           nAssets doubles: asset i's whole volatility row raised and lowered by 0.01,
 *                  (V+ - V-) / (0.01 x 200): the price change per volatility point. A volatility
 *                  below 0.01 lowered by 0.01 is negative and acts as its magnitude (the daily
 *                  grids work in variance), so a zero-volatility asset has vega 0.
 *   cross          nAssets x nAssets doubles, row-major and symmetric: gamma on the diagonal,
 *                  (V++ + V-- - V-+ - V+-) x 0.25 / (S_i S_j x 0.01^2 x 10000) off it
 * An asset with spot 0 (which no proportional bump moves) gets delta, gamma and cross gammas of 0.
 *
 * Result codes, the first failing check in this order; nothing is written on failure:
 *   -108  nCurve < 1
 *   -117  nVol < 1
 *   -100  a spot not >= 0
 *   -111  nObs < 1
 *   -101  a curve tenor not >= 0
 *   -102  a drift rate > 1
 *   -103  a discount rate > 1
 *   -104  a volatility not >= 0
 *   -105  a dividend yield > 1
 *   -109  a volatility tenor not > 0
 *   -110  a correlation entry > 1 or < -1
 *   -115  nAssets < 1
 *   -208  a periodBase entry not >= 0
 *   -205  nFix < 1
 *   -106  a fixing day < 0, or the fixing days not strictly increasing
 *   -214  redeemType not 1, 2 or 3
 *   -215  maturityStyle not 1 or 2
 *   -216  kiPayoff not 1 to 4
 *   -217  resetAfterObs not 0 or 1
 *   -218  an obsFixing entry outside 0 .. nFix - 1
 *   -107  a payment day < 1, or the last fixing day after the last payment day
 *   -128  knockedIn not 0 or 1
 *   -112  nPaths not >= 1, or infinite
 *   -400  (not an input check) working memory could not be allocated; only absurd sizes can
 *         cause it (the daily grids hold 3 x nAssets x the last fixing day doubles)
 *      1  success
 * A NaN or an infinity fails the check of its field. Counts are checked before the arrays they
 * size are read; a negative nAssets reads no spot, rate, volatility, dividend or correlation entry
 * and ends at -115. kiWatchKind, kiBarrier, autocallLevel, coupon, cumStart and peakStart take any
 * value. Payment days need not increase, nor lie after their observation's fixing day.
 */
NOTES_VISIBLE int16_t NOTES_CALL PeakCliquet(
    int16_t seed, int16_t mode, const double* spots, const double* periodBase, const double* curveTenors,
    const double* driftRates, const double* discountRates, int16_t nCurve, const double* volTenors,
    const double* vols, int16_t nVol, const double* correlation, const double* dividendYield, int16_t nAssets,
    const double* autocallLevel, double kiBarrier, const double* coupon, const int16_t* fixingDays, int16_t nFix,
    const int16_t* obsFixing, const int16_t* payDays, int16_t nObs, double cumStart, double peakStart,
    int16_t knockedIn, double nPaths, int16_t redeemType, int16_t maturityStyle, int16_t kiWatchKind,
    int16_t kiPayoff, int16_t resetAfterObs, double* probByDate, double* pvByDate, double* price, double* delta,
    double* gamma, double* vega, double* cross);
typedef int16_t(NOTES_CALL* PeakCliquet_fn)(int16_t, int16_t, const double*, const double*, const double*,
                                            const double*, const double*, int16_t, const double*, const double*,
                                            int16_t, const double*, const double*, int16_t, const double*, double,
                                            const double*, const int16_t*, int16_t, const int16_t*,
                                            const int16_t*, int16_t, double, double, int16_t, double, int16_t,
                                            int16_t, int16_t, int16_t, int16_t, double*, double*, double*,
                                            double*, double*, double*, double*);

/* The entries below run no checks: call them with inputs that PeakCliquet accepts. Look them up
 * by their exported names. On other inputs they still read and write only inside the arrays their
 * counts give and never divide by zero:
 *   - a count below 1 (nAssets, nCurve, nVol, nFix, nObs) or a path count below 1, NaN or
 *     infinite values nothing and returns 0 (the value entry zeroes its slot arrays when
 *     nObs >= 1);
 *   - fixing days are read as each raised to the days before it and to 0; the simulation runs to
 *     the last of them whatever the payment days;
 *   - an obsFixing entry outside 0 .. nFix - 1 reads the nearest fixing;
 *   - redeemType other than 2 or 3 reads as 1, kiPayoff other than 2, 3 or 4 as 1, maturityStyle
 *     other than 1 as 2; knockedIn and resetAfterObs other than 1 as 0.
 * `asset` numbers are 1-based; one outside 1 .. nAssets returns 0 without simulating, as does an
 * asset with spot 0 for delta, gamma and cross. When working memory cannot be allocated they
 * return NaN. */

/* Export "_PeakCliquet_Value@144": the price (seed, the shared arguments, then probByDate and
 * pvByDate, nObs + 2 doubles each, filled as by PeakCliquet). */
#define PEAKCLIQUET_VALUE_EXPORT "_PeakCliquet_Value@144"
typedef double(NOTES_CALL* PeakCliquet_Value_fn)(
    int16_t seed, const double* spots, const double* periodBase, const double* curveTenors,
    const double* driftRates, const double* discountRates, int16_t nCurve, const double* volTenors,
    const double* vols, int16_t nVol, const double* correlation, const double* dividendYield, int16_t nAssets,
    const double* autocallLevel, double kiBarrier, const double* coupon, const int16_t* fixingDays, int16_t nFix,
    const int16_t* obsFixing, const int16_t* payDays, int16_t nObs, double cumStart, double peakStart,
    int16_t knockedIn, double nPaths, int16_t redeemType, int16_t maturityStyle, int16_t kiWatchKind,
    int16_t kiPayoff, int16_t resetAfterObs, double* probByDate, double* pvByDate);

/* Export "_PeakCliquet_Delta@140": delta of asset `asset` (seed, asset, shared arguments). */
#define PEAKCLIQUET_DELTA_EXPORT "_PeakCliquet_Delta@140"
typedef double(NOTES_CALL* PeakCliquet_Delta_fn)(
    int16_t seed, int16_t asset, const double* spots, const double* periodBase, const double* curveTenors,
    const double* driftRates, const double* discountRates, int16_t nCurve, const double* volTenors,
    const double* vols, int16_t nVol, const double* correlation, const double* dividendYield, int16_t nAssets,
    const double* autocallLevel, double kiBarrier, const double* coupon, const int16_t* fixingDays, int16_t nFix,
    const int16_t* obsFixing, const int16_t* payDays, int16_t nObs, double cumStart, double peakStart,
    int16_t knockedIn, double nPaths, int16_t redeemType, int16_t maturityStyle, int16_t kiWatchKind,
    int16_t kiPayoff, int16_t resetAfterObs);

/* Export "_PeakCliquet_Gamma@148": gamma of asset `asset` around V0, the unbumped price of the
 * same inputs and seed (seed, asset, shared arguments, V0). */
#define PEAKCLIQUET_GAMMA_EXPORT "_PeakCliquet_Gamma@148"
typedef double(NOTES_CALL* PeakCliquet_Gamma_fn)(
    int16_t seed, int16_t asset, const double* spots, const double* periodBase, const double* curveTenors,
    const double* driftRates, const double* discountRates, int16_t nCurve, const double* volTenors,
    const double* vols, int16_t nVol, const double* correlation, const double* dividendYield, int16_t nAssets,
    const double* autocallLevel, double kiBarrier, const double* coupon, const int16_t* fixingDays, int16_t nFix,
    const int16_t* obsFixing, const int16_t* payDays, int16_t nObs, double cumStart, double peakStart,
    int16_t knockedIn, double nPaths, int16_t redeemType, int16_t maturityStyle, int16_t kiWatchKind,
    int16_t kiPayoff, int16_t resetAfterObs, double V0);

/* Export "_PeakCliquet_Cross@152": cross gamma of assets i and j (seed, i, j, shared arguments,
 * and the gamma of asset i, returned unchanged when i = j). */
#define PEAKCLIQUET_CROSS_EXPORT "_PeakCliquet_Cross@152"
typedef double(NOTES_CALL* PeakCliquet_Cross_fn)(
    int16_t seed, int16_t assetI, int16_t assetJ, const double* spots, const double* periodBase,
    const double* curveTenors, const double* driftRates, const double* discountRates, int16_t nCurve,
    const double* volTenors, const double* vols, int16_t nVol, const double* correlation,
    const double* dividendYield, int16_t nAssets, const double* autocallLevel, double kiBarrier,
    const double* coupon, const int16_t* fixingDays, int16_t nFix, const int16_t* obsFixing,
    const int16_t* payDays, int16_t nObs, double cumStart, double peakStart, int16_t knockedIn, double nPaths,
    int16_t redeemType, int16_t maturityStyle, int16_t kiWatchKind, int16_t kiPayoff, int16_t resetAfterObs,
    double gammaI);

/* Export "_PeakCliquet_Vega@140": vega of asset `asset` (seed, asset, shared arguments). */
#define PEAKCLIQUET_VEGA_EXPORT "_PeakCliquet_Vega@140"
typedef PeakCliquet_Delta_fn PeakCliquet_Vega_fn; /* the same arguments as delta */

#ifdef __cplusplus
}
#endif

#endif
