// How many paths a Monte Carlo engine runs for the host's path count, a double.
//
// The host's count need not be whole: the engines run the next whole number of paths (or of
// antithetic pairs) at or above it and still divide their sums by the count itself, so a whole
// count is priced exactly on that many paths. Counts that would never finish (infinite) or that
// are not counts (NaN, not positive) are refused by the checking entries; here they give 0 paths,
// and counts beyond 9e15 are capped, so the conversion to an integer is always defined.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace notes::util_paths {

inline constexpr double kMaxPathCount = 9.0e15;

// Paths run one by one while their number is below nPaths: ceil(nPaths).
inline uint64_t pathsToRun(double nPaths) {
  if (!(nPaths > 0.0)) return 0;
  return static_cast<uint64_t>(std::ceil(std::min(nPaths, kMaxPathCount)));
}

// Antithetic pairs run while their number is below nPaths / 2: ceil(nPaths / 2), so an odd count
// runs one path more than asked.
inline uint64_t pairsToRun(double nPaths) {
  if (!(nPaths > 0.0)) return 0;
  return static_cast<uint64_t>(std::ceil(std::min(nPaths, kMaxPathCount) / 2.0));
}

// Whether the count can be run to its end: positive and finite (NaN is not).
inline bool finitePathCount(double nPaths) { return nPaths > 0.0 && !std::isinf(nPaths); }

}  // namespace notes::util_paths
