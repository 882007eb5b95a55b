/* Coupon_Tessel_Swap: the worst-of coupon autocallable of Coupon_Tessel without its principal,
 * swapped against a funding leg that pays a floating rate plus a spread until the equity leg
 * redeems. Valued by Monte Carlo simulation; the price is the equity leg less the funding leg.
 *
 * Link: libCoupon_Tessel_Swap.so (Linux) or Coupon_Tessel_Swap.dll (32-bit Windows). All functions
 * use the host calling convention (__stdcall on Windows). Integers are signed 32-bit; arrays are
 * the host's memory, read during the call only and never modified.
 *
 * Equity leg. Observations j = 0 .. nStrike-1 (the last is maturity), each on its own day. The up
 * barrier of period j is watched on every day of the period (the days after the previous
 * observation up to dates[j]): upBarrierFlag 0, the worst level reaches upBarrier[j] on some day;
 * 1, every underlying reaches it on some day of the period (bUpHitted counts for the first
 * period). An observation redeems when the up barrier was reached or the X1 tier is met (the
 * underlying lowest relative to its X1 levels is at or above its level); it then pays the
 * highest tier met of X4 (also when the up barrier was reached), X3, X2, else X1:
 *   b[j] + a[j] x (w - 1)            (no principal)
 * w being the level of the underlying lowest relative to that tier's levels; at the last
 * observation the amount is capped at max_profit. An equity leg that reaches maturity pays, with W
 * the worst level on the last observation day,
 *   not knocked in:  b4[nStrike]   + a4[nStrike]   x (W - 1)
 *   knocked in:      max(b4[nStrike+1] + a4[nStrike+1] x (W - 1), -max_loss)
 * Knock-in types (downBarrierFlag): 0, knocked in when W <= downBarrier (then without the floor);
 * 1, any day's worst level <= downBarrier, or today's level already; 2, the worst level of the last
 * observation day <= downBarrier. The coupon leg is that of Coupon_Tessel (coupon barrier types
 * 0 .. 2), each coupon discounted on the equity discount curve.
 *
 * Funding leg. Periods i = 0 .. IR_nDates-1 end on the payment days IR_Dates[i]. The period under
 * way (f below) pays the fixed rate IR_Prev_r over its IR_Prev_Date days already accrued and the
 * days to its payment; each later period pays its forward index plus IR_Spread over its days:
 *   amount_f = (IR_Dates[f] + IR_Prev_Date) x IR_Prev_r / 365
 *   amount_i = (F_i + IR_Spread) x (IR_Dates[i] - IR_Dates[i-1]) / 365
 *   F_i      = (e z(e) - c z(c)) / (e - c),  c = IR_Dates[i-1] / 365, e = (IR_Dates[i-1] + IR_TimePeriod) / 365
 * with z the forecasting curve's zero rate (linear in time between tenors, flat outside; an
 * IR_TimePeriod of 0 takes F_i = z(c)). Funding coupons are discounted on the funding discount
 * curve. When the equity leg ends on its payment day P, the funding period holding P (the first
 * whose payment day is at or after P) has accrued (P + IR_Prev_Date) x IR_Prev_r / 365 if it is
 * the period under way, else (P - IR_Dates[k-1]) x (F_k + IR_Spread) / 365; a day after the last
 * funding payment day accrues nothing.
 *
 * Swap value of a path. For each observation period j up to the redemption (or maturity), the
 * funding coupons paid after the previous equity payment day (after today for j = 0) and before
 * pay_dates[j] are subtracted, each discounted on the funding curve. At an observation that does not
 * redeem, a funding coupon paid on pay_dates[j] itself is subtracted as a net amount on that day. At
 * the redemption (or maturity) the net amount (equity payment - the funding accrued to
 * pay_dates[j]) is added on pay_dates[j]. A net amount is discounted on the equity discount curve
 * when it is at least 0 and on the funding discount curve when it is negative. Funding coupons
 * after the redemption are not paid.
 *
 * Units. Levels are fractions of the initial price (1.0 = initial). Tenors in years. Days are
 * calendar days from the valuation day (year fraction days / 365); observations already fixed have
 * days <= 0. Prices and cash flows are per 10,000 of notional.
 *
 * Random numbers. One path per trial, simulated over every day to the last observation before it
 * is evaluated (so every path draws nStock normals a day to the end, whenever it redeems). The
 * normal generator's state is kept per thread, one state for this library, and outlives calls:
 * seed 0 restarts the stream at its fixed start (reproducible results, and every revaluation of a
 * sensitivity uses the same random numbers); any other seed continues the stream left by the
 * earlier calls of the thread. Calls that find every bUpHitted entry 1 draw no random number.
 * Calls on one thread run one after the other; calls on different threads do not share a stream.
 *
 * Dump log. With flag[5] = 1, Coupon_Tessel_Swap appends its inputs, and after a successful
 * valuation ResultPrice, one line per field ("name : values\r\n"), to the fixed file
 *   Coupon_Tessel_Swap<sep>Coupon_Tessel_Swap_<U+C778 U+D48B U+BCC0 U+C218>.txt
 * (the Korean word for input variables) under the process's current directory; <sep> is a
 * backslash on Windows, a slash elsewhere. The name is Unicode: UTF-8 bytes on Linux, the
 * wide-character file API on Windows, so the file carries its Korean name whatever the host's code
 * page. Every call appends to the same file. A failed check leaves the input lines without a result
 * line. A log that cannot be written is skipped silently; the valuation is never affected.
 */
