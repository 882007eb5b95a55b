/* ratecorridor: callable range-accrual swap on a calibrated one-factor short-rate model.
 *
 * Link: libratecorridor.so (Linux) or ratecorridor.dll (32-bit Windows). Four entries, exported
 * under their plain names only, all with the host calling convention (__stdcall on Windows), the
 * same 46 arguments (200 bytes on the 32-bit stack) and a 32-bit result:
 *
 *   norv_RangeAccrualSwap_I         one valuation
 *   norv_RangeAccrualSwap_Greeks_I  the valuation with parallel delta, gamma, vega and theta
 *   norv_RangeAccrualSwap_dr_I      the valuation with key-rate deltas and gammas
 *   norv_RangeAccrualSwap_v_I       the valuation with a vega per calibration instrument
 *
 * The product
 * -----------
 * Two legs on one notional, both starting on Issue_Date. The structured leg pays each period a
 * coupon set by the zone in which its index X = weight x reference rate 1 lies (below the lower
 * bound, inside [lower, upper), at or above the upper bound): gearing x X + spread of that zone.
 * In range mode the coupon is the share of the period the index spends in each zone, the index
 * taken on the straight line between the period's two observations. The floating leg pays gearing
 * x reference rate 3 + spread. The holder of the call may cancel the swap on the exercise dates.
 * Reference rate 2 takes no part: every valuation sets Ref_Rate_Info[4] (its period count) and
 * row 1 of Ref_Coef_FX (its weights) to 0 in the caller's arrays.
 *
 * Units: dates are day numbers (doubles) on one scale; a year is 365 days. Rates and
 * volatilities are decimals (0.035). Values are in the notional's currency (not per 10,000).
 *
 * Arguments (every count, flag and switch a 32-bit integer; arrays are the caller's):
 *   Issue_Date          start of the first period of both legs
 *   Ref_Rate_Info       double[9], changed: three rate definitions of (period length in years,
 *                       number of periods (truncated), day-count code: 2 gives a 360-day basis,
 *                       any other 365). Rates 1 and 2 feed the structured leg, rate 3 the
 *                       floating leg. A rate is the par rate of its periods read off the model:
 *                       (1 - P(t, t + n d)) / (d x 365/basis x sum_j P(t, t + j d)); a rate of no
 *                       periods, or of periods of no length, is 0.
 *   Cpn_Flag            int[7]: [2] not 0 selects range mode, 0 single fixing; [3] = 1: the
 *                       current structured coupon pays Cur_Rate[0]; [5] = 1: the current floating
 *                       coupon pays Cur_Rate[1] (no gearing or spread). [0], [1], [4], [6] are not
 *                       read (the product always takes each coupon's own observations).
 *   Cur_Rate            double[2]: see Cpn_Flag
 *   Num_Reset           past fixings of the current structured period
 *   Reset_Hist_Info     double[3 x Num_Reset], column after column: dates, rate-1 fixings, rate-2
 *                       fixings; a fixing below -999 (or not a number) is missing
 *   Ref_Coef_FX         double[10 x Num_Cpn_FX], changed: row r of coupon i at r x Num_Cpn_FX + i:
 *                       0 weight of rate 1, 1 weight of rate 2, 2 lower bound, 3 upper bound,
 *                       4..6 gearing below / inside / above, 7..9 spread below / inside / above
 *   Reset_Hist_Info_FL  double[2]: the current floating fixing's date (not read) and value
 *                       (below -999: not yet fixed)
 *   Ref_Coef_FL         double[2 x Num_Cpn_FL]: gearing row, spread row
 *   num_cap, Cap_Mat, Cap_Vol       calibration caps: maturities (years), Black volatilities
 *   num_swaption, Swpt_Expiry, Swpt_Tenor, Swpt_Vol   calibration swaptions (years, years, vols)
 *   kappa               double[1], in/out: mean reversion; the calibration starts from it and,
 *                       with Kappa_Calib = 1, writes the calibrated value back. A value that is not
 *                       a finite number starts the calibration from 0.
 *   Num_Vol_Bucket      int[1], out: number of volatility buckets m
 *   Vol_Bucket_Time     double[m], out: bucket end times in years (at most num_cap + num_swaption)
 *   Vol_Bucket          double[m], out: calibrated bucket volatilities
 *   Calc_Date           valuation date; the time origin is Calc_Date + 1
 *   ZR_Tenor1, ZR_Rate1, Num_ZR1    curve 1: tenors (years) and par swap rates (quarterly fixed
 *                       payments); it forecasts every rate and carries the calibration
 *   ZR_Tenor2, ZR_Rate2, Num_ZR2    curve 2, the discount curve
 *   Cpn_Date_FX, Fix1_Date_FX, Fix2_Date_FX   double[Num_Cpn_FX]: structured period ends
 *                       (payment dates), first and second observation dates
 *   Cpn_Date_FL, Fix_Date_FL        double[Num_Cpn_FL]: floating period ends and fixing dates
 *   Num_Call, Call_Date, Call_Value, Call_Type   exercise dates (ascending), amounts (carried,
 *                       not used: exercising gives up the clean swap value) and types
 *                       (int[Num_Call]): 1 the counterparty holds the call (it cancels where the
 *                       swap is worth more than 0 to the caller), 2 or -1 the caller holds it
 *   Num_Cpn_FX, Num_Cpn_FL          coupons of each leg
 *   Notional            notional of both legs
 *   N_trial_            antithetic path pairs, truncated (1.9 gives one pair, two paths)
 *   Principal_Flag      1: each leg also pays Notional at its own last payment date
 *   Kappa_Calib         1: kappa is calibrated with the volatilities
 *   Calib_Set           0 caps and swaptions; 1 caps only (the swaption arrays are never read and
 *                       may be null); 2 swaptions only (the cap arrays likewise)
 *   Receive_Only        0: total = structured leg - floating leg + option; other: structured leg
 *                       + option; 1 also reports the floating leg as 0
 *   Result              double[4], out: total, option, structured-leg value, floating-leg value
 *   Exp_Cpn             double[], out: its extent depends on the entry (below)
 * A count of 0 reads nothing from its arrays.
 *
 * Curves: each par curve is bootstrapped into continuously compounded zero rates on a grid of 80
 * quarters (0.25 to 20 years; where a quarter cannot be bootstrapped the remaining quarters carry
 * the last good spread of zero over par rate), read linearly in time between tenors and flat
 * outside; P(0, t) = exp(-z(t) t). A curve of no points has zero rates 0.
 *
 * Model: dx = -kappa x dt + sigma(t) dW, x(0) = 0, with
 * P(t, T | x) = P1(0, T)/P1(0, t) exp(-B(t, T) x - 1/2 sum_j sigma_j^2 int (B(u, T)^2 - B(u, t)^2) du),
 * B(t, T) = (1 - exp(-kappa (T - t))) / kappa, and a volatility constant on each bucket.
 *
 * Calibration, on curve 1:
 *   - Buckets: the cap maturities and the swaption expiries, each list sorted, merged, keeping a
 *     time only when strictly later than the last kept one (so none at 0). Cap maturities
 *     {1, 2, 3} and swaption expiries {1, 2, 5} give {1, 2, 3, 5}. The volatility of bucket j runs
 *     from the end of bucket j-1 (0 for the first) to the end of bucket j; the last one runs 100
 *     years past the end of the one before it and always equals it. Every bucket starts at 0.01.
 *     No bucket: no volatility at all (the factor stays 0). One bucket: its volatility is not free
 *     and stays 0.01.
 *   - Instruments: at-the-money caps (from 0 to the maturity) and swaptions (into a swap from the
 *     expiry to expiry + tenor) with payments every 0.25 year from their start, the last period
 *     ending on the end date (shorter when the length is not a whole number of quarters), struck
 *     at the schedule's forward swap rate. Market prices by Black's formula: a cap is the sum of
 *     its caplets but the first (which fixes today), a swaption annuity x K (N(v/2) - N(-v/2)).
 *     Model prices: a caplet is (1 + K tau) puts on the zero-coupon bond struck at 1/(1 + K tau);
 *     a swaption a put with strike 1 on the forward coupon bond with its duration-weighted
 *     volatility. N is the polynomial normal distribution function of Abramowitz and Stegun
 *     26.2.17 (1 above 6, 0 below -6) in both.
 *   - An instrument whose market price is 0 or not a finite number (a swaption of volatility,
 *     expiry or tenor 0; a cap of one period) takes no part in the fit; its time still ends a
 *     bucket. An instrument whose time is not finite or whose schedule would have more than 1200
 *     payments takes no part and ends no bucket. A cap of volatility 0 is worth its caplets'
 *     payoffs at their forwards and does take part.
 *   - Levenberg-Marquardt on the free volatilities (all but the last) and, with Kappa_Calib = 1,
 *     kappa: residuals 1 - model/market price, forward-difference Jacobian (a volatility bumped by
 *     max(1 % of it, 1e-8), kappa by 0.0001; the last volatility follows the one before it in every
 *     evaluation), at most 100 iterations. Each candidate is smoothed: a negative volatility takes
 *     its magnitude, and an inner one whose second difference with its neighbours as they stand
 *     reaches 0.025 becomes their mean; the first and the last volatility only take their
 *     magnitude. Each such change is a correction. Without any instrument taking part, or
 *     without a free parameter, the optimiser stops at once (0 iterations).
 *
 * Simulation:
 *   - Event grid: the origin d0 = Calc_Date + 1, the period ends on or after d0 of both legs and
 *     the exercise dates after d0. One normal per grid point (d0 included) per path pair; the
 *     second path of the pair uses their negatives. The factor is stepped exactly between grid
 *     points; observations are stepped exactly along their own chain of dates (first
 *     observations, second observations, floating fixings; an observation before d0 is read at
 *     d0, one earlier than the observation before it keeps that observation's factor).
 *   - Pairing of observations with the grid: each coupon's observations are driven by the
 *     normals of the grid point on which the coupon ends (second observations) or on which the
 *     coupon before it ended (first observations and floating fixings; the origin's for the
 *     first coupon ahead). When the legs end on the same dates and every exercise date is one of
 *     them, this is coupon by coupon the grid's own factor; otherwise every coupon still reads its
 *     own observations, on the normals of its own period.
 *   - Coupons: single fixing reads the index at the previous coupon's second observation (the
 *     first coupon ahead: at d0); range mode draws the line from the coupon's first to its second
 *     observation. A line flat on the lower bound counts as below, flat on the upper bound as
 *     above. The floating coupon reads rate 3 at its fixing.
 *   - The current coupons (the first ending on or after d0): the structured one pays Cur_Rate[0]
 *     with Cpn_Flag[3] = 1; else in single fixing each rate takes the first of its past fixings
 *     (dated before d0) when that column has a known one, else the simulated value; in range mode
 *     with a known rate-1 fixing, (future rate x nf + the past days' own single-day rates) /
 *     (nf + np), np the past dates, nf the period's days less np (0 when negative). A missing past
 *     fixing takes the last known one before it, missing ones before the first known take that
 *     first known one. The floating one pays Cur_Rate[1] with Cpn_Flag[5] = 1, else its fixing
 *     when not below -999, else the simulated rate (both x gearing + spread).
 *   - Discounting along each path by one-step model bonds on curve 2; each leg pays its principal
 *     (Principal_Flag = 1) at its own last payment date.
 *   - Exercise: the clean swap value (each leg's value less the accrued part of its running
 *     coupon, the whole coupon when it ends that day) is regressed, backward over the exercise
 *     dates, on 1, x, ..., x^4 of the factor. Type 1 exercises where the fit is above 0, types 2
 *     and -1 below 0. A basis function the sample cannot carry (all factor values equal, as
 *     without volatility, or fewer paths than functions) is left out, so every path is decided.
 *     The option is 0 when the first exercise date has type 1 and the value is above 0, or type 2
 *     and below 0.
 *   - An exercise date on d0 itself: with A1, A2 the accrued parts of the running coupons'
 *     expected amounts, the swap is cancelled when its value less A1 plus A2 is above 0 (type 1) or
 *     below 0 (type 2); the total is then A1 - A2 (A1 + option when Receive_Only is not 0).
 *   - Nothing is valued, and Result and Exp_Cpn are not written, unless Calc_Date is before the
 *     last payment date of each leg that has coupons (and some leg has coupons); the calibration
 *     outputs are still written and the calibration result returned.
 *
 * Result: the optimiser's iterations (0 to 100), or -1 when its smoothing corrections reached
 * 500; a value is produced in both cases. A host treats any result above -300 as success.
 * Otherwise the first failing check, in this order; nothing is written (no output, no change to
 * any caller array):
 *   -302  Ref_Rate_Info[0] (rate 1 period length) < 0 or > 100 years
 *   -302  Ref_Rate_Info[1] (rate 1 periods) < 0 or > 10000
 *   -303  Ref_Rate_Info[2] < 1 or > 3
 *   -304  Ref_Rate_Info[3] < 0 or Ref_Rate_Info[4] < 0
 *   -304  Ref_Rate_Info[5] < 0 or > 3
 *   -305  Ref_Rate_Info[6] < 0 or > 100, or Ref_Rate_Info[7] < 0 or > 10000
 *   -306  Ref_Rate_Info[8] < 1 or > 3
 *   -307  any of Cpn_Flag[0..5] < 0 ([6] is not tested)
 *   -308  Cur_Rate[0] or [1] outside [-1, 1]
 *   -309  Num_Reset < 0
 *   -320  num_cap < 0
 *   -321  some Cap_Mat < 0            (not read when Calib_Set = 2)
 *   -322  some Cap_Vol < 0            (not read when Calib_Set = 2)
 *   -324  num_swaption < 0
 *   -325  some Swpt_Expiry < 0        (not read when Calib_Set = 1)
 *   -326  some Swpt_Tenor < 0         (not read when Calib_Set = 1)
 *   -327  some Swpt_Vol < 0           (not read when Calib_Set = 1)
 *   -316  Calc_Date < 0
 *   -314  Num_ZR1 < 0
 *   -315  some ZR_Tenor1 or ZR_Rate1 < 0
 *   -314  Num_ZR2 < 0
 *   -315  some ZR_Tenor2 or ZR_Rate2 < 0
 *   -300  Num_Cpn_FX < 0
 *   -310  Num_Cpn_FL < 0
 *   -301  some Cpn_Date_FX < 0
 *   -311  some Cpn_Date_FL < 0
 *   -330  Num_Call < 0
 *   -335  some Call_Date later than the last payment date of the legs that have coupons (the
 *         later of the two); with no coupon on either leg every exercise date fails
 *   -313  some Call_Type not 1, 2 or -1
 *   -317  Notional < 0
 *   -318  N_trial_ < 1 or above 2147483647; also returned when working storage cannot be
 *         allocated (then too nothing is written)
 *   -319  Principal_Flag not 0 or 1
 *   -329  Kappa_Calib not 0 or 1
 *   -334  Calib_Set not 0, 1 or 2
 * A value that is not a number fails the check of its field. The sensitivity entries run the same
 * checks first and return the first failure without any valuation.
 *
 * Outputs of a successful call: kappa (Kappa_Calib = 1), Num_Vol_Bucket, Vol_Bucket_Time and
 * Vol_Bucket of the unbumped valuation; Result and the Exp_Cpn entries below when it values
 * something. Extents the caller provides (not checked), with n = Num_Cpn_FX + Num_Cpn_FL and nc, ns
 * the cap and swaption counts after the Calib_Set rule:
 *   norv_RangeAccrualSwap_I         Exp_Cpn[n]: mean undiscounted amount of every coupon,
 *                                   structured then floating (0 for coupons already paid;
 *                                   Notional added to the last of each leg when principal is paid)
 *   norv_RangeAccrualSwap_Greeks_I  Exp_Cpn[n + 4]: the amounts, then delta (V+ - V-)/2, gamma
 *                                   (V2 - V0)/2 - delta, vega Vv - V0, theta Vt - V0, where V+, V-,
 *                                   V2 shift every par rate of both curves by +1, -1, +2 basis
 *                                   points, Vv raises every calibration volatility read by 0.01,
 *                                   Vt values from Calc_Date + 1
 *   norv_RangeAccrualSwap_dr_I      Exp_Cpn[2 (Num_ZR1 + Num_ZR2)]: delta of each point of curve 1,
 *                                   of curve 2 (that par rate +-1 basis point), then gamma of each
 *                                   point of curve 1, of curve 2 ((V(+2bp) - V0)/2 - its delta)
 *   norv_RangeAccrualSwap_v_I       Exp_Cpn[nc + ns + 1]: V(that volatility + 0.01) - V0 for each
 *                                   cap, then each swaption, then 0.25 x sum of vega x volatility
 * Each V is the total of a full valuation (checks, bootstrap, calibration, simulation) of private
 * bumped copies; the caller's arrays are not bumped. Every revaluation starts its calibration from
 * the caller's kappa, and the unbumped valuation V0 runs last: the result, Result, kappa and the
 * buckets are its own. A revaluation refused by the checks (a par rate below 0.0001 bumped down)
 * has no value and every figure that needs it is 0; one that values nothing (Calc_Date + 1 past
 * the end of a leg) is worth 0. The sensitivity entries write their figures even when V0 values
 * nothing (then they are 0).
 *
 * State and threads: the only state that outlives a call is the random generator (the minimal
 * standard generator with a 32-entry shuffle and polar normals), one per thread, restarted at the
 * start of every valuation, so every valuation of the same inputs draws the same numbers and gives
 * the same result. The library starts no thread; calls on different threads may run at once when
 * they share no array (each valuation changes Ref_Rate_Info[4], Ref_Coef_FX and kappa).
 */
