/* cmsgapnote: callable CMS spread range-accrual note under two-factor Hull-White simulation.
 *
 * Link: libcmsgapnote.so (Linux) or cmsgapnote.dll (32-bit Windows). Five undecorated exports, all
 * in the host calling convention (__stdcall on Windows), looked up by their plain names. They run
 * no input checks and return doubles; prices are per 10000 of notional.
 *
 * The note
 * --------
 * Notional 10000, coupon periods ending on CouponDates[0 .. N-1] (the first one starts at
 * AccrualStartDate), the principal paid on the last coupon date. Each period pays InRangeCoupons[i]
 * for the part of it during which its index
 *     X = Gearing1[i] x CMS1 + Gearing2[i] x CMS2 + IndexShift[i]
 * lies in the range [0, 100] (a bound belongs to the range) and OutRangeCoupons[i] for the rest:
 * the period is split into observation sub-periods, each observed at its start and accruing its
 * length in days / 365 (x 365/360 under coupon day-count code 2). The current period gets
 * min(whole days left, 10) sub-periods counted from the valuation date (none with less than a
 * day left), the next one max(10 - that, 5), then 4, 3, 2 and 1 each. A sub-period starting on
 * the valuation date (the first of the current period) is not observed. The days of the current
 * period before the valuation date accrue at its out-of-range rate.
 *   CMS1 and CMS2 are par rates of swaps starting at the observation with Cms?Terms[1] fixed
 * periods of Cms?Terms[0] / Cms?Terms[1] years, read off the model's bond prices on the index
 * curve; their annuities use the period length under the day-count code of each CMS.
 *   The issuer may call the note on CallDates[k] at CallPrices[k] per unit notional (1.0 = par).
 *
 * The model
 * ---------
 * Both curves are par swap rates with quarterly fixed payments at their tenors (years), turned
 * into continuously compounded zero rates at the same tenors on a grid of 80 quarters (0.25 to
 * 20 years); where a curve is too steep to bootstrap (0.25 s S above 0.9999999999999) the
 * remaining quarters carry the last good spread of zero over par rate. Zero rates are read
 * linearly in time between tenors and flat outside; a curve of no points discounts by 1.
 *   Two Hull-White factors, both with mean reversion MeanReversion and both calibrated to the
 * at-the-money cap volatilities CapVols at CapMaturities on the index curve (one volatility per cap
 * maturity, piecewise constant; the first caplet of each cap is fixed, the others quarterly), with
 * correlation FactorCorrelation between their shocks (held within [-1, 1]). Factor 1 drives CMS1
 * and the discounting (discount curve x the factor's path discount), factor 2 drives CMS2.
 *   10000 paths from the C run-time's rand stream (srand/rand: state x 214013 + 2531011) seeded
 * with the integer part of Seed taken modulo 2^32, normals by the polar method. The stream belongs
 * to the call: the host's own rand stream is left as it was, and repeated calls with the same
 * inputs give the same bits.
 *   The issuer's call is valued by least squares (basis 1, Y, Y^2 of the value Y of the note after
 * the call's coupon date) and discounted to the first remaining call date, not to the valuation
 * date; the value is 10000 x (straight value - call value).
 *
 * Arguments (every scalar a double; counts and codes are truncated toward zero, and a count below
 * 1 or not a number counts as 0; dates are day numbers on one scale):
 *   AccrualStartDate     start of the first coupon period
 *   MaturityDate         on or before ValuationDate the note has matured (see below)
 *   Reserved1            not read
 *   FactorCorrelation    correlation of the two factors' shocks
 *   Cms1Terms, Cms2Terms 2 doubles each: [0] swap tenor in years, [1] number of fixed periods
 *   InRangeCoupons       N doubles: coupon rate of period i while its index is in range
 *   OutRangeCoupons      N doubles: coupon rate of period i while it is out of range
 *   CapCount             n, number of cap points
 *   CapMaturities        n doubles: cap maturities in years, ascending
 *   CapVols              n doubles: Black volatilities of at-the-money caps
 *   MeanReversion        mean reversion of both factors
 *   Reserved2, Reserved3 not read
 *   Gearing1, Gearing2   N doubles: weights of CMS1 and CMS2 in period i's index
 *   IndexShift           N doubles: constant added to period i's index
 *   Seed                 seed of the rand stream
 *   ValuationDate        valuation date
 *   IndexCurveTenors     ni doubles: tenors of the index (projection) curve, years
 *   DiscountCurveTenors  nd doubles: tenors of the discount curve, years
 *   IndexCurveRates      ni doubles: par swap rates of the index curve
 *   DiscountCurveRates   nd doubles: par swap rates of the discount curve
 *   IndexCurveCount      ni
 *   DiscountCurveCount   nd
 *   CouponDates          N doubles: coupon (period end and payment) dates, ascending
 *   CallCount            K, number of call dates (0: not callable)
 *   CallDates            K doubles: call dates, ascending, each on a coupon date
 *   CallPrices           K doubles: amount paid per unit notional on a call
 *   ReservedSlot0, ReservedSlot1   two 32-bit slots, not read
 *   CouponCount          N
 *   DayCountCodes        3 doubles: day-count codes of CMS1, CMS2 and the coupon accrual; a code
 *                        of 2 is actual/360 (a year fraction x 365/360), any other actual/365
 * The entries read only these arrays, at the counts given (Cms?Terms 2 and DayCountCodes 3 always);
 * they never write to them and keep no pointer after returning.
 *
 * Dates and schedules
 *   - A coupon date on or before the valuation date has been paid. When every coupon date has,
 *     but MaturityDate has not come, the last period is still valued: it pays its principal and
 *     accrued coupon on the valuation date.
 *   - A call date before the valuation date is dropped; one on it still counts. A call belongs to
 *     the first remaining coupon date on or after it (days rounded to the nearest whole day) and
 *     replaces everything paid after that coupon date; a call date after the last coupon date is
 *     dropped (the note has matured by then). With no call date left the call value is exactly 0.
 *
 * Limits and fallbacks (the library checks nothing, but never reads outside the arrays above):
 *   - ValuationDate >= MaturityDate: the note has matured; every pricing is 10000 and every
 *     sensitivity 0.
 *   - CouponCount below 1: no coupon; the note is its principal paid on MaturityDate, discounted on
 *     the discount curve: 10000 x DF((MaturityDate - ValuationDate) / 365), call value 0.
 *   - CapCount below 1: no volatility; every path follows the forward curves.
 *   - A CMS of fewer than 1 fixed period (or of tenor 0) has rate 0.
 *   - Cap volatilities enter Black's formula by their magnitude; a volatility of 0 (the vega's down
 *     bump of a 1 % volatility) prices caplets at their intrinsic value.
 *   - Mean reversion 0 takes the limits of the formulas (B(t, T) = T - t).
 *   - A cap of at most one quarterly caplet (maturity below 0.375 years) keeps the start
 *     volatility 0.01; maturities beyond 1000 years are priced with 4000 caplets.
 *   - When the working memory of a valuation cannot be had, the pricing entries return NaN and the
 *     sensitivity entries return 0.0; nothing is written through Results.
 *
 * State: none between calls. Each call owns its generator, so calls may run in parallel on
 * several threads, each getting what it gets alone; no call starts a thread.
 */
