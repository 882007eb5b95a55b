// One valuation of the swap (the work of norv_RangeAccrualSwap_I after its checks): curves,
// calibration, simulation. Nothing is written to the host until the whole valuation is done.
#pragma once

#include <cstdint>
#include <vector>

#include "swap_args.h"

namespace notes::ratecorridor {

struct Valuation {
  int32_t calibration = 0;  // iterations of the optimiser, or -1
  double kappa = 0.0;
  std::vector<double> bucketTimes, bucketVols;
  bool valued = false;      // false: the valuation date is not before the end of a leg
  double result[4] = {};    // total, option, structured leg, floating leg
  std::vector<double> expectedAmounts;  // structured coupons, then floating coupons
};

// Values inputs that passed the checks. Reads `*a.kappa` as the calibration's start value and no
// other output.
Valuation value(const SwapArgs& a);

// Writes a valuation to the host as the valuation entry does: the zeroed rate-2 entries, kappa
// (when calibrated), the buckets, and when something was valued Result and, with
// `couponAmounts`, the coupon amounts into Exp_Cpn.
void write(const SwapArgs& a, const Valuation& v, bool couponAmounts);

// The valuation entry's whole call on `a`: the checks, then value and write. Returns the check's
// code or the calibration result.
int32_t valuationEntry(const SwapArgs& a);

}  // namespace notes::ratecorridor
