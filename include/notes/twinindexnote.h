/* twinindexnote: callable dual indexed note under two-factor Hull-White simulation.
 *
 * Link: libtwinindexnote.so (Linux) or twinindexnote.dll (32-bit Windows). Five undecorated exports,
 * all in the host calling convention (__stdcall on Windows), looked up by their plain names. They
 * run no input checks and return doubles; prices are per 10000 of notional.
 *
 * The note
 * --------
 * Notional 10000, coupon periods ending on CouponDates[0 .. N-1] (the first one starts at
 * AccrualStartDate), the principal paid on the last coupon date. Period p pays, on its coupon date,
 *     rate = Gearing1[p] x R1 + Gearing2[p] x R2 + CouponSpread[p],
 * floored then capped: a rate below CouponFloors[p] is paid as the floor, any other rate is capped
 * at CouponCaps[p] (so with a floor above the cap, the floor is paid when the rate is below it and
 * the cap otherwise), times the period's length in days / 365 (x 365/360 under coupon day-count
 * code 2). The rate is fixed once per period: at its start when FixingInAdvance is 1 (the first
 * period at AccrualStartDate), at its coupon date otherwise.
 *   R1 and R2 are par rates of swaps starting at the fixing with Index?Terms[1] fixed periods of
 * Index?Terms[0] / Index?Terms[1] years, read off the model's bond prices on curves 1 and 2; their
 * annuities use the period length under the day-count code of each index.
 *   The issuer may call the note on CallDates[k] at CallPrices[k] per unit notional (1.0 = par).
 *
 * Fixings already made
 *   - A fixing on or before the valuation date is not simulated.
 *   - Fixing in advance, the current period (the first not yet paid) fixed its rate at its start:
 *     it pays CurrentCoupon x its full length in days / 365 (day-count adjusted), and nothing else;
 *     CurrentCoupon 0 pays no coupon for it. When the valuation date lies before AccrualStartDate,
 *     the first period's fixing is still ahead: it is simulated like every later one and
 *     CurrentCoupon is not read.
 *   - Fixing at the period end, every remaining period fixes on its own coupon date, after the
 *     valuation date, and CurrentCoupon is never read. The one exception is a valuation on or after
 *     the last coupon date (up to MaturityDate): that period's fixing is not ahead either and the
 *     note is valued at its principal alone.
 *
 * The model
 * ---------
 * Curves 1, 2 and 3 are continuously compounded zero rates at their tenors (years), used as
 * supplied: read linearly in time between tenors and flat outside; a curve of no points discounts
 * by 1. Curve 1 projects R1, curve 2 projects R2, curve 3 discounts.
 *   Two Hull-White factors, factor l calibrated on curve l to the at-the-money cap volatilities
 * CapVols<l> at CapMaturities with mean reversion MeanReversion<l> (one volatility per cap maturity,
 * piecewise constant; the first caplet of each cap is fixed, the others quarterly). Inside the
 * simulation both factors revert at the speed 1.0: the bond prices, the path discounting and the
 * steps of both factors use 1.0, and MeanReversion1 and MeanReversion2 enter the calibration only.
 * FactorCorrelation (held within [-1, 1]) correlates the factors' shocks. Factor 1 drives R1 and
 * the discounting (curve 3 x the factor's path discount), factor 2 drives R2.
 *   Paths: 2000 in twinindexnote_pricing (and so in every sensitivity), 10000 in
 * twinindexnote_pricing_price, from the C run-time's rand stream (srand/rand: state x 214013 +
 * 2531011) seeded with the integer part of Seed taken modulo 2^32, normals by the polar method.
 * The stream belongs to the call: the host's own rand stream is left as it was, and repeated calls
 * with the same inputs give the same bits. The simulation steps from date to date over the
 * fixings, the coupon dates and the call dates.
 *   The issuer's call is valued by least squares (basis 1, Y, Y^2 of the value Y of the note after
 * the call's coupon date) and discounted to the first remaining call date, not to the valuation
 * date; the value is 10000 x (straight value - call value). The exercise decisions are not
 * written anywhere: no entry writes to the host's standard output or console.
 *
 * Arguments (every scalar a double; counts and codes are truncated toward zero, and a count below
 * 1 or not a number counts as 0; dates are day numbers on one scale):
 *   AccrualStartDate     start of the first coupon period
 *   MaturityDate         after it the note is gone (see below)
 *   ReservedSlot0, ReservedSlot1   two 32-bit slots, not read
 *   FactorCorrelation    correlation of the two factors' shocks
 *   Index1Terms, Index2Terms   3 doubles each: [0] swap tenor in years, [1] number of fixed
 *                        periods, [2] not read
 *   CouponCaps           N doubles: upper bound of period p's coupon rate
 *   CouponFloors         N doubles: lower bound of period p's coupon rate
 *   FixingInAdvance      1: each period fixes at its start; any other value: at its end
 *   CapCount             n, number of cap points
 *   CapMaturities        n doubles: cap maturities in years, ascending, shared by both factors
 *   CapVols1, CapVols2   n doubles each: Black volatilities of at-the-money caps, factor 1 and 2
 *   MeanReversion1, MeanReversion2   mean reversion of each factor's calibration
 *   ReservedBlock0 .. ReservedBlock3   four 32-bit slots, not read
 *   Gearing1, Gearing2   N doubles: weights of R1 and R2 in period p's rate
 *   CouponSpread         N doubles: constant added to period p's rate
 *   Seed                 seed of the rand stream
 *   ValuationDate        valuation date
 *   Curve1Tenors, Curve2Tenors, Curve3Tenors            tenors in years of each curve
 *   Curve1ZeroRates, Curve2ZeroRates, Curve3ZeroRates   zero rates at those tenors
 *   Curve1Count, Curve2Count, Curve3Count               number of points of each curve
 *   CouponDates          N doubles: coupon (period end and payment) dates, ascending
 *   CallCount            K, number of call dates (0: not callable)
 *   CallDates            K doubles: call dates, ascending, each on a coupon date
 *   CallPrices           K doubles: amount paid per unit notional on a call
 *   CurrentCoupon        rate fixed for the current period when fixing in advance
 *   CouponCount          N
 *   DayCountCodes        3 doubles: day-count codes of index 1, index 2 and the coupon; a code of
 *                        2 is actual/360 (a year fraction x 365/360), any other actual/365
 * The entries read only these arrays, at the counts given (Index?Terms 3 and DayCountCodes 3
 * always); they never write to them and keep no pointer after returning.
 *
 * Dates and schedules
 *   - A coupon date on or before the valuation date has been paid. When every coupon date has,
 *     but MaturityDate has not passed, the last period is still valued: it pays its principal and
 *     coupon on the valuation date.
 *   - A call date before the valuation date is dropped; one on it still counts. A call belongs to
 *     the first remaining coupon date on or after it (days rounded to the nearest whole day) and
 *     replaces everything paid after that coupon date; a call date after the last coupon date is
 *     dropped (the note has matured by then). With no call date left the call value is exactly 0.
 *
 * Limits and fallbacks (the library checks nothing, but never reads outside the arrays above):
 *   - ValuationDate > MaturityDate: the note is gone; every entry returns 0.0 at once and writes
 *     nothing through Results. A valuation on MaturityDate is valued normally, so its theta is the
 *     value lost overnight, minus the whole value.
 *   - CouponCount below 1: no coupon; the note is its principal paid on MaturityDate, discounted on
 *     curve 3: 10000 x DF((MaturityDate - ValuationDate) / 365), call value 0.
 *   - CapCount below 1: no volatility; every path follows the forward curves.
 *   - An index of fewer than 1 fixed period (or of tenor 0) has rate 0.
 *   - Cap volatilities enter Black's formula by their magnitude; a volatility of 0 (the vega's down
 *     bump of a 1 % volatility) prices caplets at their intrinsic value.
 *   - Calibration mean reversion 0 takes the limits of the formulas (B(t, T) = T - t).
 *   - A cap of at most one quarterly caplet (maturity below 0.375 years) keeps the start
 *     volatility 0.01; maturities beyond 1000 years are priced with 4000 caplets.
 *   - When the working memory of a valuation cannot be had, the pricing entries return NaN and the
 *     sensitivity entries return 0.0; nothing is written through Results.
 *
 * State: none between calls. Each call owns its generator, so calls may run in parallel on
 * several threads, each getting what it gets alone; no call starts a thread.
 */
