/* rateoptions: Black-model caps, floors, collars, digital caps and floors, and swaptions, with
 * sensitivity tables.
 *
 * Link: librateoptions.so (Linux) or rateoptions.dll (32-bit Windows). Every function uses the host
 * calling convention (__stdcall on Windows), returns a 32-bit result code (1 on success) and
 * writes its results through the caller's pointers. No state survives a call; the host's input
 * arrays are never modified.
 *
 * Decorated exports (_CapFloor@100, _Collar@112, _Digital_CapFloor@76, _Swaption@64) are looked
 * up by the exact strings of the *_EXPORT macros below; the Calc_* entries by their plain names.
 *
 * Common conventions
 * ------------------
 * Days: whole days from the valuation day, on one scale for all arrays of a call. Years are days
 * divided by B, the day basis: DayBasis 0 gives B = 365, 1 gives B = 360. Cap and floor
 * volatilities are always read at StartDays[i] / 365; the digital entry uses 365 throughout.
 *
 * Curves: tenors in years and par swap rates (quarterly fixed payments) as decimals (0.035 for
 * 3.5 %). Each curve is bootstrapped into continuously compounded zero rates at its own tenors on
 * a grid of 80 quarters (0.25 to 20 years); where a curve is too steep to bootstrap (0.25 s S above
 * 0.9999999999999) the remaining quarters carry the last good spread of zero over par rate.
 * Zero rates are read linearly in time between tenors and flat outside; DF(t) = exp(-z(t) t).
 * The digital entry takes continuously compounded zero rates and uses them as they stand.
 *
 * Volatilities: Black volatilities by expiry (years). Flat before the first and after the last
 * point; in between the square root of the variance interpolated linearly in time (halfway
 * between 0.2 and 0.4 the volatility is sqrt(0.1)).
 *
 * Black's formula: d1 = (ln(F/K) + sigma^2 T / 2) / (sigma sqrt(T)), d2 = d1 - sigma sqrt(T);
 * call F N(d1) - K N(d2), put K N(-d2) - F N(-d1), with N Hart's double-precision normal
 * distribution function. Where the lognormal model does not apply (a forward or strike not above
 * zero) or no time value is left (an expiry or volatility of zero, or an expiry in the past), an
 * option is worth its payoff at the forward: max(F - K, 0) for a call, max(K - F, 0) for a put,
 * and a digital pays in full when its payoff condition holds at the forward (see
 * _Digital_CapFloor@76). For a strike <= 0 under a positive forward that is the model's own value.
 *
 * Result codes: the first failing check in the order listed for each entry; nothing is written on
 * failure. Counts below 1 read nothing from their arrays. A value that is not a number fails the
 * checks on tenors, rates, volatilities and the notional.
 *
 * Threads. No state outlives a call; every entry may run on any number of threads at once.
 */
