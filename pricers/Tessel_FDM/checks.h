// Input checks of the grid pricers, one function per condition group. Each returns the result
// code of its group, or notes::Success; the entries call them in their own order.
#pragma once

#include <cstdint>
#include <span>

#include "note_terms.h"

namespace notes::fdm {

// -101: a curve tenor not >= 0.
int16_t checkCurveTenors(std::span<const double> tenors);
// `code` when a rate is above `limit` (a NaN rate passes, as a rate of exactly the limit does).
int16_t checkRatesAtMost(std::span<const double> rates, double limit, int16_t code);
// -104: a volatility not >= 0.
int16_t checkVols(std::span<const double> vols);
// -104: a volatility not > 0.
int16_t checkPositiveVols(std::span<const double> vols);
// -106: an observation day below 1, or the days not strictly increasing.
int16_t checkObservationDays(const NoteTerms& terms);
// -107: a payment day below 1, not strictly increasing, or before its observation day.
int16_t checkPaymentDays(const NoteTerms& terms);
// -109: a volatility tenor not > 0.
int16_t checkVolTenors(std::span<const double> volTenors);
// -116: a redemption barrier not > 0, or low > middle or middle > high before maturity.
int16_t checkRedemptionBarriers(const NoteTerms& terms);
// -121: low amount > middle amount or middle amount > high amount before maturity.
int16_t checkRedemptionAmounts(const NoteTerms& terms);
// -120: the knock-in barrier outside [0, 1).
int16_t checkKnockInBarrier(double kiBarrier);
// `code` when the flag is not 0 or 1.
int16_t checkFlag(int16_t flag, int16_t code);

}  // namespace notes::fdm
