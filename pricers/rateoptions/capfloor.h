// Caps, floors, collars and digital caps and floors on a schedule of rate periods.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pricers/rateoptions/black.h"
#include "pricers/rateoptions/market.h"

namespace notes::rateoptions {

// Periods in days from the valuation day: the fixing (start of the forward), the end of the
// forward and the payment, with the length of the first period.
struct Schedule {
  std::span<const int32_t> start, end, pay;
  double firstPeriodDays = 0.0;  // whole days; a double so that day gaps never overflow

  std::size_t size() const { return pay.size(); }
};

// The schedule as it stands one day later: every day reduced by one. When the first payment would
// then fall today or before, the first period is dropped and the second becomes the current one
// (its length the gap between the first two payments); with a single period the schedule is left
// as it is, so that the option shows no time decay on its last day.
class ScheduleOneDayLater {
 public:
  explicit ScheduleOneDayLater(const Schedule& today);
  ScheduleOneDayLater(const ScheduleOneDayLater&) = delete;  // the schedule views its own days
  ScheduleOneDayLater& operator=(const ScheduleOneDayLater&) = delete;
  const Schedule& schedule() const { return schedule_; }

 private:
  std::vector<int32_t> start_, end_, pay_;
  Schedule schedule_;
};

struct CapFloorTerms {
  OptionType type;  // Call: cap, Put: floor
  double strike;
  Schedule schedule;
  double currentFixing;  // rate of the current period when it has already fixed
  double notional;
  double daysInYear;  // of the schedule; volatilities are read by days / 365
};

// Per-period results: undiscounted caplet or floorlet values and payment discount factors. Either
// span may be empty when the caller needs only the total.
struct PeriodOutputs {
  std::span<double> values;
  std::span<double> discountFactors;
};

// Sum of the discounted caplets (or floorlets).
double valueCapFloor(const CapFloorTerms& terms, const ZeroCurve& projection, const ZeroCurve& discount,
                     const VolCurve& vols, PeriodOutputs out = {});

// Collar side 1 holds the cap and is short the floor; side 2 the reverse.
struct CollarTerms {
  int32_t side;
  double capStrike, floorStrike;
  Schedule schedule;
  double currentFixing;
  double notional;
  double daysInYear;
};

double valueCollar(const CollarTerms& terms, const ZeroCurve& projection, const ZeroCurve& discount,
                   const VolCurve& vols, std::span<double> capValues = {}, std::span<double> floorValues = {},
                   std::span<double> discountFactors = {});

// A digital cap (Call) or floor (Put) paying `payout` x accrual on each period; all times on 365.
struct DigitalTerms {
  OptionType type;
  double strike;
  std::span<const int32_t> start, pay;
  double currentFixing;
  double notional;
  double payout;
};

double valueDigital(const DigitalTerms& terms, const ZeroCurve& zeros, const VolCurve& vols);

}  // namespace notes::rateoptions
