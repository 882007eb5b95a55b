// The three sensitivity entries after their shared checks.
#pragma once

#include <cstdint>

#include "swap_args.h"

namespace notes::ratecorridor {

int32_t greeksEntry(const SwapArgs& a);   // norv_RangeAccrualSwap_Greeks_I
int32_t keyRateEntry(const SwapArgs& a);  // norv_RangeAccrualSwap_dr_I
int32_t vegaEntry(const SwapArgs& a);     // norv_RangeAccrualSwap_v_I

}  // namespace notes::ratecorridor
