/* Tessel_MC: step-down autocallable note on one or more underlyings (worst-of), valued by daily
 * Monte Carlo simulation, with bumped-path Greeks and a volatility vega.
 *
 * Link: libTessel_MC.so (Linux) or Tessel_MC.dll (32-bit Windows). Both functions use the host
 * calling convention (__stdcall on Windows). Shorts are signed 16-bit integers. Arrays belong to the
 * host and are only read, except the outputs p, cf, price, delta, gamma, vega and crossGamma.
 * Matrices are flat, row after row, one row per underlying. The library keeps no state between
 * calls.
 *
 * The note. Levels are closes divided by the initial (reference) price. The note is observed on
 * nStrike days; the last is maturity. At observation j (periods run from the day after the previous
 * observation, day 1 for the first, to the observation day):
 *   1. upBarrierFlag 0: if on some day of the period the worst close is >= upBarrier[j], the note
 *      redeems with highAmount[j]. upBarrierFlag 1: it redeems with highAmount[j] when every
 *      underlying has closed >= upBarrier[j] on some day of the period (in the first period an
 *      underlying with bUpHitted = 1 counts as having done so).
 *   2. Otherwise the worst average W (each underlying's closes averaged over the nAverage days up to
 *      the observation day; the first observation's window also holds the nPastFixings past
 *      fixings) is compared with X3, X2, X1 (highest first): a level is met when W >= the level of
 *      every underlying; the note redeems with highAmount[j], midAmount[j] or lowAmount[j]. At
 *      maturity with upsideFlag 1 the amount paid is 1 + max(0, amount x (W - 1)).
 *   3. Otherwise periodCoupon[j] is paid (before maturity) and the note runs on.
 * At maturity without redemption, with W the last worst average, by downBarrierFlag (knock-in type):
 *   0  W <= downBarrier pays 1 + periodCoupon[nStrike] (no loss); otherwise 1 + periodCoupon[nStrike-1].
 *   1  knocked in if bDownHitted = 1, a level S0 <= downBarrier, or the worst close of any day up
 *      to maturity <= downBarrier.
 *   2  knocked in if bDownHitted = 1 or the worst close of the maturity day <= downBarrier.
 *   3  as 1, but a knocked-in note whose W is back at downBarrier or above pays
 *      1 + periodCoupon[nStrike].
 *   Not knocked in: 1 + periodCoupon[nStrike-1]. Knocked in:
 *   max(1 + lossGearing x (W - 1) + periodCoupon[nStrike], 1 - max_loss).
 * Every amount is a fraction of the notional paid on the observation's payment day and discounted
 * on the discount curve. If every bUpHitted entry is 1 the note redeems at the first observation for
 * sure: price = highAmount[0] x DF(pay_dates[0]) x 10,000, p[0] = 1, and every Greek and vega is 0.
 *
 * Market. Curves are par swap rates with quarterly fixed payments at the tenors t (years); they are
 * bootstrapped to continuously compounded zero rates (quarter grid up to the last tenor), read
 * linearly in time between tenors and flat outside. Volatilities are interpolated in variance
 * between the tenors t_vol and flat outside. Each underlying moves lognormally with drift
 * r_f - div over one-day steps (1/365 year) up to the last observation; returns are correlated by
 * rho (a correlation matrix that is not positive definite is factorised with a pivot floor of
 * 1e-10 instead of failing).
 *
 * Simulation. Paths are drawn in antithetic pairs, ceil(nTrials / 2) of them, all sums divided by
 * nTrials. The random stream is the same on every call, whatever the seed: two calls with the same
 * inputs give identical results, bit for bit, and the Greeks share the price's random numbers.
 *
 * Threads. No state outlives a call (the generator is restarted inside each call); the entries may
 * run on any number of threads at once. A call runs on the host's thread and starts none.
 */