#ifndef NOTES_COUPON_TESSEL_SWAP_H
#define NOTES_COUPON_TESSEL_SWAP_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Export "Coupon_Tessel_Swap": checks the inputs, converts every curve from par swap rates
 * (quarterly fixed payments) to zero rates, and values the swap.
 *
 *   seed            0: restart the random stream; otherwise continue it
 *   S0              double[nStock]                 current levels
 *   r_structure     double[nt x (nStock + 2)]      three blocks of nt values: curve tenors (years),
 *                                                  discount curve par rates, then one block of drift
 *                                                  curve par rates per underlying
 *   nt                                             curve points
 *   t_vol           double[n_vol]                  volatility tenors (years)
 *   vol             double[nStock x n_vol]         volatilities, one row per underlying (in variance
 *                                                  between tenors, flat outside)
 *   n_vol                                          volatility points
 *   rho             double[nStock x nStock]        correlations (a non-positive pivot is taken as 1e-10)
 *   div             double[nStock]                 continuous dividend yields
 *   nStock                                         underlyings
 *   X1 .. X4        double[nStrike x nStock]       tier levels, one row per observation
 *   upBarrier       double[nStrike]                up barrier of each observation period
 *   downBarrier                                    knock-in barrier
 *   a1 .. a4        double[nStrike + 2]            participations; a4[nStrike], a4[nStrike+1]: maturity
 *                                                  without and with knock-in
 *   b1 .. b4        double[nStrike + 2]            fixed coupons; b4 as a4
 *   dates, pay_dates  int32[nStrike]               observation and payment days
 *   nStrike                                        observations
 *   bUpHitted       int32[nStock]                  1: the underlying reached upBarrier in the current period
 *   bDownHitted                                    1: already knocked in
 *   coupon_Barrier  double[n_coupon]               coupon barrier of each coupon period
 *   coupon_dates, coupon_pay_dates  int32[n_coupon]  coupon days and their payment days
 *   coupon          double[n_coupon + 1]           coupon amounts (the last entry is not logged)
 *   n_coupon                                       coupon periods (0 allowed)
 *   coupon_bDownHitted                             1: the coupon barrier was breached in the current period
 *   flag            int32[6]                       {upBarrierFlag, downBarrierFlag, coupon_downBarrierFlag,
 *                                                  fixedFlag (logged only), ResultType, text flag}
 *   SC              double[nStock]                 closes of the latest past observation
 *   nTrials                                        paths: floor(nTrials) are simulated, sums are divided
 *                                                  by nTrials itself
 *   max_loss_profit double[2]                      {max_loss, max_profit}
 *   IR_r_structure  double[IR_nt x 3]              three blocks of IR_nt values: funding curve tenors
 *                                                  (years), forecasting curve par rates, funding discount
 *                                                  curve par rates
 *   IR_nt                                          funding curve points
 *   IR_Dates        int32[IR_nDates]               payment days of the funding periods
 *   IR_nDates                                      funding periods
 *   IR_TimePeriod                                  tenor of the floating index, days
 *   IR_Spread                                      spread over the floating index
 *   IR_Prev_Date                                   days already accrued in the funding period under way
 *   IR_Prev_r                                      rate fixed for the funding period under way
 *   p, cf           out double[nStrike + 2]        probability and mean equity payment x 10,000 of each
 *                                                  ending: redemption at each observation, then
 *                                                  maturity without and with knock-in
 *   coupon_p, coupon_cf  out double[n_coupon + 1]  probability and mean amount x 10,000 of each coupon
 *   IR_p            out double[IR_nDates]          probability that the swap ends in the observation
 *                                                  period of each funding coupon's payment day
 *   IR_cf           out double[IR_nDates]          amount x 10,000 of each funding coupon
 *   ResultPrice     out double[1] for ResultType 1, double[5 nStock + 3] for ResultType 2:
 *                   [0] price; [i] delta, [nStock+i] gamma, [2 nStock+i] vega of underlying i
 *                   (i = 1 .. nStock); [3 nStock+1] theta; [3 nStock+2] rho; [3 nStock+2+i] vanna;
 *                   [4 nStock+2+i] volga
 *
 * Result codes, the first failing check in this order; nothing but the dump log is written on
 * failure. The tests read the rates as the host gave them (par rates): the conversion runs only
 * after every check has passed.
 *   -108  nt < 1
 *   -137  IR_nt < 1
 *   -115  nStock < 1
 *   -111  nStrike < 1
 *   -141  IR_nDates < 1
 *   -100  an S0 entry not > 0
 *   -101  a curve tenor < 0
 *   -102  a drift rate > 1
 *   -103  a discount rate > 1
 *   -110  a rho entry outside [-1, 1]
 *   -105  a div entry > 1
 *   -116  an X1 .. X4 entry not > 0, or X1 <= X2 <= X3 <= X4 violated at a flat index other than
 *         the last one
 *   -121  one of the first nStrike entries of b1 .. b4 < 0
 *   -106  dates not strictly increasing, or the last observation more than 36,500 days ahead (its
 *         daily paths would not fit in memory)
 *   -107  pay_dates not strictly increasing, or a payment day before its observation day
 *   -125  upBarrierFlag not 0 or 1
 *   -126  downBarrierFlag not 0, 1 or 2
 *   -127  a bUpHitted entry not 0 or 1
 *   -128  bDownHitted not 0 or 1
 *   -148  n_coupon < 0
 *   -149  a coupon_Barrier entry < 0
 *   -150  coupon_dates not strictly increasing
 *   -151  coupon_pay_dates not strictly increasing, or a coupon payment day before its coupon day
 *   -152  coupon_downBarrierFlag not 0, 1 or 2
 *   -153  coupon_bDownHitted not 0 or 1
 *   -112  nTrials not > 0, or infinite
 *   -113  max_loss > 1
 *   -114  max_profit < 0
 *   -136  a funding curve tenor < 0
 *   -138  a forecasting curve rate > 1
 *   -139  a funding discount curve rate > 1
 *   -140  IR_Dates not strictly increasing
 *   -142  IR_TimePeriod < 1
 *   -143  IR_Prev_Date < 0
 *   -147  IR_Prev_r not inside (-1, 1)
 *   -117  n_vol < 1 (the volatility curve would be read outside its array)
 *   -300  ResultType not 1 or 2 (nothing would be valued)
 * A real that is NaN fails its check. Volatilities, volatility tenors, downBarrier and a1 .. a4 are
 * not checked. Should the process run out of memory all the same, the entry returns -106.
 * Success:
 *      0  valued by simulation
 *      1  settled without simulation: from the fixings SC, or because every bUpHitted entry is 1
 *
 * Settlement from the fixings. Take V, the last observation with dates <= 0 whose payment day is
 * not past (pay_dates >= 0), W the last such coupon period, and f the funding period under way
 * (one more than the last period before the last one whose IR_Dates <= 0; 0 if none). When V (or
 * W) exists, V being, failing that, the last fixed observation before maturity (or 0):
 *   - if observation V is fixed, paid ahead (pay_dates[V] > 0) and every SC[k] + 1e-11 reaches a
 *     tier's levels (X4 first), the equity leg ends there with that tier's amount on min SC; if V
 *     is maturity and no tier is met, it ends with the maturity amount on min SC (the maturity
 *     pairs of a4, b4; knocked in: types 1 and 2 by bDownHitted, type 0 when min SC <= downBarrier;
 *     the knocked-in amount floored at -max_loss). The price is 10,000 x (the net amount
 *     (amount - funding accrued to pay_dates[V]) discounted by its sign - the funding coupons paid
 *     before pay_dates[V], discounted); IR_p is 1 and IR_cf the accrual x 10,000 for the funding
 *     period holding pay_dates[V] (IR_p 1 and the amount for any coupon paid before it). Code 1.
 *   - otherwise a fixed coupon period W is recorded in coupon_p, coupon_cf (1 and 10,000 x coupon)
 *     when it paid (type 0; 1 with coupon_bDownHitted 0; 2 with min SC above its barrier); it is
 *     not part of the price.
 * Every observation, coupon period and funding period after the last fixed ones is then simulated
 * (maturity, the last coupon period and the last funding period always are); the outputs of the
 * periods behind stay 0.
 * When every bUpHitted entry is 1 the equity leg ends at the first observation still ahead with
 * its X4 amount on today's levels (the underlying lowest relative to X4): p[0] = 1, cf[0] its
 * amount x 10,000, the funding coupons paid up to that payment day have IR_p 1, those paid before
 * it and the period holding it their amounts in IR_cf; code 1.
 *
 * Sensitivities (ResultType 2), each a full revaluation on bumped inputs, with V the price:
 *   delta  (V(S x 1.01) - V(S x 0.99)) x 0.5 / (S x 0.01 x 100)
 *   gamma  (V(S x 1.1) + V(S x 0.9) - 2 V) / (S^2 x 0.1 x 0.1 x 10000)
 *   vega   (V(vol + 0.01) - V(vol - 0.01)) x 0.5, the whole volatility row of the underlying
 *   theta  dates, pay_dates, coupon_dates, coupon_pay_dates - 4 days when dates[0] - 4 > 0:
 *          (V(-4 days) - V) x 0.25; otherwise + 4 days: (V - V(+4 days)) x 0.25. IR_Dates stay.
 *   rho    (V(rates + 0.01) - V(rates - 0.01)) x 0.5, the drift and discount zero rates of the
 *          equity leg; the funding curves stay
 *   vanna  (V(S+,vol+) + V(S-,vol-) - V(S+,vol-) - V(S-,vol+)) x 0.25 / (S x 0.01 x 0.01 x 10000),
 *          spot bumps x 1.01 and x 0.99, volatility bumps +-0.01
 *   volga  V(vol + 0.01) + V(vol - 0.01) - 2 V
 * An underlying whose level S is 0 gets delta, gamma and vanna 0. The valuation runs
 * 14 nStock + 5 times; the code returned is that of the price run. */
