/* Coupon_Tessel: worst-of coupon autocallable note, valued by Monte Carlo simulation.
 *
 * Link: libCoupon_Tessel.so (Linux) or Coupon_Tessel.dll (32-bit Windows). All functions use the
 * host calling convention (__stdcall on Windows). Integers are signed 32-bit; arrays are the host's
 * memory, read during the call only and never modified.
 *
 * The note. Observations j = 0 .. nStrike-1 (the last is maturity). At each observation the four
 * redemption tiers are tested from X4 down to X1; a tier is met when every underlying is at or
 * above its tier level (the X4 tier is also met when the early-redemption barrier holds). The
 * first tier met redeems the note at 1 + b[j] + a[j] x (w - 1), w being the level of the underlying
 * that is lowest relative to the tier levels; at the last observation that amount is capped at
 * 1 + max_profit. A note that reaches maturity without redemption pays
 *   not knocked in:  1 + b4[nStrike]   + a4[nStrike]   x (W - 1)
 *   knocked in:      max(1 + b4[nStrike+1] + a4[nStrike+1] x (W - 1), 1 - max_loss)
 * with W the worst level on the last observation day. Knock-in types (downBarrierFlag):
 *   0  European: knocked in when W <= downBarrier (the knocked-in amount then has no floor)
 *   1  daily: any day's worst level <= downBarrier, or today's level already <= downBarrier
 *   2  at the last observation: the worst level of that day <= downBarrier
 *   3  any simulated day's worst level <= downBarrier (today's level is not tested); a note
 *      knocked in whose W is back at or above downBarrier pays 1 + coupon[n_coupon] (the recovery
 *      coupon) instead
 * Up barrier (upBarrierFlag): 0 the worst level of the observation day >= upBarrier[j]; 1 every
 * underlying touched upBarrier[j] on some day of the period (bUpHitted carries the current
 * period's touches).
 * Coupon leg: periods c = 0 .. n_coupon-1, each paying coupon[c] on coupon_pay_dates[c] when, on
 * its day coupon_dates[c] (coupon_downBarrierFlag):
 *   0  always;  1  no level touched coupon_Barrier[c] during the period;
 *   2  every level is strictly above coupon_Barrier[c] that day;
 *   3  no level has touched the period's barrier since today (one breach ends all later coupons).
 * A redemption on a coupon day ends the note before that day's coupon.
 *
 * Units. Levels are fractions of the initial price (1.0 = initial). Tenors in years. Days are
 * calendar days from the valuation day (year fraction days / 365); observations already fixed have
 * days <= 0. Prices and cash flows are per 10,000 of notional.
 *
 * Random numbers. The normal generator's state is kept per thread and outlives calls: seed 0
 * restarts the stream at its fixed start (reproducible results, and every revaluation of a
 * sensitivity uses the same random numbers); any other seed continues the stream left by the
 * earlier calls of the thread. Calls that find every bUpHitted entry 1 draw no random number.
 *
 * Dump log. With text_flag 1, Coupon_Tessel appends its inputs, and after a successful valuation
 * its results, one line per field ("name : values\r\n"), to the file
 *   Coupon_Tessel<sep>Coupon_Tessel_YYYYMMDD__HH_MM_SS_<ms>.txt
 * under the process's current directory (<sep> is the platform's separator: a backslash on
 * Windows, a slash elsewhere; the time is the local time at the start of the call). A failed check
 * leaves the input lines without result lines. A log that cannot be written is skipped silently;
 * the valuation is never affected.
 *
 * Threads. The one state that outlives a call is the normal generator, kept per thread: a host
 * that prices on one thread sees exactly the stream described above; threads never share it, and a
 * new thread starts from the stream's start. The entries may run on several threads at once,
 * except that two threads logging at the same time append to log files of their own only when
 * their calls start in different milliseconds. A call starts no thread.
 */
