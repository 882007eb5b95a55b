// The conditional coupon leg of a coupon autocallable along one simulated path, day by day.
//
// Periods c = 0 .. n_coupon-1, each paying coupon[c] (discounted from coupon_pay_dates[c]) when,
// on its coupon day coupon_dates[c], its barrier rule holds (coupon_downBarrierFlag):
//   0  always;
//   1  no level touched coupon_Barrier[c] during the period (today's level counts for the first
//      period; coupon_bDownHitted carries a breach already seen);
//   2  every level is strictly above coupon_Barrier[c] that day;
//   3  no level has touched the barrier of the open period since today (one breach ends every
//      later coupon).
#pragma once

#include <span>

#include "equity/coupon_note/deal.h"
#include "equity/coupon_note/rules.h"

namespace notes::coupon_tessel {

class CouponLeg {
 public:
  // `discount`: the discount factor of each period's payment day (n_coupon entries).
  CouponLeg(const Deal& deal, std::span<const double> discount) : deal_(deal), discount_(discount) {
    breachedAtStart_ = deal.coupon_bDownHitted == 1;
    if (deal.coupon_downBarrierFlag == 1 && deal.n_coupon > 0)
      for (double level : deal.S0) breachedAtStart_ = breachedAtStart_ || level <= deal.coupon_Barrier[0];
  }

  // A new path starts today.
  void start() {
    c_ = 0;
    breached_ = breachedAtStart_;
    paid_ = 0.0;
  }

  // Whether a coupon period is still open, and which.
  bool open() const { return c_ < deal_.n_coupon; }
  int period() const { return c_; }

  // Day d of the path, `worst` its lowest level: watches the open period's barrier and, on its
  // coupon day, pays its coupon (adding 1 and the amount to coupon_p, coupon_cf) and moves on.
  void day(int d, double worst, const Results& out) {
    if (!open()) return;
    const int type = deal_.coupon_downBarrierFlag;
    const double barrier = deal_.coupon_Barrier[c_];
    if ((type == 1 || type == 3) && worst <= barrier) breached_ = true;
    if (d != deal_.coupon_dates[c_]) return;
    if (couponPaidOnItsDay(type, breached_, worst, barrier)) {
      paid_ += discount_[c_] * deal_.coupon[c_];
      out.coupon_p[c_] += 1.0;
      out.coupon_cf[c_] += deal_.coupon[c_];
    }
    if (type == 1) breached_ = false;  // a new period starts unbreached
    ++c_;
  }

  // The coupons paid so far on this path, discounted.
  double paid() const { return paid_; }

 private:
  const Deal& deal_;
  std::span<const double> discount_;
  bool breachedAtStart_ = false;
  bool breached_ = false;
  int c_ = 0;
  double paid_ = 0.0;
};

}  // namespace notes::coupon_tessel
