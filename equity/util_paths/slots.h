// The outcome arrays of the notes priced on notes_util paths: per ending slot (an early
// redemption, a kind of maturity payment) the fraction of paths that end there and the mean amount
// they record. A value run fills them besides its price; the host receives those of the unbumped
// run, while the bumped runs of the Greek family write theirs into scratch arrays.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/greeks.h"

namespace notes::util_paths {

// The slot arrays a value run fills, `count` entries each.
struct Slots {
  std::span<double> prob;    // fraction of paths
  std::span<double> amount;  // mean amount per 10,000
};

// Slot arrays owned by the caller of a run.
struct SlotArrays {
  std::vector<double> prob, amount;

  explicit SlotArrays(std::size_t count) : prob(count), amount(count) {}
  Slots slots() { return {prob, amount}; }
  void copyTo(double* probBySlot, double* amountBySlot) const {
    std::copy(prob.begin(), prob.end(), probBySlot);
    std::copy(amount.begin(), amount.end(), amountBySlot);
  }
};

// One run of the Greek family: `value(seed, deal on the market, slots)`, restarting the generator
// with `seed`, its `slotCount` slots going to scratch.
template <class Deal, class Value>
struct ScratchRun {
  int16_t seed;
  const Deal& deal;
  std::size_t slotCount;
  Value value;

  double operator()(const greeks::Market& m) const {
    SlotArrays scratch(slotCount);
    return value(seed, deal.on(m), scratch.slots());
  }
};

}  // namespace notes::util_paths
