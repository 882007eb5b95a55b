/* spreadcorridor: callable spread dual range-accrual swap on four calibrated one-factor short-rate
 * models, with quanto-adjusted reference rates and an FX conversion between the legs.
 *
 * Link: libspreadcorridor.so (Linux) or spreadcorridor.dll (32-bit Windows). Two entries, both with
 * the host calling convention (__stdcall on Windows) and a 32-bit result:
 *   "_norv_SpreadDualRangeAccSwap_Core@252"  the core entry, 61 arguments (252 bytes on the 32-bit
 *                                            stack), exported under this decorated name only
 *   "norv_SpreadDualRangeAccSwap"            the wrapper, 56 arguments (232 bytes), undecorated
 * Every count, flag and switch is a signed 32-bit integer; an array is the caller's memory, row
 * after row (entry i of row r of an n-entry record at r n + i). A negative count describes no
 * entries wherever it is read without a check (the records of rates 2 and 3).
 *
 * The product
 * -----------
 * Two legs, both starting on Issue_Date. The structured leg (suffix _FX) pays each period a digital
 * coupon on two indices of three reference rates,
 *   A = w1 R1 + w2 R2,   B = w3 R3,
 * the in-range rate when lowerA < A < upperA and lowerB < B < upperB (strict on every side), else
 * the out-of-range rate. In range mode (Ref_Rate_Type_[2] = 1) A and B move on straight lines from
 * their values at the previous coupon's reset (the first coupon ahead: at the origin) to their
 * values at the coupon's own reset, and the coupon pays f x in-range + (1 - f) x out-of-range,
 * f the share of the period on which both lines lie strictly inside their bounds (a flat line is
 * inside for the whole period or nowhere). The floating leg (suffix _FL) pays gearing x the
 * floating index at the coupon's reset + spread. Amount = coupon rate x accrual fraction x the
 * coupon's notional; with FLAG[0] = 1 each leg also pays its last notional at its own last end.
 * The holder of the call may cancel the swap on the exercise dates.
 *
 * Units: dates are day numbers (doubles) on one scale; a year is 365 days; tenors, maturities and
 * expiries in years; rates and volatilities decimals (0.035). Values are amounts in the notional's
 * currency (not per 10,000).
 *
 * Arguments of the core entry, in order (the wrapper's are the same without Curve_Idx,
 * Num_FX_FWD, FX_FWD_Info_FX, FX_FWD_Info_FL and Reserved_Buf); nFX = Num_Cpn[0], nFL = Num_Cpn[1]:
 *   Issue_Date          start of the first period of both legs
 *   Num_Cpn             int[2]: nFX, nFL
 *   Cpn_Schd_FX         double[2 nFX]: row 0 structured period ends (payment dates), row 1 accrual
 *                       fractions (used as given); period c starts where c - 1 ended
 *   ResetDate_FX        double[nFX]: structured reset (observation) dates
 *   Ref_Coef_FX         double[11 nFX], row r of coupon c at r nFX + c: 0..2 weights w1, w2, w3;
 *                       3, 4 lowerA, upperA; 5, 6 lowerB, upperB; 7, 8 not read; 9 the in-range
 *                       rate; 10 the out-of-range rate
 *   Ref_Rate_Info       double[12]: rate 1, 2, 3 and the floating index, three entries each:
 *                       period length in years, number of periods (truncated), day-count code (2
 *                       gives a 360-day basis, any other 365). A rate is the par rate
 *                       (1 - P(t, t + n d)) / (d x 365/basis x sum_j P(t, t + j d)) read off its
 *                       model on its forecasting curve; a rate of no periods is 0
 *   Ref_Rho             double[16], in/out: correlation of the four factors (rates 1, 2, 3,
 *                       floating), read symmetric from its lower triangle. A matrix with a negative
 *                       eigenvalue (Householder and QL decomposition) is repaired: negative
 *                       eigenvalues set to 0, the rows of E sqrt(Lambda) scaled to unit length, the
 *                       matrix rebuilt (a row of no length makes its factor independent). Three
 *                       rates at -0.9 to one another become -0.5. Changed by FLAG[5] (below)
 *   Ref_Rate_Type_      int[8], in/out: [2] 1 range mode, 0 single fixing; [3] 1: the current
 *                       structured coupon pays Fixed_Rate[0]; [5] 1: the current floating coupon
 *                       pays Fixed_Rate[1] (no gearing or spread). Every call that values sets
 *                       [0] = 1, [1] = 0, [4] = 1, [6] = 0, [7] = 0 (the product's own conventions:
 *                       each coupon reads its own reset); [2], [3], [5] stay as given
 *   Fixed_Rate          double[2]: see Ref_Rate_Type_
 *   Num_Reset_FX_       past fixings of the current structured period
 *   Reset_Hist_Info_FX  double[4 Num_Reset_FX_]: rows fixing dates, rate 1, rate 2, rate 3
 *                       fixings; a fixing below -999 (or not a number) is missing
 *   Cpn_Schd_FL, ResetDate_FL   the floating leg's as the structured leg's
 *   Ref_Coef_FL         double[2 nFL]: gearing row, spread row
 *   Reset_Hist_Info_FL  double[2]: the current floating fixing's date (not read) and value (below
 *                       -999: not fixed)
 *   Num_Opt_, Opt_Info_ double[3 Num_Opt_]: rows exercise dates (strictly ascending), amounts,
 *                       types (1, 2 or -1 as doubles): 1 the counterparty holds the call (it cancels
 *                       where the swap is worth more than 0 to the caller), 2 or -1 the caller does
 *   Num_ZR, ZR_Info1, ZR_Info2, ZR_Info3, ZR_Info_FL   int[4] and double[2 Num_ZR[k]]: each rate's
 *                       calibration curve, tenors and par swap rates (quarterly fixed payments)
 *   Curve_Idx           int[4]: the 1-based rate whose model each rate uses (below)
 *   Num_Curve, Ref_Curve_Info1, Ref_Curve_Info2, Ref_Curve_Info3, Ref_Curve_Info_FL,
 *   Dis_Curve_Info1, Dis_Curve_Info2   int[6] and double[2 Num_Curve[c]]: the four forecasting
 *                       curves and the discount curves of the structured and the floating leg
 *                       (tenors, par rates)
 *   Calc_Date           valuation date; the time origin is d0 = Calc_Date + 1
 *   Notional            double[nFX + nFL]: per coupon, structured first
 *   N_trial_            antithetic path pairs
 *   FLAG                int[9]: [0] principal (0/1); [1] 1 calibrate kappa; [2] calibration set
 *                       (0 caps and swaptions, 1 caps, 2 swaptions); [3] 2: value; [4] 1: the 14
 *                       parallel figures; [5] 1: key-rate and per-instrument vega runs; [6] not
 *                       read; [7] 1: dump log; [8] 0: total = structured - converted floating leg,
 *                       other: the structured leg alone (1 also reports the floating leg as 0)
 *   QFlag, QCorr        int[4], double[4]: quanto adjustment of rate 1, 2, 3, floating when
 *                       QFlag[k] = 1 (only [0..2] are checked; [3] = 1 adjusts the floating index)
 *   Num_FX_Vol, FX_Vol1, FX_Vol2, FX_Vol3, FX_Vol_FL   int[4] and double[2 n]: FX volatility
 *                       curves (tenors, volatilities) of the quanto adjustment
 *   Num_FX_FWD, FX_FWD_Info_FX, FX_FWD_Info_FL   int[2] and double[2 n]: FX forward curves of the
 *                       structured and the floating leg (tenors, forwards)
 *   num_cap, cap_Info1, cap_Info2, cap_Info3, cap_Info_FL   int[4] and double[3 num_cap[k]]: rows
 *                       maturities, Black volatilities, payments per year
 *   num_swaption, swaption_Info1 .. swaption_Info_FL   int[4] and double[4 num_swaption[k]]: rows
 *                       expiries, tenors, Black volatilities, payments per year
 *   kappa               double[4], in/out: mean reversion per rate (below)
 *   Report              double[], out: coupon values and figures (below)
 *   Reserved_Buf        not read (may be null)
 *   key_rate_DeltaGamma, cap_kr_vega, swpt_kr_vega   double[], out (FLAG[5], below)
 *   Output              double[4], out: total, option, structured-leg value, floating-leg value
 *
 * Curves: every par curve is bootstrapped into continuously compounded zero rates on 80 quarters
 * (0.25 to 20 years; a quarter that cannot be bootstrapped carries the last good spread), read
 * linearly in time between tenors and flat outside; a tenor of 0 takes its own par rate, a curve of
 * no points reads 0. The FX volatility, cap volatility and FX forward curves are read linearly with
 * flat ends; an FX forward curve of no points reads 1, a volatility curve of none 0.
 *
 * Models and calibration: each rate has a one-factor model dx = -kappa x dt + sigma(t) dW with a
 * piecewise-constant volatility, P(t, T | x) = P(0, T)/P(0, t) exp(-B(t, T) x - ...). Rate 1 is
 * calibrated on its own records. Rate k (2, 3, floating) borrows when Curve_Idx[k-1] names an
 * earlier rate (1 .. k - 1): it takes that rate's model, kappa and simulated factor path (followed
 * back to the rate that was calibrated); any other value (its own index, 0, a later rate, a
 * negative number) calibrates it on its own records. A calibration is that of ratecorridor
 * (buckets: the cap maturities and swaption expiries merged; every bucket volatility starts at
 * 0.01; Levenberg-Marquardt on the free volatilities and, with FLAG[1] = 1, kappa from the caller's
 * value (0 when not a finite number)) on the rate's ZR_Info curve, except that each cap and
 * swaption pays at its own frequency: payments every 1/f years from its start (truncated f; below
 * 1 the instrument takes no part and ends no bucket), the last period ending on the end date
 * (shorter when the length is not a whole number of periods). FLAG[2] = 1 leaves the swaptions
 * out, 2 the caps (the cap records still give the quanto adjustment its volatilities). kappa[k]
 * receives the mean reversion of the model rate k uses: the calibrated value with FLAG[1] = 1,
 * else the caller's value; a borrowing rate its lender's.
 *
 * Simulation: antithetic path pairs on the event grid: d0 and every date on or after d0 of the
 * resets and ends of the coupons still to be paid (ending on or after d0), and the exercise dates.
 * Per pair, four blocks of (grid points - 1) normals, one per step, rate 1's block first (drawn for
 * every factor, borrowed or not); the pair's second path negates them. Per step the normals are
 * correlated by the lower Cholesky factor of the repaired Ref_Rho. Factor k at grid time t is its
 * mean under the t-forward measure plus a deviation stepped exactly from grid point to grid
 * point, whose variance over all steps is the model's V(0, t). A rate reads its lender's factor on
 * its own forecasting curve. Quanto: R - sigma_FX(t) QCorr sigma_cap(t) R^2 t, at least 0.0001,
 * with t the reset time, sigma_FX the rate's FX volatility curve and sigma_cap its cap record's
 * maturities and volatilities. A reset before d0 reads 0.
 *   - Current coupons (the first ending on or after d0): the structured one pays Fixed_Rate[0]
 *     with Ref_Rate_Type_[3] = 1; else in single fixing each rate takes the first of its past
 *     fixings (dated before d0) when its column has a known one, else its reading at the reset; in
 *     range mode, when every rate the coupon weighs has a known past fixing, (future x nf + the
 *     past days' single-day rates) / (nf + np), np the past dates, nf the period's days less np
 *     (at least 0), future the range-mode rate from the origin. A missing fixing takes the last
 *     known one before it (the first known one for those before it). The floating one pays
 *     Fixed_Rate[1] with Ref_Rate_Type_[5] = 1, else its fixing when not below -999, else the
 *     reading, both x gearing + spread.
 *   - Legs are discounted deterministically on their own discount curves (P1, P2), each paying its
 *     principal at its own last end.
 *   - Exercise: on each exercise date after d0 the path's clean value
 *       (V1 - A1) - (V2 - A2) x FXFX(t) / FXFL(t) x the exercise amount
 *     (V the leg's value there in that day's money, A the accrued part of the coupon running over
 *     the date, the whole coupon when it ends that day) is regressed backward over the dates on
 *     a full quadratic in the factor values of rates 1, 2 and 3, each distinct factor path once (3
 *     variables with Curve_Idx {1, 2, 3, 4}, 1 with {1, 1, 1, k}; a rate borrowing another's model
 *     repeats its variable, which is left out); a basis function the sample cannot carry is left
 *     out, so every path is decided. Type 1 exercises where the fit is above 0, 2 and -1 below.
 *     The option is -sum (P1(0, t) x clean value at each path's exercise) / paths, set to 0 when
 *     the first date has type 1 and it is above 0, or type 2 and below 0.
 *   - An exercise date on d0 (type 1 or 2): with A1, A2 the accrued parts of the current coupons'
 *     discounted values (without principal) and r0 = FXFX(0)/FXFL(0), the swap is cancelled when
 *     (L1 - r0 L2 + option) - A1 + r0 A2 is above 0 (type 1) or below 0 (type 2): the total is then
 *     A1 - r0 A2 (A1 + option when FLAG[8] is not 0) and the option the total less L1 - r0 L2.
 *   - Output = (total, option, L1, L2): total = L1 - r0 L2 + option (L1 + option when FLAG[8] is
 *     not 0), L2 reported as 0 when FLAG[8] = 1.
 *   - Report[0 .. 2m - 1], m = nFX + nFL: mean structured amounts x P1(0, payment), mean floating
 *     amounts x P2(0, payment), mean structured amounts, mean floating amounts; coupons already
 *     paid read 0; the last entry of each block includes the leg's principal (discounted in the
 *     first two) when FLAG[0] = 1. The floating amounts are not converted.
 *
 * What a call runs, in this order:
 *   1. FLAG[7] = 1: the input lines of the dump log.
 *   2. The checks (below). A failing check is returned and nothing is written: not Report, Output,
 *      kappa, Ref_Rate_Type_, Ref_Rho or the three sensitivity arrays (the wrapper's Report
 *      neither). Every run of the call is a full valuation (checks, calibrations, simulation) of
 *      private copies, each from the caller's kappa and each drawing the same normals; the results
 *      are written when every run is done.
 *   3. FLAG[5] = 1: key-rate runs of the six forecasting and discount curves in the order
 *      Ref_Curve_Info1, 2, 3, _FL, Dis_Curve_Info1, 2: for each point k of curve c, its par rate
 *      alone +-0.0001 (the calibration curves stay): key_rate_DeltaGamma holds per curve n_c deltas
 *      (V+k - V-k)/2 then n_c gammas V+k + V-k - 2 V0, block c at 2 (n_0 + ... + n_{c-1}).
 *      Then each of Ref_Rho[0], [1], [2] that equals 1 becomes 0.9999 (in the caller's array, and
 *      for every run after it: Ref_Rho[0] always, being rate 1's diagonal), and the vega runs:
 *      cap_kr_vega[offset + i] = V(cap i's volatility + 0.01) - V0 per cap of the records
 *      cap_Info1, 2, 3 (offset the sum of the earlier num_cap) and of cap_Info_FL only when FLAG[3]
 *      is 0; caps unless FLAG[2] = 2; swpt_kr_vega likewise for the swaptions unless FLAG[2] = 1.
 *      Entries of instruments not bumped are not written.
 *   4. FLAG[3] = 2: the valuation, writing Report[0 .. 2m - 1], Output and kappa; with FLAG[4] = 1
 *      also Report[2m .. 2m + 13] from runs with every par rate of all ten curves (the calibration
 *      curves too) +-0.0001, with every cap and swaption volatility + 0.01, and with Calc_Date + 1:
 *        2m      total delta (V+ - V-)/2              2m+7   structured-leg duration
 *        2m+1    structured-leg delta                 2m+8   floating-leg duration
 *        2m+2    floating-leg delta                   2m+9   total convexity
 *        2m+3    total gamma V+ + V- - 2 V0                   (V+ + V- - 2 V0)/(V0 x 1e-8)
 *        2m+4    structured-leg gamma                 2m+10  structured-leg convexity
 *        2m+5    floating-leg gamma                   2m+11  floating-leg convexity
 *        2m+6    total duration -(V+ - V-)/(V0 x 0.0002)  2m+12  vega V(vols + 0.01) - V0
 *                                                     2m+13  theta V(Calc_Date + 1) - V0
 *      A duration or convexity of a value of 0 is 0. A run refused by the checks (a calibration
 *      par rate shifted to 0 or below) has no value; every figure that needs it is 0.
 *   5. FLAG[7] = 1: the result lines.
 * Without FLAG[3] = 2, Report, Output and kappa stay the caller's (FLAG[4] = 1 then computes
 * nothing: no figure is ever taken from an Output left by an earlier call); without FLAG[5] = 1
 * the three sensitivity arrays and Ref_Rho do.
 *
 * Result: with FLAG[3] = 2 the last calibration run of the valuation (in the order rate 1, 2, 3,
 * floating: the optimiser's iterations 0..100, or -1 when its smoothing corrections reached 500;
 * a value is produced either way: treat any result of -1 or above as success); else with
 * FLAG[5] = 1 that of the last vega run; else 0 once the checks pass (nothing is valued).
 * Otherwise the first failing check, in this order (only rate 1's and the floating rate's
 * calibration records are tested; a value that is not a number fails the check of its field):
 *   -300  nFX < 0 or nFL < 0
 *   -301  Issue_Date, a Cpn_Schd_FX entry or a ResetDate_FX entry < 0; an end date before the one
 *         before it (the first before Issue_Date); a reset date before the one before it
 *   -302  Ref_Rate_Info[0] < 0 or > 100, or [1] < 0 or > 10000
 *   -303  Ref_Rate_Info[2] outside 1..3
 *   -304  Ref_Rate_Info[3] outside 0..100, [4] outside 0..10000 or [5] outside 0..3
 *   -305  Ref_Rate_Info[6] outside 0..100 or [7] outside 0..10000
 *   -306  Ref_Rate_Info[8] outside 1..3
 *   -307  any of Ref_Rate_Type_[0..6] not 0 or 1
 *   -308  Fixed_Rate[0] or [1] outside [-1, 1]
 *   -309  Num_Reset_FX_ < 0
 *   -311  the floating dates, as -301
 *   -330  Num_Opt_ < 0
 *   -335  an exercise date after the later of the legs' last end dates (a leg without coupons ends
 *         on Issue_Date), or exercise dates not strictly ascending
 *   -313  an exercise type other than 1, 2 or -1
 *   -108  Num_ZR[0] or Num_ZR[3] < 0
 *   -102  a tenor or par rate of ZR_Info1 or ZR_Info_FL <= 0
 *   -314  Num_Curve[0], [3], [4] or [5] < 0
 *   -315  a tenor of Ref_Curve_Info1, Ref_Curve_Info_FL, Dis_Curve_Info1 or Dis_Curve_Info2 < 0
 *   -316  Calc_Date < 0
 *   -317  a Notional entry < 0
 *   -318  N_trial_ < 1
 *   -319  FLAG[0] not 0 or 1
 *   -329  FLAG[1] not 0 or 1
 *   -334  FLAG[2] not 0, 1 or 2
 *   -336  any of QFlag[0..2] not 0 or 1
 *   -337  num_cap[0] or num_cap[3] < 0
 *   -338  a maturity or volatility of cap_Info1 or cap_Info_FL < 0
 *   -339  Num_FX_Vol[0] or Num_FX_Vol[3] < 0
 *   -340  an entry of FX_Vol1 or FX_Vol_FL < 0
 *   -339  Num_FX_FWD[0] or Num_FX_FWD[1] < 0
 *   -342  an entry of FX_FWD_Info_FX or FX_FWD_Info_FL < 0, or a forward of FX_FWD_Info_FL of 0
 *         (the floating leg is converted by the ratio of the two forwards)
 *   -321  the first maturity of cap_Info1 or cap_Info_FL below 0.5 (when the record has caps)
 *   -322  a volatility of cap_Info1 or cap_Info_FL of 0
 *   -323  a payments-per-year entry of cap_Info1 or cap_Info_FL <= 0
 *   -324  num_swaption[0] or num_swaption[3] < 0
 *   -325  an expiry of swaption_Info1 or swaption_Info_FL < 0
 *   -326  a tenor of either < 0
 *   -327  a volatility of either <= 0
 *   -328  a payments-per-year entry of either <= 0
 *   -110  an entry of Ref_Rho that is not a finite number
 *   -400  a floating index (Ref_Rate_Info[9], [10]) of more than 100-year periods or more than
 *         10000 of them; -400 is also returned, with nothing written, should working memory not
 *         be available
 * The wrapper's checks are the same on its neutral values (its FX curves always pass).
 *
 * The wrapper calls the core with Curve_Idx = {1, 2, 3, 4}, Num_FX_FWD = {2, 2}, both FX forward
 * curves tenors {0, 1} forwards {1, 1} (no conversion) and its own Report buffer of 2 (m + 7)
 * zeros; when the core values (FLAG[3] = 2, not refused) it copies the buffer's first 2m entries
 * to its caller's Report and appends four: total delta, gamma, vega, theta (buffer entries 2m,
 * 2m + 3, 2m + 12, 2m + 13; 0 without FLAG[4] = 1). It returns the core's result.
 *
 * Sizes the caller provides (not checked; a negative count as 0): Report 2m + 14 (core) or
 * 2m + 4 (wrapper); key_rate_DeltaGamma 2 x the sum of Num_Curve; cap_kr_vega the sum of num_cap;
 * swpt_kr_vega the sum of num_swaption.
 *
 * Dump log (FLAG[7] = 1): a file named after the entry and the local time of the call,
 * "<entry>_%Y%m%d__%H_%M_%S_<milliseconds>.txt", in the directory "norv_SpreadDualRangeAccSwap_Core"
 * or "norv_SpreadDualRangeAccSwap" under the current directory; one line per field,
 * "name : values\r\n", reals "%f", integers "%d", arrays joined by ", ". The input lines in
 * argument order (the wrapper's without its four missing fields; FLAG's first 8 entries; arrays at
 * the lengths their counts give as received, kappa the caller's start values), then after the call
 * (also after a failed check, showing the arrays as they stand): "kappa"; the core "Report"
 * (2m + 14 values, 2m with FLAG[5] = 1) when FLAG[4] = 1; the wrapper "Report" (2m + 4) with
 * FLAG[4] = 1 and FLAG[5] = 0, "key_rate_DeltaGamma", "cap_kr_vega", "swpt_kr_vega" with both 1,
 * else "Report" (2m); then "Output" and "ResultCode". A wrapper call with the flag writes both
 * logs. A log that cannot be written is skipped silently.
 *
 * State and threads: none outlives a call. Every run starts its own generator (the minimal
 * standard generator with a 32-entry shuffle and polar normals, restarted, its first pair of
 * deviates set aside), so every call of the same inputs gives the same results. The library starts
 * no thread; calls that share no array may run at once (the dump log aside).
 */
