/* SecondChanceOption: one-asset note with at most two observations, by Monte Carlo with
 * antithetic paths, with bump-and-revalue delta, gamma and vega. If at the first of two
 * observations the average of the last days reaches a level, the note pays the principal plus a
 * capped participation in the average's rise; otherwise, at maturity, it pays the principal plus
 * an upside or downside participation in the final average. Besides the price it returns, per
 * ending slot, the fraction of paths and the mean amount.
 *
 * Link: libSecondChanceOption.so (Linux) or SecondChanceOption.dll (32-bit Windows); it loads
 * notes_util beside it. All functions use the host calling convention (__stdcall on Windows).
 * Results are per 10,000 of notional.
 *
 * Model. The level moves by daily log-normal steps from `level`, in antithetic pairs: each day one
 * standard normal z from notes_util moves both paths of a pair,
 *   S(t+1) = S(t) exp((r(t) - q - sigma(t)^2 / 2) / 365 +/- z sigma(t) sqrt(1/365))
 * (plus path with +z, minus path with -z), r(t) and sigma(t) the daily rate and volatility of the
 * drift curve and volatility curve (notes_util daily grids), up to the last observation day.
 *
 * Averages. At observation k the average A_k of the last avgWindow daily levels up to and
 * including obsDays[k]. At the first observation, when nPastLevels >= 1, the first nPastLevels
 * entries of pastLevels stand in for the earliest days of the window and only the last
 * avgWindow - nPastLevels days are simulated; later observations use simulated days only. An
 * average is (the past entries, then the levels of the days) / avgWindow. Day 0 (the valuation
 * day) is never averaged: a window may start on day 1 at the earliest (checked, -106).
 *
 * Payoff, per unit of notional; slots as in probBySlot:
 *   two observations, A_0 >= firstChanceLevel:
 *       slot 0, 1 + min(earlyCap, (A_0 - 1) x participations[0]) paid on payDays[0]
 *   otherwise, with A the average of the last observation, paid on payDays[nObs-1]:
 *       A > 1:  slot nObs-1, 1 + (A - 1) x participations[nObs-1]   (the upside is not capped)
 *       A <= 1: slot nObs,   1 + (A - 1) x participations[nObs]     (A = 1 repays the principal)
 * With one observation there is no early chance: its average decides between the upside and the
 * downside participation (and past levels enter that average).
 *
 * Results. price = 10000 x (sum over paths of DF(payment day / 365) x amount) / nPaths, DF from
 * the discount curve; probBySlot[k] = paths ending in slot k / nPaths; amountBySlot[k] = 10000 x
 * (sum of their undiscounted amounts) / nPaths.
 *
 * Paths. ceil(nPaths / 2) antithetic pairs are simulated and every sum is divided by nPaths
 * itself: an odd count runs one path more than asked (and the slot fractions then add up to
 * (nPaths + 1) / nPaths).
 *
 * Seeds. Every run restarts the notes_util generator with the seed (UtilNormal(UTIL_SEED(seed))):
 * every 16-bit seed, 0 and 1 included, reproduces its results bit for bit, and all runs of one
 * Greek use the same normal draws. The generator is per thread: a host may price on several
 * threads at once; calls must not overlap on one thread.
 *
 * Arguments shared by every entry, in this order after the seed (short = int16_t):
 *   level             double, current level relative to the initial level (0 is allowed)
 *   pastLevels        doubles: levels already fixed in the first averaging window; its first
 *                     nPastLevels entries are read (none when nPastLevels < 1)
 *   avgWindow         short, number of days averaged at an observation
 *   nPastLevels       short, how many past levels enter the first average
 *   curveTenors       nCurve doubles: tenors in years of both curves
 *   driftRates        nCurve doubles: continuously compounded zero rates of the drift
 *   discountRates     nCurve doubles: continuously compounded zero rates for discounting
 *   nCurve            short
 *   volTenors         nVol doubles: volatility tenors in years
 *   vols              nVol doubles: annualised volatilities
 *   nVol              short
 *   dividendYield     double, continuous dividend yield
 *   firstChanceLevel  double, first-observation average that triggers the early payment
 *   earlyCap          double, cap on the early payment above the principal (any value)
 *   obsDays           nObs shorts: observation days after the valuation day
 *   payDays           nObs shorts: payment days
 *   nObs              short, 1 or 2
 *   participations    nObs + 1 doubles: with two observations [0] early participation; always
 *                     [nObs-1] upside and [nObs] downside participation at maturity
 *   nPaths            double, number of paths
 * The host's input arrays are only read, never written; the bumped runs of the Greeks work on
 * copies.
 */
