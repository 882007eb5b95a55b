/* Tessel_FDM: the step-down autocallable note by finite differences.
 *
 * Link: libTessel_FDM.so (Linux) or Tessel_FDM.dll (32-bit Windows, by name or by ordinal); it
 * loads notes_util beside it. All functions use the host calling convention (__stdcall on Windows).
 * Ordinals 1 and 2 are the one-underlying entries, 7 to 9 the two-underlying entries (the note on
 * the worst of two levels, further below); 3 to 6 are unused.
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
 * Threads. Nothing outlives a call: every working array is allocated by the call and released before
 * it returns, and the host's pointers are not kept. The entries are safe to call from several
 * threads at once (notes_util's solver scratch is per thread).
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

/* ---- Two underlyings (ordinals 7, 8, 9) ------------------------------------------------------
 *
 * The note. The rules above, applied to the worst level w = min(level1, level2): the redemption
 * tiers, the daily up barrier, the knock-in watch and the repayment after knock-in,
 * max(w, 1 - maxLoss) + periodCoupon[nObs]. Either level at or below kiBarrier counts as knocked in.
 *
 * The method. In the log-levels x1, x2 the half-variances a = vol1^2 / 2, b = vol2^2 / 2 and the
 * half-covariance c = correlation vol1 vol2 / 2 are removed in three moves: a rotation of the axes by
 * theta, tan 2 theta = 2c / (a - b) (for a = b: pi/4 when c > 0, -pi/4 when c < 0, 0 when c = 0, the
 * axes then being the two log-levels), a scaling of each rotated axis by the square root of its
 * half-variance (dXi, dEta), giving xi = (cos theta x1 + sin theta x2) / dXi and
 * eta = (cos theta x2 - sin theta x1) / dEta, and values stored as u = V exp(-alpha xi - beta eta -
 * gamma t), whose alpha, beta, gamma take away the drifts and the discounting. u then solves the heat
 * equation u_t + u_xixi + u_etaeta = 0.
 *
 * The grid is the square -10 .. 10 on both transformed axes with 2M + 1 nodes per axis, M = gridHalf,
 * spacing h = 10 / M, whatever the market: along each rotated axis it spans +-10 times that axis's
 * scale in log-level (+-1.4 in log-level for volatilities of 20 % without correlation). Each calendar
 * day (1/365 year) is one Peaceman-Rachford step: half a step implicit along xi and explicit along
 * eta, then half a step implicit along eta and explicit along xi, each a tridiagonal solve on every
 * interior line by notes_util's UtilTridiagLines, which solves along the first grid index (the note's
 * values are kept with eta as the first index, the half-step between with xi, and each half-step
 * writes its right-hand side transposed); the edge nodes are extrapolated linearly from the two
 * nodes inside after each half-step. The day's events (knock-in watch, observation, up barrier) then
 * apply at every node, edges included.
 *
 * The transform is recomputed every day from that day's rates and volatilities, and the stored
 * values are not carried over from one day's transform to the next. The scheme is therefore
 * consistent only for flat curves and volatilities (one drift rate, one discount rate and one
 * volatility per underlying for the whole life of the note): with term structures the result carries
 * an error that does not vanish as M grows.
 *
 * Read-out. The levels are transformed with day 0's transform into (xi0, eta0). The cell is the grid
 * square [N[p], N[p+1]] x [N[q], N[q+1]] holding the point, its lower corner kept between nodes 2
 * and 2M-2 (a point outside the grid is extrapolated from the edge cell, with a growing error). At
 * its four corners u, its central first and second differences and the cross difference (over one
 * node on each side) are interpolated bilinearly; the value V = exp(alpha xi0 + beta eta0) u and its
 * derivatives in the levels follow exactly by the chain rule.
 *
 * Cost. A pricing steps one grid (no knock-in watch, or a watched note already knocked in) or two
 * (a watched note not yet knocked in) through every day to maturity: per grid and day, two sets of
 * 2M - 1 tridiagonal solves of 2M - 1 unknowns, O(M^2). Memory: at most three grids of (2M + 1)^2
 * doubles, about 0.16 MB at M = 40 and 96 MB at the largest M, 1000. With mode != 1 the note is
 * priced five times (the value, then two pricings per vega). A one-year note with the knock-in
 * watched costs about 12 ms a pricing at M = 40 on one core of a current x86-64 machine, and four
 * times as much each time M doubles.
 *
 * Degenerate days. A day's transformed axis scale is never taken below that of a 1 % volatility,
 * sqrt(0.0001 / 2): a day whose volatility curve gives a daily volatility of 0 (the total variance
 * falling between two tenors), a correlation near +-1, or a volatility bumped to 0 by a vega entry
 * diffuses at that scale along the thin axis, and results stay finite.
 */

