/* barrierwarrant: exchange-traded knock-out barrier warrants (KOBA class) in closed form.
 *
 * Link: libbarrierwarrant.so (Linux) or barrierwarrant.dll (32-bit Windows). Self-contained: it
 * loads no other library. The function uses the host calling convention (__stdcall on Windows).
 *
 * A bull warrant is a call that dies when the underlying falls to the barrier, set between the
 * strike and the spot (strike <= barrier < spot); a bear warrant is a put that dies when the
 * underlying rises to the barrier (spot < barrier <= strike). The barrier is watched continuously.
 * On knock-out the holder receives the residual value |barrier - strike|, paid residualLag years
 * after the hit. The closed form assumes the barrier lies between strike and spot as above; other
 * placements are not refused but are not this product.
 *
 * Threads. No state: KOBA_RESULTS may run on any number of threads at once.
 */
#ifndef NOTES_BARRIERWARRANT_H
#define NOTES_BARRIERWARRANT_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Export "KOBA_RESULTS". Values one warrant and writes its price and five Greeks.
 *
 *   koState         0: alive; 1: already knocked out (the residual value is owed)
 *   warrantSide     0: bull (call, barrier below the spot); 1: bear (put, barrier above the spot)
 *   spot            price of the underlying, > 0
 *   strike          strike, > 0
 *   barrierLevel    knock-out barrier, > 0, in the same unit as spot and strike
 *   maturity        years to expiry, >= 0 (0: expiry today, see below)
 *   settleLag       years by which the whole value is discounted further
 *   residualLag     years from the knock-out to the payment of the residual value, >= 0
 *   ratio           multiplier of the value (warrants per underlying)
 *   dividendPV      present value of the dividends paid before expiry; it enters as the yield
 *                   dividendPV / (spot x maturity)
 *   rate            continuously compounded interest rate (decimal)
 *   vol             volatility of the underlying (decimal), > 0 for a live warrant
 *   warrantResults  six doubles, written on return 0:
 *                     [0] price: e^(-rate x settleLag) x value x ratio
 *                     [1] delta, [2] gamma: per unit of the underlying (ratio divided out), from
 *                         spot bumps of 1 %, shrunk for a live warrant to half the relative
 *                         distance to the barrier so that both bumped spots stay alive
 *                     [3] vega: per volatility point (0.01), central bump 0.01, or vol / 2 when
 *                         vol < 0.02
 *                     [4] theta: change over one trading day (1/250 year), from a step of 0.004
 *                         year, or half the remaining time when it is below 0.004; the remaining
 *                         time is maturity for a live warrant, residualLag for a knocked-out one
 *                     [5] rho: per rate point (0.01), central bump 0.001, or rate / 2 when
 *                         rate < 0.002
 *
 * Results, in this order of checks; nothing is written on a refusal:
 *   -128  koState is neither 0 nor 1
 *   -135  warrantSide is neither 0 nor 1
 *      0  priced. A live warrant whose spot is on or beyond its barrier (bull: spot <= barrier;
 *         bear: spot >= barrier) is already dead: price -1 (not scaled by ratio) and every
 *         Greek 0.
 *
 * The other inputs are not checked.
 *
 * Limits:
 *   - maturity 0 (expiry today): a live warrant is worth its payoff max(spot - strike, 0) (bull)
 *     or max(strike - spot, 0) (bear), discounted over settleLag and times ratio; dividendPV is
 *     not used, vega is 0 (vol may be 0), theta is 0 and delta and gamma are those of the
 *     payoff.
 *   - knocked-out warrant (koState 1): price e^(-rate x (settleLag + residualLag)) x
 *     |barrier - strike| x ratio whatever the spot; delta, gamma and vega are 0 (vol may be 0);
 *     theta measures the passage of residualLag and is 0 when residualLag is 0.
 *   - rate exactly 0: rho is the forward difference over +0.001, so the rate never turns
 *     negative.
 *   - close to expiry or with a large dividend yield the terms of the form (barrier/spot)^a x N(b)
 *     tend to 0 where the power overflows; they are evaluated as 0, never as NaN.
 */
NOTES_VISIBLE int16_t NOTES_CALL KOBA_RESULTS(int16_t koState, int16_t warrantSide, double spot, double strike,
                                              double barrierLevel, double maturity, double settleLag,
                                              double residualLag, double ratio, double dividendPV, double rate,
                                              double vol, double* warrantResults);
typedef int16_t(NOTES_CALL* KOBA_RESULTS_fn)(int16_t, int16_t, double, double, double, double, double, double,
                                             double, double, double, double, double*);

#ifdef __cplusplus
}
#endif

#endif
