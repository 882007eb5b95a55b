/* Tessel_FDM: the step-down autocallable note by finite differences.
 *
 * Link: libTessel_FDM.so (Linux) or Tessel_FDM.dll (32-bit Windows, by name or by ordinal); it
 * loads notes_util beside it. All functions use the host calling convention (__stdcall on Windows).
 * Ordinals 1 and 2 are the one-underlying entries below; 3 to 6 are unused; 7 to 9 are reserved for
 * the two-underlying entries.
 *
 * The note. Each remaining observation k = 0 .. nObs-1 (the last one is maturity) has three
 * redemption barriers and amounts (principal included): a level at or above highBarrier[k] pays
 * highAmount[k], else at or above midBarrier[k] pays midAmount[k], else at or above lowBarrier[k]
 * pays lowAmount[k], and the note ends. An observation before maturity that redeems nothing pays
 * periodCoupon[k]. Every day up to and including observation day k, a level at or above
 * upBarrier[k] ends the note with highAmount[k], paid on payDays[k]. At maturity without
 * redemption the note repays 1 + periodCoupon[nObs-1] when the level is above kiBarrier; once
 * knocked in it repays max(level, 1 - maxLoss) + periodCoupon[nObs]. With the daily knock-in watch
 * (kiWatch = 1) the note is knocked in on any day the level is at or below kiBarrier; without it
 * (kiWatch = 0) there is no knock-in and a final level at or below kiBarrier repays
 * 1 + periodCoupon[nObs].
 *
 * The method. The value is stepped back one calendar day at a time (fully implicit, year fraction
 * 1/365) on the fixed grid of levels 0, 0.001, .., 3 (3001 nodes), in two states (not knocked in,
 * knocked in), with the values beyond both grid ends extrapolated linearly. The price is read at
 * the node floor(level x 1000); delta and gamma are the central differences around it. The grid
 * and the step are fixed whatever the inputs; a pricing costs up to two tridiagonal solves of 3000
 * unknowns per day to maturity (one when only one state can matter: no knock-in watch, or a note
 * already knocked in).
 *
 * Market data. Both curves share curveTenors (years, each >= 0) and hold continuously compounded
 * zero rates (decimals), read linearly in time between tenors and flat outside; the drift curve
 * sets the growth of the underlying, the discount curve discounts. Volatilities (0.25 = 25 %) are
 * read in variance between volTenors (years) and flat outside. Days are calendar days after the
 * valuation day. The host's arrays are never modified.
 *
 * Threads. No state outlives a call; the entries may run on any number of threads at once. A call
 * runs on the host's thread and starts none.
 */
#ifndef NOTES_TESSEL_FDM_H
#define NOTES_TESSEL_FDM_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Export "Tessel1D_FDM" (ordinal 1). Checks the inputs, then prices the note on one underlying.
 *
 *   mode           1: price, delta and gamma; any other value: also vega (two more pricings)
 *   level          current level of the underlying over its initial level
 *   curveTenors    nCurve tenors of both curves
 *   driftRates     nCurve zero rates that set the drift
 *   discountRates  nCurve zero rates used for discounting
 *   nCurve         curve points
 *   dividendYield  continuous dividend yield
 *   volTenors      nVol volatility tenors
 *   vols           nVol volatilities
 *   nVol           volatility points
 *   lowBarrier, midBarrier, highBarrier   nObs redemption barriers each (fractions of the initial level)
 *   upBarrier      nObs daily early-redemption barriers, one per observation period
 *   kiBarrier      knock-in barrier
 *   lowAmount, midAmount, highAmount      nObs amounts each, paid per 1 of notional
 *   periodCoupon   nObs + 1 entries: [k] for k < nObs-1 the coupon of an observation without
 *                  redemption; [nObs-1] the maturity coupon above the knock-in barrier; [nObs] the
 *                  maturity coupon knocked in or at or below the barrier
 *   obsDays        nObs observation days (int16)
 *   payDays        nObs payment days (int16)
 *   nObs           remaining observations, the last one maturity
 *   kiWatch        1: knock-in barrier watched every day; 0: no knock-in
 *   redeemedFlag   1: the note is already due at the first observation with highAmount[0]
 *   knockedIn      1: the knock-in has already happened (a level at or below kiBarrier counts as 1)
 *   maxLoss        after knock-in the principal repaid is max(level, 1 - maxLoss)
 *   price          receives the price per 10,000 of notional
 *   delta          receives the price change per 0.01 move of the level
 *   gamma          receives the second difference of the value (per 1 of notional) per unit level
 *                  squared: (V(level + 0.001) + V(level - 0.001) - 2 V(level)) x 10^6
 *   vega           receives the price change per volatility point (0.01); written only when mode != 1
 *
 * With redeemedFlag = 1 the price is highAmount[0] discounted from payDays[0] x 10,000, whatever
 * the level and the volatilities; delta, gamma and vega are 0.
 *
 * Result codes, the first failing check in this order; nothing is written on failure:
 *   -108  nCurve < 1
 *   -117  nVol < 1
 *   -100  level below 0.002 or at 2.999 and above (or NaN): the grid reads the level between two
 *         neighbouring nodes, which exist only inside this range
 *   -111  nObs < 1
 *   -101  a curve tenor not >= 0
 *   -102  a drift rate above 1
 *   -103  a discount rate above 1
 *   -104  a volatility not >= 0
 *   -105  dividendYield above 1
 *   -106  an observation day below 1, or the observation days not strictly increasing
 *   -107  a payment day below 1, the payment days not strictly increasing, or a payment day
 *         before its observation day
 *   -109  a volatility tenor not > 0
 *   -116  a low, middle or high barrier not > 0 (any observation), or low > middle or
 *         middle > high (any observation but the last)
 *   -121  lowAmount > midAmount or midAmount > highAmount (any observation but the last)
 *   -119  an upBarrier entry not > 1
 *   -120  kiBarrier outside [0, 1)
 *   -125  redeemedFlag not 0 or 1
 *   -126  kiWatch not 0 or 1
 *   -128  knockedIn not 0 or 1
 *   -113  maxLoss outside [0, 1]
 *      1  success
 */
