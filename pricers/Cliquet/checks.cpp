// The input checks of the cliquet note, in the order hosts rely on.
#include <cstdint>

#include "common/result_codes.h"
#include "deal.h"

namespace notes::cliquet_note {
namespace {

// Types 5 and 7 watch an up barrier (termA above the strike), types 6 and 8 a down barrier (termA
// below it); all four need a positive participation termB and hitAlready exactly 0 or 1.
bool barrierTermsInconsistent(int16_t type, const double* terms) {
  if (type < 5 || type > 8) return false;
  const double strike = terms[0], barrier = terms[1], participation = terms[2], hit = terms[4];
  const bool up = type == 5 || type == 7;
  const bool sided = up ? strike < barrier : strike > barrier;
  return !(sided && participation > 0.0 && (hit == 0.0 || hit == 1.0));
}

}  // namespace

int16_t checkInputs(const HostArgs& a) {
  if (const int16_t code = cliquet::checkMarketAndFixings(a.market, a.nPay, a.fixingDays, a.nFix); code != Success)
    return code;
  if (const int16_t code = cliquet::checkPaymentDays(a.payDays, a.nPay, a.fixingDays, a.nFix); code != Success)
    return code;
  if (barrierTermsInconsistent(a.periodType, a.periodTerms)) return PeriodTermsInconsistent;
  if (a.periodType < 1 || a.periodType > 8) return PeriodPayoffTypeInvalid;
  if (a.bestOrWorst != 1 && a.bestOrWorst != 2) return BestWorstSelectorInvalid;
  if (a.principalFlag != 0 && a.principalFlag != 1) return PrincipalFlagInvalid;
  if (a.payStyle != 1 && a.payStyle != 2) return PaymentStyleInvalid;
  if (!cliquet::pathCountValid(a.nPaths)) return PathCountOutOfRange;
  // A payment date must count fixing periods the deal has.
  if (!cliquet::fixingIndicesValid(a.blockEnd, a.nPay, a.nFix)) return FixingIndexNegative;
  return Success;
}

}  // namespace notes::cliquet_note
