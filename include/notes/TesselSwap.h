/* TesselSwap: the worst-of step-down autocallable of Tessel_MC without its principal, swapped
 * against a funding leg that pays a floating rate plus a spread until the equity leg redeems.
 * Valued by Monte Carlo simulation; the price is the equity leg less the funding leg.
 *
 * Link: libTesselSwap.so (Linux) or TesselSwap.dll (32-bit Windows). All functions use the host
 * calling convention (__stdcall on Windows). Counts, flags and days are signed 16-bit; arrays are
 * the host's memory, read during the call only and never modified.
 *
 * Equity leg. Observations j = 0 .. nStrike-1 (the last is maturity). Each underlying k is
 * averaged over the window of observation j: its closes of the nAverage days up to dates[j]; for
 * j = 0 the window holds the nPastFixings fixings of row k of pastFixings and the closes of the
 * remaining nAverage - nPastFixings days. The up barrier of period j is watched on every day after
 * the previous observation up to dates[j]: upBarrierFlag 0, the worst close reaches upBarrier[j] on
 * some day; 1, every underlying reaches it on some day of the period (bUpHitted counts for the first
 * period). An observation redeems when the up barrier was reached or every underlying's own average
 * is at or above its own X1 level; it pays highAmount[j] when the up barrier was reached or every
 * average is at or above its X3 level, else midAmount[j] when every average is at or above its X2
 * level, else lowAmount[j]. At the last observation with upsideFlag 1 the amount paid is
 * max(0, W x amount), W the worst average (also after the up barrier). An observation passed
 * without redemption pays periodCoupon[j] (j < nStrike - 1). An equity leg that reaches maturity
 * pays, by knock-in type (downBarrierFlag; knocked in from bDownHitted, or, for type 1, from a level
 * of today at or below downBarrier):
 *   1  any day's worst close up to the last observation at or below downBarrier knocks in;
 *   2  the worst close of the last observation day at or below downBarrier knocks in;
 *      types 1 and 2: knocked in, max(lossGearing x (W - 1) + periodCoupon[nStrike], -max_loss)
 *      (outcome nStrike + 1); otherwise periodCoupon[nStrike - 1] (outcome nStrike);
 *   0  no knock-in watch: the worst close of the last observation day at or below downBarrier pays
 *      periodCoupon[nStrike] (outcome nStrike + 1), otherwise periodCoupon[nStrike - 1] (outcome
 *      nStrike). The worst close is taken with either up-barrier switch.
 * W is the worst average of the last observation. Amounts are fractions of the notional and carry
 * no principal.
 *
 * Funding leg. Periods i = 0 .. IR_nDates-1 end on the payment days IR_Dates[i]. Period 0 is the
 * one under way: it pays the fixed rate IR_Prev_r over its IR_Prev_Date days already accrued and
 * the days to its payment; each later period pays its forward index plus IR_Spread over its days:
 *   amount_0 = (IR_Dates[0] + IR_Prev_Date) x IR_Prev_r / 365
 *   amount_i = (F_i + IR_Spread) x (IR_Dates[i] - IR_Dates[i-1]) / 365
 *   F_i      = (e z(e) - c z(c)) / (e - c),  c = IR_Dates[i-1] / 365, e = (IR_Dates[i-1] + IR_TimePeriod) / 365
 * with z the forecasting curve's zero rate (linear in time between tenors, flat outside; an
 * IR_TimePeriod of 0 takes F_i = z(c)). Funding coupons are discounted on the funding discount
 * curve. When the equity leg ends on its payment day P, the funding period holding P (the first
 * whose payment day is at or after P) has accrued (P + IR_Prev_Date) x IR_Prev_r / 365 for period
 * 0, else (P - IR_Dates[k-1]) x (F_k + IR_Spread) / 365; a day after the last funding payment day
 * accrues nothing.
 *
 * Swap value of a path. At each observation j up to the redemption (or maturity) the funding
 * coupons paid after the previous equity payment day (after today for j = 0) and before
 * pay_dates[j] are subtracted, each discounted on the funding curve. An observation passed without
 * redemption adds the net amount periodCoupon[j] - (the funding coupon paid on pay_dates[j] itself,
 * 0 when none is); the redemption (or maturity) adds the net amount (equity amount - the funding
 * accrued to pay_dates[j]). Each net amount is discounted from pay_dates[j] on the equity discount
 * curve when it is at least 0 and on the funding discount curve when it is negative. Funding
 * coupons after the redemption are not paid.
 *
 * Units. Levels are fractions of the initial price (1.0 = initial). Tenors in years. Days are
 * calendar days from the valuation day (year fraction days / 365). Prices and cf are per 10,000 of
 * notional.
 *
 * Random numbers. One path per trial (no antithetic partner), simulated over every day to the last
 * observation before it is evaluated. Each valuation first draws one normal with seed as the
 * switch and discards it, also when every bUpHitted entry is 1 and nothing else is drawn. The
 * generator's state is kept per thread, one state for this library, and outlives calls: seed 0
 * restarts the stream at its fixed start (every revaluation of a sensitivity then uses the same
 * random numbers); any other seed continues the stream left by the earlier calls of the thread.
 * Calls on one thread run one after the other; calls on different threads do not share a stream.
 */
