// The main entry's input checks and dump-log fields.
#pragma once

#include <cstdint>
#include <span>

#include "common/dump_log.h"
#include "swap.h"

namespace notes::coupon_tessel_swap {

// The main entry's arguments that the deal views do not keep as the host passed them: the packed
// curves and the flag and limit arrays, for the dump log.
struct PackedInputs {
  int32_t seed;
  std::span<const double> r_structure;     // nt x (nStock + 2)
  std::span<const int32_t> flag;           // 6
  std::span<const double> max_loss_profit; // 2
  std::span<const double> IR_r_structure;  // IR_nt x 3
};

// The code of the first failing input check, in the entry's fixed order, or 0 when all pass. The
// rates are tested as the host gave them (par rates).
int32_t firstFailingCheck(const SwapDeal& deal, int32_t resultType);

// The input fields, in order, as the host passed them.
void logInputs(const log::DumpLog& log, const PackedInputs& packed, const SwapDeal& deal);

}  // namespace notes::coupon_tessel_swap
