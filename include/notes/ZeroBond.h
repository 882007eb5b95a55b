/* ZeroBond: a single payment discounted on a zero curve.
 *
 * Link: libZeroBond.so (Linux) or ZeroBond.dll (32-bit Windows, exports 22 and 23 by ordinal too);
 * it loads notes_util beside it. All functions use the host calling convention (__stdcall on
 * Windows).
 *
 * Curve: n tenors (years, each >= 0) and n continuously compounded zero rates (decimals, 0.035 for
 * 3.5 %), read linearly in time between tenors and flat outside. The host's arrays are never
 * modified: the library prepares a private copy of the rates.
 *
 * Threads. No state: both entries may run on any number of threads at once.
 */
#ifndef NOTES_ZEROBOND_H
#define NOTES_ZEROBOND_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Export "ZeroBond_Price" (ordinal 22). Checks the inputs, then writes
 * notional x DF(days / 365) to *price and returns 1.
 *
 *   tenors, rates  n doubles each
 *   n              number of curve points
 *   notional       amount paid on the payment day (any value)
 *   days           payment day, calendar days after the valuation day (any value)
 *   price          receives the price (a currency amount: the notional discounted)
 *
 * Result codes, the first failing check in this order; nothing is written on failure:
 *   -108  n < 1 (no array is read)
 *   -101  a tenor is not >= 0
 *   -103  a rate is above 1 (a rate of exactly 1, or a negative rate, passes)
 *      1  success
 */
NOTES_VISIBLE int16_t NOTES_CALL ZeroBond_Price(const double* tenors, const double* rates, int16_t n,
                                                double notional, int16_t days, double* price);
typedef int16_t(NOTES_CALL* ZeroBond_Price_fn)(const double*, const double*, int16_t, double, int16_t,
                                               double*);

/* Export "_ZeroBond_Price_Value@24" (ordinal 23): the price of the same inputs, without checks.
 * Call it only with inputs that ZeroBond_Price accepts. Look it up by its exported name. */
#define ZEROBOND_PRICE_VALUE_EXPORT "_ZeroBond_Price_Value@24"
typedef double(NOTES_CALL* ZeroBond_Price_Value_fn)(const double* tenors, const double* rates, int16_t n,
                                                    double notional, int16_t days);

#ifdef __cplusplus
}
#endif

#endif