#ifndef NOTES_SPREADCORRIDOR_H
#define NOTES_SPREADCORRIDOR_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Arguments 1 to 22, shared by both entries. */
#define SPREADCORRIDOR_DEAL_PARAMS                                                                                 \
  double Issue_Date, const int32_t *Num_Cpn, const double *Cpn_Schd_FX, const double *ResetDate_FX,               \
      const double *Ref_Coef_FX, const double *Ref_Rate_Info, double *Ref_Rho, int32_t *Ref_Rate_Type_,            \
      const double *Fixed_Rate, int32_t Num_Reset_FX_, const double *Reset_Hist_Info_FX, const double *Cpn_Schd_FL, \
      const double *ResetDate_FL, const double *Ref_Coef_FL, const double *Reset_Hist_Info_FL, int32_t Num_Opt_,  \
      const double *Opt_Info_, const int32_t *Num_ZR, const double *ZR_Info1, const double *ZR_Info2,             \
      const double *ZR_Info3, const double *ZR_Info_FL

/* Arguments 24 to 41 of the core entry (23 to 40 of the wrapper). */
#define SPREADCORRIDOR_MARKET_PARAMS                                                                              \
  const int32_t *Num_Curve, const double *Ref_Curve_Info1, const double *Ref_Curve_Info2,                        \
      const double *Ref_Curve_Info3, const double *Ref_Curve_Info_FL, const double *Dis_Curve_Info1,             \
      const double *Dis_Curve_Info2, double Calc_Date, const double *Notional, int32_t N_trial_,                 \
      const int32_t *FLAG, const int32_t *QFlag, const double *QCorr, const int32_t *Num_FX_Vol,                 \
      const double *FX_Vol1, const double *FX_Vol2, const double *FX_Vol3, const double *FX_Vol_FL

