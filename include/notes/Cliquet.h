/* Cliquet: a note whose coupons are built from period performances of a basket, with early
 * redemption once the accumulated coupon reaches a target; Monte Carlo, with bump-and-revalue
 * delta, gamma, cross gamma and vega per underlying.
 *
 * Link: libCliquet.so (Linux) or Cliquet.dll (32-bit Windows); it loads notes_util beside it. All
 * functions use the host calling convention (__stdcall on Windows). Results are per 10,000 of
 * notional.
 *
 * Model. Each asset k moves by daily log-normal steps from its current price:
 *   S_k(t+1) = S_k(t) exp(e_k sigma_k(t) sqrt(1/365) + (r_k(t) - q_k - sigma_k(t)^2 / 2) / 365)
 * with e = L z, L the lower Cholesky factor of the correlation matrix and z one standard normal
 * per asset and day from notes_util, drawn in asset order. r_k(t) and sigma_k(t) are the daily
 * rate and volatility of the asset's drift curve and volatility row (notes_util daily grids). The
 * paths run to the last fixing day. There is no variance reduction.
 *
 * Fixing periods. Period p runs from the day after fixingDays[p-1] (day 1 for p = 0) to
 * fixingDays[p]. On each day d of it, R(d) is the best (bestOrWorst = 1) or worst (2) over the
 * assets of S_k(d) / S_k(start), start being the previous fixing day, or periodBase[k] for the
 * first period. Performances are kept as the growth since the period start, so no level is ever
 * divided by 0:
 *   - a periodBase of 0 (no level recorded for the period start) counts the first period from
 *     today's price: the asset's performance is its growth since today;
 *   - a spot of 0 with a positive periodBase gives the asset a performance of 0 in the first
 *     period, and in later periods the growth the model gives it (the limit of a vanishing
 *     price), so the price is continuous as a spot goes to 0. No result is ever NaN on inputs the
 *     main entry accepts.
 *
 * Period payoff c[p], with x = R(fixingDays[p]), K = strike and the terms of periodTerms:
 *   type 1   (x - K) termA
 *   type 2   (K - x) termA
 *   type 3   termA if x <= K; termC if x >= termB; else termC + (termC - termA)/(termB - K) (x - termB)
 *   type 4   termA if x <= K; termC if x >= termB; else termA (termB - x)/(termB - K)
 *   type 5   termC if touched, else (x > K ? (x - K) termB : 0); plus addOn
 *   type 6   termC if touched, else (x >= K ? 0 : (K - x) termB); plus addOn
 *   type 7   (x > K ? (x - K) termB : 0) if touched, else termC; plus addOn
 *   type 8   (x >= K ? 0 : (K - x) termB) if touched, else termC; plus addOn
 * Types 5 and 7 are touched when termA <= R(d) on some day of the period (fixing day included,
 * the valuation day not), types 6 and 8 when R(d) <= termA. hitAlready = 1 marks the current
 * (first) period as touched already. Type 4 falls to 0 at termB from below and pays termC from
 * termB on, as written. The middle branches of types 3 and 4 are reached only when K < x < termB.
 *
 * Coupons. Payment date j counts block j: periods blockEnd[j-1] + 1 .. blockEnd[j] (0 ..
 * blockEnd[0] for j = 0; an empty block when blockEnd does not increase). P[j] = start + the sum
 * of c over block j, start being accruedStart for j = 0 and, for j > 0, 0 when runningTotal = 1
 * (each date sums its own block) or P[j-1] for any other runningTotal (a running total).
 *
 * Payments. u = 1 when principalFlag = 1, else 0; prev = lastPaidLevel for j = 0, else P[j-1];
 * D (deferred coupons) starts at 0. For j = 0 .. nPay-1:
 *   - P[j] >= target: the note redeems at j and pays u plus, with payStyle 1,
 *     max(redemptionBonus + P[j], 0) + D (D only when runningTotal = 1, added outside the max);
 *     with payStyle 2, max(redemptionBonus + P[j], 0) when runningTotal = 1, else
 *     max(P[j] - prev + redemptionBonus, 0);
 *   - otherwise, payStyle 1: D += max(P[j], 0) when runningTotal = 1; payStyle 2: pays
 *     max(P[j], 0) when runningTotal = 1, else max(P[j] - prev, 0), on date j.
 * Without early redemption the note ends on the last date and pays u plus (payStyle 1) D when
 * runningTotal = 1, else max(P[nPay-1], 0); (payStyle 2) nothing more.
 * Every amount paid on date j counts amount x DF(payDays[j] / 365) x 10,000, DF read from the
 * discount curve. price = sum of path values / nPaths; probByDate[j] = fraction of paths ending on
 * date j; pvByDate[j] = mean discounted amount paid on date j.
 *
 * Paths. ceil(nPaths) paths are simulated and every sum is divided by nPaths itself (so a
 * fractional count gives probabilities summing to ceil(nPaths) / nPaths).
 *
 * Seeds. Every run restarts the notes_util generator with the seed (UtilNormal(UTIL_SEED(seed))):
 * every 16-bit seed, 0 and 1 included, reproduces its results bit for bit, and all runs of one
 * Greek use the same normal draws. The generator is per thread: calls on different threads do not
 * disturb each other; calls must not overlap on one thread.
 *
 * Arguments shared by every entry, in this order after the seed (short = int16_t):
 *   spots          nAssets doubles: current prices
 *   periodBase     nAssets doubles: prices at the start of the current fixing period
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
 *   fixingDays     nFix shorts: end day of each fixing period, calendar days after the valuation
 *                  day (0 = today for the first one)
 *   nFix           short
 *   blockEnd       nPay shorts: index (0-based) of the last fixing period counted on each date
 *   payDays        nPay shorts: payment days
 *   nPay           short
 *   target         double, early-redemption level of P[j]
 *   periodType     short, 1 to 8
 *   periodTerms    6 doubles: strike, termA, termB, termC, hitAlready, addOn
 *   accruedStart   double, amount already accumulated in the first block
 *   lastPaidLevel  double, running total at the last past payment date
 *   runningTotal   short, 1: each date sums its own block; any other value: running total
 *   redemptionBonus double, added to the coupon at early redemption
 *   bestOrWorst    short, 1 best, 2 worst performance of the basket
 *   principalFlag  short, 1: the principal (1) is repaid at redemption or maturity; 0: not
 *   payStyle       short, 1: coupons paid only at redemption or maturity; 2: on each date
 *   nPaths         double, number of paths
 * The host's input arrays are only read, never written; the bumped runs of the Greeks work on
 * copies.
 */
