/* Tessel_DownBarrier: autocallable note on the worse of two underlyings, by Monte Carlo with
 * antithetic paths, with bump-and-revalue delta, gamma, cross gamma and vega. At each observation
 * the note redeems early if the worse underlying closed at or above the period's daily call level
 * on some day of the period, or if the averages of both underlyings over the last days before the
 * observation reach the observation's level; otherwise a period coupon is paid. At maturity a
 * knock-in barrier watched every day decides between repayment with a coupon and a payment linked
 * to the worse average. Besides the price it returns, per ending slot, the fraction of paths and
 * the mean amount.
 *
 * Link: libTessel_DownBarrier.so (Linux) or Tessel_DownBarrier.dll (32-bit Windows); it loads
 * notes_util beside it. All functions use the host calling convention (__stdcall on Windows).
 * Results are per 10,000 of notional.
 *
 * Model. Each level moves by daily log-normal steps from spots[k], in antithetic pairs: each day
 * two standard normals z_1, z_2 from notes_util (in asset order) are correlated by the lower
 * Cholesky factor L of the correlation matrix, e_k = sum over h <= k of L[k][h] z_h, and
 *   S_k(t+1) = S_k(t) exp((r_k(t) - q_k - sigma_k(t)^2 / 2) / 365 +/- e_k sigma_k(t) sqrt(1/365))
 * (plus path with +e, minus path with -e), r_k(t) and sigma_k(t) the daily rate and volatility of
 * the asset's drift curve and volatility curve (notes_util daily grids), up to the last
 * observation day. The factor is notes_util's (UtilCholesky; a correlation of +-1 leaves the
 * second shock a residue of 1e-5 of its own draw).
 *
 * Averages. At observation l, A_k is the average of asset k's last avgWindow daily levels up to
 * and including obsDays[l]. At the first observation, when nPastLevels >= 1, the first
 * nPastLevels entries of the asset's row of pastLevels stand in for the earliest days of the
 * window and only the last avgWindow - nPastLevels days are simulated; later observations use
 * simulated days only. An average is (the past entries, then the levels of the days) / avgWindow.
 * Day 0 (the valuation day) is never averaged: every window lies on days 1 and later (checked,
 * -106). nPastLevels of 0 or below means no past levels.
 *
 * Payoff of a path, per unit of notional, V = 0 at the start; DF(d) the discount factor to day d
 * (d / 365 years on the discount curve), DF_l = DF(payDays[l]), DF_T = DF(payDays[nObs-1]):
 *   for l = 0 .. nObs-1:
 *     a. daily call: the worse level min(S_1, S_2) >= dailyCallLevel[l] on some day of the period
 *        (obsDays[l-1] + 1, or day 1, to obsDays[l]): redeemed, V += DF_l redemptionAmount[l],
 *        slot l;
 *     b. else both averages A_1, A_2 >= autocallLevel[l]: redeemed in the same way, slot l;
 *     c. else, for l < nObs-1, V += DF_l obsCoupon[l].
 *   not redeemed: knocked in if knockedIn = 1 or the worse level <= kiBarrier on some day from
 *   day 0 (the spots themselves) to obsDays[nObs-1]; A_k the averages of the last observation:
 *     knocked in:              amount = max(min(A_1, A_2) + obsCoupon[nObs] + 1, 0), slot nObs+2
 *     else A_2 >= kiBarrier:   amount = 1 + obsCoupon[nObs-1],                       slot nObs
 *     else:                    amount = 1 (the principal only),                      slot nObs+1
 *     V += DF_T amount.
 *   Only the second underlying's average decides between slots nObs and nObs+1. Without knock-in
 *   every simulated level of the last window is above kiBarrier, so slot nObs+1 is reached only
 *   through past levels (a single observation whose window holds them).
 * redeemedFlag = 1 (redeemed at the first remaining observation): no path is simulated;
 * price = DF_0 redemptionAmount[0] x 10000, probBySlot[0] = 1, amountBySlot[0] =
 * redemptionAmount[0] x 10000, every other slot 0; the Greeks are then 0.
 *
 * Results. price = 10000 x (sum of V over all paths) / nPaths. probBySlot[s] = paths ending in
 * slot s / nPaths; amountBySlot[s] = 10000 x (sum of the amounts its paths record) / nPaths,
 * where the recorded amount is undiscounted for slots 0 .. nObs+1 (redemptionAmount[l],
 * 1 + obsCoupon[nObs-1] or 1) and discounted for slot nObs+2 (DF_T x amount). Period coupons are
 * in the price, not in the slots.
 *
 * Paths. ceil(nPaths / 2) antithetic pairs are simulated and every sum is divided by nPaths
 * itself: an odd count runs one path more than asked (and the slot fractions then add up to
 * (nPaths + 1) / nPaths).
 *
 * Seeds. Every run restarts the notes_util generator with the seed (UtilNormal(UTIL_SEED(seed))):
 * every 16-bit seed, 0, 1 and negative ones included, reproduces its results bit for bit, and all
 * runs of one Greek use the same normal draws. The generator is per thread: a host may price on
 * several threads at once; calls must not overlap on one thread.
 *
 * Arguments shared by every entry, in this order after the seed (short = int16_t):
 *   spots             2 doubles: current levels relative to the initial levels (0 is allowed)
 *   pastLevels        2 x avgWindow doubles, one row of avgWindow entries per asset: levels
 *                     already fixed in the first averaging window; the first nPastLevels entries
 *                     of each row are read (none when nPastLevels < 1)
 *   avgWindow         short, number of days averaged at an observation
 *   nPastLevels       short, how many past levels of each row enter the first average
 *   curveTenors       nCurve doubles: tenors in years of every curve
 *   driftRates        2 x nCurve doubles: continuously compounded zero rates of the drift, one
 *                     row per asset
 *   discountRates     nCurve doubles: continuously compounded zero rates for discounting
 *   nCurve            short
 *   volTenors         nVol doubles: volatility tenors in years
 *   vols              2 x nVol doubles: annualised volatilities, one row per asset
 *   nVol              short
 *   correlation       2 x 2 doubles, row-major
 *   dividendYield     2 doubles: continuous dividend yields
 *   autocallLevel     nObs doubles: level both averages must reach at observation l
 *   dailyCallLevel    nObs doubles: level the worse underlying must reach on a day of period l
 *   kiBarrier         double, knock-in level of the worse underlying
 *   redemptionAmount  nObs doubles: amount paid on early redemption at l, principal included
 *   obsCoupon         nObs + 1 doubles: [0 .. nObs-2] coupon paid at l without redemption;
 *                     [nObs-1] maturity coupon without knock-in; [nObs] offset of the knock-in
 *                     payment
 *   obsDays           nObs shorts: observation days after the valuation day
 *   payDays           nObs shorts: payment days
 *   nObs              short
 *   redeemedFlag      short, 1: redeemed at the first remaining observation
 *   knockedIn         short, 1: the knock-in already happened
 *   nPaths            double, number of paths
 * The host's input arrays are only read, never written; the bumped runs of the Greeks work on
 * copies.
 */