#ifndef NOTES_TESSELSWAP_H
#define NOTES_TESSELSWAP_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The equity leg's arguments, those of Tessel_MC after its result type (nStock underlyings,
 * nStrike observations; matrices one row per underlying):
 *   S0            double[nStock]                  current levels
 *   pastFixings   double[nStock x nPastFixings]   closes already fixed in the first window
 *   nAverage, nPastFixings                        window length and fixings already made
 *   t             double[nt]                      curve tenors (years)
 *   rf            double[nStock x nt]             drift curve of each underlying, par swap rates
 *   rd            double[nt]                      discount curve, par swap rates
 *   nt                                            curve points
 *   t_vol         double[n_vol]                   volatility tenors (years)
 *   vol           double[nStock x n_vol]          volatilities (in variance between tenors, flat outside)
 *   n_vol                                         volatility points
 *   rho           double[nStock x nStock]         correlations (a non-positive pivot is taken as 1e-10)
 *   div           double[nStock]                  continuous dividend yields
 *   nStock                                        underlyings
 *   X1, X2, X3    double[nStock x nStrike]        redemption levels
 *   upBarrier     double[nStrike]                 up barrier of each observation period
 *   downBarrier                                   knock-in barrier
 *   lowAmount, midAmount, highAmount  double[nStrike]  amounts of the X1, X2, X3 (and up-barrier) tiers
 *   periodCoupon  double[nStrike + 1]             [j < nStrike-1] coupon of an observation passed;
 *                                                 [nStrike-1] maturity, good; [nStrike] maturity, knock-in
 *   dates, pay_dates  int16[nStrike]              observation and payment days
 *   nStrike                                       observations
 *   upBarrierFlag, downBarrierFlag                up-barrier switch and knock-in type (above)
 *   bUpHitted     int16[nStock]                   1: the underlying reached upBarrier in the current period
 *   bDownHitted                                   1: already knocked in
 *   nTrials                                       paths: ceil(nTrials) are simulated, sums are divided by
 *                                                 nTrials itself
 *   max_loss                                      the knocked-in amount is at least -max_loss
 *   lossGearing                                   participation in the fall of W after knock-in
 *   upsideFlag                                    1: the last observation pays max(0, W x amount) */
#define TESSELSWAP_NOTE_PARAMS                                                                                 \
  const double *S0, const double *pastFixings, int16_t nAverage, int16_t nPastFixings, const double *t,         \
      const double *rf, const double *rd, int16_t nt, const double *t_vol, const double *vol, int16_t n_vol,      \
      const double *rho, const double *div, int16_t nStock, const double *X1, const double *X2, const double *X3, \
      const double *upBarrier, double downBarrier, const double *lowAmount, const double *midAmount,              \
      const double *highAmount, const double *periodCoupon, const int16_t *dates, const int16_t *pay_dates,       \
      int16_t nStrike, int16_t upBarrierFlag, int16_t downBarrierFlag, const int16_t *bUpHitted,                  \
      int16_t bDownHitted, double nTrials, double max_loss, double lossGearing, int16_t upsideFlag
/* The funding leg's arguments:
 *   IR_t          double[IR_nt]                   funding curve tenors (years)
 *   IR_forecast   double[IR_nt]                   forecasting curve, par swap rates
 *   IR_discount   double[IR_nt]                   funding discount curve, par swap rates
 *   IR_nt                                         funding curve points
 *   IR_Dates      int16[IR_nDates]                payment days of the funding periods
 *   IR_nDates                                     funding periods
 *   IR_TimePeriod                                 tenor of the floating index, days
 *   IR_Spread                                     spread over the floating index
 *   IR_Prev_Date                                  days already accrued in funding period 0
 *   IR_Prev_r                                     rate fixed for funding period 0 */
