// Valuation of the coupon autocallable: settlement from past fixings, Monte Carlo simulation of
// what lies ahead, and the bump-and-revalue sensitivities.
#pragma once

#include <cstdint>
#include <span>

#include "equity/coupon_note/deal.h"

namespace notes::coupon_tessel {

// Return codes of a valuation.
inline constexpr int32_t kSimulated = 0;
inline constexpr int32_t kSettled = 1;

// Monte Carlo value of the observations and coupon periods of `deal` (zero-rate curves, window
// lengths set). Accumulates into the outcome and coupon slots of `out`, divides them by nTrials and
// writes the price and the discount factors of the slots the paths reached. Returns kSimulated.
int32_t simulate(const Deal& deal, int32_t seed, const Results& out);

// Full valuation: zeroes the outputs, settles the note from the fixings `SC` where an observation
// is fixed, otherwise simulates the observations and coupon periods still ahead. `out` needs no
// discount-factor slots. Returns kSettled or kSimulated.
int32_t value(const Deal& deal, int32_t seed, const Results& out);

// Sensitivities, each a revaluation of `deal` with bumped inputs (indices 1-based). An index
// outside 1 .. nStock, or an underlying whose level is 0 where the result divides by it, gives 0
// without revaluing.
double delta(const Deal& deal, int32_t seed, int32_t i);
double gamma(const Deal& deal, int32_t seed, int32_t i);
double crossGamma(const Deal& deal, int32_t seed, int32_t i, int32_t m);
double vega(const Deal& deal, int32_t seed, int32_t i);
double theta(const Deal& deal, int32_t seed);
double rho(const Deal& deal, int32_t seed);
double vanna(const Deal& deal, int32_t seed, int32_t i);
double volga(const Deal& deal, int32_t seed, int32_t i);

// Price and every sensitivity into `resultPrice` (5 nStock + 3 entries: price, deltas, gammas,
// vegas, theta, rho, vannas, volgas); the price run also fills the outcome and coupon slots of
// `out`. Returns the code of the price run.
int32_t valueWithSensitivities(const Deal& deal, int32_t seed, const Results& out, std::span<double> resultPrice);

}  // namespace notes::coupon_tessel
