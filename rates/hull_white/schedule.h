// Coupon schedules of the callable rate notes: which periods remain, where the index is observed
// and what each observation accrues.
//
// Dates are day numbers on the host's one scale. Coupon dates d_0 .. d_(N-1) end the periods (the
// first period starts at the accrual start date); a coupon date on or before the valuation date v
// has been paid.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace notes::hw {

// S0, the first period not yet paid: the number of coupon dates on or before v, or N - 1 when
// every coupon date is (the last period is then still valued). 0 for an empty schedule.
std::size_t firstRemainingPeriod(std::span<const double> couponDates, double valuationDate);

// One observation of the index: it lies `day` days after the valuation date and accrues
// `yearFraction` (day-count adjusted) of its coupon rate to `period`.
struct Observation {
  double day;
  std::size_t period;
  double yearFraction;
};

// Sub-periods of the remaining periods: the first gets s_0 = min(trunc(its days from v), 10)
// (none when it ends less than a day after v), the second max(10 - s_0, 5), the next ones 4, 3, 2
// and then 1 each. `remaining` counts the periods from S0 on.
std::vector<int> subPeriodCounts(double firstPeriodDays, std::size_t remaining);

// Range-accrual observations: every remaining period split into equal sub-periods (the first
// from v, the others from the previous coupon date), each observed at its start and accruing its
// length in days / 365 under the coupon day count `couponDayCount`. A sub-period starting on or
// before v is not observed, including the first one of the current period.
std::vector<Observation> subPeriodObservations(std::span<const double> couponDates, double valuationDate,
                                               int couponDayCount);

// One observation per period, fixing its whole coupon: at the period's start (the accrual start
// date for the first period) when `inAdvance`, at its coupon date otherwise. Each accrues the
// period's length in days / 365 under `couponDayCount`. Observations on or before v are left out:
// their coupons are known.
std::vector<Observation> periodObservations(std::span<const double> couponDates, double accrualStartDate,
                                            double valuationDate, bool inAdvance, int couponDayCount);

// Accrual of the current period S0 before the valuation date: e = v - d_(S0-1) elapsed days
// (v - accrual start when S0 = 0), of which `daysInRange` are known to have been in range, paid
// at the out-of-range rate for the others: ((e - c) outRate + c inRate) / 365 when c <= e, else
// e inRate / 365, day-count adjusted. A valuation before the accrual start gives e < 0, which
// takes back the days from v to the start that the first period's observations cover.
double elapsedAccrual(std::span<const double> couponDates, double accrualStartDate, double valuationDate,
                      double daysInRange, double inRate, double outRate, int couponDayCount);

}  // namespace notes::hw
