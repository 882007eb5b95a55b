// The input checks of the peak cliquet note, in the order hosts rely on.
#include <cstdint>

#include "common/result_codes.h"
#include "deal.h"

namespace notes::peak_cliquet {

int16_t checkInputs(const HostArgs& a) {
  if (const int16_t code = cliquet::checkMarketAndFixings(a.market, a.nObs, a.fixingDays, a.nFix); code != Success)
    return code;
  if (a.redeemType < 1 || a.redeemType > 3) return RedemptionRuleInvalid;
  if (a.maturityStyle != 1 && a.maturityStyle != 2) return MaturityStyleInvalid;
  if (a.kiPayoff < 1 || a.kiPayoff > 4) return KnockInRuleInvalid;
  if (a.resetAfterObs != 0 && a.resetAfterObs != 1) return ResetFlagInvalid;
  // An observation must read a fixing period the deal has.
  if (!cliquet::fixingIndicesValid(a.obsFixing, a.nObs, a.nFix)) return FixingIndexNegative;
  if (const int16_t code = cliquet::checkPaymentDays(a.payDays, a.nObs, a.fixingDays, a.nFix); code != Success)
    return code;
  if (a.knockedIn != 0 && a.knockedIn != 1) return KnockedInFlagInvalid;
  if (!cliquet::pathCountValid(a.nPaths)) return PathCountOutOfRange;
  return Success;
}

}  // namespace notes::peak_cliquet