/* Export "Tessel2D_FDM" (ordinal 7; 40 arguments, 188 bytes on the 32-bit stack). Checks the inputs,
 * then prices the note on the worst of two underlyings.
 *
 *   mode            1: price, deltas, gammas and cross gamma; any other value: also the two vegas
 *                   (four more pricings)
 *   level1, level2  current level of each underlying over its initial level
 *   curveTenors     nCurve tenors of the three curves
 *   driftRates1, driftRates2   nCurve zero rates each that set the drift of underlying 1 and 2
 *   discountRates   nCurve zero rates used for discounting
 *   nCurve          curve points
 *   volTenors       nVol volatility tenors, shared by both underlyings
 *   vols1, vols2    nVol volatilities each
 *   nVol            volatility points
 *   correlation     correlation of the two log-returns
 *   dividendYield1, dividendYield2   continuous dividend yields
 *   lowBarrier, midBarrier, highBarrier   nObs redemption barriers each, on the worst level
 *   upBarrier       nObs daily early-redemption barriers on the worst level (any value: one at or
 *                   below every level redeems at once, one above every level never)
 *   kiBarrier       knock-in barrier on the worst level
 *   lowAmount, midAmount, highAmount      nObs amounts each, paid per 1 of notional
 *   periodCoupon    nObs + 1 entries, as for Tessel1D_FDM
 *   obsDays, payDays   nObs observation and payment days (int16)
 *   nObs            remaining observations, the last one maturity
 *   kiWatch         1: knock-in barrier watched every day; 0: no knock-in
 *   redeemedFlag    1: the note is already due at the first observation with highAmount[0]
 *   knockedIn       1: the knock-in has already happened
 *   gridHalf        M: 2M + 1 nodes per transformed axis, 2 to 1000
 *   maxLoss         after knock-in the principal repaid is max(worst level, 1 - maxLoss); a negative
 *                   value raises the floor above 1
 *   price           receives the price per 10,000 of notional
 *   delta1, delta2  receive the price change per 0.01 move of level 1, of level 2 (per 10,000)
 *   gamma1, gamma2  receive the second derivative of the value per 1 of notional in level 1, level 2
 *   vega1, vega2    receive Tessel2D_FDM_Vega1 and _Vega2; written only when mode != 1
 *   cross           receives the mixed second derivative of the value per 1 of notional
 *
 * With redeemedFlag = 1 the price is highAmount[0] discounted from payDays[0] x 10,000, whatever the
 * levels and the volatilities; every Greek and both vegas are 0 (after all the checks, gridHalf's
 * included).
 *
 * Result codes, the first failing check in this order; nothing is written on failure:
 *   -108  nCurve < 1
 *   -117  nVol < 1
 *   -100  level1 or level2 not > 0, infinite or NaN (the grid works in their logarithms)
 *   -111  nObs < 1
 *   -101  a curve tenor not >= 0
 *   -102  a rate of either drift curve above 1
 *   -103  a discount rate above 1
 *   -110  correlation not strictly between -1 and 1 (or NaN): at +-1 one transformed axis has no
 *         width
 *   -104  a volatility of either underlying not > 0 (0 included, for the same reason)
 *   -105  either dividend yield above 1
 *   -106  an observation day below 1, or the observation days not strictly increasing
 *   -107  a payment day below 1, the payment days not strictly increasing, or a payment day
 *         before its observation day
 *   -224  gridHalf below 2 (the read-out needs two nodes on each side of the centre) or above 1000
 *         (memory); also returned, writing nothing, when the grids cannot be allocated
 *   -109  a volatility tenor not > 0
 *   -116  a low, middle or high barrier not > 0 (any observation), or low > middle or
 *         middle > high (any observation but the last)
 *   -121  lowAmount > midAmount or midAmount > highAmount (any observation but the last)
 *   -120  kiBarrier outside [0, 1)
 *   -125  redeemedFlag not 0 or 1
 *   -126  kiWatch not 0 or 1
 *   -128  knockedIn not 0 or 1
 *   -113  maxLoss above 1 (or NaN)
 *      1  success
 */
