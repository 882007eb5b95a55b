// European swaptions on a fixed-for-floating swap starting at the option's expiry.
#pragma once

#include <cstdint>

#include "pricers/rateoptions/black.h"
#include "pricers/rateoptions/market.h"

namespace notes::rateoptions {

struct SwaptionTerms {
  OptionType type;  // Call: payer, Put: receiver
  double strike;    // fixed rate of the swap
  int32_t expiryDays;
  int32_t paymentsPerYear;  // at least 1
  int32_t paymentCount;
  double notional;
  double daysInYear;
};

// Notional x annuity x Black value on the forward swap rate; 0 when the swap has no payment.
double valueSwaption(const SwaptionTerms& terms, const ZeroCurve& curve, const VolCurve& vols);

}  // namespace notes::rateoptions