#ifndef NOTES_RATEOPTIONS_H
#define NOTES_RATEOPTIONS_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Caps and floors --------------------------------------------------------------------------
 *
 * Export "_CapFloor@100" (function type CapFloor_fn) values a cap or floor; "Calc_CapFloor" takes
 * the same arguments and fills the sensitivity table.
 *
 *   OptionType        1 cap, 2 floor
 *   ProjTenors, ProjParRates   ProjCount doubles each: the projection curve (forward rates)
 *   ProjCount         points of the projection curve
 *   DiscTenors, DiscParRates   DiscCount doubles each: the discount curve
 *   DiscCount         points of the discount curve; not checked: a count below 1 gives a curve of
 *                     no points, whose discount factors are all 1
 *   VolTenors, Vols   VolCount doubles each: Black caplet volatilities by expiry (years)
 *   VolCount          volatility points
 *   Strike            strike rate
 *   StartDays         PeriodCount days: each period's fixing, the start of its forward
 *   EndDays           PeriodCount days: the end of each period's forward
 *   PayDays           PeriodCount days: each period's payment
 *   PeriodCount       number of periods (0 or less: no period, value 0)
 *   FirstPeriodDays   length in days of the first period
 *   CurrentFixing     rate already fixed for the first period when StartDays[0] <= 0
 *   Notional          notional
 *   DayBasis          0: B = 365, 1: B = 360
 *   PeriodValues      out, PeriodCount doubles: undiscounted value of each caplet or floorlet
 *   DiscountFactors   out, PeriodCount doubles: discount factor of each period's payment
 *   Results           out: _CapFloor@100 writes the value, sum of PeriodValues[i] x
 *                     DiscountFactors[i], to Results[0]; Calc_CapFloor writes the sensitivity
 *                     table of 6 + 2 (ProjCount + DiscCount) + VolCount doubles (a DiscCount below
 *                     1 counts as 0) described at the end of this header
 *
 * Period i, with F its forward (DF(s)/DF(e) - 1)/(e - s) over [StartDays[i]/B, EndDays[i]/B] on the
 * projection curve and sigma the volatility at StartDays[i]/365:
 *   - the first period with StartDays[0] <= 0 has fixed: value Notional x FirstPeriodDays/B x
 *     max(CurrentFixing - K, 0) (cap) or max(K - CurrentFixing, 0) (floor), paid at PayDays[0]; a
 *     fixing below a cap's strike values 0 and still reports its discount factor;
 *   - the first period otherwise: expiry and accrual both FirstPeriodDays/B;
 *   - a later period: expiry PayDays[i-1]/B, accrual (PayDays[i] - PayDays[i-1])/B. A later period
 *     whose StartDays is 0 or less is valued the same way: CurrentFixing is the first period's
 *     rate only, so its rate is read from the curve (and with its expiry past, at its payoff).
 *   value Notional x accrual x Black(F, K, sigma, expiry), discounted at PayDays[i]/B on the
 *   discount curve.
 *
 * Result codes (the same for _CapFloor@100 and Calc_CapFloor), in check order:
 *   -135  OptionType not 1 or 2
 *   -101  a projection tenor negative
 *   -102  a projection par rate above 1
 *   -108  ProjCount < 1
 *   -109  a volatility tenor not above 0
 *   -104  a volatility negative
 *   -117  VolCount < 1
 *   -140  a period paid before it starts (PayDays[i] < StartDays[i]), or a period whose rate is
 *         read from the curve (any but a first period with StartDays[0] <= 0) has a forward of no
 *         length (EndDays[i] = StartDays[i])
 *   -317  Notional negative
 *   -312  DayBasis not 0 or 1
 *      1  success
 * The discount curve, the strike, CurrentFixing and FirstPeriodDays are not checked.
 */
#define CAPFLOOR_EXPORT "_CapFloor@100"
typedef int32_t(NOTES_CALL* CapFloor_fn)(int32_t OptionType, const double* ProjTenors, const double* ProjParRates,
                                         int32_t ProjCount, const double* DiscTenors, const double* DiscParRates,
                                         int32_t DiscCount, const double* VolTenors, const double* Vols,
                                         int32_t VolCount, double Strike, const int32_t* StartDays,
                                         const int32_t* EndDays, const int32_t* PayDays, int32_t PeriodCount,
                                         int32_t FirstPeriodDays, double CurrentFixing, double Notional,
                                         int32_t DayBasis, double* PeriodValues, double* DiscountFactors,
                                         double* Results);

NOTES_VISIBLE int32_t NOTES_CALL Calc_CapFloor(int32_t OptionType, const double* ProjTenors,
                                               const double* ProjParRates, int32_t ProjCount,
                                               const double* DiscTenors, const double* DiscParRates,
                                               int32_t DiscCount, const double* VolTenors, const double* Vols,
                                               int32_t VolCount, double Strike, const int32_t* StartDays,
                                               const int32_t* EndDays, const int32_t* PayDays, int32_t PeriodCount,
                                               int32_t FirstPeriodDays, double CurrentFixing, double Notional,
                                               int32_t DayBasis, double* PeriodValues, double* DiscountFactors,
                                               double* Results);
typedef CapFloor_fn Calc_CapFloor_fn;

/* ---- Collars ----------------------------------------------------------------------------------
 *
 * Export "_Collar@112" (function type Collar_fn) values a collar: a cap at CapStrike and a floor
 * at FloorStrike on one schedule. "Calc_Collar" takes the same arguments and fills the
 * sensitivity table.
 *
 *   CollarSide        1: long the cap, short the floor (value cap - floor); 2: the reverse
 *                     (floor - cap, exactly the negative of side 1)
 *   ProjTenors .. VolCount     as for caps
 *   CapStrike, FloorStrike     strikes of the two legs
 *   StartDays .. DayBasis      as for caps
 *   CapValues         out, PeriodCount doubles: undiscounted caplet values
 *   FloorValues       out, PeriodCount doubles: undiscounted floorlet values
 *   DiscountFactors   out, PeriodCount doubles
 *   Results           out: _Collar@112 writes the collar value to Results[0]; Calc_Collar the
 *                     sensitivity table of 6 + 2 (ProjCount + DiscCount) + VolCount doubles
 *
 * Result codes: as for caps, with -135 for a CollarSide not 1 or 2.
 */