#ifndef NOTES_CLIQUET_H
#define NOTES_CLIQUET_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Export "Cliquet": checks the inputs, then writes the price and the date arrays and, unless
 * mode = 1, the Greeks of every underlying.
 *
 *   seed, mode     shorts; mode 1: price and date arrays only (the Greek arrays are not touched);
 *                  any other mode: also the Greeks, 1 + 6 nAssets + 2 nAssets (nAssets - 1)
 *                  engine runs in all
 *   ...            the shared arguments above
 *   probByDate     nPay doubles, receives the fraction of paths ending on each date
 *   pvByDate       nPay doubles, receives the mean discounted amount paid on each date
 *   price          receives the price
 *   delta          nAssets doubles: delta[i] = (V+ - V-) x 0.5 / (S_i x 0.01 x 100) with S_i
 *                  scaled by 1.01 and 0.99, i.e. dV/dS / 100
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
 *   -111  nPay < 1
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
 *   -107  a payment day < 1, or the last fixing day after the last payment day
 *   -210  type 5 or 7 without strike < termA, termB > 0 and hitAlready 0 or 1; type 6 or 8
 *         without strike > termA, termB > 0 and hitAlready 0 or 1
 *   -209  periodType outside 1 .. 8
 *   -211  bestOrWorst not 1 or 2
 *   -212  principalFlag not 0 or 1
 *   -213  payStyle not 1 or 2
 *   -112  nPaths not >= 1, or infinite
 *   -218  a blockEnd entry outside 0 .. nFix - 1
 *   -400  (not an input check) working memory could not be allocated; only absurd sizes can
 *         cause it (the daily grids hold 3 x nAssets x the last fixing day doubles)
 *      1  success
 * A NaN or an infinity fails the check of its field. Counts are checked before the arrays they
 * size are read; a negative nAssets reads no spot, rate, volatility, dividend or correlation entry
 * and ends at -115. runningTotal, target, accruedStart, lastPaidLevel, redemptionBonus and, for
 * types 1 to 4, the period terms take any value. Payment days need not increase.
 */
NOTES_VISIBLE int16_t NOTES_CALL Cliquet(
    int16_t seed, int16_t mode, const double* spots, const double* periodBase, const double* curveTenors,
    const double* driftRates, const double* discountRates, int16_t nCurve, const double* volTenors,
    const double* vols, int16_t nVol, const double* correlation, const double* dividendYield, int16_t nAssets,
    const int16_t* fixingDays, int16_t nFix, const int16_t* blockEnd, const int16_t* payDays, int16_t nPay,
    double target, int16_t periodType, const double* periodTerms, double accruedStart, double lastPaidLevel,
    int16_t runningTotal, double redemptionBonus, int16_t bestOrWorst, int16_t principalFlag, int16_t payStyle,
    double nPaths, double* probByDate, double* pvByDate, double* price, double* delta, double* gamma,
    double* vega, double* cross);
typedef int16_t(NOTES_CALL* Cliquet_fn)(int16_t, int16_t, const double*, const double*, const double*,
                                        const double*, const double*, int16_t, const double*, const double*,
                                        int16_t, const double*, const double*, int16_t, const int16_t*, int16_t,
                                        const int16_t*, const int16_t*, int16_t, double, int16_t, const double*,
                                        double, double, int16_t, double, int16_t, int16_t, int16_t, double,
                                        double*, double*, double*, double*, double*, double*, double*);

