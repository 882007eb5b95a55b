// The vega of the grid pricers: the price change per volatility point, from two full pricings
// with every volatility of one curve raised, then lowered, by 0.01.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace notes::fdm {

inline constexpr double kVolBump = 0.01;

// `priceWith(bumpedVols)` prices the note with `vols` replaced by the bumped copy.
template <class PriceWith>
double volatilityPointVega(std::span<const double> vols, PriceWith priceWith) {
  std::vector<double> bumped(vols.begin(), vols.end());
  for (double& s : bumped) s += kVolBump;
  const double up = priceWith(std::span<const double>(bumped));
  for (std::size_t i = 0; i < bumped.size(); ++i) bumped[i] = vols[i] - kVolBump;
  const double down = priceWith(std::span<const double>(bumped));
  return (up - down) / (kVolBump * 200.0);
}

}  // namespace notes::fdm