NOTES_VISIBLE int32_t NOTES_CALL Coupon_Tessel_Swap(
    int32_t seed, const double *S0, const double *r_structure, int32_t nt, const double *t_vol, const double *vol,
    int32_t n_vol, const double *rho, const double *div, int32_t nStock, const double *X1, const double *X2,
    const double *X3, const double *X4, const double *upBarrier, double downBarrier, const double *a1,
    const double *a2, const double *a3, const double *a4, const double *b1, const double *b2, const double *b3,
    const double *b4, const int32_t *dates, const int32_t *pay_dates, int32_t nStrike, const int32_t *bUpHitted,
    int32_t bDownHitted, const double *coupon_Barrier, const int32_t *coupon_dates, const int32_t *coupon_pay_dates,
    const double *coupon, int32_t n_coupon, int32_t coupon_bDownHitted, const int32_t *flag, const double *SC,
    double nTrials, const double *max_loss_profit, const double *IR_r_structure, int32_t IR_nt,
    const int32_t *IR_Dates, int32_t IR_nDates, int32_t IR_TimePeriod, double IR_Spread, int32_t IR_Prev_Date,
    double IR_Prev_r, double *p, double *cf, double *coupon_p, double *coupon_cf, double *IR_p, double *IR_cf,
    double *ResultPrice);