#ifndef NOTES_TWININDEXNOTE_H
#define NOTES_TWININDEXNOTE_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The leading arguments shared by every entry (56 slots of 32 bits, each reserved slot an int32_t
 * of its own): 224 bytes on 32-bit Windows. */
#define TWININDEXNOTE_TERMS                                                                                    \
  double AccrualStartDate, double MaturityDate, int32_t ReservedSlot0, int32_t ReservedSlot1,                  \
      double FactorCorrelation, const double *Index1Terms, const double *Index2Terms, const double *CouponCaps, \
      const double *CouponFloors, double FixingInAdvance, double CapCount, const double *CapMaturities,         \
      const double *CapVols1, const double *CapVols2, double MeanReversion1, double MeanReversion2,            \
      int32_t ReservedBlock0, int32_t ReservedBlock1, int32_t ReservedBlock2, int32_t ReservedBlock3,          \
      const double *Gearing1, const double *Gearing2, const double *CouponSpread, double Seed,                 \
      double ValuationDate, const double *Curve1Tenors, const double *Curve2Tenors,                            \
      const double *Curve3Tenors, const double *Curve1ZeroRates, const double *Curve2ZeroRates,              \
      const double *Curve3ZeroRates, double Curve1Count, double Curve2Count, double Curve3Count,              \
      const double *CouponDates, double CallCount, const double *CallDates, const double *CallPrices,         \
      double CurrentCoupon, double CouponCount, const double *DayCountCodes