#define COLLAR_EXPORT "_Collar@112"
typedef int32_t(NOTES_CALL* Collar_fn)(int32_t CollarSide, const double* ProjTenors, const double* ProjParRates,
                                       int32_t ProjCount, const double* DiscTenors, const double* DiscParRates,
                                       int32_t DiscCount, const double* VolTenors, const double* Vols,
                                       int32_t VolCount, double CapStrike, double FloorStrike,
                                       const int32_t* StartDays, const int32_t* EndDays, const int32_t* PayDays,
                                       int32_t PeriodCount, int32_t FirstPeriodDays, double CurrentFixing,
                                       double Notional, int32_t DayBasis, double* CapValues, double* FloorValues,
                                       double* DiscountFactors, double* Results);

NOTES_VISIBLE int32_t NOTES_CALL Calc_Collar(int32_t CollarSide, const double* ProjTenors, const double* ProjParRates,
                                             int32_t ProjCount, const double* DiscTenors, const double* DiscParRates,
                                             int32_t DiscCount, const double* VolTenors, const double* Vols,
                                             int32_t VolCount, double CapStrike, double FloorStrike,
                                             const int32_t* StartDays, const int32_t* EndDays, const int32_t* PayDays,
                                             int32_t PeriodCount, int32_t FirstPeriodDays, double CurrentFixing,
                                             double Notional, int32_t DayBasis, double* CapValues,
                                             double* FloorValues, double* DiscountFactors, double* Results);
typedef Collar_fn Calc_Collar_fn;

/* ---- Digital caps and floors ------------------------------------------------------------------
 *
 * Export "_Digital_CapFloor@76" (function type Digital_CapFloor_fn). All times on 365 days.
 *
 *   OptionType        1 digital cap (pays when the rate is at or above the strike), 2 digital
 *                     floor (at or below)
 *   ZeroTenors, ZeroRates  ZeroCount doubles each: continuously compounded zero rates, used as
 *                     they stand (no bootstrap)
 *   ZeroCount         points of the zero curve
 *   VolTenors, Vols, VolCount  Black volatilities as for caps
 *   Strike            strike rate
 *   StartDays         PeriodCount days: each period's fixing
 *   PayDays           PeriodCount days: each period's payment
 *   PeriodCount       number of periods (0 or less: value 0)
 *   CurrentFixing     rate already fixed for the first period when StartDays[0] <= 0
 *   Notional          notional
 *   Payout            the digital coupon rate
 *   Results           out: Results[0], the value
 *
 * Period i pays Payout x Notional x (PayDays[i] - StartDays[i])/365, discounted at PayDays[i]/365:
 *   - the first period with StartDays[0] <= 0 pays in full when Strike <= CurrentFixing (cap) or
 *     Strike >= CurrentFixing (floor): at the strike both pay;
 *   - any other period pays with probability N(d2) (cap) or N(-d2) (floor), with F the forward
 *     over [StartDays[i]/365, PayDays[i]/365], expiry and volatility at StartDays[i]/365. A later
 *     period whose StartDays is 0 or less has no time value: it pays in full when the condition
 *     holds at its forward (CurrentFixing is the first period's rate only);
 *   - a period with PayDays[i] = StartDays[i] accrues nothing and pays nothing.
 *
 * Result codes, in check order:
 *   -135  OptionType not 1 or 2
 *   -101  a zero-curve tenor negative
 *   -102  a zero rate above 1
 *   -108  ZeroCount < 1
 *   -109  a volatility tenor not above 0
 *   -104  a volatility negative
 *   -117  VolCount < 1
 *   -140  a period paid before it starts (PayDays[i] < StartDays[i])
 *   -317  Notional negative
 *      1  success
 */
#define DIGITAL_CAPFLOOR_EXPORT "_Digital_CapFloor@76"
typedef int32_t(NOTES_CALL* Digital_CapFloor_fn)(int32_t OptionType, const double* ZeroTenors, const double* ZeroRates,
                                                 int32_t ZeroCount, const double* VolTenors, const double* Vols,
                                                 int32_t VolCount, double Strike, const int32_t* StartDays,
                                                 const int32_t* PayDays, int32_t PeriodCount, double CurrentFixing,
                                                 double Notional, double Payout, double* Results);

