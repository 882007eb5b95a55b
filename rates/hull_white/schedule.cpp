/*
 * Splits the unpaid coupon periods into index observations and prices the part of the current
 * period already elapsed. firstRemainingPeriod picks the period S0 that subPeriodObservations and
 * elapsedAccrual both start from. subPeriodCounts sets how finely each remaining period is
 * observed. Observations carry their day counted from v, not an absolute date.
 */
#include "rates/hull_white/schedule.h"

#include <algorithm>
#include <cmath>

#include "rates/hull_white/model.h"

namespace notes::hw {
namespace {

// The first remaining period gets at most this many sub-periods, and the second tops the pair up
// to it, with at least 5.
constexpr int kMostSubPeriods = 10;

// Start of period k: the previous coupon date, or the accrual start date for the first period.
double periodStart(std::span<const double> couponDates, double accrualStartDate, std::size_t k) {
  return k == 0 ? accrualStartDate : couponDates[k - 1];
}

}  // namespace

std::size_t firstRemainingPeriod(std::span<const double> couponDates, double valuationDate) {
  const std::size_t paid = static_cast<std::size_t>(
      std::count_if(couponDates.begin(), couponDates.end(), [&](double d) { return d <= valuationDate; }));
  if (couponDates.empty()) return 0;
  // When every coupon date is paid, the index stays at N - 1, so couponDates[first] is still a
  // valid period end for callers.
  return paid == couponDates.size() ? paid - 1 : paid;
}

std::vector<int> subPeriodCounts(double firstPeriodDays, std::size_t remaining) {
  std::vector<int> counts(remaining);
  if (remaining == 0) return counts;
  const double whole = std::trunc(firstPeriodDays);
  // Example: 41 days gives 10, 7.9 days gives 7, and 0.5 days, a negative count or NaN gives 0.
  counts[0] = whole >= kMostSubPeriods ? kMostSubPeriods : whole > 0.0 ? static_cast<int>(whole) : 0;
  // Example: s_0 = 7 gives max(3, 5) = 5, and s_0 = 0 gives 10.
  if (remaining > 1) counts[1] = std::max(kMostSubPeriods - counts[0], 5);
  for (std::size_t k = 2; k < remaining; ++k) counts[k] = k < 5 ? static_cast<int>(6 - k) : 1;  // 4, 3, 2, then 1
  return counts;
}

std::vector<Observation> subPeriodObservations(std::span<const double> couponDates, double v, int couponDayCount) {
  std::vector<Observation> out;
  const std::size_t first = firstRemainingPeriod(couponDates, v);
  if (couponDates.empty()) return out;
  const std::vector<int> counts = subPeriodCounts(couponDates[first] - v, couponDates.size() - first);
  for (std::size_t k = first; k < couponDates.size(); ++k) {
    const int s = counts[k - first];
    // A count of 0 means the current period ends less than a day after v, so it is not observed at
    // all.
    if (s < 1) continue;
    // The current period is observed from v, the later ones from their own start.
    const double start = k == first ? v : couponDates[k - 1];
    const double length = (couponDates[k] - start) / s;
    const double yearFraction = dayCountAdjusted(length * kDayFraction, couponDayCount);
    for (int j = 0; j < s; ++j) {
      const double day = (start - v) + j * length;  // days after v
      // Example: v = 1000, coupon 1041, s = 10: length 4.1 gives days 0, 4.1, ..., 36.9; day 0 is
      // dropped, leaving nine. Later periods start after v, so all their sub-periods are kept.
      if (day > 0.0) out.push_back({day, k, yearFraction});
    }
  }
  return out;
}

std::vector<Observation> periodObservations(std::span<const double> couponDates, double accrualStartDate, double v,
                                            bool inAdvance, int couponDayCount) {
  std::vector<Observation> out;
  for (std::size_t k = 0; k < couponDates.size(); ++k) {
    const double start = periodStart(couponDates, accrualStartDate, k);
    const double fixing = inAdvance ? start : couponDates[k];
    const double yearFraction = dayCountAdjusted((couponDates[k] - start) * kDayFraction, couponDayCount);
    if (fixing - v > 0.0) out.push_back({fixing - v, k, yearFraction});
  }
  return out;
}

double elapsedAccrual(std::span<const double> couponDates, double accrualStartDate, double v, double daysInRange,
                      double inRate, double outRate, int couponDayCount) {
  const std::size_t first = firstRemainingPeriod(couponDates, v);
  const double elapsed = v - periodStart(couponDates, accrualStartDate, first);
  const double c = daysInRange;
  // Example: 50 elapsed days with c = 0 accrue 50 outRate / 365, while c = 60 accrues all 50 days
  // at inRate.
  const double days = c <= elapsed ? (elapsed - c) * outRate + c * inRate : elapsed * inRate;
  return days * dayCountAdjusted(kDayFraction, couponDayCount);
}

}  // namespace notes::hw
