// Black's model for options on a forward rate, with the normal distribution function as a
// parameter: the rate-option pricers use Hart's double-precision function, the short-rate
// calibration the polynomial one its calibrated volatilities are quoted against.
#pragma once

namespace notes::black {

// 1 pays when the rate is above the strike (cap, payer swaption), 2 when it is below (floor,
// receiver swaption): the hosts' option type codes.
enum class OptionType { Call = 1, Put = 2 };

// A cumulative standard normal distribution function.
using NormalCdf = double (*)(double);

// Payoff at a known rate: max(rate - K, 0) for a call, max(K - rate, 0) for a put.
double intrinsicValue(OptionType type, double rate, double strike);

// Whether a digital pays at a known rate: a call when strike <= rate, a put when strike >= rate
// (a rate exactly at the strike pays on both sides).
bool digitalPays(OptionType type, double rate, double strike);

// Undiscounted Black value per unit of notional and accrual of an option on forward F, strike K,
// volatility sigma and expiry T years: F N(d1) - K N(d2) for a call, K N(-d2) - F N(-d1) for a
// put, d1 = (ln(F/K) + sigma^2 T / 2) / (sigma sqrt(T)), d2 = d1 - sigma sqrt(T). Where the
// lognormal model has no meaning (F or K not above zero) or no time value is left (sigma sqrt(T)
// not above zero) the option is worth its payoff at the forward; for K <= 0 < F that is the
// model's own value F - K.
double value(OptionType type, double forward, double strike, double sigma, double expiry, NormalCdf N);

// Probability that a digital pays under the same model: N(d2) for a call, N(-d2) for a put; in the
// cases without a lognormal model or time value, 1 or 0 by `digitalPays` at the forward.
double digitalProbability(OptionType type, double forward, double strike, double sigma, double expiry,
                          NormalCdf N);

}  // namespace notes::black
