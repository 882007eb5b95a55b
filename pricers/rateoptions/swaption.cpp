#include "pricers/rateoptions/swaption.h"

namespace notes::rateoptions {

double valueSwaption(const SwaptionTerms& terms, const ZeroCurve& curve, const VolCurve& vols) {
  if (terms.paymentCount < 1) return 0.0;  // no swap to enter
  const double expiry = terms.expiryDays / terms.daysInYear;
  const double p = terms.paymentsPerYear;
  const int32_t n = terms.paymentCount;
  // Fixed payments follow the expiry at steps of 1/p years, whatever the day basis.
  double sumDf = 0.0;
  for (int32_t i = 1; i <= n; ++i) sumDf += curve.discountFactor(expiry + i / p);
  const double annuity = (1.0 / p) * sumDf;
  if (!(annuity > 0.0)) return 0.0;  // every payment discounted to nothing
  const double forward = (curve.discountFactor(expiry) - curve.discountFactor(expiry + n / p)) / annuity;
  const double sigma = vols.at(terms.expiryDays / terms.daysInYear);
  return blackValue(terms.type, forward, terms.strike, sigma, expiry) * terms.notional * annuity;
}

}  // namespace notes::rateoptions