typedef int32_t(NOTES_CALL *Coupon_Tessel_Swap_fn)(
    int32_t seed, const double *S0, const double *r_structure, int32_t nt, const double *t_vol, const double *vol,
    int32_t n_vol, const double *rho, const double *div, int32_t nStock, const double *X1, const double *X2,
    const double *X3, const double *X4, const double *upBarrier, double downBarrier, const double *a1,
    const double *a2, const double *a3, const double *a4, const double *b1, const double *b2, const double *b3,
    const double *b4, const int32_t *dates, const int32_t *pay_dates, int32_t nStrike, const int32_t *bUpHitted,
    int32_t bDownHitted, const double *coupon_Barrier, const int32_t *coupon_dates, const int32_t *coupon_pay_dates,
    const double *coupon, int32_t n_coupon, int32_t coupon_bDownHitted, const int32_t *flag, const double *SC,
    double nTrials, const double *max_loss_profit, const double *IR_r_structure, int32_t IR_nt,
    const int32_t *IR_Dates, int32_t IR_nDates, int32_t IR_TimePeriod, double IR_Spread, int32_t IR_Prev_Date,
    double IR_Prev_r, double *p, double *cf, double *coupon_p, double *coupon_cf, double *IR_p, double *IR_cf,
    double *ResultPrice);

