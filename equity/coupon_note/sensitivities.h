// Bump-and-revalue sensitivities of the coupon autocallables (Coupon_Tessel and the equity leg of
// Coupon_Tessel_Swap).
//
// Each sensitivity revalues the deal on a private copy of its bumped inputs through the product's
// own `Revaluation` (price per 10,000 of notional). The revaluations of one sensitivity run in the
// order of the terms of its formula; a revaluation that restarts the random stream (seed 0) gives
// every bump the same random numbers. Indices are 1-based underlyings: an index outside 1 .. nStock,
// or a level of 0 where the formula divides by it, gives 0 without revaluing.
//
// Bumps: spot x 1.01 / x 0.99 (delta, vanna), x 1.1 / x 0.9 (gamma, cross gamma); the whole
// volatility row of the underlying +-0.01; every drift and discount zero rate +-0.01 (rho); every
// observation, payment, coupon and coupon payment day -4 days, or +4 when the first observation
// would not stay ahead (theta).
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "equity/coupon_note/deal.h"

namespace notes::coupon_tessel::sensitivity {

using Revaluation = std::function<double(const Deal&)>;

// (V(S x 1.01) - V(S x 0.99)) x 0.5 / (S x 0.01 x 100)
double delta(const Deal& deal, const Revaluation& value, int32_t i);
// (V(S x 1.1) + V(S x 0.9) - 2 V) / (S^2 x 0.1 x 0.1 x 10000)
double gamma(const Deal& deal, const Revaluation& value, int32_t i);
// i = m: the gamma of i; otherwise
// (V(Si+,Sm+) + V(Si-,Sm-) - V(Si-,Sm+) - V(Si+,Sm-)) x 0.25 / (Si x Sm x 0.1 x 0.1 x 10000)
double crossGamma(const Deal& deal, const Revaluation& value, int32_t i, int32_t m);
// (V(vol + 0.01) - V(vol - 0.01)) x 0.5
double vega(const Deal& deal, const Revaluation& value, int32_t i);
// (V(-4 days) - V) x 0.25, or (V - V(+4 days)) x 0.25 when dates[0] - 4 <= 0
double theta(const Deal& deal, const Revaluation& value);
// (V(rates + 0.01) - V(rates - 0.01)) x 0.5
double rho(const Deal& deal, const Revaluation& value);
// (V(S+,vol+) + V(S-,vol-) - V(S+,vol-) - V(S-,vol+)) x 0.25 / (S x 0.01 x 0.01 x 10000)
double vanna(const Deal& deal, const Revaluation& value, int32_t i);
// V(vol + 0.01) + V(vol - 0.01) - 2 V
double volga(const Deal& deal, const Revaluation& value, int32_t i);

// The price run of the main entry: values the unbumped deal into *price, filling the host's
// outcome arrays, and returns the valuation's code.
using PriceRun = std::function<int32_t(double* price)>;

// Price and every sensitivity into `resultPrice` (5 nStock + 3 entries: [0] price; [i] delta,
// [nStock+i] gamma, [2 nStock+i] vega, i = 1 .. nStock; [3 nStock+1] theta; [3 nStock+2] rho;
// [3 nStock+2+i] vanna; [4 nStock+2+i] volga), in that order of runs: deltas, gammas and vegas,
// theta, rho, the price run, vannas and volgas. Returns the price run's code.
int32_t valueWithSensitivities(const Deal& deal, const Revaluation& value, const PriceRun& priceRun,
                               std::span<double> resultPrice);

}  // namespace notes::coupon_tessel::sensitivity