NOTES_VISIBLE int16_t NOTES_CALL Tessel2D_FDM(
    int16_t mode, double level1, double level2, const double* curveTenors, const double* driftRates1,
    const double* driftRates2, const double* discountRates, int16_t nCurve, const double* volTenors,
    const double* vols1, const double* vols2, int16_t nVol, double correlation, double dividendYield1,
    double dividendYield2, const double* lowBarrier, const double* midBarrier, const double* highBarrier,
    const double* upBarrier, double kiBarrier, const double* lowAmount, const double* midAmount,
    const double* highAmount, const double* periodCoupon, const int16_t* obsDays, const int16_t* payDays,
    int16_t nObs, int16_t kiWatch, int16_t redeemedFlag, int16_t knockedIn, int16_t gridHalf, double maxLoss,
    double* price, double* delta1, double* delta2, double* gamma1, double* gamma2, double* vega1, double* vega2,
    double* cross);
typedef int16_t(NOTES_CALL* Tessel2D_FDM_fn)(int16_t, double, double, const double*, const double*, const double*,
                                             const double*, int16_t, const double*, const double*, const double*,
                                             int16_t, double, double, double, const double*, const double*,
                                             const double*, const double*, double, const double*, const double*,
                                             const double*, const double*, const int16_t*, const int16_t*, int16_t,
                                             int16_t, int16_t, int16_t, int16_t, double, double*, double*, double*,
                                             double*, double*, double*, double*, double*);

/* Exports "Tessel2D_FDM_Vega1" (ordinal 8) and "Tessel2D_FDM_Vega2" (ordinal 9): the vegas of
 * Tessel2D_FDM, arguments level1 .. maxLoss in the same order (31 arguments, 152 bytes on the 32-bit
 * stack). Each prices the note with every entry of vols1 (respectively vols2) raised by 0.01, then
 * lowered by 0.01, and returns (price up - price down) / 2: the price change per volatility point,
 * per 10,000 of notional. They run no checks; call them only with inputs that Tessel2D_FDM accepts.
 * Outside them they still read no array beyond its count and allocate nothing absurd: with nObs < 1,
 * or gridHalf outside 2 .. 1000, they return 0; a volatility bumped to 0 gives a finite result (see
 * Degenerate days); when the grids cannot be allocated they return 0. */
NOTES_VISIBLE double NOTES_CALL Tessel2D_FDM_Vega1(
    double level1, double level2, const double* curveTenors, const double* driftRates1, const double* driftRates2,
    const double* discountRates, int16_t nCurve, const double* volTenors, const double* vols1, const double* vols2,
    int16_t nVol, double correlation, double dividendYield1, double dividendYield2, const double* lowBarrier,
    const double* midBarrier, const double* highBarrier, const double* upBarrier, double kiBarrier,
    const double* lowAmount, const double* midAmount, const double* highAmount, const double* periodCoupon,
    const int16_t* obsDays, const int16_t* payDays, int16_t nObs, int16_t kiWatch, int16_t redeemedFlag,
    int16_t knockedIn, int16_t gridHalf, double maxLoss);
NOTES_VISIBLE double NOTES_CALL Tessel2D_FDM_Vega2(
    double level1, double level2, const double* curveTenors, const double* driftRates1, const double* driftRates2,
    const double* discountRates, int16_t nCurve, const double* volTenors, const double* vols1, const double* vols2,
    int16_t nVol, double correlation, double dividendYield1, double dividendYield2, const double* lowBarrier,
    const double* midBarrier, const double* highBarrier, const double* upBarrier, double kiBarrier,
    const double* lowAmount, const double* midAmount, const double* highAmount, const double* periodCoupon,
    const int16_t* obsDays, const int16_t* payDays, int16_t nObs, int16_t kiWatch, int16_t redeemedFlag,
    int16_t knockedIn, int16_t gridHalf, double maxLoss);
typedef double(NOTES_CALL* Tessel2D_FDM_Vega1_fn)(double, double, const double*, const double*, const double*,
                                                  const double*, int16_t, const double*, const double*,
                                                  const double*, int16_t, double, double, double, const double*,
                                                  const double*, const double*, const double*, double,
                                                  const double*, const double*, const double*, const double*,
                                                  const int16_t*, const int16_t*, int16_t, int16_t, int16_t,
                                                  int16_t, int16_t, double);
typedef Tessel2D_FDM_Vega1_fn Tessel2D_FDM_Vega2_fn;

#ifdef __cplusplus
}
#endif

#endif
