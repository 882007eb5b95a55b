/* swapval: single-currency and cross-currency swaps and FX forwards, with per-period cash-flow
 * tables, parallel and key-rate curve sensitivities and FX sensitivities.
 *
 * Link: libswapval.so (Linux) or swapval.dll (32-bit Windows). Five undecorated exports in the
 * host calling convention (__stdcall on Windows); every argument is a pointer.
 *
 * Call sequence
 * -------------
 * Unlike the other libraries, swapval keeps an input record between calls:
 *   1. InitSwapDataIn()   resets the record to the initial values below;
 *   2. PullSwapInfo(...), PullZeroRate(...), PullFXRate(...)   in any order, copy the deal, four
 *                          zero curves and three FX curves into it;
 *   3. CalcSwap(...)      values what the record holds, as often as wanted: it leaves the record
 *                          unchanged, so repeated calls give identical results.
 * The record lives until the next InitSwapDataIn.
 *
 * Threads: the record belongs to the calling thread. A host that runs the whole sequence on one
 * thread sees exactly the behaviour described here; each thread has a record of its own, so two
 * threads may value two deals at the same time and never see each other's data. A thread's
 * record is all zeros until its first call (empty names, no -1.0 terminators: every schedule and
 * curve reads as empty, the FX spots are 0). Set-up calls made on one thread are not seen by
 * CalcSwap on another.
 *
 * Dates are OLE Automation date numbers: days counted from 30 December 1899, as doubles; the
 * fraction of a day never counts in a day count. Curve times are (date - valuation date) / 365
 * years.
 *
 * Arrays: every array argument has 120 doubles, all of which are read (set-up) or written
 * (CalcSwap). A schedule or curve ends at its first negative entry (-1.0 by convention; a
 * not-a-number entry ends it too); one with no negative entry among its 120 is empty, so at most
 * 119 entries are usable. Names are copied up to their terminating zero; a name of 24 bytes or
 * more is cut to its first 23 characters (so it never reaches past its field: the stored swap type
 * survives any swap name), and names that agree in those 23 characters count as one name.
 *
 * A null pointer is tolerated everywhere: a set-up entry leaves that field of the record as it
 * is, CalcSwap leaves that output unwritten.
 */
#ifndef NOTES_SWAPVAL_H
#define NOTES_SWAPVAL_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- InitSwapDataIn ---------------------------------------------------------------------------
 *
 * Resets the calling thread's record and returns 0. Initial values: every name empty; every
 * scalar 0 (dates, notionals, rates, flags; the swap type reads as 0); every date array
 * (accrual start and end, fixing and payment dates) and every tenor array (four zero curves,
 * three FX curves) -1.0, so every schedule and curve is empty; the three FX rate arrays 1.0;
 * every other array 0 (period notionals, known rates, zero rates); each leg's day-count code 1
 * and leg type 0 (fixed); every curve linear.
 */
NOTES_VISIBLE int32_t NOTES_CALL InitSwapDataIn(void);
typedef int32_t(NOTES_CALL* InitSwapDataIn_fn)(void);