#ifndef NOTES_TESSEL_DOWNBARRIER_H
#define NOTES_TESSEL_DOWNBARRIER_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Export "Tessel_DownBarrier": checks the inputs, then writes the slots and price of the unbumped
 * run and, unless mode = 1, delta, gamma, vega and the cross-gamma matrix.
 *
 *   seed, mode     shorts; mode 1: price and slots only (the Greek outputs are not touched); any
 *                  other mode: also the Greeks, 17 engine runs in all. The slots are those of the
 *                  unbumped run in either mode.
 *   ...            the shared arguments above
 *   probBySlot     nObs + 3 doubles, output: fraction of paths per slot
 *   amountBySlot   nObs + 3 doubles, output: mean amount per slot, per 10,000 (see Results)
 *   price          receives the price
 *   delta          2 doubles: (V+ - V-) x 0.5 / (S_k x 0.01 x 100), spot k scaled by 1.01 and
 *                  0.99: the price change per 0.01 of level
 *   gamma          2 doubles: (V+ + V- - 2 price) / (S_k^2 x 0.1^2 x 10000), spot k scaled by 1.1
 *                  and 0.9
 *   vega           2 doubles: (V+ - V-) / (0.01 x 200), the asset's whole volatility row raised
 *                  and lowered by 0.01: the price change per volatility point. A volatility below
 *                  0.01 lowered by 0.01 acts as its magnitude (the daily grids work in variance).
 *   cross          2 x 2 doubles, row-major: gamma_1, cross, cross, gamma_2 with
 *                  cross = (V++ + V-- - V-+ - V+-) x 0.25 / (S_1 S_2 x 0.1^2 x 10000), both spots
 *                  scaled by 1 +- 0.1.
 * Delta, gamma and cross gamma are 0 for an asset whose spot is 0 (no proportional bump moves it).
 *
 * Result codes, the first failing check in this order; nothing is written on failure (neither
 * the slots, the price nor any Greek). A NaN fails the check of its field.
 *   -108  nCurve < 1
 *   -117  nVol < 1
 *   -100  a spot < 0
 *   -111  nObs < 1
 *   -101  a curve tenor not >= 0
 *   -102  a drift rate (2 x nCurve) > 1
 *   -103  a discount rate > 1
 *   -104  a volatility (2 x nVol) not >= 0
 *   -105  a dividend yield > 1
 *   -106  an observation day < 1, or not strictly increasing; or averaging windows that do not
 *         fit them: avgWindow < 1, nPastLevels > avgWindow, obsDays[0] < avgWindow - p
 *         (p = nPastLevels when >= 1, else 0), or a later obsDays[l] < avgWindow
 *   -107  a payment day < 1, not strictly increasing, or before its observation day
 *   -109  a volatility tenor not > 0
 *   -110  a correlation entry > 1 or < -1
 *   -116  an autocallLevel entry not > 0
 *   -121  a redemptionAmount entry not >= 1
 *   -119  a dailyCallLevel entry not > 1
 *   -120  kiBarrier outside [0, 1)
 *   -127  redeemedFlag not 0 or 1
 *   -128  knockedIn not 0 or 1
 *   -112  nPaths not > 0, or infinite
 *   -400  the working memory could not be allocated (nothing written)
 *      1  success
 * pastLevels and obsCoupon take any value. Counts are checked before the arrays they size are
 * read.
 */
