// The two entries' calls: their dump logs, the runs a call asks for and the writes to the host.
#pragma once

#include <cstdint>

#include "common/dump_log.h"
#include "deal.h"

namespace notes::spreadcorridor {

// The core entry on the host's 61 arguments. `reportWritten` tells whether the call wrote Report
// (a valuation ran and nothing was refused).
struct CoreOutcome {
  int32_t result = 0;
  bool reportWritten = false;
};
CoreOutcome coreEntry(const HostCall& h);

// The wrapper entry on the host's 56 arguments; the core-only fields of `h` are not read.
int32_t wrapperEntry(const HostCall& h);

// Dump-log lines in their order. The wrapper's lines leave out Curve_Idx, Num_FX_FWD and the two FX
// forward curves.
enum class LogOf { Core, Wrapper };
void logInputs(const log::DumpLog& log, const HostCall& h, LogOf entry);
void logCoreResults(const log::DumpLog& log, const HostCall& h, int32_t result);
void logWrapperResults(const log::DumpLog& log, const HostCall& h, int32_t result);

}  // namespace notes::spreadcorridor