/* ---- PullSwapInfo -----------------------------------------------------------------------------
 *
 * Copies the deal into the record and returns 0. 41 pointers:
 *    1 SwapType          int32: 0 single-currency swap, 1 cross-currency swap with final
 *                        exchange of notionals, 2 FX forward, 3 cross-currency swap without final
 *                        exchange. Any other value leaves the stored type unchanged.
 *    2 SwapName          char[24]: deal identifier
 *    3 ValuationDate     double
 *    4 ReservedDate      double: stored, never read
 *    5 ForwardDate       double: delivery date of an FX forward (type 2)
 *    6 AmortizingFlag    int32: non-zero: every period of a fixed or floating leg carries its own
 *                        notional, and coupons include the notional reductions
 *    7 ReservedCode      int32: stored, never read
 *    8 ReservedFlag      int32: stored, never read
 *    9 ExtraPaymentsOff  int32: non-zero: neither extra payment is valued
 *   10 Leg1ExtraOff      int32: non-zero: the leg-1 extra payment is not valued
 *   11 Leg1ExtraAmount   double: an extra single payment of leg 1 ...
 *   12 Leg1ExtraDate     double: ... on this date
 *   13-15                the same three for leg 2
 *   16 Leg1Notional      double
 *   17 Leg1Type          int32: 0 fixed, 1 floating, anything else pays nothing
 *   18 Leg1FixedRate     double: decimal
 *   19 Leg1Spread        double: added to a floating leg's forward rate
 *   20 Leg1DayCount      int32: day-count code (below)
 *   21 Leg1Name          char[24]
 *   22-27                the same six for leg 2
 *   28-34 leg 1 arrays, 120 doubles each: AccrualStart, AccrualEnd, FixingDate, PaymentDate,
 *                        PeriodNotional (0: the leg notional applies), KnownRate (a rate already
 *                        fixed), Reserved (stored, never read)
 *   35-41                the same seven arrays for leg 2
 * The number of periods n is the count of leading non-negative entries of leg 1's AccrualStart;
 * both legs use it. Of FixingDate only leg 1's second entry is read (the fixing mode, below).
 *
 * Day-count codes, year fraction from start s to end e (whole days = trunc(e) - trunc(s)):
 *   1          whole days / 365
 *   3          30E/360: (min(D2,30) - min(D1,30) + 30 (M2 - M1) + 360 (Y2 - Y1)) / 360
 *   5          30E/360 rounded to whole months: m = floor(12 f + 0.5), f = m / 12 when m <= 12
 *              (181 days of 30E/360 give exactly 6/12)
 *   4          whole days / the days from s to the same calendar date one year later (365 or
 *              366). A 29 February start has no such date; its year runs to 1 March, 366 days.
 *   any other  whole days / 360
 * Calendar dates before the year 100 or after 9999 count as the nearest end of that range.
 */
NOTES_VISIBLE int32_t NOTES_CALL PullSwapInfo(
    const int32_t* SwapType, const char* SwapName, const double* ValuationDate, const double* ReservedDate,
    const double* ForwardDate, const int32_t* AmortizingFlag, const int32_t* ReservedCode,
    const int32_t* ReservedFlag, const int32_t* ExtraPaymentsOff, const int32_t* Leg1ExtraOff,
    const double* Leg1ExtraAmount, const double* Leg1ExtraDate, const int32_t* Leg2ExtraOff,
    const double* Leg2ExtraAmount, const double* Leg2ExtraDate, const double* Leg1Notional,
    const int32_t* Leg1Type, const double* Leg1FixedRate, const double* Leg1Spread, const int32_t* Leg1DayCount,
    const char* Leg1Name, const double* Leg2Notional, const int32_t* Leg2Type, const double* Leg2FixedRate,
    const double* Leg2Spread, const int32_t* Leg2DayCount, const char* Leg2Name, const double* Leg1AccrualStart,
    const double* Leg1AccrualEnd, const double* Leg1FixingDate, const double* Leg1PaymentDate,
    const double* Leg1PeriodNotional, const double* Leg1KnownRate, const double* Leg1Reserved,
    const double* Leg2AccrualStart, const double* Leg2AccrualEnd, const double* Leg2FixingDate,
    const double* Leg2PaymentDate, const double* Leg2PeriodNotional, const double* Leg2KnownRate,
    const double* Leg2Reserved);
typedef int32_t(NOTES_CALL* PullSwapInfo_fn)(
    const int32_t*, const char*, const double*, const double*, const double*, const int32_t*, const int32_t*,
    const int32_t*, const int32_t*, const int32_t*, const double*, const double*, const int32_t*, const double*,
    const double*, const double*, const int32_t*, const double*, const double*, const int32_t*, const char*,
    const double*, const int32_t*, const double*, const double*, const int32_t*, const char*, const double*,
    const double*, const double*, const double*, const double*, const double*, const double*, const double*,
    const double*, const double*, const double*, const double*, const double*, const double*);

/* ---- PullZeroRate -----------------------------------------------------------------------------
 *
 * Copies four zero curves into the record and returns 0. 16 pointers, four groups in the order
 * leg-1 discount, leg-1 forward, leg-2 discount, leg-2 forward; each group:
 *   Tenors     double[120]: years, ascending, ended by -1.0
 *   ParRates   double[120], in/out: par swap rates with quarterly fixed payments (decimals); the
 *              converted points come back as continuously compounded zero rates
 *   Name       char[24]: curves of one name form one key-rate group in CalcSwap
 *   SplineFlag int32: non-zero: not-a-knot cubic spline; 0: linear
 *
 * The number of points n is the count of the first group's tenors before its first negative
 * entry; a first group without a negative tenor among its 120 gives n = 0 (nothing is converted;
 * such a curve is empty in CalcSwap). Each group's first n par rates (fewer when its own tenors
 * turn negative sooner) are bootstrapped on a grid of 80 quarters (0.25 to 20 years) without stop
 * test into zero rates at the group's tenors and written back over the caller's par rates; then
 * all 120 tenors and rates of each group are copied into the record. A tenor below 0.25 years
 * takes ln(1 + s T) / T; tenors beyond 20 years take the 20-year grid rate; where a quarter's
 * discount factor would be undefined (1 - 0.25 s S <= 0) the bootstrap stops and the remaining
 * quarters carry the last good spread of zero over par rate.
 *
 * All four groups are read before any rate is written back: groups that share the caller's
 * arrays are converted once in a call. Calling PullZeroRate again with the same arrays converts
 * the already converted rates a second time.
 */
