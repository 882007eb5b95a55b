// Dump-log fields of the main entry, in the order the desk's tools read them.
#include <algorithm>

#include "entry.h"

namespace notes::coupon_tessel {

void logInputs(const log::DumpLog& log, int32_t seed, int32_t resultType, const Deal& d, int32_t textFlag) {
  if (!log.on()) return;
  const auto reals = [&](const char* name, std::span<const double> v) { log.reals(name, v.data(), v.size()); };
  const auto integers = [&](const char* name, std::span<const int32_t> v) { log.integers(name, v.data(), v.size()); };
  log.integer("seed", seed);
  log.integer("ResultType", resultType);
  reals("S0", d.S0);
  reals("t", d.t);
  reals("rf", d.rf);
  reals("rd", d.rd);
  log.integer("nt", d.nt);
  reals("t_vol", d.t_vol);
  reals("vol", d.vol);
  log.integer("n_vol", d.n_vol);
  reals("rho", d.rho);
  reals("div", d.div);
  log.integer("nStock", d.nStock);
  reals("X1", d.X[0]);
  reals("X2", d.X[1]);
  reals("X3", d.X[2]);
  reals("X4", d.X[3]);
  reals("upBarrier", d.upBarrier);
  log.real("downBarrier", d.downBarrier);
  reals("a1", d.a[0]);
  reals("a2", d.a[1]);
  reals("a3", d.a[2]);
  reals("a4", d.a[3]);
  reals("b1", d.b[0]);
  reals("b2", d.b[1]);
  reals("b3", d.b[2]);
  reals("b4", d.b[3]);
  integers("dates", d.dates);
  integers("pay_dates", d.pay_dates);
  log.integer("nStrike", d.nStrike);
  log.integer("upBarrierFlag", d.upBarrierFlag);
  log.integer("downBarrierFlag", d.downBarrierFlag);
  integers("bUpHitted", d.bUpHitted);
  log.integer("bDownHitted", d.bDownHitted);
  reals("coupon_Barrier", d.coupon_Barrier);
  integers("coupon_dates", d.coupon_dates);
  integers("coupon_pay_dates", d.coupon_pay_dates);
  reals("coupon", d.coupon.first(std::min(d.coupon.size(), sizeOf(d.n_coupon))));  // the recovery coupon is not logged
  log.integer("n_coupon", d.n_coupon);
  log.integer("coupon_downBarrierFlag", d.coupon_downBarrierFlag);
  log.integer("coupon_bDownHitted", d.coupon_bDownHitted);
  log.real("nTrials", d.nTrials);
  log.real("max_loss", d.max_loss);
  log.real("max_profit", d.max_profit);
  reals("SC", d.SC);
  log.integer("fixedFlag", d.fixedFlag);
  log.integer("text_flag", textFlag);
}

void logResults(const log::DumpLog& log, std::span<const double> resultPrice, const Deal& d, const double* p,
                const double* cf, const double* couponP, const double* couponCf) {
  if (!log.on()) return;
  log.reals("ResultPrice", resultPrice.data(), resultPrice.size());
  log.reals("p", p, d.nStrike + 2);
  log.reals("cf", cf, d.nStrike + 2);
  log.reals("coupon_p", couponP, d.n_coupon + 1);
  log.reals("coupon_cf", couponCf, d.n_coupon + 1);
}

}  // namespace notes::coupon_tessel