/* Arguments 45 to 56 of the core entry (41 to 52 of the wrapper). */
#define SPREADCORRIDOR_CALIBRATION_PARAMS                                                                          \
  const int32_t *num_cap, const double *cap_Info1, const double *cap_Info2, const double *cap_Info3,              \
      const double *cap_Info_FL, const int32_t *num_swaption, const double *swaption_Info1,                       \
      const double *swaption_Info2, const double *swaption_Info3, const double *swaption_Info_FL, double *kappa, \
      double *Report

/* The last four arguments of both entries. */
#define SPREADCORRIDOR_OUTPUT_PARAMS \
  double *key_rate_DeltaGamma, double *cap_kr_vega, double *swpt_kr_vega, double *Output

/* Core entry, exported only as "_norv_SpreadDualRangeAccSwap_Core@252" (61 arguments). */
#define NORV_SPREADDUALRANGEACCSWAP_CORE_EXPORT "_norv_SpreadDualRangeAccSwap_Core@252"
typedef int32_t(NOTES_CALL *norv_SpreadDualRangeAccSwap_Core_fn)(
    SPREADCORRIDOR_DEAL_PARAMS, const int32_t *Curve_Idx, SPREADCORRIDOR_MARKET_PARAMS, const int32_t *Num_FX_FWD,
    const double *FX_FWD_Info_FX, const double *FX_FWD_Info_FL, SPREADCORRIDOR_CALIBRATION_PARAMS,
    void *Reserved_Buf, SPREADCORRIDOR_OUTPUT_PARAMS);

/* Wrapper entry "norv_SpreadDualRangeAccSwap" (56 arguments). */
#define NORV_SPREADDUALRANGEACCSWAP_EXPORT "norv_SpreadDualRangeAccSwap"
NOTES_VISIBLE int32_t NOTES_CALL norv_SpreadDualRangeAccSwap(SPREADCORRIDOR_DEAL_PARAMS, SPREADCORRIDOR_MARKET_PARAMS,
                                                             SPREADCORRIDOR_CALIBRATION_PARAMS,
                                                             SPREADCORRIDOR_OUTPUT_PARAMS);
typedef int32_t(NOTES_CALL *norv_SpreadDualRangeAccSwap_fn)(SPREADCORRIDOR_DEAL_PARAMS, SPREADCORRIDOR_MARKET_PARAMS,
                                                            SPREADCORRIDOR_CALIBRATION_PARAMS,
                                                            SPREADCORRIDOR_OUTPUT_PARAMS);

#ifdef __cplusplus
}
#endif

#endif