NOTES_VISIBLE int32_t NOTES_CALL PullZeroRate(const double* Leg1DiscountTenors, double* Leg1DiscountParRates,
                                              const char* Leg1DiscountName, const int32_t* Leg1DiscountSpline,
                                              const double* Leg1ForwardTenors, double* Leg1ForwardParRates,
                                              const char* Leg1ForwardName, const int32_t* Leg1ForwardSpline,
                                              const double* Leg2DiscountTenors, double* Leg2DiscountParRates,
                                              const char* Leg2DiscountName, const int32_t* Leg2DiscountSpline,
                                              const double* Leg2ForwardTenors, double* Leg2ForwardParRates,
                                              const char* Leg2ForwardName, const int32_t* Leg2ForwardSpline);
typedef int32_t(NOTES_CALL* PullZeroRate_fn)(const double*, double*, const char*, const int32_t*, const double*,
                                             double*, const char*, const int32_t*, const double*, double*,
                                             const char*, const int32_t*, const double*, double*, const char*,
                                             const int32_t*);

/* ---- PullFXRate -------------------------------------------------------------------------------
 *
 * Copies three FX curves into the record and returns 0. 9 pointers, three groups of:
 *   Tenors  double[120]: years, ended by -1.0
 *   Rates   double[120]: Rates[0] is the spot rate of the currency, the rest its forward FX rates
 *   Name    char[24]: blocks of one name form one FX sensitivity group; "KRW" has none
 * All 120 values are copied. Blocks 1 and 2 belong to legs 1 and 2; block 3 is the common
 * currency of an FX forward.
 */
NOTES_VISIBLE int32_t NOTES_CALL PullFXRate(const double* Fx1Tenors, const double* Fx1Rates, const char* Fx1Name,
                                            const double* Fx2Tenors, const double* Fx2Rates, const char* Fx2Name,
                                            const double* Fx3Tenors, const double* Fx3Rates, const char* Fx3Name);
typedef int32_t(NOTES_CALL* PullFXRate_fn)(const double*, const double*, const char*, const double*,
                                           const double*, const char*, const double*, const double*,
                                           const char*);