/* The entries below run no checks: call them with inputs that Cliquet accepts. Look them up by
 * their exported names. On other inputs they still read and write only inside the arrays their
 * counts give and never divide by zero:
 *   - a count below 1 (nAssets, nCurve, nVol, nFix, nPay) or a path count below 1, NaN or
 *     infinite values nothing and returns 0 (the value entry zeroes its date arrays when nPay >= 1);
 *   - fixing days are read as each raised to the days before it and to 0; the simulation runs to
 *     the last of them whatever the payment days;
 *   - a blockEnd entry outside 0 .. nFix - 1 reads the nearest fixing period;
 *   - periodType outside 1 .. 8 pays 0 per period; bestOrWorst other than 1 reads as worst;
 *     principalFlag other than 1 repays nothing; payStyle other than 2 reads as 1.
 * `asset` numbers are 1-based; one outside 1 .. nAssets returns 0 without simulating, as does an
 * asset with spot 0 for delta, gamma and cross. When working memory cannot be allocated they
 * return NaN. */

/* Export "_Cliquet_Value@144": the price (seed, the shared arguments, then probByDate and
 * pvByDate, nPay doubles each, filled as by Cliquet). */
#define CLIQUET_VALUE_EXPORT "_Cliquet_Value@144"
typedef double(NOTES_CALL* Cliquet_Value_fn)(
    int16_t seed, const double* spots, const double* periodBase, const double* curveTenors,
    const double* driftRates, const double* discountRates, int16_t nCurve, const double* volTenors,
    const double* vols, int16_t nVol, const double* correlation, const double* dividendYield, int16_t nAssets,
    const int16_t* fixingDays, int16_t nFix, const int16_t* blockEnd, const int16_t* payDays, int16_t nPay,
    double target, int16_t periodType, const double* periodTerms, double accruedStart, double lastPaidLevel,
    int16_t runningTotal, double redemptionBonus, int16_t bestOrWorst, int16_t principalFlag, int16_t payStyle,
    double nPaths, double* probByDate, double* pvByDate);

/* Export "_Cliquet_Delta@140": delta of asset `asset` (seed, asset, shared arguments). */
#define CLIQUET_DELTA_EXPORT "_Cliquet_Delta@140"
typedef double(NOTES_CALL* Cliquet_Delta_fn)(
    int16_t seed, int16_t asset, const double* spots, const double* periodBase, const double* curveTenors,
    const double* driftRates, const double* discountRates, int16_t nCurve, const double* volTenors,
    const double* vols, int16_t nVol, const double* correlation, const double* dividendYield, int16_t nAssets,
    const int16_t* fixingDays, int16_t nFix, const int16_t* blockEnd, const int16_t* payDays, int16_t nPay,
    double target, int16_t periodType, const double* periodTerms, double accruedStart, double lastPaidLevel,
    int16_t runningTotal, double redemptionBonus, int16_t bestOrWorst, int16_t principalFlag, int16_t payStyle,
    double nPaths);

/* Export "_Cliquet_Gamma@148": gamma of asset `asset` around V0, the unbumped price of the same
 * inputs and seed (seed, asset, shared arguments, V0). */
#define CLIQUET_GAMMA_EXPORT "_Cliquet_Gamma@148"
typedef double(NOTES_CALL* Cliquet_Gamma_fn)(
    int16_t seed, int16_t asset, const double* spots, const double* periodBase, const double* curveTenors,
    const double* driftRates, const double* discountRates, int16_t nCurve, const double* volTenors,
    const double* vols, int16_t nVol, const double* correlation, const double* dividendYield, int16_t nAssets,
    const int16_t* fixingDays, int16_t nFix, const int16_t* blockEnd, const int16_t* payDays, int16_t nPay,
    double target, int16_t periodType, const double* periodTerms, double accruedStart, double lastPaidLevel,
    int16_t runningTotal, double redemptionBonus, int16_t bestOrWorst, int16_t principalFlag, int16_t payStyle,
    double nPaths, double V0);

/* Export "_Cliquet_Cross@152": cross gamma of assets i and j (seed, i, j, shared arguments, and
 * the gamma of asset i, returned unchanged when i = j). */
#define CLIQUET_CROSS_EXPORT "_Cliquet_Cross@152"
typedef double(NOTES_CALL* Cliquet_Cross_fn)(
    int16_t seed, int16_t assetI, int16_t assetJ, const double* spots, const double* periodBase,
    const double* curveTenors, const double* driftRates, const double* discountRates, int16_t nCurve,
    const double* volTenors, const double* vols, int16_t nVol, const double* correlation,
    const double* dividendYield, int16_t nAssets, const int16_t* fixingDays, int16_t nFix, const int16_t* blockEnd,
    const int16_t* payDays, int16_t nPay, double target, int16_t periodType, const double* periodTerms,
    double accruedStart, double lastPaidLevel, int16_t runningTotal, double redemptionBonus, int16_t bestOrWorst,
    int16_t principalFlag, int16_t payStyle, double nPaths, double gammaI);

/* Export "_Cliquet_Vega@140": vega of asset `asset` (seed, asset, shared arguments). */
#define CLIQUET_VEGA_EXPORT "_Cliquet_Vega@140"
typedef Cliquet_Delta_fn Cliquet_Vega_fn; /* the same arguments as delta */

#ifdef __cplusplus
}
#endif

#endif
