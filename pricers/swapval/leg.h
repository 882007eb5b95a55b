// Valuation of one leg's scheduled periods: discount factors, projected rates, whole-unit
// coupons and their present values.
#pragma once

#include <optional>

#include "pricers/swapval/record.h"
#include "pricers/swapval/zero_rate.h"

namespace notes::swapval {

// The per-period table of a leg, 120 slots each. Slots past the schedule keep -1.0 in the two
// date arrays and 0 elsewhere.
struct PeriodTable {
  Slots start;
  Slots end;
  Slots rate;
  Slots coupon;
  Slots discountFactor;
  Slots presentValue;
  Slots convertedCoupon;
  Slots convertedPresentValue;
};

void resetTable(PeriodTable& table);

// What every leg's valuation reads besides its own terms.
struct ScheduleTerms {
  int periods = 0;  // leading non-negative accrual starts of leg 1
  double valuationDate = 0.0;
  bool amortizing = false;
  // More than five days between the second period's start and its fixing: period i projects its
  // rate from the start of period i - 1 to its own start (the first period over its own accrual).
  bool projectFromPreviousStart = false;
  // The last coupon also pays that period's notional (final exchange).
  bool notionalInLastCoupon = false;
};

ScheduleTerms scheduleTerms(const SwapRecord& record);

// Each period's year fraction under the leg's day-count code, over its accrual period: fixed by
// the schedule, so worked out once for all the valuations of a call.
struct YearFractions {
  Slots of;
};
YearFractions yearFractions(const LegData& leg, const ScheduleTerms& terms);

// The sum of the leg's present values, filling `table` when given; nothing when the swap
// amortises and a period of a fixed or floating leg has no notional of its own.
//
// Period i is live when the valuation date is before its accrual end; a live period is discounted
// to its payment date and (floating) projects its forward, a past one has both 0. A leg type other
// than 0 or 1 shows its discount factors and pays nothing. Coupons are whole units:
// floor(f x rate x N + 0.5), f the period's year fraction; the first live floating period takes a non-zero known rate instead of spread plus
// forward.
std::optional<double> valueLeg(const LegData& leg, const ScheduleTerms& terms, const YearFractions& fractions,
                               const CZeroRate& discount, const CZeroRate& forward, PeriodTable* table);

}  // namespace notes::swapval