#define TESSELSWAP_FUNDING_PARAMS                                                                          \
  const double *IR_t, const double *IR_forecast, const double *IR_discount, int16_t IR_nt,                 \
      const int16_t *IR_Dates, int16_t IR_nDates, int16_t IR_TimePeriod, double IR_Spread, int16_t IR_Prev_Date, \
      double IR_Prev_r

/* Export "TesselSwap": checks the inputs and values the swap; with ResultType other than 1 also its
 * sensitivities. Every curve is given as par swap rates (quarterly fixed payments) and converted to
 * zero rates by each valuation.
 *
 *   seed         0: restart the random stream; otherwise continue it
 *   ResultType   1: price, p and cf only (delta, gamma, vega and crossGamma untouched); any other
 *                value: also the sensitivities
 *   ...          the equity leg (TESSELSWAP_NOTE_PARAMS), then the funding leg (TESSELSWAP_FUNDING_PARAMS)
 *   p, cf        out double[nStrike + 2]: probability of ending at each observation (redemption),
 *                then at maturity without and with knock-in; cf the mean equity amount x 10,000 paid on
 *                each payment day: the amounts of the endings there, and the period coupons of the paths
 *                that pass the observation (so cf[j] / p[j] is not the mean redemption amount)
 *   price        out double: value per 10,000 of notional
 *   delta, gamma, vega  out double[nStock]; crossGamma out double[nStock x nStock], symmetric, gamma
 *                on its diagonal. With V the price and S = S0[i-1], each a full revaluation with the
 *                same seed:
 *                  delta  (V(S x 1.01) - V(S x 0.99)) x 0.5 / (S x 0.01 x 100)
 *                  gamma  (V(S x 1.1) + V(S x 0.9) - 2 V) / (S^2 x 0.1 x 0.1 x 10000)
 *                  cross  (V(Si+,Sj+) + V(Si-,Sj-) - V(Si-,Sj+) - V(Si+,Sj-)) x 0.25 / (Si Sj x 0.1 x 0.1 x 10000),
 *                         both levels x 1.1 or x 0.9
 *                  vega   (V(vol + 0.01) - V(vol - 0.01)) / (0.01 x 200), the whole row of vol
 *                For i = 1 .. nStock in order: delta, gamma, vega, then the cross gammas with
 *                j = i+1 .. nStock: 1 + 6 nStock + 2 nStock (nStock - 1) valuations in all.
 *
 * Result codes, the first failing check in this order; nothing is written on failure:
 *   -108  nt < 1
 *   -137  IR_nt < 1
 *   -117  n_vol < 1
 *   -115  nStock < 1
 *   -111  nStrike < 1
 *   -141  IR_nDates < 1
 *   -100  an S0 entry not > 0
 *   -101  a curve tenor not >= 0
 *   -102  an rf entry > 1
 *   -103  an rd entry > 1
 *   -104  a vol entry not >= 0
 *   -110  a rho entry outside [-1, 1]
 *   -105  a div entry > 1
 *   -116  an X1, X2, X3 entry not > 0, or X1 <= X2 <= X3 violated at a flat index other than the last
 *   -120  downBarrier outside [0, 1)
 *   -121  an amount not >= 0, or lowAmount <= midAmount <= highAmount violated at an observation
 *         other than the last
 *   -106  an observation day < 1, or dates not strictly increasing
 *   -107  a payment day < 1, pay_dates not strictly increasing, or a payment day before its
 *         observation day
 *   -125  upBarrierFlag not 0 or 1
 *   -126  downBarrierFlag not 0, 1 or 2
 *   -127  a bUpHitted entry not 0 or 1
 *   -128  bDownHitted not 0 or 1
 *   -112  nTrials not > 0, or infinite
 *   -113  max_loss > 1
 *   -129  lossGearing not >= 0
 *   -136  a funding curve tenor not >= 0
 *   -138  a forecasting curve rate > 1
 *   -139  a funding discount curve rate > 1
 *   -140  a funding payment day < 1, or IR_Dates not strictly increasing
 *   -142  IR_TimePeriod < 1
 *   -143  IR_Prev_Date < 0
 *   -147  IR_Prev_r not inside (-1, 1)
 *      1  success
 * A real that is NaN fails its check. The rates are tested as the host gives them (par rates).
 * pastFixings, nAverage, nPastFixings, upBarrier, periodCoupon and upsideFlag are not checked, and
 * neither is a volatility curve whose total variance falls (such a day gets volatility 0). Averaging
 * windows outside their limits still price, reading nothing outside the arrays: nAverage < 1 counts
 * as 1; more past fixings than the window holds use the last nAverage of the row; a window that would
 * start before day 0 starts at day 0 and averages the closes it holds. An upsideFlag other than 1 is
 * off. Should the daily paths not fit in memory, the entry returns -106.
 *
 * When every bUpHitted entry is 1 the swap ends at observation 0 without simulation:
 * price = 10,000 x (highAmount[0] - funding accrued to pay_dates[0], discounted by its sign - the
 * funding coupons paid before pay_dates[0], discounted); p[0] = 1, cf[0] = 10,000 x highAmount[0];
 * the sensitivities of such a swap are 0 but for the funding. */