#ifndef NOTES_CMSGAPNOTE_H
#define NOTES_CMSGAPNOTE_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The 33 leading arguments shared by every entry (32 arguments on the 32-bit layout, the
 * reserved 8-byte slot being two int32_t): 188 bytes on 32-bit Windows. */
#define CMSGAPNOTE_TERMS                                                                                      \
  double AccrualStartDate, double MaturityDate, double Reserved1, double FactorCorrelation,                   \
      const double *Cms1Terms, const double *Cms2Terms, const double *InRangeCoupons,                          \
      const double *OutRangeCoupons, double CapCount, const double *CapMaturities, const double *CapVols,     \
      double MeanReversion, double Reserved2, double Reserved3, const double *Gearing1,                        \
      const double *Gearing2, const double *IndexShift, double Seed, double ValuationDate,                     \
      const double *IndexCurveTenors, const double *DiscountCurveTenors, const double *IndexCurveRates,        \
      const double *DiscountCurveRates, double IndexCurveCount, double DiscountCurveCount,                    \
      const double *CouponDates, double CallCount, const double *CallDates, const double *CallPrices,        \
      int32_t ReservedSlot0, int32_t ReservedSlot1, double CouponCount, const double *DayCountCodes

/* Export "cmsgapnote_pricing" (188 argument bytes): the value of the callable note,
 * 10000 x straight value - 10000 x call value. */
NOTES_VISIBLE double NOTES_CALL cmsgapnote_pricing(CMSGAPNOTE_TERMS);
typedef double(NOTES_CALL* cmsgapnote_pricing_fn)(CMSGAPNOTE_TERMS);

/* Export "cmsgapnote_pricing_price" (196 argument bytes): returns the same value and writes
 *   Results[0]  10000 x straight value (the note without the call)
 *   Results[1]  Results[0] - the returned value: the value of the issuer's call
 * A matured note writes {10000, 0}. ReservedSlot2 is not read. */
NOTES_VISIBLE double NOTES_CALL cmsgapnote_pricing_price(CMSGAPNOTE_TERMS, double* Results, int32_t ReservedSlot2);
typedef double(NOTES_CALL* cmsgapnote_pricing_price_fn)(CMSGAPNOTE_TERMS, double* Results, int32_t ReservedSlot2);

/* Export "cmsgapnote_pricing_dr" (192 argument bytes): returns 1.0 and writes the relative
 * duration and convexity of the value P against each curve, from revaluations with every par rate
 * of one curve moved by one basis point (P+ up, P- down):
 *   Results[0]  -(P+ - P-) / (2 P 0.0001)           index curve
 *   Results[1]  (P+ + P- - 2 P) / (P 0.0001^2)      index curve
 *   Results[2], Results[3]                          the same for the discount curve
 * A value P of 0 writes zeros. */
NOTES_VISIBLE double NOTES_CALL cmsgapnote_pricing_dr(CMSGAPNOTE_TERMS, double* Results);
typedef double(NOTES_CALL* cmsgapnote_pricing_dr_fn)(CMSGAPNOTE_TERMS, double* Results);

/* Export "cmsgapnote_pricing_vega" (192 argument bytes): returns 1.0 and writes
 *   Results[0]  (P(CapVols + 0.01) - P(CapVols - 0.01)) / 2, the value change per volatility point
 * (every cap volatility moved together). */
NOTES_VISIBLE double NOTES_CALL cmsgapnote_pricing_vega(CMSGAPNOTE_TERMS, double* Results);
typedef double(NOTES_CALL* cmsgapnote_pricing_vega_fn)(CMSGAPNOTE_TERMS, double* Results);

/* Export "cmsgapnote_pricing_theta" (192 argument bytes): returns 1.0 and writes
 *   Results[0]  P(ValuationDate + 1) - P, the value change over one calendar day. */
NOTES_VISIBLE double NOTES_CALL cmsgapnote_pricing_theta(CMSGAPNOTE_TERMS, double* Results);
typedef double(NOTES_CALL* cmsgapnote_pricing_theta_fn)(CMSGAPNOTE_TERMS, double* Results);

#ifdef __cplusplus
}
#endif

#endif
