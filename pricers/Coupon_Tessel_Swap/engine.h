// The parts of Coupon_Tessel_Swap's valuation: settlement from the fixings and the simulation of
// what lies ahead, both against the funding leg from the period under way.
#pragma once

#include <cstdint>
#include <span>

#include "equity/funding_leg/funding_leg.h"
#include "swap.h"

namespace notes::coupon_tessel_swap {

// The funding outputs of the periods from the one under way.
struct FundingResults {
  std::span<double> p, cf;
};

// Monte Carlo value of the observations and coupon periods of `note` (zero-rate curves; every
// observation on its own day) against `leg`. Adds into the zeroed outputs, divides them by
// nTrials and writes the price. When every bUpHitted entry is 1 the swap ends at observation 0
// without simulation (kSettled); otherwise kSimulated.
int32_t simulate(const Deal& note, const funding::Leg& leg, int32_t seed, const Results& out,
                 const FundingResults& fundingOut);

}  // namespace notes::coupon_tessel_swap