/* ---- CalcSwap ---------------------------------------------------------------------------------
 *
 * Values the swap in the calling thread's record. Returns 0.0 with every output written, or a
 * negative code with nothing written:
 *   -2000  AmortizingFlag is set and a period of a fixed or floating leg has PeriodNotional 0
 *   -1111  the stored swap type is not 0 to 3 (cannot arise through PullSwapInfo, which stores
 *          only 0 to 3; kept for a record that holds anything else)
 * If the working memory (about 100 KB) cannot be allocated it returns NaN and writes nothing.
 *
 * 57 pointers to doubles; every array has room for 120 and is written in full:
 *    1      [1]  swap value V
 *    2      [2]  leg values P1, P2
 *    3      [2]  leg durations (parallel)
 *    4      [2]  leg convexities (parallel)
 *    5-12        leg 1 per period: accrual start, accrual end, rate, coupon, discount factor,
 *                present value, converted coupon, converted present value
 *   13-20        leg 2, the same eight
 *   21-27        key-rate block 1: tenors, leg-1 duration, leg-2 duration, swap duration, leg-1
 *                convexity, leg-2 convexity, swap convexity
 *   28-34, 35-41, 42-48   key-rate blocks 2, 3, 4, same order
 *   49-51        FX block 1: tenors, delta, gamma
 *   52-54, 55-57          FX blocks 2 and 3
 * Slots past the used counts hold -1.0 in the two accrual date arrays and 0 elsewhere; so do all
 * figures a swap type does not produce.
 *
 * Curves. Each leg has a discount and a forward curve (CZeroRate), linear or not-a-knot spline:
 * the rate at T years is the polynomial of the first segment [t_(i-1), t_i] (i >= 1) with T <= t_i,
 * the first segment also below t_1 (and below t_0, dates before the valuation date included);
 * beyond the last tenor the last segment's coefficients continue from the last point (no flat
 * extrapolation: a linear curve runs on along its last slope). One point reads flat, no point
 * reads 0. A spline curve of three points is the parabola through them, of two the straight line;
 * a spline curve whose tenors do not rise strictly is read linearly, and a linear segment of no
 * length has slope 0. A zero rate of exactly 0 is a rate like any other. Discount factor to date
 * D: 0 before the valuation date, else exp(-z(T) T); forward rate over [D1, D2]:
 * (P1 / P2 - 1) / ((D2 - D1) / 365), or the zero rate at D2 when D1 = D2 or either discount
 * factor is 0.
 *
 * Periods i = 0 .. n-1 of each leg:
 *   - live when the valuation date is before AccrualEnd[i]; a live period has its discount factor
 *     to PaymentDate[i] and (floating) its forward, a past one 0 for both, while its rate and
 *     coupon are still reported;
 *   - fixing mode: when n >= 2 and leg 1's AccrualStart[1] + 5 < FixingDate[1], period i >= 1 of
 *     both legs projects over [AccrualStart[i-1], AccrualStart[i]] of its leg, and period 0 over
 *     its own accrual period; otherwise every period over [AccrualStart[i], AccrualEnd[i]];
 *   - a leg type other than 0 or 1 shows its discount factors and nothing else (rates, coupons and
 *     values 0) and is never refused with -2000;
 *   - notional N_i = PeriodNotional[i] if non-zero, else (amortizing: -2000) the leg notional;
 *   - rate: the first live period of a floating leg with a non-zero KnownRate[i] takes that rate
 *     instead of spread plus forward; otherwise Spread + forward (floating) or FixedRate (fixed);
 *   - coupon C_i = floor(f_i x rate x N_i + 0.5), f_i the leg's year fraction over the accrual
 *     period: whole units, 0.5 rounding up. The last period of a type-1 swap adds N_i (final
 *     exchange); an amortizing swap adds the reduction N_(i-1) - N_i (leg notional - N_0 at i = 0);
 *   - present value DF_i x C_i; the leg value P is their sum.
 * Extra payments (types 0, 1, 3; none when ExtraPaymentsOff is set): when LegkExtraOff is 0 and
 * the valuation date is on or before LegkExtraDate, P_k gains LegkExtraAmount x leg k's discount
 * factor to that date. The tables do not show them.
 *
 * Swap value:
 *   type 0   V = P1 - P2. Converted columns stay 0.
 *   type 1, 3   V = P1 - (X2 / X1) P2, X1 and X2 the spots of FX blocks 1 and 2 (a spot X1 of 0
 *            gives the ratio 0); converted coupon and present value are leg 1's x X1, leg 2's
 *            x X2.
 *   type 2   FX forward on ForwardDate T, tau = (T - valuation date) / 365: F_k the FX curve k at
 *            tau (cubic spline in years), X_k its spot, z leg 1's discount zero rate at tau; leg k
 *            (k = 1, 2) is discounted with DF_k = exp(-r_k tau), r_k = z + ln((F_3 / F_k) /
 *            (X_3 / X_k)) / tau, formed as exp(-z tau - ln(...)) so that a delivery on the
 *            valuation date is defined; DF_k = 0 when one of F_k, F_3, X_k, X_3 is 0 or below.
 *            The legs' periods are tabled as for the other types; then the last period of each leg
 *            shows rate 0, coupon = the leg notional, DF_k and DF_k x notional, and the leg value
 *            is that present value. A deal without periods still values both legs (its tables stay
 *            empty). V and the converted columns as for types 1 and 3.
 *
 * Sensitivities are differences of revaluations on bumped copies of the curves (the record is
 * never changed) of a sensitivity base: the valuation above, except that a type-0 swap's last
 * coupons also pay the period notional and a type-2 forward is valued as
 *   V' = (F_1 N1 - F_2 N2) / F_3 x exp(-z tau) x X_3 / X_1   (0 when F_3 or X_1 is 0 or below),
 * the same value as V. With P a base leg value and P+ and P- its values after a move of +0.0001
 * and -0.0001: duration = -(P+ - P-) / (P x 0.0002), convexity = (P+ + P- - 2P) / (P x 2e-08),
 * and both 0 when P is 0 (an empty leg, a leg of another type).
 *   - parallel (outputs 3, 4): every zero rate of all four curves moved; 0 for type 2;
 *   - key rates (outputs 21-48): the four curves (leg-1 discount, leg-1 forward, leg-2 discount,
 *     leg-2 forward) are grouped by name, in that order of first appearance; group g fills block
 *     g with the tenors of its first curve, and for each of its points j the zero rate j of every
 *     curve of the group is moved (a curve of the group with fewer points is left alone). Leg
 *     figures as above, swap duration and convexity = leg 1's - leg 2's; for type 2 the leg
 *     figures stay 0 and the swap figures are formed from V' directly;
 *   - FX (type 2 only, outputs 49-57): the three FX curves are grouped by name likewise; block g
 *     has the tenors of its first curve, and for each point j the rate j of every curve of the
 *     group (the spot too when j = 0) is multiplied by 1.01 (V+) and by 0.99 (V-); with
 *     dX = X_j x 1.01 - X_j x 0.99, X_j the first curve's rate j: delta_j = (V+ - V-) / (V' dX),
 *     gamma_j = (V+ + V- - 2V') / (2 dX^2 V'); both 0 when dX = 0, when V' = 0, or for the group
 *     named "KRW".
 */
