/* TesselSpread: autocallable note on two underlyings whose early redemption depends on the spread
 * between their levels (first minus second), by Monte Carlo, with bump-and-revalue delta, gamma
 * and vega of each underlying. A knock-in barrier, watched every day on either the spread or the
 * worse level, decides the maturity payment, which is floored by a maximum loss. Besides the price
 * it returns, per ending slot, the fraction of paths and the mean discounted amount.
 *
 * Link: libTesselSpread.so (Linux) or TesselSpread.dll (32-bit Windows); it loads notes_util
 * beside it. The function uses the host calling convention (__stdcall on Windows). Results are
 * per 10,000 of notional.
 *
 * Model. Each level moves by daily log-normal steps from level1 and level2: each day two standard
 * normals z_1, then z_2, are drawn from notes_util and
 *   S_1(t+1) = S_1(t) exp((r_1(t) - q_1 - sigma_1(t)^2 / 2) / 365 + z_1 sigma_1(t) sqrt(1/365))
 *   S_2(t+1) = S_2(t) exp((r_2(t) - q_2 - sigma_2(t)^2 / 2) / 365 + e_2 sigma_2(t) sqrt(1/365)),
 *   e_2 = rho z_1 + sqrt(1 - rho^2) z_2,
 * rho = correlation, r_k(t) and sigma_k(t) the daily rate and volatility of the asset's drift
 * curve and volatility curve (notes_util daily grids), up to the last observation day. A
 * correlation of +1 gives both assets exactly the same shocks, -1 exactly opposite ones. No
 * variance reduction: nPaths paths are drawn one after the other.
 *
 * Payoff of a path, per unit of notional, V = 0 at the start; DF(d) the discount factor to day d
 * (d / 365 years on the discount curve), DF_j = DF(payDays[j]), DF_T = DF(payDays[nObs-1]);
 * x(t) = S_1(t) - S_2(t) for spreadType 2, min(S_1(t), S_2(t)) for spreadType 1:
 *   for j = 0 .. nObs-1: if S_1 - S_2 >= autocallLevel[j] on obsDays[j] (the spread, under both
 *   spread types): V += DF_j redemptionAmount[j], slot j, the path ends. Otherwise, for
 *   j < nObs-1, the coupon DF_j obsCoupon[j] is added to V and to amountBySlot[j].
 *   not redeemed: knocked in if knockedIn = 1 or x(t) <= kiBarrier on some day t from day 0 (the
 *   current levels) to obsDays[nObs-1]:
 *     knocked in: payment = max(1 - maxLoss, y) + obsCoupon[nObs], slot nObs+1, with
 *                 y = S_1(T) - S_2(T) + 1 for spreadType 2, min(S_1(T), S_2(T)) for spreadType 1
 *                 (T = obsDays[nObs-1]);
 *     otherwise:  payment = 1 + obsCoupon[nObs-1], slot nObs;
 *     V += DF_T payment.
 *
 * Results. price = 10000 x (sum of V over the paths) / nPaths. probBySlot[s] = paths ending in
 * slot s / nPaths; amountBySlot[s] = 10000 x (sum of the discounted amounts recorded in slot s) /
 * nPaths: the redemption or final payment of the paths that end there and, for s < nObs-1, the
 * coupons paid at observation s on the paths that go on. The entries of amountBySlot add up to
 * the price. A fractional nPaths runs ceil(nPaths) paths, every sum still divided by nPaths.
 *
 * Greeks (mode other than 1). The bump-and-revalue rules of the Greek family with a 1 % bump for
 * delta and gamma: for asset k, V+ and V- are runs with level_k scaled by 1.01 and 0.99,
 *   delta_k = (V+ - V-) x 0.5 / (level_k x 0.01 x 100)     (the price change per 0.01 of level)
 *   gamma_k = (V+ + V- - 2 price) / (level_k^2 x 0.01^2 x 10000)
 *   vega_k  = (V+ - V-) / (0.01 x 200), every entry of vols_k raised and lowered by 0.01
 *             (the price change per volatility point; a volatility below 0.01 lowered by 0.01
 *             acts as its magnitude, the daily grids work in variance).
 * No cross gamma. Delta and gamma are 0 for a level of 0 (no proportional bump moves it). A full
 * call costs 13 runs of the engine. The slot arrays are those of the unbumped run.
 *
 * Seeds. Every run restarts the notes_util generator with the seed (UtilNormal(UTIL_SEED(seed))):
 * every 16-bit seed, 0, 1 and negative ones included, reproduces its results bit for bit, and all
 * runs of one call use the same normal draws. The generator is per thread: a host may price on
 * several threads at once; calls must not overlap on one thread.
 */