/* Export "twinindexnote_pricing" (224 argument bytes): the value of the callable note with 2000
 * paths, 10000 x straight value - 10000 x call value. */
NOTES_VISIBLE double NOTES_CALL twinindexnote_pricing(TWININDEXNOTE_TERMS);
typedef double(NOTES_CALL* twinindexnote_pricing_fn)(TWININDEXNOTE_TERMS);

/* Export "twinindexnote_pricing_price" (232 argument bytes): the value with 10000 paths, and
 *   Results[0]  10000 x straight value (the note without the call)
 *   Results[1]  10000 x call value (the issuer's call)
 * The returned value is 10000 x (straight value - call value), Results[0] - Results[1] up to the
 * rounding of the last bit. ReservedSlot2 is not read. */
NOTES_VISIBLE double NOTES_CALL twinindexnote_pricing_price(TWININDEXNOTE_TERMS, double* Results,
                                                            int32_t ReservedSlot2);
typedef double(NOTES_CALL* twinindexnote_pricing_price_fn)(TWININDEXNOTE_TERMS, double* Results,
                                                           int32_t ReservedSlot2);

/* Export "twinindexnote_pricing_dr" (228 argument bytes): returns 1.0 and writes the relative
 * duration and convexity of the value P (twinindexnote_pricing) against each curve, from
 * revaluations with every zero rate of one curve moved by one basis point (P+ up, P- down):
 *   Results[2k-2]  -(P+ - P-) / (2 P 0.0001)        curve k = 1, 2, 3
 *   Results[2k-1]  (P+ + P- - 2 P) / (P 0.0001^2)
 * Seven valuations of 2000 paths. A value P of 0 writes zeros. */
NOTES_VISIBLE double NOTES_CALL twinindexnote_pricing_dr(TWININDEXNOTE_TERMS, double* Results);
typedef double(NOTES_CALL* twinindexnote_pricing_dr_fn)(TWININDEXNOTE_TERMS, double* Results);

/* Export "twinindexnote_pricing_vega" (228 argument bytes): returns 1.0 and writes
 *   Results[0]  (P(CapVols + 0.01) - P(CapVols - 0.01)) / 2, the value change per volatility point,
 * CapVols1 and CapVols2 moved together (two valuations of 2000 paths). */
NOTES_VISIBLE double NOTES_CALL twinindexnote_pricing_vega(TWININDEXNOTE_TERMS, double* Results);
typedef double(NOTES_CALL* twinindexnote_pricing_vega_fn)(TWININDEXNOTE_TERMS, double* Results);

/* Export "twinindexnote_pricing_theta" (228 argument bytes): returns 1.0 and writes
 *   Results[0]  P(ValuationDate + 1) - P, the value change over one calendar day (2000 paths). */
NOTES_VISIBLE double NOTES_CALL twinindexnote_pricing_theta(TWININDEXNOTE_TERMS, double* Results);
typedef double(NOTES_CALL* twinindexnote_pricing_theta_fn)(TWININDEXNOTE_TERMS, double* Results);

#ifdef __cplusplus
}
#endif

#endif
