/*
 * The Leg constructor works out each period's rate, amount and discount factor once. Later queries
 * read those values: which period holds a day, what it has accrued, and the discount factor of any
 * day. alongSchedule walks an increasing equity payment schedule against the leg and splits the
 * leg's coupons between equity periods by day. Every day counts from the valuation day and becomes
 * years through mc::kDayFraction.
 */
#include "equity/funding_leg/funding_leg.h"

#include "common/par_curve.h"
#include "equity/mc_core/market_grid.h"

namespace notes::funding {
namespace {

double yearFraction(int64_t days) { return static_cast<double>(days) * mc::kDayFraction; }

double zeroRate(const Terms& t, std::span<const double> zeros, double years) {
  // Without tenors every zero rate is 0, so each period's rate reduces to the spread.
  return t.tenors.empty() ? 0.0 : curve::zeroRate(t.tenors, zeros, years);
}

// Forward of the floating index fixed on `fixingDay`, over `indexTenor` days.
double forwardIndex(const Terms& t, int32_t fixingDay) {
  const double c = yearFraction(fixingDay);
  const double e = yearFraction(static_cast<int64_t>(fixingDay) + t.indexTenor);
  const double zc = zeroRate(t, t.forecast, c);
  // An index tenor of 0 makes e equal c, and this return avoids dividing by zero.
  if (e == c) return zc;
  return (e * zeroRate(t, t.forecast, e) - c * zc) / (e - c);
}

}  // namespace

int currentPeriod(std::span<const int32_t> payDays) {
  // The scan stops before the last period so that period is never passed over, and an empty
  // schedule gives 0. Example: payDays {-5, 30, 60} gives 1.
  int f = 0;
  for (std::size_t i = 0; i + 1 < payDays.size(); ++i)
    if (payDays[i] < 1) f = static_cast<int>(i) + 1;
  return f;
}

Leg::Leg(const Terms& terms) : terms_(terms), payDays_(terms.payDays) {
  const std::size_t n = payDays_.size();
  rate_.resize(n);
  amount_.resize(n);
  discount_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    int64_t days;
    if (i == 0) {
      rate_[i] = terms.prevRate;
      // Period 0 accrues from prevDays before today to its payment day. Example: prevDays 10 and
      // payDays[0] 20 give 30 days at prevRate.
      days = static_cast<int64_t>(payDays_[0]) + terms.prevDays;
    } else {
      rate_[i] = forwardIndex(terms, payDays_[i - 1]) + terms.spread;
      days = static_cast<int64_t>(payDays_[i]) - payDays_[i - 1];
    }
    amount_[i] = yearFraction(days) * rate_[i];
    discount_[i] = discountAt(payDays_[i]);
  }
}

double Leg::discountAt(int32_t day) const {
  return terms_.tenors.empty() ? 1.0 : curve::discountFactor(terms_.tenors, terms_.discount, yearFraction(day));
}

int Leg::periodHolding(int32_t day) const {
  int k = 0;
  while (k < periods() && payDays_[k] < day) ++k;
  return k;
}

double Leg::accrualTo(int32_t day) const {
  const int k = periodHolding(day);
  if (k == periods()) return 0.0;
  const int64_t days =
      k == 0 ? static_cast<int64_t>(day) + terms_.prevDays : static_cast<int64_t>(day) - payDays_[k - 1];
  return yearFraction(days) * rate_[k];
}

std::vector<PeriodFunding> alongSchedule(const Leg& leg, std::span<const int32_t> equityPayDays) {
  std::vector<PeriodFunding> out(equityPayDays.size());
  const int n = leg.periods();
  int32_t previous = 0;  // today: coupons paid on or before day 0 are behind us
  for (std::size_t j = 0; j < equityPayDays.size(); ++j) {
    const int32_t day = equityPayDays[j];
    PeriodFunding& f = out[j];
    f.accrual = leg.accrualTo(day);
    f.fundingDf = leg.discountAt(day);
    int i = 0;
    while (i < n && leg.payDay(i) <= previous) ++i;
    f.firstCoupon = i;
    for (; i < n && leg.payDay(i) <= day; ++i) {
      // A coupon paid on the equity day itself goes to paidOnDay undiscounted; earlier coupons in
      // the period are summed with their own discount factors.
      if (leg.payDay(i) < day) f.couponsBefore += leg.amount(i) * leg.discount(i);
      else f.paidOnDay = leg.amount(i);
    }
    f.endCoupon = i;
    previous = day;
  }
  return out;
}

}  // namespace notes::funding