#ifndef NOTES_TESSEL_MC_H
#define NOTES_TESSEL_MC_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Export "Tessel_MC". Checks the inputs, then values the note. Returns 1 on success.
 *
 *   seed            switch of the first normal draw; does not change any result
 *   ResultType      1: price, p and cf; 2: also delta, gamma, crossGamma and vega
 *   S0              [nStock] current level of each underlying
 *   pastFixings     [nStock x nPastFixings] closes already fixed in the first averaging window
 *   nAverage        closes averaged at each observation (>= 1)
 *   nPastFixings    past fixings per underlying (0 .. nAverage)
 *   t               [nt] curve tenors in years, increasing
 *   rf              [nStock x nt] par drift curve of each underlying (decimals)
 *   rd              [nt] par discount curve
 *   nt              number of curve tenors
 *   t_vol           [n_vol] volatility tenors in years, increasing
 *   vol             [nStock x n_vol] volatility curve of each underlying (0.25 = 25 %)
 *   n_vol           number of volatility tenors
 *   rho             [nStock x nStock] correlation matrix
 *   div             [nStock] continuous dividend yields
 *   nStock          number of underlyings
 *   X1, X2, X3      [nStock x nStrike] lowest, middle, highest redemption level per underlying
 *                   (row) and observation (column)
 *   upBarrier       [nStrike] early-redemption barrier of each period
 *   downBarrier     knock-in barrier
 *   lowAmount, midAmount, highAmount  [nStrike] amounts paid (principal included) when X1, X2, X3
 *                   (or the up barrier, for highAmount) are met
 *   periodCoupon    [nStrike + 1] entries 0 .. nStrike-2: coupon of an observation without
 *                   redemption; nStrike-1: maturity coupon without knock-in; nStrike: maturity
 *                   coupon after knock-in (not checked)
 *   dates           [nStrike] observation days, calendar days after the valuation day
 *   pay_dates       [nStrike] payment day of each observation
 *   nStrike         number of remaining observations
 *   upBarrierFlag   0: worst close tested against upBarrier; 1: each underlying must touch it
 *   downBarrierFlag knock-in type 0, 1, 2 or 3 (above)
 *   bUpHitted       [nStock] 1: the underlying already touched upBarrier in the current period
 *   bDownHitted     1: the knock-in already happened (ignored by type 0)
 *   nTrials         number of simulated paths
 *   max_loss        largest loss after knock-in; the repayment is floored at 1 - max_loss
 *   lossGearing     participation in the fall of W after knock-in
 *   upsideFlag      1: the maturity amounts act as participation rates in the rise of W
 * Outputs (every one must be provided, whatever ResultType; all are set to 0 first):
 *   p               [nStrike + 2] probability of each outcome: 0 .. nStrike-1 redemption at that
 *                   observation, nStrike repayment at maturity without loss, nStrike+1 maturity
 *                   in the knocked-in (loss) outcome. They sum to 2 ceil(nTrials/2) / nTrials.
 *   cf              [nStrike + 2] mean undiscounted amount paid in each outcome x 10,000 (earlier
 *                   coupons not included)
 *   price           value per 10,000 of notional
 *   delta           [nStock] price change per 0.01 of level: central difference of the paths
 *                   scaled by 1.01 and 0.99, per 10,000 of notional
 *   gamma           [nStock] second difference over paths scaled by 1.1 and 0.9, per unit of
 *                   level squared and per unit of notional (not scaled by 10,000)
 *   vega            [nStock] price change per volatility point: the export below for each
 *                   underlying
 *   crossGamma      [nStock x nStock] mixed second difference over the pairs scaled by 1.1 and 0.9,
 *                   symmetric, gamma on the diagonal; left 0 for one underlying
 * An underlying at level 0 has delta, gamma and cross gammas 0 (its scaled paths are its base
 * paths).
 *
 * Result codes, the first failing check in this order; nothing is written on failure. A value
 * that is not a number fails the check of its field.
 *   -108  nt < 1 (tested before anything is read)
 *   -117  n_vol < 1
 *   -115  nStock < 1
 *   -111  nStrike < 1
 *   -300  ResultType not 1 or 2
 *   -100  an S0 entry < 0, or a pastFixings entry < 0
 *   -301  nAverage < 1 (an empty window is refused too)
 *   -302  nPastFixings < 0, or nPastFixings > nAverage
 *   -101  a tenor t < 0 or not greater than its predecessor
 *   -102  an rf entry outside [-1, 1]
 *   -103  an rd entry outside [-1, 1]
 *   -109  a t_vol tenor < 0 or not greater than its predecessor
 *   -104  a vol entry outside [0, 10]; or a volatility curve whose total variance
 *         sigma^2(x) x falls from one day to the next before the last observation
 *   -110  a rho entry outside [-1, 1]
 *   -105  a div entry outside [-1, 1]
 *   -116  an X1, X2 or X3 entry not > 0; or X2 < X1 or X3 < X2 at any flat index but the last
 *   -119  an upBarrier entry not > 1
 *   -120  downBarrier outside [0, 1)
 *   -121  a lowAmount, midAmount or highAmount entry < 1; or, before maturity,
 *         midAmount < lowAmount or highAmount < midAmount
 *   -106  dates not strictly increasing, dates[0] < 1, or an averaging window reaching before
 *         day 0: dates[0] - (nAverage - nPastFixings) + 1 < 0, or dates[j] - nAverage + 1 < 0
 *         for j >= 1
 *   -107  a pay_dates entry < 1, pay_dates not strictly increasing, or a payment day before its
 *         observation day
 *   -125  upBarrierFlag not 0 or 1
 *   -126  downBarrierFlag not 0 .. 3
 *   -127  a bUpHitted entry not 0 or 1
 *   -128  bDownHitted not 0 or 1
 *   -112  nTrials not > 0, or infinite
 *   -113  max_loss outside [0, 1]
 *   -129  lossGearing < 0
 *   -303  upsideFlag not 0 or 1
 *      1  success
 */