NOTES_VISIBLE int16_t NOTES_CALL Tessel_DownBarrier(
    int16_t seed, int16_t mode, const double* spots, const double* pastLevels, int16_t avgWindow,
    int16_t nPastLevels, const double* curveTenors, const double* driftRates, const double* discountRates,
    int16_t nCurve, const double* volTenors, const double* vols, int16_t nVol, const double* correlation,
    const double* dividendYield, const double* autocallLevel, const double* dailyCallLevel, double kiBarrier,
    const double* redemptionAmount, const double* obsCoupon, const int16_t* obsDays, const int16_t* payDays,
    int16_t nObs, int16_t redeemedFlag, int16_t knockedIn, double nPaths, double* probBySlot,
    double* amountBySlot, double* price, double* delta, double* gamma, double* vega, double* cross);
typedef int16_t(NOTES_CALL* Tessel_DownBarrier_fn)(int16_t, int16_t, const double*, const double*, int16_t,
                                                   int16_t, const double*, const double*, const double*, int16_t,
                                                   const double*, const double*, int16_t, const double*,
                                                   const double*, const double*, const double*, double,
                                                   const double*, const double*, const int16_t*, const int16_t*,
                                                   int16_t, int16_t, int16_t, double, double*, double*, double*,
                                                   double*, double*, double*, double*);

/* The entries below run no checks: call them with inputs that Tessel_DownBarrier accepts. Look
 * them up by their exported names. Asset numbers are 1 and 2; any other returns 0 without
 * simulating. Arguments the engine cannot run on (nCurve, nVol or nObs < 1, observation days or
 * averaging windows refused by -106, nPaths not > 0 or infinite) return 0 without reading the
 * arrays or writing the slots. Any redeemedFlag other than 0 counts as redeemed, and only a
 * knockedIn of 1 as knocked in. Should the working storage not be available, they return NaN. */

/* Export "_Tessel_DownBarrier_Value@116": the price (seed, the shared arguments, then probBySlot
 * and amountBySlot, nObs + 3 doubles each, which it fills). */
