#include "note_rules.h"

#include <algorithm>

namespace notes::fdm {

std::optional<double> redemptionAt(const NoteTerms& terms, int k, double level) {
  if (level >= terms.highBarrier[k]) return terms.highAmount[k];
  if (level >= terms.midBarrier[k]) return terms.midAmount[k];
  if (level >= terms.lowBarrier[k]) return terms.lowAmount[k];
  return std::nullopt;
}

StateValues maturityValues(const NoteTerms& terms, double level) {
  const int last = terms.nObs() - 1;
  if (const auto amount = redemptionAt(terms, last, level)) return {*amount, *amount};
  // Below every tier: the knocked-in note repays the floored level and the knocked-in coupon.
  const double knocked = std::max(level, 1.0 - terms.maxLoss) + terms.periodCoupon[last + 1];
  if (level > terms.kiBarrier) return {1.0 + terms.periodCoupon[last], knocked};
  // At or below the knock-in barrier on the last day: a daily watch knocks the note in now; without
  // a watch the principal is repaid in full with the knocked-in coupon.
  if (terms.kiWatch == 1) return {knocked, knocked};
  return {1.0 + terms.periodCoupon[last + 1], knocked};
}

DayCalendar::DayCalendar(const NoteTerms& terms) {
  const int n = terms.nObs();
  const int days = std::max(terms.maturityDay(), 0);
  observation_.assign(days, -1);
  // Latest index first, so that the first observation on a day is the one kept.
  for (int k = n - 2; k >= 0; --k)
    if (terms.obsDays[k] >= 0 && terms.obsDays[k] < days) observation_[terms.obsDays[k]] = k;

  // The first k with obsDays[k] >= day is the first k whose running maximum of obsDays reaches
  // the day; the running maximum never falls, so one pass over the days finds them all. The last
  // observation is maturity, beyond every sweep day, so k never passes it.
  period_.assign(days, n - 1);
  int k = 0;
  int runningMax = terms.obsDays[0];
  for (int day = 0; day < days; ++day) {
    while (runningMax < day) runningMax = std::max(runningMax, static_cast<int>(terms.obsDays[++k]));
    period_[day] = k;
  }
}

}  // namespace notes::fdm