/* The unpacked arguments of the exports below. The equity leg, in the order of Coupon_Tessel's
 * valuation entry (the flags of `flag` as separate integers; rf, rd are zero rates):
 *   S0, t (curve tenors, nt), rf (nStock x nt drift zero rates), rd (nt discount zero rates), nt,
 *   t_vol, vol, n_vol, rho, div, nStock, X1 .. X4, upBarrier, downBarrier, a1 .. a4, b1 .. b4,
 *   dates, pay_dates, nStrike, upBarrierFlag, downBarrierFlag, bUpHitted, bDownHitted,
 *   coupon_Barrier, coupon_dates, coupon_pay_dates, coupon, n_coupon, coupon_downBarrierFlag,
 *   coupon_bDownHitted, nTrials, max_loss, max_profit, SC, fixedFlag */
#define COUPON_TESSEL_SWAP_DEAL_PARAMS                                                                   \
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
/* Then the funding leg: IR_t (funding curve tenors, IR_nt), IR_forecast and IR_discount (the
 * forecasting and funding discount curves as zero rates, IR_nt each), IR_nt, IR_Dates, IR_nDates,
 * IR_TimePeriod, IR_Spread, IR_Prev_Date, IR_Prev_r. */
#define COUPON_TESSEL_SWAP_FUNDING_PARAMS                                                                   \
  const double *IR_t, const double *IR_forecast, const double *IR_discount, int32_t IR_nt,                  \
      const int32_t *IR_Dates, int32_t IR_nDates, int32_t IR_TimePeriod, double IR_Spread, int32_t IR_Prev_Date, \
      double IR_Prev_r

