// The funding leg of the autocallable swaps (Coupon_Tessel_Swap and TesselSwap): a floating rate
// plus a spread, paid on its own schedule until the equity leg redeems.
//
// Periods i = 0 .. n-1 end on the payment days payDays[i] (days from the valuation day). Period 0
// is the one under way: it pays the rate already fixed, prevRate, over the days already accrued
// (prevDays) and those left to its payment day. Period i >= 1 runs from payDays[i-1] to payDays[i]
// and pays its forward index plus the spread:
//   amount_0 = (payDays[0] + prevDays) x prevRate / 365
//   amount_i = (F_i + spread) x (payDays[i] - payDays[i-1]) / 365
//   F_i      = (e z(e) - c z(c)) / (e - c),  c = payDays[i-1] / 365, e = (payDays[i-1] + indexTenor) / 365
// with z the forecasting curve's zero rate (linear in time between tenors, flat outside). An index
// tenor of 0 days (the value entries do not check it) takes F_i = z(c).
//
// When the equity leg ends on a day P, the period holding P (the first whose payment day is at
// or after P) has accrued (P + prevDays) x prevRate / 365 for period 0, else
// (P - payDays[k-1]) x (F_k + spread) / 365; a day after the last payment day accrues nothing.
// Funding coupons are discounted on the funding discount curve, DF_IR(payDays[i] / 365).
//
// A net amount (equity payment less the funding owed on its day) is discounted on the equity
// discount curve when it is at least 0, and on the funding discount curve when it is negative.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace notes::funding {

// The funding leg's terms. Curves share the tenors and hold continuously compounded zero rates.
struct Terms {
  std::span<const double> tenors;    // years
  std::span<const double> forecast;  // zero rates of the curve the floating index is read from
  std::span<const double> discount;  // zero rates of the funding discount curve
  std::span<const int32_t> payDays;  // payment day of each period
  int32_t indexTenor = 0;            // tenor of the floating index, days
  double spread = 0.0;               // added to the floating index
  int32_t prevDays = 0;              // days already accrued in period 0
  double prevRate = 0.0;             // rate fixed for period 0

  // The leg from period f on: period f becomes the one under way.
  Terms fromPeriod(int f) const {
    Terms t = *this;
    t.payDays = payDays.subspan(static_cast<std::size_t>(f));
    return t;
  }
};

// Index of the period under way: one more than the last period i < n-1 whose payment day is past
// (payDays[i] < 1), 0 if none. The last period always stays.
int currentPeriod(std::span<const int32_t> payDays);

class Leg {
 public:
  // Reads the forwards, amounts and discount factors of every period once. A leg without curve
  // points reads every zero rate as 0.
  explicit Leg(const Terms& terms);

  int periods() const { return static_cast<int>(amount_.size()); }
  int32_t payDay(int i) const { return payDays_[i]; }
  // Amount of period i, as a fraction of the notional.
  double amount(int i) const { return amount_[i]; }
  // DF_IR of the payment day of period i.
  double discount(int i) const { return discount_[i]; }
  // Funding discount factor of any day.
  double discountAt(int32_t day) const;
  // The first period whose payment day is at or after `day`; periods() when none is.
  int periodHolding(int32_t day) const;
  // What the period holding `day` has accrued by that day; 0 after the last payment day.
  double accrualTo(int32_t day) const;

 private:
  Terms terms_;
  std::span<const int32_t> payDays_;
  std::vector<double> rate_;      // the period's rate: prevRate for period 0, F_i + spread after
  std::vector<double> amount_;
  std::vector<double> discount_;
};

// Present value of a net amount paid with equity discount factor `equityDf` and funding discount
// factor `fundingDf` on its day.
inline double netValue(double net, double equityDf, double fundingDf) {
  return net >= 0.0 ? equityDf * net : fundingDf * net;
}

// What the funding leg asks of one observation period of the equity leg, which ends with the
// equity payment day P (the period after the previous equity payment day, or after today for the
// first observation).
struct PeriodFunding {
  double couponsBefore = 0.0;  // sum of amount_i x DF_IR_i over the coupons paid inside the period, before P
  double paidOnDay = 0.0;      // amount of the coupon paid on P itself (0 when none is)
  double accrual = 0.0;        // accrual to P of the period holding it
  double fundingDf = 1.0;      // DF_IR at P
  int firstCoupon = 0;         // the coupons paid inside the period, P included: [firstCoupon, endCoupon)
  int endCoupon = 0;
};

// The funding of each observation period of an equity schedule with payment days `equityPayDays`
// (increasing). Coupons paid on or before day 0 belong to no period.
std::vector<PeriodFunding> alongSchedule(const Leg& leg, std::span<const int32_t> equityPayDays);

}  // namespace notes::funding
