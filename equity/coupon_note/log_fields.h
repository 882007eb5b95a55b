// Runs of dump-log fields that the coupon autocallables write in the same order.
#pragma once

#include "common/dump_log.h"
#include "equity/coupon_note/deal.h"

namespace notes::coupon_tessel {

// t_vol, vol, n_vol, rho, div, nStock, X1 .. X4, upBarrier, downBarrier, a1 .. a4, b1 .. b4, dates,
// pay_dates, nStrike.
void logVolatilitiesAndSchedule(const log::DumpLog& log, const Deal& d);

// coupon_Barrier, coupon_dates, coupon_pay_dates, coupon (n_coupon entries: the recovery coupon is
// not logged), n_coupon.
void logCouponLeg(const log::DumpLog& log, const Deal& d);

}  // namespace notes::coupon_tessel