#ifndef NOTES_COUPON_TESSEL_H
#define NOTES_COUPON_TESSEL_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The deal arguments shared by every export, in this order (nStock underlyings, nStrike
 * observations, n_coupon coupon periods):
 *   S0            double[nStock]           current levels
 *   t             double[nt]               curve tenors (years)
 *   rf            double[nStock x nt]      drift curve of each underlying, one row per underlying
 *   rd            double[nt]               discount curve
 *   nt                                     curve points
 *   t_vol         double[n_vol]            volatility tenors (years)
 *   vol           double[nStock x n_vol]   volatilities, one row per underlying (interpolated in
 *                                          variance, flat outside the tenors)
 *   n_vol                                  volatility points
 *   rho           double[nStock x nStock]  correlation matrix (a non-positive pivot is taken as 1e-10)
 *   div           double[nStock]           continuous dividend yields
 *   nStock                                 number of underlyings
 *   X1 .. X4      double[nStrike x nStock] tier levels, one row per observation, X1 <= .. <= X4
 *   upBarrier     double[nStrike]          early-redemption barrier of each observation period
 *   downBarrier                            knock-in barrier
 *   a1 .. a4      double[nStrike + 2]      participation of each tier; a4[nStrike], a4[nStrike+1]:
 *                                          maturity without and with knock-in
 *   b1 .. b4      double[nStrike + 2]      fixed coupon of each tier; b4 as a4
 *   dates         int32[nStrike]           observation days
 *   pay_dates     int32[nStrike]           payment days
 *   nStrike                                number of observations
 *   upBarrierFlag, downBarrierFlag         up-barrier and knock-in types (above)
 *   bUpHitted     int32[nStock]            1: the underlying touched upBarrier in the current period
 *   bDownHitted                            1: already knocked in
 *   coupon_Barrier double[n_coupon]        coupon barrier of each period
 *   coupon_dates, coupon_pay_dates  int32[n_coupon]  coupon days and coupon payment days
 *   coupon        double[n_coupon + 1]     coupon amounts; the last is the recovery coupon
 *   n_coupon                               coupon periods (0 allowed)
 *   coupon_downBarrierFlag                 coupon barrier type 0 .. 3 (above)
 *   coupon_bDownHitted                     1: the coupon barrier was breached in the current period
 *   nTrials                                number of paths (whole paths: floor(nTrials); sums are
 *                                          divided by nTrials itself)
 *   max_loss                               the knocked-in repayment is at least 1 - max_loss
 *   max_profit                             cap of a tier payment at the last observation
 *   SC            double[nStock]           fixings of the latest past observation
 *   fixedFlag                              logged only; affects no result
 * Coupon_Tessel takes rf and rd as par swap rates (quarterly fixed payments); every other export
 * takes them as continuously compounded zero rates. */
#define COUPON_TESSEL_DEAL_PARAMS                                                                        \
  const double *S0, const double *t, const double *rf, const double *rd, int32_t nt, const double *t_vol, \
      const double *vol, int32_t n_vol, const double *rho, const double *div, int32_t nStock,             \
      const double *X1, const double *X2, const double *X3, const double *X4, const double *upBarrier,    \
      double downBarrier, const double *a1, const double *a2, const double *a3, const double *a4,         \
      const double *b1, const double *b2, const double *b3, const double *b4, const int32_t *dates,       \
      const int32_t *pay_dates, int32_t nStrike, int32_t upBarrierFlag, int32_t downBarrierFlag,          \
      const int32_t *bUpHitted, int32_t bDownHitted, const double *coupon_Barrier,                        \
      const int32_t *coupon_dates, const int32_t *coupon_pay_dates, const double *coupon,                 \
      int32_t n_coupon, int32_t coupon_downBarrierFlag, int32_t coupon_bDownHitted, double nTrials,       \
      double max_loss, double max_profit, const double *SC, int32_t fixedFlag

