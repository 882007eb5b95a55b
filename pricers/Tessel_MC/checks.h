// Input checks of Tessel_MC, in the order the host relies on: the first failing check's code.
#pragma once

#include <cstdint>

#include "equity/step_down/deal.h"

namespace notes::tessel {

// Returns 1 when every check passes, else the code of the first one that fails. A value that is
// not a number fails the range check of its field.
int16_t checkDeal(const Deal& deal, int resultType);

}  // namespace notes::tessel
