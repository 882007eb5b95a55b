// Black's model for options on a forward rate, with Hart's normal distribution function: the
// shared formula of common/black.h under the names the rate-option engine uses.
#pragma once

#include "common/black.h"
#include "common/normal_cdf.h"

namespace notes::rateoptions {

using OptionType = black::OptionType;
using black::digitalPays;
using black::intrinsicValue;

// Undiscounted Black value per unit of notional and accrual (see black::value).
inline double blackValue(OptionType type, double forward, double strike, double sigma, double expiry) {
  return black::value(type, forward, strike, sigma, expiry, hartNormalCdf);
}

// Probability that a digital pays (see black::digitalProbability).
inline double digitalProbability(OptionType type, double forward, double strike, double sigma, double expiry) {
  return black::digitalProbability(type, forward, strike, sigma, expiry, hartNormalCdf);
}

}  // namespace notes::rateoptions