#ifndef NOTES_TESSELSPREAD_H
#define NOTES_TESSELSPREAD_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Export "TesselSpread" (176 argument bytes): checks the inputs, then writes the slots and price
 * of the unbumped run and, unless mode = 1, the six Greeks.
 *
 *   seed              short, seed of the notes_util normals
 *   mode              short; 1: price and slots only (the Greek outputs are not touched); any
 *                     other value: also delta, gamma and vega of both assets
 *   level1, level2    doubles, current levels relative to the initial levels (0 is allowed)
 *   curveTenors       nCurve doubles: tenors in years of every curve
 *   driftRates1,
 *   driftRates2       nCurve doubles each: continuously compounded zero rates of each drift
 *   discountRates     nCurve doubles: continuously compounded zero rates for discounting
 *   nCurve            short
 *   volTenors         nVol doubles: volatility tenors in years
 *   vols1, vols2      nVol doubles each: annualised volatilities
 *   nVol              short
 *   correlation       double, correlation of the two shocks
 *   dividendYield1,
 *   dividendYield2    doubles, continuous dividend yields
 *   autocallLevel     nObs doubles: spread level for early redemption at observation j (any value)
 *   kiBarrier         double, knock-in level (on the spread or the worse level)
 *   redemptionAmount  nObs doubles: amount paid on early redemption at j
 *   obsCoupon         nObs + 1 doubles: [0 .. nObs-2] coupon paid at j without redemption;
 *                     [nObs-1] maturity coupon without knock-in; [nObs] amount added after
 *                     knock-in (any value)
 *   obsDays, payDays  nObs shorts each: observation and payment days after the valuation day
 *   nObs              short
 *   spreadType        short; 1: knock-in and maturity use the worse level; 2: they use the spread
 *   knockedIn         short; 1: the knock-in already happened
 *   nPaths            double, number of paths
 *   maxLoss           double; after knock-in the payment is at least 1 - maxLoss
 *   probBySlot        nObs + 2 doubles, output: fraction of paths per slot
 *   amountBySlot      nObs + 2 doubles, output: mean discounted amount per slot, per 10,000
 *   price             receives the price
 *   delta1, delta2, gamma1, gamma2, vega1, vega2   receive the Greeks (mode other than 1)
 * The host's input arrays are only read, never written; the bumped runs work on copies.
 *
 * Result codes, the first failing check in this order; nothing is written on failure (neither
 * the slots, the price nor any Greek). A NaN fails the check of its field.
 *   -108  nCurve < 1
 *   -117  nVol < 1
 *   -100  level1 < 0 or level2 < 0
 *   -111  nObs < 1
 *   -101  a curve tenor not >= 0
 *   -102  a rate of either drift curve > 1
 *   -103  a discount rate > 1
 *   -104  a volatility of either asset not >= 0
 *   -105  a dividend yield > 1
 *   -106  an observation day < 1, or not strictly increasing
 *   -107  a payment day < 1, not strictly increasing, or before its observation day
 *   -109  a volatility tenor not > 0
 *   -110  correlation > 1 or < -1
 *   -121  a redemptionAmount entry not >= 1
 *   -120  kiBarrier >= 1
 *   -126  spreadType not 1 or 2
 *   -128  knockedIn not 0 or 1
 *   -112  nPaths not > 0 (0 prices nothing), or infinite (it would never finish)
 *   -113  maxLoss > 1
 *   -400  the working memory could not be allocated (nothing written)
 *      1  success
 * Counts are checked before the arrays they size are read.
 */
NOTES_VISIBLE int16_t NOTES_CALL TesselSpread(
    int16_t seed, int16_t mode, double level1, double level2, const double* curveTenors, const double* driftRates1,
    const double* driftRates2, const double* discountRates, int16_t nCurve, const double* volTenors,
    const double* vols1, const double* vols2, int16_t nVol, double correlation, double dividendYield1,
    double dividendYield2, const double* autocallLevel, double kiBarrier, const double* redemptionAmount,
    const double* obsCoupon, const int16_t* obsDays, const int16_t* payDays, int16_t nObs, int16_t spreadType,
    int16_t knockedIn, double nPaths, double maxLoss, double* probBySlot, double* amountBySlot, double* price,
    double* delta1, double* delta2, double* gamma1, double* gamma2, double* vega1, double* vega2);
typedef int16_t(NOTES_CALL* TesselSpread_fn)(int16_t, int16_t, double, double, const double*, const double*,
                                             const double*, const double*, int16_t, const double*, const double*,
                                             const double*, int16_t, double, double, double, const double*, double,
                                             const double*, const double*, const int16_t*, const int16_t*, int16_t,
                                             int16_t, int16_t, double, double, double*, double*, double*, double*,
                                             double*, double*, double*, double*, double*);

#ifdef __cplusplus
}
#endif

#endif