#ifndef NOTES_SECONDCHANCEOPTION_H
#define NOTES_SECONDCHANCEOPTION_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Export "SecondChanceOption": checks the inputs, then writes the slots and price of the unbumped
 * run and, unless mode = 1, delta, gamma and vega.
 *
 *   seed, mode     shorts; mode 1: price and slots only (delta, gamma and vega not touched); any
 *                  other mode: also the Greeks, 7 engine runs in all. The slots are those of the
 *                  unbumped run in either mode.
 *   ...            the shared arguments above
 *   probBySlot     nObs + 1 doubles, output: fraction of paths per slot
 *   amountBySlot   nObs + 1 doubles, output: mean undiscounted amount per slot, per 10,000
 *   price          receives the price
 *   delta          receives (V+ - V-) x 0.5 / (level x 0.01 x 100), level scaled by 1.01 and 0.99:
 *                  the price change per 0.01 of level
 *   gamma          receives (V+ + V- - 2 price) / (level^2 x 0.1^2 x 10000), level scaled by 1.1
 *                  and 0.9. Delta and gamma are 0 for a level of 0 (no proportional bump moves it).
 *   vega           receives (V+ - V-) / (0.01 x 200), every volatility raised and lowered by 0.01:
 *                  the price change per volatility point. A volatility below 0.01 lowered by 0.01
 *                  acts as its magnitude (the daily grids work in variance), so the vega at zero
 *                  volatility is 0.
 *
 * Result codes, the first failing check in this order; nothing is written on failure (neither
 * the slots, the price nor any Greek). A NaN fails the check of its field.
 *   -108  nCurve < 1
 *   -117  nVol < 1
 *   -100  level < 0
 *   -111  nObs < 1 or nObs > 2
 *   -101  a curve tenor not >= 0
 *   -102  a drift rate > 1
 *   -103  a discount rate > 1
 *   -104  a volatility not >= 0
 *   -105  dividendYield > 1
 *   -106  an observation day < 1, or not strictly increasing; or an averaging window that does
 *         not fit them: avgWindow < 1, nPastLevels > avgWindow, obsDays[0] < avgWindow - p
 *         (p = nPastLevels when >= 1, else 0), or with two observations obsDays[1] < avgWindow
 *   -107  a payment day < 1, not strictly increasing, or before its observation day
 *   -109  a volatility tenor not > 0
 *   -116  firstChanceLevel not > 0
 *   -112  nPaths not > 0, or infinite
 *   -129  a participation (nObs + 1 entries) not >= 0
 *   -400  the working memory could not be allocated (nothing written)
 *      1  success
 * earlyCap and the past levels take any value. Counts are checked before the arrays they size
 * are read.
 */
NOTES_VISIBLE int16_t NOTES_CALL SecondChanceOption(
    int16_t seed, int16_t mode, double level, const double* pastLevels, int16_t avgWindow, int16_t nPastLevels,
    const double* curveTenors, const double* driftRates, const double* discountRates, int16_t nCurve,
    const double* volTenors, const double* vols, int16_t nVol, double dividendYield, double firstChanceLevel,
    double earlyCap, const int16_t* obsDays, const int16_t* payDays, int16_t nObs, const double* participations,
    double nPaths, double* probBySlot, double* amountBySlot, double* price, double* delta, double* gamma,
    double* vega);
typedef int16_t(NOTES_CALL* SecondChanceOption_fn)(int16_t, int16_t, double, const double*, int16_t, int16_t,
                                                   const double*, const double*, const double*, int16_t,
                                                   const double*, const double*, int16_t, double, double, double,
                                                   const int16_t*, const int16_t*, int16_t, const double*, double,
                                                   double*, double*, double*, double*, double*, double*);

/* The entries below run no checks: call them with inputs that SecondChanceOption accepts. Look
 * them up by their exported names. The option has one asset: an asset number other than 1
 * returns 0 without simulating. Arguments the engine cannot run on (nCurve or nVol < 1, nObs not
 * 1 or 2, observation days or averaging window refused by -106, nPaths not > 0 or infinite)
 * return 0 without reading the arrays or writing the slots. Should the working storage not be
 * available, they return NaN. */

/* Export "_SecondChanceOption_Value@108": the price (seed, the shared arguments, then
 * probBySlot and amountBySlot, nObs + 1 doubles each, which it fills). */
#define SECONDCHANCEOPTION_VALUE_EXPORT "_SecondChanceOption_Value@108"
typedef double(NOTES_CALL* SecondChanceOption_Value_fn)(
    int16_t seed, double level, const double* pastLevels, int16_t avgWindow, int16_t nPastLevels,
    const double* curveTenors, const double* driftRates, const double* discountRates, int16_t nCurve,
    const double* volTenors, const double* vols, int16_t nVol, double dividendYield, double firstChanceLevel,
    double earlyCap, const int16_t* obsDays, const int16_t* payDays, int16_t nObs, const double* participations,
    double nPaths, double* probBySlot, double* amountBySlot);

/* Export "_SecondChanceOption_Delta@104": delta (seed, asset, shared arguments); slots of its
 * runs go to scratch. */
#define SECONDCHANCEOPTION_DELTA_EXPORT "_SecondChanceOption_Delta@104"
typedef double(NOTES_CALL* SecondChanceOption_Delta_fn)(
    int16_t seed, int16_t asset, double level, const double* pastLevels, int16_t avgWindow, int16_t nPastLevels,
    const double* curveTenors, const double* driftRates, const double* discountRates, int16_t nCurve,
    const double* volTenors, const double* vols, int16_t nVol, double dividendYield, double firstChanceLevel,
    double earlyCap, const int16_t* obsDays, const int16_t* payDays, int16_t nObs, const double* participations,
    double nPaths);

/* Export "_SecondChanceOption_Gamma@112": gamma around V0, the unbumped price of the same inputs
 * and seed (seed, asset, shared arguments, V0). */
#define SECONDCHANCEOPTION_GAMMA_EXPORT "_SecondChanceOption_Gamma@112"
typedef double(NOTES_CALL* SecondChanceOption_Gamma_fn)(
    int16_t seed, int16_t asset, double level, const double* pastLevels, int16_t avgWindow, int16_t nPastLevels,
    const double* curveTenors, const double* driftRates, const double* discountRates, int16_t nCurve,
    const double* volTenors, const double* vols, int16_t nVol, double dividendYield, double firstChanceLevel,
    double earlyCap, const int16_t* obsDays, const int16_t* payDays, int16_t nObs, const double* participations,
    double nPaths, double V0);

/* Export "_SecondChanceOption_Vega@104": vega (seed, asset, shared arguments). */
#define SECONDCHANCEOPTION_VEGA_EXPORT "_SecondChanceOption_Vega@104"
typedef SecondChanceOption_Delta_fn SecondChanceOption_Vega_fn; /* the same arguments as delta */

#ifdef __cplusplus
}
#endif

#endif
