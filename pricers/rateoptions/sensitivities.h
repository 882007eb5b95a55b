// The sensitivity table of the rate options: every figure a full revaluation with changed inputs.
//
// Layout, with N the points of all curves together (in argument order) and M the volatility points:
//   0                P
//   1                delta: (P(every par rate +1bp) - P(every par rate -1bp)) / 2
//   2                gamma: (P(every par rate +2bp) - P) / 2 - delta
//   3                vega:  (P(every vol +0.01) - P(every vol -0.01)) / 2
//   4                theta: P(one day later) - P
//   5 .. 5+N-1       key delta of each curve point: (P(point +1bp) - P(point -1bp)) / 2
//   5+N .. 5+2N-1    key gamma: (P(its curve +1bp, point +2bp) - P(its curve +1bp, point as quoted)) / 2
//                    - key delta
//   5+2N .. 5+2N+M-1 vega of each volatility point: (P(vol +0.01) - P(vol -0.01)) / 2
//   5+2N+M           sum over the volatility points of 0.25 x vol x its vega
#pragma once

#include <functional>
#include <span>

#include "pricers/rateoptions/market.h"

namespace notes::rateoptions {

struct ParCurve {
  std::span<const double> tenors, parRates;
};

// The product's value on bootstrapped curves (in the order of the par curves) and volatilities,
// today or one day later.
using Revaluation = std::function<double(std::span<const ZeroCurve> curves, const VolCurve& vols, bool oneDayLater)>;

std::size_t sensitivityTableSize(std::span<const ParCurve> curves, std::size_t volCount);

// Fills `table` (of sensitivityTableSize entries).
void sensitivityTable(std::span<const ParCurve> curves, std::span<const double> volTenors,
                      std::span<const double> vols, const Revaluation& value, std::span<double> table);

}  // namespace notes::rateoptions