#ifndef NOTES_RATECORRIDOR_H
#define NOTES_RATECORRIDOR_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

#define RANGE_ACCRUAL_SWAP_PARAMS                                                                                \
  double Issue_Date, double *Ref_Rate_Info, const int32_t *Cpn_Flag, const double *Cur_Rate, int32_t Num_Reset,  \
      const double *Reset_Hist_Info, double *Ref_Coef_FX, const double *Reset_Hist_Info_FL,                      \
      const double *Ref_Coef_FL, int32_t num_cap, const double *Cap_Mat, const double *Cap_Vol,                  \
      int32_t num_swaption, const double *Swpt_Expiry, const double *Swpt_Tenor, const double *Swpt_Vol,         \
      double *kappa, int32_t *Num_Vol_Bucket, double *Vol_Bucket_Time, double *Vol_Bucket, double Calc_Date,     \
      const double *ZR_Tenor1, const double *ZR_Tenor2, const double *ZR_Rate1, const double *ZR_Rate2,          \
      int32_t Num_ZR1, int32_t Num_ZR2, const double *Cpn_Date_FX, const double *Fix1_Date_FX,                   \
      const double *Fix2_Date_FX, const double *Cpn_Date_FL, const double *Fix_Date_FL, int32_t Num_Call,        \
      const double *Call_Date, const double *Call_Value, const int32_t *Call_Type, int32_t Num_Cpn_FX,           \
      int32_t Num_Cpn_FL, double Notional, double N_trial_, int32_t Principal_Flag, int32_t Kappa_Calib,        \
      int32_t Calib_Set, int32_t Receive_Only, double *Result, double *Exp_Cpn