/* The exports below run no checks: call them with inputs that Coupon_Tessel_Swap accepts, the
 * curves given as zero rates. Inputs it would refuse never make them read outside the arrays their
 * counts describe: counts below 1 (nt, n_vol, nStock, nStrike), n_coupon < 0, nTrials not > 0 or
 * infinite, or a last observation more than 36,504 days ahead value nothing (price 0, outputs 0,
 * code 0); a funding curve without points reads rates of 0; knock-in or coupon barrier type 3 acts
 * as in Coupon_Tessel. Should the process run out of memory, the valuation entry returns -106 and
 * the sensitivity entries 0. Look them up by their exported names. */

/* Export "_Coupon_Tessel_Swap_Value@272": the valuation of Coupon_Tessel_Swap (settlement from the
 * fixings, then simulation). Writes the price per 10,000 to *price and fills p, cf (nStrike + 2),
 * coupon_p, coupon_cf (n_coupon + 1) and IR_p, IR_cf (IR_nDates). Returns 1 when settled without
 * simulation, otherwise 0. */
#define COUPON_TESSEL_SWAP_VALUE_EXPORT "_Coupon_Tessel_Swap_Value@272"
typedef int32_t(NOTES_CALL *Coupon_Tessel_Swap_Value_fn)(int32_t seed, COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                         COUPON_TESSEL_SWAP_FUNDING_PARAMS, double *p, double *cf,
                                                         double *coupon_p, double *coupon_cf, double *IR_p,
                                                         double *IR_cf, double *price);

/* Sensitivity exports: each revalues with _Coupon_Tessel_Swap_Value@272 on bumped inputs
 * (definitions at Coupon_Tessel_Swap) and returns the sensitivity. Indices i, m are 1-based
 * underlyings: an index outside 1 .. nStock, or a zero level where the formula divides by it,
 * gives 0 without revaluing. Cross with i = m is the gamma of i; otherwise
 *   (V(Si+,Sm+) + V(Si-,Sm-) - V(Si-,Sm+) - V(Si+,Sm-)) x 0.25 / (Si x Sm x 0.1 x 0.1 x 10000)
 * with both levels x 1.1 or x 0.9. */
#define COUPON_TESSEL_SWAP_DELTA_EXPORT "_Coupon_Tessel_Swap_Delta@248"
typedef double(NOTES_CALL *Coupon_Tessel_Swap_Delta_fn)(int32_t seed, int32_t i, COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                        COUPON_TESSEL_SWAP_FUNDING_PARAMS);
#define COUPON_TESSEL_SWAP_GAMMA_EXPORT "_Coupon_Tessel_Swap_Gamma@248"
typedef double(NOTES_CALL *Coupon_Tessel_Swap_Gamma_fn)(int32_t seed, int32_t i, COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                        COUPON_TESSEL_SWAP_FUNDING_PARAMS);
#define COUPON_TESSEL_SWAP_VEGA_EXPORT "_Coupon_Tessel_Swap_Vega@248"
typedef double(NOTES_CALL *Coupon_Tessel_Swap_Vega_fn)(int32_t seed, int32_t i, COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                       COUPON_TESSEL_SWAP_FUNDING_PARAMS);
#define COUPON_TESSEL_SWAP_CROSS_EXPORT "_Coupon_Tessel_Swap_Cross@252"
typedef double(NOTES_CALL *Coupon_Tessel_Swap_Cross_fn)(int32_t seed, int32_t i, int32_t m,
                                                        COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                        COUPON_TESSEL_SWAP_FUNDING_PARAMS);
#define COUPON_TESSEL_SWAP_THETA_EXPORT "_Coupon_Tessel_Swap_Theta@244"
typedef double(NOTES_CALL *Coupon_Tessel_Swap_Theta_fn)(int32_t seed, COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                        COUPON_TESSEL_SWAP_FUNDING_PARAMS);
#define COUPON_TESSEL_SWAP_RHO_EXPORT "_Coupon_Tessel_Swap_Rho@244"
typedef double(NOTES_CALL *Coupon_Tessel_Swap_Rho_fn)(int32_t seed, COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                      COUPON_TESSEL_SWAP_FUNDING_PARAMS);

#ifdef __cplusplus
}
#endif

#endif
