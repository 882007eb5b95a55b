/*
 * Implements the checks declared in checks.h. Each one scans a single group of inputs with a
 * standard algorithm or a plain loop and maps the result to one code, notes::Success when the
 * group passes. A check stops at the first failing element, so each call reports one code. The two
 * day checks share strictlyIncreasingFromOne, and an empty span passes every span check.
 */
#include "checks.h"

#include <algorithm>

#include "common/result_codes.h"

namespace notes::fdm {
namespace {

// Narrows a ResultCode enumerator to the int16_t that every check returns.
int16_t code(ResultCode c) { return static_cast<int16_t>(c); }

// True when every day is at least 1 and each day exceeds the one before it: {1, 3, 7} passes, {0,
// 2} fails on its first day and {2, 2} fails on its second.
bool strictlyIncreasingFromOne(std::span<const int16_t> days) {
  for (std::size_t k = 0; k < days.size(); ++k)
    if (days[k] < 1 || (k > 0 && days[k] <= days[k - 1])) return false;
  return true;
}

}  // namespace

int16_t checkCurveTenors(std::span<const double> tenors) {
  // A NaN tenor fails here, because t >= 0.0 is false for NaN.
  const bool ok = std::all_of(tenors.begin(), tenors.end(), [](double t) { return t >= 0.0; });
  return ok ? code(Success) : code(CurveTenorOutOfRange);
}

int16_t checkRatesAtMost(std::span<const double> rates, double limit, int16_t failure) {
  const bool ok = std::none_of(rates.begin(), rates.end(), [limit](double r) { return r > limit; });
  return ok ? code(Success) : failure;
}

int16_t checkVols(std::span<const double> vols) {
  const bool ok = std::all_of(vols.begin(), vols.end(), [](double s) { return s >= 0.0; });
  return ok ? code(Success) : code(VolatilityOutOfRange);
}

int16_t checkPositiveVols(std::span<const double> vols) {
  const bool ok = std::all_of(vols.begin(), vols.end(), [](double s) { return s > 0.0; });
  return ok ? code(Success) : code(VolatilityOutOfRange);
}

int16_t checkObservationDays(const NoteTerms& terms) {
  return strictlyIncreasingFromOne(terms.obsDays) ? code(Success) : code(ObservationDaysOutOfRange);
}

int16_t checkPaymentDays(const NoteTerms& terms) {
  if (!strictlyIncreasingFromOne(terms.payDays)) return code(PaymentDaysOutOfRange);
  // Pairs each payment day with the observation day at the same index, so both arrays must hold
  // nObs() entries; a payment on its own observation day is allowed.
  for (int k = 0; k < terms.nObs(); ++k)
    if (terms.payDays[k] < terms.obsDays[k]) return code(PaymentDaysOutOfRange);
  return code(Success);
}

int16_t checkVolTenors(std::span<const double> volTenors) {
  const bool ok = std::all_of(volTenors.begin(), volTenors.end(), [](double t) { return t > 0.0; });
  return ok ? code(Success) : code(VolTenorOutOfRange);
}

int16_t checkRedemptionBarriers(const NoteTerms& terms) {
  const int n = terms.nObs();
  for (int k = 0; k < n; ++k)
    if (!(terms.lowBarrier[k] > 0.0) || !(terms.midBarrier[k] > 0.0) || !(terms.highBarrier[k] > 0.0))
      return code(RedemptionLevelInvalid);
  // The order is checked only while k + 1 < n, so the last observation's barriers may be in any
  // order; with n = 3 the loop checks indices 0 and 1.
  for (int k = 0; k + 1 < n; ++k)
    if (terms.lowBarrier[k] > terms.midBarrier[k] || terms.midBarrier[k] > terms.highBarrier[k])
      return code(RedemptionLevelInvalid);
  return code(Success);
}

int16_t checkRedemptionAmounts(const NoteTerms& terms) {
  for (int k = 0; k + 1 < terms.nObs(); ++k)
    if (terms.lowAmount[k] > terms.midAmount[k] || terms.midAmount[k] > terms.highAmount[k])
      return code(RedemptionAmountInvalid);
  return code(Success);
}

int16_t checkKnockInBarrier(double kiBarrier) {
  // 0 passes, 1 fails, and a NaN barrier fails because both comparisons are false.
  return kiBarrier >= 0.0 && kiBarrier < 1.0 ? code(Success) : code(KnockInBarrierOutOfRange);
}

int16_t checkFlag(int16_t flag, int16_t failure) { return flag == 0 || flag == 1 ? code(Success) : failure; }

}  // namespace notes::fdm