#define NORV_RANGEACCRUALSWAP_I_EXPORT "norv_RangeAccrualSwap_I"
#define NORV_RANGEACCRUALSWAP_GREEKS_I_EXPORT "norv_RangeAccrualSwap_Greeks_I"
#define NORV_RANGEACCRUALSWAP_DR_I_EXPORT "norv_RangeAccrualSwap_dr_I"
#define NORV_RANGEACCRUALSWAP_V_I_EXPORT "norv_RangeAccrualSwap_v_I"

NOTES_VISIBLE int32_t NOTES_CALL norv_RangeAccrualSwap_I(RANGE_ACCRUAL_SWAP_PARAMS);
NOTES_VISIBLE int32_t NOTES_CALL norv_RangeAccrualSwap_Greeks_I(RANGE_ACCRUAL_SWAP_PARAMS);
NOTES_VISIBLE int32_t NOTES_CALL norv_RangeAccrualSwap_dr_I(RANGE_ACCRUAL_SWAP_PARAMS);
NOTES_VISIBLE int32_t NOTES_CALL norv_RangeAccrualSwap_v_I(RANGE_ACCRUAL_SWAP_PARAMS);

typedef int32_t(NOTES_CALL *norv_RangeAccrualSwap_I_fn)(RANGE_ACCRUAL_SWAP_PARAMS);
typedef norv_RangeAccrualSwap_I_fn norv_RangeAccrualSwap_Greeks_I_fn;
typedef norv_RangeAccrualSwap_I_fn norv_RangeAccrualSwap_dr_I_fn;
typedef norv_RangeAccrualSwap_I_fn norv_RangeAccrualSwap_v_I_fn;

#ifdef __cplusplus
}
#endif

#endif