NOTES_VISIBLE int16_t NOTES_CALL TesselSwap(int16_t seed, int16_t ResultType, TESSELSWAP_NOTE_PARAMS,
                                            TESSELSWAP_FUNDING_PARAMS, double *p, double *cf, double *price,
                                            double *delta, double *gamma, double *vega, double *crossGamma);
typedef int16_t(NOTES_CALL *TesselSwap_fn)(int16_t seed, int16_t ResultType, TESSELSWAP_NOTE_PARAMS,
                                           TESSELSWAP_FUNDING_PARAMS, double *p, double *cf, double *price,
                                           double *delta, double *gamma, double *vega, double *crossGamma);

/* The exports below run no checks: call them with inputs that TesselSwap accepts (curves as par
 * rates). Inputs it would refuse never make them read outside the arrays their counts describe:
 * counts below 1 (nt, n_vol, nStock, nStrike) or nTrials not > 0 or infinite value nothing (0, and
 * no random number is drawn); a funding curve without points reads rates of 0; a knock-in type
 * other than 1 and 2 acts as type 0. Should the process run out of memory, they return 0. Look
 * them up by their exported names. */

/* Export "_TesselSwap_Value@212": the valuation of TesselSwap; fills p and cf (nStrike + 2) and
 * returns the price per 10,000 of notional. */
#define TESSELSWAP_VALUE_EXPORT "_TesselSwap_Value@212"
typedef double(NOTES_CALL *TesselSwap_Value_fn)(int16_t seed, TESSELSWAP_NOTE_PARAMS, TESSELSWAP_FUNDING_PARAMS,
                                                double *p, double *cf);

/* Sensitivity exports, each a revaluation with the same seed (formulas at TesselSwap). `index`, i
 * and j are 1-based underlyings: an index outside 1 .. nStock, or a level of 0 where the formula
 * divides by it, gives 0 without revaluing (vega: an index outside the range, or n_vol < 1). Gamma
 * takes the unbumped price V0; Cross takes the gamma of i and returns it unchanged when i = j. */
#define TESSELSWAP_DELTA_EXPORT "_TesselSwap_Delta@208"
typedef double(NOTES_CALL *TesselSwap_Delta_fn)(int16_t seed, int16_t index, TESSELSWAP_NOTE_PARAMS,
                                                TESSELSWAP_FUNDING_PARAMS);
#define TESSELSWAP_GAMMA_EXPORT "_TesselSwap_Gamma@216"
typedef double(NOTES_CALL *TesselSwap_Gamma_fn)(int16_t seed, int16_t index, TESSELSWAP_NOTE_PARAMS,
                                                TESSELSWAP_FUNDING_PARAMS, double V0);
#define TESSELSWAP_VEGA_EXPORT "_TesselSwap_Vega@208"
typedef double(NOTES_CALL *TesselSwap_Vega_fn)(int16_t seed, int16_t index, TESSELSWAP_NOTE_PARAMS,
                                               TESSELSWAP_FUNDING_PARAMS);
#define TESSELSWAP_CROSS_EXPORT "_TesselSwap_Cross@220"
typedef double(NOTES_CALL *TesselSwap_Cross_fn)(int16_t seed, int16_t i, int16_t j, TESSELSWAP_NOTE_PARAMS,
                                                TESSELSWAP_FUNDING_PARAMS, double gammaI);

#ifdef __cplusplus
}
#endif

#endif