/* ---- Swaptions --------------------------------------------------------------------------------
 *
 * Export "_Swaption@64" (function type Swaption_fn) values a European swaption on a
 * fixed-for-floating swap that starts at the expiry; "Calc_Swaption" takes the same arguments
 * and fills the sensitivity table.
 *
 *   OptionType        1 payer, 2 receiver
 *   CurveTenors, CurveParRates  CurveCount doubles each: the par curve
 *   CurveCount        curve points
 *   VolTenors, Vols, VolCount   Black swaption volatilities by expiry (years)
 *   Strike            fixed rate of the swap
 *   ExpiryDays        days to the expiry (the swap's start)
 *   PaymentsPerYear   fixed payments per year, p
 *   PaymentCount      number of fixed payments, n (0 or less: no swap, value 0)
 *   Notional          notional
 *   DayBasis          0: B = 365, 1: B = 360
 *   Results           out: _Swaption@64 writes the price to Results[0]; Calc_Swaption writes the
 *                     sensitivity table of 6 + 2 CurveCount + VolCount doubles
 *
 * With T = ExpiryDays/B, the annuity A = (1/p) x sum over i = 1..n of DF(T + i/p) and the forward
 * swap rate F = (DF(T) - DF(T + n/p)) / A, the price is Notional x A x Black(F, K, sigma, T) with
 * sigma the volatility at ExpiryDays/B. The day basis moves only the expiry; the payments follow it
 * at steps of 1/p years. Payer minus receiver is Notional x A x (F - K).
 *
 * Result codes, in check order:
 *   -135  OptionType not 1 or 2
 *   -101  a curve tenor negative
 *   -102  a curve par rate above 1
 *   -108  CurveCount < 1
 *   -109  a volatility expiry not above 0
 *   -104  a volatility negative
 *   -117  VolCount < 1
 *   -317  Notional negative
 *   -312  DayBasis not 0 or 1
 *   -328  PaymentsPerYear < 1
 *      1  success
 */
#define SWAPTION_EXPORT "_Swaption@64"
typedef int32_t(NOTES_CALL* Swaption_fn)(int32_t OptionType, const double* CurveTenors, const double* CurveParRates,
                                         int32_t CurveCount, const double* VolTenors, const double* Vols,
                                         int32_t VolCount, double Strike, int32_t ExpiryDays, int32_t PaymentsPerYear,
                                         int32_t PaymentCount, double Notional, int32_t DayBasis, double* Results);

NOTES_VISIBLE int32_t NOTES_CALL Calc_Swaption(int32_t OptionType, const double* CurveTenors,
                                               const double* CurveParRates, int32_t CurveCount,
                                               const double* VolTenors, const double* Vols, int32_t VolCount,
                                               double Strike, int32_t ExpiryDays, int32_t PaymentsPerYear,
                                               int32_t PaymentCount, double Notional, int32_t DayBasis,
                                               double* Results);
typedef Swaption_fn Calc_Swaption_fn;

/* ---- Sensitivity tables (Calc_CapFloor, Calc_Collar, Calc_Swaption) ----------------------------
 *
 * Every figure is a full revaluation with changed inputs (par rates re-bootstrapped). P is the
 * value; N the curve points of all curves (projection then discount; the one curve of a
 * swaption); M = VolCount; a basis point is 0.0001.
 *
 *   [0]               P
 *   [1]               delta: (P(every par rate +1bp) - P(every par rate -1bp)) / 2
 *   [2]               gamma: (P(every par rate +2bp) - P) / 2 - delta
 *   [3]               vega:  (P(every vol +0.01) - P(every vol -0.01)) / 2
 *   [4]               theta: P(one day later) - P
 *   [5 .. 5+N-1]      key delta of each curve point: (P(that rate +1bp) - P(that rate -1bp)) / 2,
 *                     the other curve unchanged
 *   [5+N .. 5+2N-1]   key gamma of each point: (P(its curve +1bp with that point +2bp)
 *                     - P(its curve +1bp with that point as quoted)) / 2 - its key delta
 *   [5+2N .. 5+2N+M-1] vega of each volatility point: (P(that vol +0.01) - P(that vol -0.01)) / 2
 *   [5+2N+M]          sum over the volatility points of 0.25 x vol x its vega
 *
 * A volatility bumped below zero counts with its magnitude (volatilities enter through their
 * variance).
 *
 * One day later, caps, floors and collars: StartDays, EndDays and PayDays all reduced by 1. If the
 * first payment then falls today or before, the first period is dropped (the schedule starts at
 * the second period, FirstPeriodDays = PayDays[1] - PayDays[0]); with a single period theta is 0.
 * PeriodValues (CapValues, FloorValues) and DiscountFactors hold the base case.
 *
 * One day later, swaptions: ExpiryDays reduced by 1; the swap keeps its number of payments and
 * starts a day earlier. An expiry reached counts at the payoff on the forward swap rate.
 */

#ifdef __cplusplus
}
#endif

#endif
