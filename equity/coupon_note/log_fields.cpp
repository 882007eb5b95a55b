/*
 * Writes a deal's volatility, schedule and coupon fields to the dump log as named arrays and
 * single integers. Each array is logged with the length of its own view. The two entry points are
 * independent and each writes its fields in a fixed order, so the order in which they are called
 * sets the log's layout.
 */
#include "equity/coupon_note/log_fields.h"

#include <algorithm>

namespace notes::coupon_tessel {
namespace {

// The log's array writers take a pointer and an int64_t count, so each span is passed as its data
// and its widened size.
void reals(const log::DumpLog& log, const char* name, std::span<const double> v) {
  log.reals(name, v.data(), static_cast<int64_t>(v.size()));
}
void integers(const log::DumpLog& log, const char* name, std::span<const int32_t> v) {
  log.integers(name, v.data(), static_cast<int64_t>(v.size()));
}

}  // namespace

void logVolatilitiesAndSchedule(const log::DumpLog& log, const Deal& d) {
  reals(log, "t_vol", d.t_vol);
  reals(log, "vol", d.vol);
  log.integer("n_vol", d.n_vol);
  reals(log, "rho", d.rho);
  reals(log, "div", d.div);
  log.integer("nStock", d.nStock);
  reals(log, "X1", d.X[0]);
  reals(log, "X2", d.X[1]);
  reals(log, "X3", d.X[2]);
  reals(log, "X4", d.X[3]);
  reals(log, "upBarrier", d.upBarrier);
  log.real("downBarrier", d.downBarrier);
  reals(log, "a1", d.a[0]);
  reals(log, "a2", d.a[1]);
  reals(log, "a3", d.a[2]);
  reals(log, "a4", d.a[3]);
  reals(log, "b1", d.b[0]);
  reals(log, "b2", d.b[1]);
  reals(log, "b3", d.b[2]);
  reals(log, "b4", d.b[3]);
  integers(log, "dates", d.dates);
  integers(log, "pay_dates", d.pay_dates);
  log.integer("nStrike", d.nStrike);
}

void logCouponLeg(const log::DumpLog& log, const Deal& d) {
  reals(log, "coupon_Barrier", d.coupon_Barrier);
  integers(log, "coupon_dates", d.coupon_dates);
  integers(log, "coupon_pay_dates", d.coupon_pay_dates);
  // The logged length is sizeOf(n_coupon) capped at the view's size, so a count above the array's
  // length never reads past it. Example: a coupon view of 5 entries with n_coupon 4 logs 4
  // entries.
  reals(log, "coupon", d.coupon.first(std::min(d.coupon.size(), sizeOf(d.n_coupon))));
  log.integer("n_coupon", d.n_coupon);
}

}  // namespace notes::coupon_tessel
