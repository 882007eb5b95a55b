// The main entry's input checks and dump-log fields.
#pragma once

#include <cstdint>
#include <span>

#include "common/dump_log.h"
#include "equity/coupon_note/deal.h"

namespace notes::coupon_tessel {

// The code of the first failing input check, in the entry's fixed order, or 0 when all pass.
int32_t firstFailingCheck(const Deal& deal, int32_t resultType);

// The input fields, in order, as the host passed them (curves as par rates).
void logInputs(const log::DumpLog& log, int32_t seed, int32_t resultType, const Deal& deal, int32_t textFlag);

// The result fields after a successful valuation.
void logResults(const log::DumpLog& log, std::span<const double> resultPrice, const Deal& deal, const double* p,
                const double* cf, const double* couponP, const double* couponCf);

}  // namespace notes::coupon_tessel