#define TESSEL_DOWNBARRIER_VALUE_EXPORT "_Tessel_DownBarrier_Value@116"
typedef double(NOTES_CALL* Tessel_DownBarrier_Value_fn)(
    int16_t seed, const double* spots, const double* pastLevels, int16_t avgWindow, int16_t nPastLevels,
    const double* curveTenors, const double* driftRates, const double* discountRates, int16_t nCurve,
    const double* volTenors, const double* vols, int16_t nVol, const double* correlation,
    const double* dividendYield, const double* autocallLevel, const double* dailyCallLevel, double kiBarrier,
    const double* redemptionAmount, const double* obsCoupon, const int16_t* obsDays, const int16_t* payDays,
    int16_t nObs, int16_t redeemedFlag, int16_t knockedIn, double nPaths, double* probBySlot,
    double* amountBySlot);

/* Export "_Tessel_DownBarrier_Delta@112": delta of asset `asset` (seed, asset, shared arguments);
 * slots of its runs go to scratch. */
#define TESSEL_DOWNBARRIER_DELTA_EXPORT "_Tessel_DownBarrier_Delta@112"
typedef double(NOTES_CALL* Tessel_DownBarrier_Delta_fn)(
    int16_t seed, int16_t asset, const double* spots, const double* pastLevels, int16_t avgWindow,
    int16_t nPastLevels, const double* curveTenors, const double* driftRates, const double* discountRates,
    int16_t nCurve, const double* volTenors, const double* vols, int16_t nVol, const double* correlation,
    const double* dividendYield, const double* autocallLevel, const double* dailyCallLevel, double kiBarrier,
    const double* redemptionAmount, const double* obsCoupon, const int16_t* obsDays, const int16_t* payDays,
    int16_t nObs, int16_t redeemedFlag, int16_t knockedIn, double nPaths);

/* Export "_Tessel_DownBarrier_Gamma@120": gamma around V0, the unbumped price of the same inputs
 * and seed (seed, asset, shared arguments, V0). */
#define TESSEL_DOWNBARRIER_GAMMA_EXPORT "_Tessel_DownBarrier_Gamma@120"
typedef double(NOTES_CALL* Tessel_DownBarrier_Gamma_fn)(
    int16_t seed, int16_t asset, const double* spots, const double* pastLevels, int16_t avgWindow,
    int16_t nPastLevels, const double* curveTenors, const double* driftRates, const double* discountRates,
    int16_t nCurve, const double* volTenors, const double* vols, int16_t nVol, const double* correlation,
    const double* dividendYield, const double* autocallLevel, const double* dailyCallLevel, double kiBarrier,
    const double* redemptionAmount, const double* obsCoupon, const int16_t* obsDays, const int16_t* payDays,
    int16_t nObs, int16_t redeemedFlag, int16_t knockedIn, double nPaths, double V0);

/* Export "_Tessel_DownBarrier_Cross@124": cross gamma of assets assetI and assetJ (seed, assetI,
 * assetJ, shared arguments, gammaI); for assetI = assetJ it returns gammaI unchanged. */
#define TESSEL_DOWNBARRIER_CROSS_EXPORT "_Tessel_DownBarrier_Cross@124"
typedef double(NOTES_CALL* Tessel_DownBarrier_Cross_fn)(
    int16_t seed, int16_t assetI, int16_t assetJ, const double* spots, const double* pastLevels,
    int16_t avgWindow, int16_t nPastLevels, const double* curveTenors, const double* driftRates,
    const double* discountRates, int16_t nCurve, const double* volTenors, const double* vols, int16_t nVol,
    const double* correlation, const double* dividendYield, const double* autocallLevel,
    const double* dailyCallLevel, double kiBarrier, const double* redemptionAmount, const double* obsCoupon,
    const int16_t* obsDays, const int16_t* payDays, int16_t nObs, int16_t redeemedFlag, int16_t knockedIn,
    double nPaths, double gammaI);

/* Export "_Tessel_DownBarrier_Vega@112": vega of asset `asset` (seed, asset, shared arguments). */
#define TESSEL_DOWNBARRIER_VEGA_EXPORT "_Tessel_DownBarrier_Vega@112"
typedef Tessel_DownBarrier_Delta_fn Tessel_DownBarrier_Vega_fn; /* the same arguments as delta */

#ifdef __cplusplus
}
#endif

#endif
