#include "common/result_codes.h"

#include "notes/result_codes.h"

namespace notes {

// The texts live in the public C header, so that hosts and the tools read the same table.
const char* resultMessage(int32_t code, CodeFamily family) {
  return notes_result_message(code, family == CodeFamily::RateSwap ? NOTES_FAMILY_RATE_SWAP : NOTES_FAMILY_EQUITY);
}

}  // namespace notes
