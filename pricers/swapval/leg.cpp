/*
 * Values a leg period by period from the thread record. The schedule length, valuation date and
 * projection rule come from leg 1 through scheduleTerms and are shared by both legs. Year
 * fractions are worked out once per leg. valueLeg then discounts live periods on the discount
 * curve, projects floating rates on the forward curve and sums whole-unit coupons. resetTable sets
 * a table back to its empty marks.
 */
#include "pricers/swapval/leg.h"

#include <algorithm>
#include <iterator>
#include <cmath>

#include "pricers/swapval/dates.h"

namespace notes::swapval {
namespace {

constexpr int kFixed = 0;
constexpr int kFloating = 1;
// More than this many days between period 2's start and its fixing makes floating periods project
// from the previous start.
constexpr double kFixingLagDays = 5.0;

}  // namespace

void resetTable(PeriodTable& table) {
  std::fill(std::begin(table.start), std::end(table.start), -1.0);
  std::fill(std::begin(table.end), std::end(table.end), -1.0);
  for (Slots* values : {&table.rate, &table.coupon, &table.discountFactor, &table.presentValue,
                        &table.convertedCoupon, &table.convertedPresentValue})
    std::fill(std::begin(*values), std::end(*values), 0.0);
}

ScheduleTerms scheduleTerms(const SwapRecord& record) {
  const LegData& leg1 = record.legs[0];
  ScheduleTerms terms;
  terms.periods = leadingPoints(leg1.accrualStart);
  terms.valuationDate = record.valuationDate;
  terms.amortizing = record.amortizingFlag != 0;
  // E.g. start 45000 and fixing 45006: 45005 < 45006, so projection shifts; a fixing on 45005 does
  // not. A single period never shifts.
  terms.projectFromPreviousStart =
      terms.periods >= 2 && leg1.accrualStart[1] + kFixingLagDays < leg1.fixingDate[1];
  return terms;
}

YearFractions yearFractions(const LegData& leg, const ScheduleTerms& terms) {
  YearFractions f;
  for (int i = 0; i < terms.periods; ++i)
    f.of[i] = yearFraction(leg.dayCountCode, leg.accrualStart[i], leg.accrualEnd[i]);
  return f;
}

std::optional<double> valueLeg(const LegData& leg, const ScheduleTerms& terms, const YearFractions& fractions,
                               const CZeroRate& discount, const CZeroRate& forward, PeriodTable* table) {
  const bool pays = leg.legType == kFixed || leg.legType == kFloating;
  const bool floating = leg.legType == kFloating;
  bool liveSeen = false;
  double total = 0.0;
  for (int i = 0; i < terms.periods; ++i) {
    // Strictly before: a period ending on the valuation date is past, with discount factor 0.
    const bool live = terms.valuationDate < leg.accrualEnd[i];
    const bool firstLive = live && !liveSeen;
    liveSeen = liveSeen || live;
    const double df = live ? discount.discountFactor(leg.paymentDate[i]) : 0.0;
    if (table) {
      table->start[i] = leg.accrualStart[i];
      table->end[i] = leg.accrualEnd[i];
      table->discountFactor[i] = df;
    }
    if (!pays) continue;

    double notional = leg.periodNotional[i];
    if (notional == 0.0) {
      // One zero period notional while amortising abandons the whole leg, not only that period.
      if (terms.amortizing) return std::nullopt;
      notional = leg.notional;
    }
    double rate = leg.fixedRate;
    if (floating) {
      if (firstLive && leg.knownRate[i] != 0.0) {
        rate = leg.knownRate[i];
      } else {
        const bool shifted = terms.projectFromPreviousStart && i > 0;
        const double from = shifted ? leg.accrualStart[i - 1] : leg.accrualStart[i];
        const double to = shifted ? leg.accrualStart[i] : leg.accrualEnd[i];
        rate = leg.spread + (live ? forward.forwardRate(from, to) : 0.0);
      }
    }
    // E.g. f 0.5, rate 0.031 and N 1,000,001 give 15500.0155, which rounds to 15500.
    double coupon = std::floor(fractions.of[i] * rate * notional + 0.5);
    if (i == terms.periods - 1 && terms.notionalInLastCoupon) coupon += notional;
    // Adds the notional repaid this period: with leg notional 100 and period notionals 100 then
    // 80, period 0 adds 0 and period 1 adds 20.
    if (terms.amortizing) coupon += (i == 0 ? leg.notional : leg.periodNotional[i - 1]) - notional;
    const double pv = df * coupon;
    total += pv;
    if (table) {
      table->rate[i] = rate;
      table->coupon[i] = coupon;
      table->presentValue[i] = pv;
    }
  }
  return total;
}

}  // namespace notes::swapval