NOTES_VISIBLE int16_t NOTES_CALL Tessel_MC(
    int16_t seed, int16_t ResultType, const double* S0, const double* pastFixings, int16_t nAverage,
    int16_t nPastFixings, const double* t, const double* rf, const double* rd, int16_t nt, const double* t_vol,
    const double* vol, int16_t n_vol, const double* rho, const double* div, int16_t nStock, const double* X1,
    const double* X2, const double* X3, const double* upBarrier, double downBarrier, const double* lowAmount,
    const double* midAmount, const double* highAmount, const double* periodCoupon, const int16_t* dates,
    const int16_t* pay_dates, int16_t nStrike, int16_t upBarrierFlag, int16_t downBarrierFlag,
    const int16_t* bUpHitted, int16_t bDownHitted, double nTrials, double max_loss, double lossGearing,
    int16_t upsideFlag, double* p, double* cf, double* price, double* delta, double* gamma, double* vega,
    double* crossGamma);
typedef int16_t(NOTES_CALL* Tessel_MC_fn)(int16_t, int16_t, const double*, const double*, int16_t, int16_t,
                                          const double*, const double*, const double*, int16_t, const double*,
                                          const double*, int16_t, const double*, const double*, int16_t,
                                          const double*, const double*, const double*, const double*, double,
                                          const double*, const double*, const double*, const double*,
                                          const int16_t*, const int16_t*, int16_t, int16_t, int16_t,
                                          const int16_t*, int16_t, double, double, double, int16_t, double*,
                                          double*, double*, double*, double*, double*, double*);

/* Export "_Tessel_MC_Vega@160": the vega of one underlying, without checks. Look it up by its
 * exported name. Arguments 1 and 3 .. 36 of Tessel_MC; argument 2 (index) is the 1-based number of
 * the underlying whose volatility is bumped. Its whole volatility row is moved by +0.01 and by
 * -0.01, the note is revalued price-only for each on the same random numbers, and
 * (price(+) - price(-)) x 0.5 is returned: the price change per volatility point, per 10,000 of
 * notional. The host's arrays are not modified.
 *
 * Call it with inputs that Tessel_MC accepts. Other inputs never make it read outside the arrays
 * their counts describe or divide by zero: an index outside 1 .. nStock bumps nothing and gives 0;
 * nt, n_vol, nStock or nStrike below 1, or nTrials not a positive finite number, give 0; a
 * volatility day with negative variance gets volatility 0; observation days are taken at 0 or
 * later; a window holds at least one close and at most nAverage past fixings (the last entries of
 * each row); a window reaching before day 0 is averaged over the closes it holds. */
#define TESSEL_MC_VEGA_EXPORT "_Tessel_MC_Vega@160"
typedef double(NOTES_CALL* Tessel_MC_Vega_fn)(
    int16_t seed, int16_t index, const double* S0, const double* pastFixings, int16_t nAverage,
    int16_t nPastFixings, const double* t, const double* rf, const double* rd, int16_t nt, const double* t_vol,
    const double* vol, int16_t n_vol, const double* rho, const double* div, int16_t nStock, const double* X1,
    const double* X2, const double* X3, const double* upBarrier, double downBarrier, const double* lowAmount,
    const double* midAmount, const double* highAmount, const double* periodCoupon, const int16_t* dates,
    const int16_t* pay_dates, int16_t nStrike, int16_t upBarrierFlag, int16_t downBarrierFlag,
    const int16_t* bUpHitted, int16_t bDownHitted, double nTrials, double max_loss, double lossGearing,
    int16_t upsideFlag);

#ifdef __cplusplus
}
#endif

#endif
