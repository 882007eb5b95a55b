// Monte Carlo valuation of a callable range-accrual swap under a calibrated ShortRateModel: a
// structured leg whose coupon depends on the zone in which a weighted reference rate lies, a
// floating leg paying a geared floating rate plus a spread, and the holder's right to cancel the
// swap on the exercise dates, decided by regression on the simulated factor.
//
// Time runs from the origin d0 = valuation date + 1 in years of 365 days. The factor is simulated
// exactly from event date to event date (the coupon end dates still ahead, the exercise dates
// after d0 and d0 itself) with one normal per event date, d0 included, and its antithetic negative.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "equity/mc_core/random.h"
#include "rates/short_rate/model.h"
#include "rates/short_rate/par_curve.h"

namespace notes::short_rate {

// One leg's periods: coupon c runs from start[c] to end[c] (day numbers; the payment is on the
// end date) and accrues accrual[c] years. `fixing1` holds each coupon's first observation date (the
// floating leg's fixing date), `fixing2` the structured leg's second observation date.
struct LegSchedule {
  std::vector<double> start, end, accrual, fixing1, fixing2;
  std::size_t size() const { return end.size(); }
};

// The structured coupon's coefficients, 10 rows of one entry per coupon (row r of coupon c at
// r * coupons + c): weight of rate 1, weight of rate 2, lower bound, upper bound, gearing below /
// inside / above the zone, spread below / inside / above.
inline constexpr std::size_t kStructuredRows = 10;

struct RangeAccrualDeal {
  double valuationDate = 0.0;
  int64_t pathPairs = 1;
  double notional = 0.0;
  bool principal = false;     // both legs pay the notional at their own end
  int32_t receiveOnly = 0;    // not 0: the total is the structured leg alone (with the option)
  bool rangeMode = false;     // the coupon is the share of the period spent in each zone
  LegSchedule structured, floating;
  // Rates 1 and 2 make the structured index, rate 3 is the floating index.
  std::array<RateDefinition, 3> rates{};
  std::span<const double> structuredCoef;  // kStructuredRows x structured coupons
  std::span<const double> floatingCoef;    // gearing row, spread row
  // The current structured coupon pays `currentStructuredRate` when fixed, the current floating
  // coupon `currentFloatingRate` (without gearing or spread) when fixed.
  bool currentStructuredFixed = false, currentFloatingFixed = false;
  double currentStructuredRate = 0.0, currentFloatingRate = 0.0;
  // Past fixings of the current structured period: dates with rate 1 and rate 2 fixings.
  std::span<const double> historyDates, history1, history2;
  double floatingFixing = -1000.0;  // the current floating coupon's fixing; below -999 not yet fixed
  std::span<const double> exerciseDates;
  std::span<const int32_t> exerciseTypes;  // 1, 2 or -1 per exercise date
};

struct RangeAccrualValue {
  bool valued = false;  // false: the valuation date is not before the end of a leg with coupons
  double total = 0.0, option = 0.0, structuredLeg = 0.0, floatingLeg = 0.0;
  // Mean undiscounted amount of every coupon, structured then floating (0 for coupons already
  // paid), the notional added to the last coupon of each leg when principal is paid.
  std::vector<double> expectedAmounts;
};

// Restarts a generator for a valuation: the stream from its start, its first pair of deviates set
// aside. Every valuation that starts this way draws the same normals.
inline void restartForValuation(mc::PolarNormal& normals) {
  normals.next(0);
  normals.next(1);
}

// Values the swap on `pathPairs` antithetic pairs. Rates are read off `forecast`, amounts are
// discounted on `discount` by one-step model bonds along each path. The generator is restarted
// (restartForValuation) before the first path.
RangeAccrualValue valueRangeAccrual(const RangeAccrualDeal& deal, const ShortRateModel& model,
                                    const ParCurve& forecast, const ParCurve& discount, mc::PolarNormal& normals);

}  // namespace notes::short_rate