NOTES_VISIBLE double NOTES_CALL CalcSwap(
    double* Value, double* LegValues, double* LegDurations, double* LegConvexities, double* Leg1Start,
    double* Leg1End, double* Leg1Rate, double* Leg1Coupon, double* Leg1DiscountFactor, double* Leg1PresentValue,
    double* Leg1ConvertedCoupon, double* Leg1ConvertedPresentValue, double* Leg2Start, double* Leg2End,
    double* Leg2Rate, double* Leg2Coupon, double* Leg2DiscountFactor, double* Leg2PresentValue,
    double* Leg2ConvertedCoupon, double* Leg2ConvertedPresentValue, double* KeyRate1Tenors,
    double* KeyRate1Leg1Duration, double* KeyRate1Leg2Duration, double* KeyRate1SwapDuration,
    double* KeyRate1Leg1Convexity, double* KeyRate1Leg2Convexity, double* KeyRate1SwapConvexity,
    double* KeyRate2Tenors, double* KeyRate2Leg1Duration, double* KeyRate2Leg2Duration,
    double* KeyRate2SwapDuration, double* KeyRate2Leg1Convexity, double* KeyRate2Leg2Convexity,
    double* KeyRate2SwapConvexity, double* KeyRate3Tenors, double* KeyRate3Leg1Duration,
    double* KeyRate3Leg2Duration, double* KeyRate3SwapDuration, double* KeyRate3Leg1Convexity,
    double* KeyRate3Leg2Convexity, double* KeyRate3SwapConvexity, double* KeyRate4Tenors,
    double* KeyRate4Leg1Duration, double* KeyRate4Leg2Duration, double* KeyRate4SwapDuration,
    double* KeyRate4Leg1Convexity, double* KeyRate4Leg2Convexity, double* KeyRate4SwapConvexity,
    double* FxBlock1Tenors, double* FxBlock1Delta, double* FxBlock1Gamma, double* FxBlock2Tenors, double* FxBlock2Delta,
    double* FxBlock2Gamma, double* FxBlock3Tenors, double* FxBlock3Delta, double* FxBlock3Gamma);
typedef double(NOTES_CALL* CalcSwap_fn)(double*, double*, double*, double*, double*, double*, double*, double*,
                                        double*, double*, double*, double*, double*, double*, double*, double*,
                                        double*, double*, double*, double*, double*, double*, double*, double*,
                                        double*, double*, double*, double*, double*, double*, double*, double*,
                                        double*, double*, double*, double*, double*, double*, double*, double*,
                                        double*, double*, double*, double*, double*, double*, double*, double*,
                                        double*, double*, double*, double*, double*, double*, double*, double*,
                                        double*);

/* The codes CalcSwap returns. */
#define SWAPVAL_PERIOD_NOTIONAL_MISSING (-2000.0)
#define SWAPVAL_SWAP_TYPE_INVALID (-1111.0)

#ifdef __cplusplus
}
#endif

#endif
