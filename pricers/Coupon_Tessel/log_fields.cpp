// Dump-log fields of the main entry, in the order the desk's tools read them.
#include "entry.h"
#include "equity/coupon_note/log_fields.h"

namespace notes::coupon_tessel {

// Returns at once when the log is off. Each array is logged at the length the deal gives it, so
// with nt 0 the t, rf and rd lines are empty.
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
  // Writes the fields between nt and upBarrierFlag, from t_vol through nStrike, in the host's
  // argument order.
  logVolatilitiesAndSchedule(log, d);
  log.integer("upBarrierFlag", d.upBarrierFlag);
  log.integer("downBarrierFlag", d.downBarrierFlag);
  integers("bUpHitted", d.bUpHitted);
  log.integer("bDownHitted", d.bDownHitted);
  logCouponLeg(log, d);
  log.integer("coupon_downBarrierFlag", d.coupon_downBarrierFlag);
  log.integer("coupon_bDownHitted", d.coupon_bDownHitted);
  log.real("nTrials", d.nTrials);
  log.real("max_loss", d.max_loss);
  log.real("max_profit", d.max_profit);
  reals("SC", d.SC);
  log.integer("fixedFlag", d.fixedFlag);
  log.integer("text_flag", textFlag);
}

// The outputs arrive as raw pointers, so their lengths come from the deal. For example, nStrike 1
// logs 3 values of p and cf, and n_coupon 1 logs 2 coupon values.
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
