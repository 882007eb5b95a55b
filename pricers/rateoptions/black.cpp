/*
 * Black-model pricing of undiscounted options and digitals on a forward rate. blackTerms builds d1
 * and d2, and both pricers fall back to the payoff at the forward itself whenever the forward,
 * strike, volatility or expiry is not positive.
 */
#include "pricers/rateoptions/black.h"

#include <cmath>

#include "common/normal_cdf.h"
#include "common/notes_math.h"

namespace notes::rateoptions {
namespace {

struct Moneyness {
  double d1, d2;
};

// The lognormal terms, or false where the model does not apply.
bool blackTerms(double forward, double strike, double sigma, double expiry, Moneyness& out) {
  // The negated comparisons also send NaN inputs to the fallback.
  if (!(forward > 0.0) || !(strike > 0.0) || !(sigma > 0.0) || !(expiry > 0.0)) return false;
  const double stdDev = sigma * std::sqrt(expiry);
  // Catches a product that underflows to 0 even though both factors are positive.
  if (!(stdDev > 0.0)) return false;
  out.d1 = (math::log(forward / strike) + 0.5 * sigma * sigma * expiry) / stdDev;
  out.d2 = out.d1 - stdDev;
  return true;
}

}  // namespace

double intrinsicValue(OptionType type, double rate, double strike) {
  return type == OptionType::Call ? std::fmax(rate - strike, 0.0) : std::fmax(strike - rate, 0.0);
}

bool digitalPays(OptionType type, double rate, double strike) {
  // A rate equal to the strike pays for both types.
  return type == OptionType::Call ? strike <= rate : strike >= rate;
}

double blackValue(OptionType type, double forward, double strike, double sigma, double expiry) {
  Moneyness m;
  if (!blackTerms(forward, strike, sigma, expiry, m)) return intrinsicValue(type, forward, strike);
  if (type == OptionType::Call) return forward * hartNormalCdf(m.d1) - strike * hartNormalCdf(m.d2);
  return strike * hartNormalCdf(-m.d2) - forward * hartNormalCdf(-m.d1);
}

double digitalProbability(OptionType type, double forward, double strike, double sigma, double expiry) {
  Moneyness m;
  if (!blackTerms(forward, strike, sigma, expiry, m)) return digitalPays(type, forward, strike) ? 1.0 : 0.0;
  // A call pays with probability N(d2), a put with N(-d2).
  return hartNormalCdf(type == OptionType::Call ? m.d2 : -m.d2);
}

}  // namespace notes::rateoptions