/* Export "Coupon_Tessel": checks the inputs, converts rf and rd from par rates to zero rates, and
 * values the note.
 *
 *   seed         0: restart the random stream; otherwise continue it
 *   ResultType   1: price only; 2: price and sensitivities
 *   ...          the deal arguments (COUPON_TESSEL_DEAL_PARAMS), rf and rd as par swap rates
 *   text_flag    1: write the dump log
 *   p, cf        out double[nStrike + 2]: probability and mean undiscounted payment x 10,000 of
 *                redemption at each observation, then at maturity without and with knock-in
 *   coupon_p, coupon_cf  out double[n_coupon + 1]: probability and mean amount x 10,000 of each
 *                coupon, then of the recovery coupon
 *   ResultPrice  out double[1] for ResultType 1, double[5 nStock + 3] for ResultType 2:
 *                [0] price; [i] delta, [nStock+i] gamma, [2 nStock+i] vega of underlying i
 *                (i = 1 .. nStock); [3 nStock+1] theta; [3 nStock+2] rho; [3 nStock+2+i] vanna;
 *                [4 nStock+2+i] volga
 *
 * Result codes, the first failing check in this order; nothing but the dump log is written on
 * failure:
 *   -108  nt < 1
 *   -100  an S0 entry < 0
 *   -111  nStrike < 1
 *   -101  a tenor t < 0
 *   -102  an rf entry > 1
 *   -103  an rd entry > 1
 *   -105  a div entry > 1
 *   -106  dates not strictly increasing
 *   -107  pay_dates not strictly increasing, or a payment day before its observation day
 *   -110  a rho entry outside [-1, 1]
 *   -115  nStock < 1
 *   -116  an X1 .. X4 entry not > 0, or X1 <= X2 <= X3 <= X4 violated at a flat index other than
 *         the last one
 *   -121  one of the first nStrike entries of b1 .. b4 < 0
 *   -120  downBarrier < 0
 *   -125  upBarrierFlag not 0 or 1
 *   -126  downBarrierFlag not 0 .. 3
 *   -127  a bUpHitted entry not 0 or 1
 *   -128  bDownHitted not 0 or 1
 *   -148  n_coupon < 0
 *   -149  a coupon_Barrier entry < 0
 *   -150  coupon_dates not strictly increasing
 *   -151  coupon_pay_dates not strictly increasing, or a coupon payment day before its coupon day
 *   -152  coupon_downBarrierFlag not 0 .. 3
 *   -153  coupon_bDownHitted not 0 or 1
 *   -112  nTrials not > 0, or infinite
 *   -113  max_loss > 1
 *   -114  max_profit < 0
 *   -117  n_vol < 1 (the volatility curve would be read outside its array)
 *   -300  ResultType not 1 or 2 (nothing would be valued)
 * A real that is NaN fails its check. Volatilities, volatility tenors and a1 .. a4 are not checked.
 * Success:
 *      0  valued by simulation
 *      1  settled from the fixings SC without simulation
 *
 * Settlement from the fixings. Take V, the last observation with dates <= 0 whose payment day is
 * not past (pay_dates >= 0), and W, the last such coupon period. When V exists (or, failing that,
 * W exists; V is then the last fixed observation before maturity, or 0):
 *   - if observation V is fixed and every SC[k] + 1e-11 reaches a tier's levels (X4 first), the note
 *     is settled at that tier's payment on min SC, discounted from pay_dates[V];
 *   - if V is maturity, fixed, and no tier is met, the note is settled at the maturity payment on
 *     min SC with the maturity pairs of a4 and b4 (knocked in: types 1 and 2 by bDownHitted, types 0
 *     and 3 when min SC <= downBarrier);
 *   - otherwise a fixed coupon period W is recorded in coupon_p, coupon_cf (1 and 10,000 x coupon)
 *     when it paid (types 0; 1 and 3 with coupon_bDownHitted 0; 2 with min SC above its barrier);
 *     it is not part of the price, which covers only what is still ahead.
 * Every observation and coupon period after the last fixed ones is then simulated (maturity and the
 * last coupon period always are). A coupon period decided from the fixings keeps its values.
 *
 * Sensitivities (ResultType 2), each a full revaluation on bumped inputs, with V the price:
 *   delta  (V(S x 1.01) - V(S x 0.99)) x 0.5 / (S x 0.01 x 100)
 *   gamma  (V(S x 1.1) + V(S x 0.9) - 2 V) / (S^2 x 0.1 x 0.1 x 10000)
 *   vega   (V(vol + 0.01) - V(vol - 0.01)) x 0.5, the whole volatility row of the underlying
 *   theta  every day - 4 when dates[0] - 4 > 0: (V(-4 days) - V) x 0.25;
 *          otherwise every day + 4: (V - V(+4 days)) x 0.25
 *   rho    (V(rates + 0.01) - V(rates - 0.01)) x 0.5, drift and discount zero rates together
 *   vanna  (V(S+,vol+) + V(S-,vol-) - V(S+,vol-) - V(S-,vol+)) x 0.25 / (S x 0.01 x 0.01 x 10000),
 *          spot bumps x 1.01 and x 0.99, volatility bumps +-0.01
 *   volga  V(vol + 0.01) + V(vol - 0.01) - 2 V
 * An underlying whose level S is 0 gets delta, gamma and vanna 0. The valuation runs 14 nStock + 5
 * times. */
NOTES_VISIBLE int32_t NOTES_CALL Coupon_Tessel(int32_t seed, int32_t ResultType, COUPON_TESSEL_DEAL_PARAMS,
                                               int32_t text_flag, double *p, double *cf, double *coupon_p,
                                               double *coupon_cf, double *ResultPrice);
typedef int32_t(NOTES_CALL *Coupon_Tessel_fn)(int32_t seed, int32_t ResultType, COUPON_TESSEL_DEAL_PARAMS,
                                              int32_t text_flag, double *p, double *cf, double *coupon_p,
                                              double *coupon_cf, double *ResultPrice);

/* The exports below run no checks: call them only with inputs that Coupon_Tessel accepts, rf and rd
 * given as zero rates. Look them up by their exported names. */

/* Export "_Coupon_Tessel_Value@216": the valuation of Coupon_Tessel for one set of inputs (settlement
 * from the fixings, then simulation). Writes the price per 10,000 to *price and fills p, cf
 * (nStrike + 2) and coupon_p, coupon_cf (n_coupon + 1). Returns 1 when the fixings settled the note,
 * otherwise 0. */