NOTES_VISIBLE int16_t NOTES_CALL Tessel1D_FDM(
    int16_t mode, double level, const double* curveTenors, const double* driftRates, const double* discountRates,
    int16_t nCurve, double dividendYield, const double* volTenors, const double* vols, int16_t nVol,
    const double* lowBarrier, const double* midBarrier, const double* highBarrier, const double* upBarrier,
    double kiBarrier, const double* lowAmount, const double* midAmount, const double* highAmount,
    const double* periodCoupon, const int16_t* obsDays, const int16_t* payDays, int16_t nObs, int16_t kiWatch,
    int16_t redeemedFlag, int16_t knockedIn, double maxLoss, double* price, double* delta, double* gamma,
    double* vega);
typedef int16_t(NOTES_CALL* Tessel1D_FDM_fn)(int16_t, double, const double*, const double*, const double*, int16_t,
                                             double, const double*, const double*, int16_t, const double*,
                                             const double*, const double*, const double*, double, const double*,
                                             const double*, const double*, const double*, const int16_t*,
                                             const int16_t*, int16_t, int16_t, int16_t, int16_t, double, double*,
                                             double*, double*, double*);

/* Export "Tessel1D_FDM_Vega" (ordinal 2): the vega of Tessel1D_FDM, arguments level .. maxLoss in
 * the same order. Prices the note with every volatility raised by 0.01, then lowered by 0.01, and
 * returns (price up - price down) / 2: the price change per volatility point, per 10,000 of
 * notional. It runs no checks; call it only with inputs that Tessel1D_FDM accepts. Outside them it
 * still reads no array beyond its count: with nObs < 1 it returns 0, and a level outside
 * [0.002, 2.999) is read at the nearest node inside. */
NOTES_VISIBLE double NOTES_CALL Tessel1D_FDM_Vega(
    double level, const double* curveTenors, const double* driftRates, const double* discountRates, int16_t nCurve,
    double dividendYield, const double* volTenors, const double* vols, int16_t nVol, const double* lowBarrier,
    const double* midBarrier, const double* highBarrier, const double* upBarrier, double kiBarrier,
    const double* lowAmount, const double* midAmount, const double* highAmount, const double* periodCoupon,
    const int16_t* obsDays, const int16_t* payDays, int16_t nObs, int16_t kiWatch, int16_t redeemedFlag,
    int16_t knockedIn, double maxLoss);
typedef double(NOTES_CALL* Tessel1D_FDM_Vega_fn)(double, const double*, const double*, const double*, int16_t,
                                                 double, const double*, const double*, int16_t, const double*,
                                                 const double*, const double*, const double*, double,
                                                 const double*, const double*, const double*, const double*,
                                                 const int16_t*, const int16_t*, int16_t, int16_t, int16_t,
                                                 int16_t, double);

#ifdef __cplusplus
}
#endif

#endif
