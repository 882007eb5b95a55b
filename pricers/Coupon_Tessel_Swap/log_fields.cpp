// Dump-log fields of the main entry, in the order the desk's tools read them.
#include "entry.h"
#include "equity/coupon_note/log_fields.h"

namespace notes::coupon_tessel_swap {

// Writes the fields in the host's argument order, as name-value lines that a reader of the file
// relies on.
void logInputs(const log::DumpLog& log, const PackedInputs& packed, const SwapDeal& deal) {
  // Returns at once when logging is off, so no field is formatted.
  if (!log.on()) return;
  const Deal& d = deal.note;
  const funding::Terms& f = deal.funding;
  const auto reals = [&](const char* name, std::span<const double> v) { log.reals(name, v.data(), v.size()); };
  const auto integers = [&](const char* name, std::span<const int32_t> v) { log.integers(name, v.data(), v.size()); };
  log.integer("seed", packed.seed);
  reals("S0", d.S0);
  // Logs the packed par rates as the host gave them, not the deal's views.
  reals("r_structure", packed.r_structure);
  log.integer("nt", d.nt);
  // Covers t_vol through nStrike.
  logVolatilitiesAndSchedule(log, d);
  integers("bUpHitted", d.bUpHitted);
  log.integer("bDownHitted", d.bDownHitted);
  // Covers coupon_Barrier through n_coupon.
  logCouponLeg(log, d);
  log.integer("coupon_bDownHitted", d.coupon_bDownHitted);
  integers("flag", packed.flag);
  reals("SC", d.SC);
  log.real("nTrials", d.nTrials);
  reals("max_loss_profit", packed.max_loss_profit);
  reals("IR_r_structure", packed.IR_r_structure);
  log.integer("IR_nt", deal.IR_nt);
  // The funding payment days are printed under the host's name IR_Dates.
  integers("IR_Dates", f.payDays);
  log.integer("IR_nDates", deal.IR_nDates);
  log.integer("IR_TimePeriod", f.indexTenor);
  log.real("IR_Spread", f.spread);
  log.integer("IR_Prev_Date", f.prevDays);
  log.real("IR_Prev_r", f.prevRate);
}

}  // namespace notes::coupon_tessel_swap
