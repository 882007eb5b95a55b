// The Monte Carlo engine of the step-down autocallable: market set-up, antithetic daily paths,
// scenario payoffs and the read-out of price, outcome statistics and bumped-path Greeks.
#pragma once

#include <cstdint>
#include <span>

#include "equity/step_down/deal.h"
#include "payoff.h"

namespace notes::tessel {

struct Results {
  std::span<double> p;           // [nStrike + 2] probability of each outcome
  std::span<double> cf;          // [nStrike + 2] mean undiscounted payment of each outcome x 10,000
  double* price;                 // per 10,000 of notional
  std::span<double> delta;       // [nStock]  bumped-path Greeks, mode BumpedGreeks only
  std::span<double> gamma;       // [nStock]
  std::span<double> crossGamma;  // [nStock x nStock]
};

// Values the note and writes the results; returns 1. A deal without curve points, volatility
// points, underlyings, observations or a positive finite number of paths is not simulated: the
// price and the outcome arrays are 0.
int16_t monteCarloEngine(const Deal& deal, Mode mode, const Results& results);

// Price change per volatility point: the underlying `index` (1-based) has its whole volatility
// curve moved by +0.01 and by -0.01, the note is revalued price-only on the same random numbers
// for each, and half the difference is returned. An index outside 1 .. nStock moves nothing and
// gives 0.
double volatilityVega(const Deal& deal, int index);

}  // namespace notes::tessel