#define COUPON_TESSEL_VALUE_EXPORT "_Coupon_Tessel_Value@216"
typedef int32_t(NOTES_CALL *Coupon_Tessel_Value_fn)(int32_t seed, COUPON_TESSEL_DEAL_PARAMS, double *p, double *cf,
                                                    double *coupon_p, double *coupon_cf, double *price);

/* Export "_Coupon_Tessel_Continue@220": the simulation alone, on the whole schedule given (no
 * settlement from fixings; observations should lie ahead). window[j] (int32[nStrike]) is the number
 * of days up to and including dates[j] on which observation j tests its tiers (a value below 1
 * counts as 1; the observation moves on after its own day). Adds each path's outcome to p, cf
 * (nStrike + 2) and coupon_p, coupon_cf (n_coupon + 1), then divides them by nTrials (the mean
 * payments also times 10,000); pass them zeroed. Writes *price and, for the outcomes and coupon
 * periods some path reached, their discount factors to obs_df (nStrike + 2) and coupon_df (n_coupon).
 * When every bUpHitted entry is 1 the note redeems at observation 0 on today's levels (X4 tier) and
 * no random number is drawn. Returns 0. */
#define COUPON_TESSEL_CONTINUE_EXPORT "_Coupon_Tessel_Continue@220"
typedef int32_t(NOTES_CALL *Coupon_Tessel_Continue_fn)(
    int32_t seed, const double *S0, const double *t, const double *rf, const double *rd, int32_t nt,
    const double *t_vol, const double *vol, int32_t n_vol, const double *rho, const double *div, int32_t nStock,
    const double *X1, const double *X2, const double *X3, const double *X4, const double *upBarrier,
    double downBarrier, const double *a1, const double *a2, const double *a3, const double *a4, const double *b1,
    const double *b2, const double *b3, const double *b4, const int32_t *dates, const int32_t *pay_dates,
    const int32_t *window, int32_t nStrike, int32_t upBarrierFlag, int32_t downBarrierFlag,
    const int32_t *bUpHitted, int32_t bDownHitted, const double *coupon_Barrier, const int32_t *coupon_dates,
    const int32_t *coupon_pay_dates, const double *coupon, int32_t n_coupon, int32_t coupon_downBarrierFlag,
    int32_t coupon_bDownHitted, double nTrials, double max_loss, double max_profit, double *p, double *cf,
    double *obs_df, double *coupon_p, double *coupon_cf, double *coupon_df, double *price);

/* Sensitivity exports: each revalues with _Coupon_Tessel_Value@216 on bumped inputs (definitions at
 * Coupon_Tessel) and returns the sensitivity. Indices i, m are 1-based underlyings; an index outside
 * 1 .. nStock, or a zero level where the formula divides by it, gives 0. Cross with i = m is the
 * gamma of i; otherwise
 *   (V(Si+,Sm+) + V(Si-,Sm-) - V(Si-,Sm+) - V(Si+,Sm-)) x 0.25 / (Si x Sm x 0.1 x 0.1 x 10000)
 * with both levels x 1.1 or x 0.9. */
#define COUPON_TESSEL_DELTA_EXPORT "_Coupon_Tessel_Delta@200"
typedef double(NOTES_CALL *Coupon_Tessel_Delta_fn)(int32_t seed, int32_t i, COUPON_TESSEL_DEAL_PARAMS);
#define COUPON_TESSEL_GAMMA_EXPORT "_Coupon_Tessel_Gamma@200"
typedef double(NOTES_CALL *Coupon_Tessel_Gamma_fn)(int32_t seed, int32_t i, COUPON_TESSEL_DEAL_PARAMS);
#define COUPON_TESSEL_CROSS_EXPORT "_Coupon_Tessel_Cross@204"
typedef double(NOTES_CALL *Coupon_Tessel_Cross_fn)(int32_t seed, int32_t i, int32_t m, COUPON_TESSEL_DEAL_PARAMS);
#define COUPON_TESSEL_VEGA_EXPORT "_Coupon_Tessel_Vega@200"
typedef double(NOTES_CALL *Coupon_Tessel_Vega_fn)(int32_t seed, int32_t i, COUPON_TESSEL_DEAL_PARAMS);
#define COUPON_TESSEL_THETA_EXPORT "_Coupon_Tessel_Theta@196"
typedef double(NOTES_CALL *Coupon_Tessel_Theta_fn)(int32_t seed, COUPON_TESSEL_DEAL_PARAMS);
#define COUPON_TESSEL_RHO_EXPORT "_Coupon_Tessel_Rho@196"
typedef double(NOTES_CALL *Coupon_Tessel_Rho_fn)(int32_t seed, COUPON_TESSEL_DEAL_PARAMS);

#ifdef __cplusplus
}
#endif

#endif
