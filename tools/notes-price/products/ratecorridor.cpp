// ratecorridor: callable range-accrual swap on a calibrated one-factor short-rate model.
#include <string>

#include "notes/ratecorridor.h"
#include "registry.h"

namespace notes::price {
namespace {

// The 46 arguments in export order; `expCpn` is the extent of Exp_Cpn for the entry.
std::vector<Arg> swapArgs(const char* expCpn) {
  // Besides the inputs, kappa at 16 is read and written, Num_Vol_Bucket at 17 is an int output,
  // and the vol bucket arrays, Result (44) and Exp_Cpn (45) are outputs. Only Exp_Cpn's extent
  // differs between entries.
  return {f64("Issue_Date"), f64s("Ref_Rate_Info", "9"), i32s("Cpn_Flag", "7"), f64s("Cur_Rate", "2"),
          i32("Num_Reset"), f64s("Reset_Hist_Info", "3*Num_Reset"), f64s("Ref_Coef_FX", "10*Num_Cpn_FX"),
          f64s("Reset_Hist_Info_FL", "2"), f64s("Ref_Coef_FL", "2*Num_Cpn_FL"), i32("num_cap"),
          f64s("Cap_Mat", "num_cap"), f64s("Cap_Vol", "num_cap"), i32("num_swaption"),
          f64s("Swpt_Expiry", "num_swaption"), f64s("Swpt_Tenor", "num_swaption"), f64s("Swpt_Vol", "num_swaption"),
          f64io("kappa", "1"), outi32s("Num_Vol_Bucket", "1"), outs("Vol_Bucket_Time", "num_cap+num_swaption"),
          outs("Vol_Bucket", "num_cap+num_swaption"), f64("Calc_Date"), f64s("ZR_Tenor1", "Num_ZR1"),
          f64s("ZR_Tenor2", "Num_ZR2"), f64s("ZR_Rate1", "Num_ZR1"), f64s("ZR_Rate2", "Num_ZR2"), i32("Num_ZR1"),
          i32("Num_ZR2"), f64s("Cpn_Date_FX", "Num_Cpn_FX"), f64s("Fix1_Date_FX", "Num_Cpn_FX"),
          f64s("Fix2_Date_FX", "Num_Cpn_FX"), f64s("Cpn_Date_FL", "Num_Cpn_FL"), f64s("Fix_Date_FL", "Num_Cpn_FL"),
          i32("Num_Call"), f64s("Call_Date", "Num_Call"), f64s("Call_Value", "Num_Call"),
          i32s("Call_Type", "Num_Call"), i32("Num_Cpn_FX"), i32("Num_Cpn_FL"), f64("Notional"), f64("N_trial_"),
          i32("Principal_Flag"), i32("Kappa_Calib"), i32("Calib_Set"), i32("Receive_Only"), outs("Result", "4"),
          outs("Exp_Cpn", expCpn)};
}

// All four entries cast their export to norv_RangeAccrualSwap_I_fn, so each must take these 46
// parameters in this order. Int arrays are read with a.i32p at positions 2, 17 and 35.
Outcome callSwap(void* fn, const Args& a) {
  const auto p = [&](std::size_t i) { return a.f64p(i); };
  const auto n = [&](std::size_t i) { return a.i32(i); };
  return code(reinterpret_cast<norv_RangeAccrualSwap_I_fn>(fn)(
      a.f64(0), p(1), a.i32p(2), p(3), n(4), p(5), p(6), p(7), p(8), n(9), p(10), p(11), n(12), p(13), p(14),
      p(15), p(16), a.i32p(17), p(18), p(19), a.f64(20), p(21), p(22), p(23), p(24), n(25), n(26), p(27), p(28),
      p(29), p(30), p(31), n(32), p(33), p(34), a.i32p(35), n(36), n(37), a.f64(38), a.f64(39), n(40), n(41),
      n(42), n(43), p(44), p(45)));
}

// A valuation returns the optimiser's iteration count, or -1 at its limit of smoothing corrections;
// the checks return codes from -300 down.
std::string describe(int64_t c) {
  // -1 is handled first because the c >= 0 branch does not cover it. For example, 12 gives
  // "valued; calibrated in 12 iterations", and -310 goes to the rate-swap message table.
  if (c == -1) return "valued; the calibration reached its limit of smoothing corrections";
  if (c >= 0) return "valued; calibrated in " + std::to_string(c) + " iterations";
  return resultMessage(static_cast<int32_t>(c), CodeFamily::RateSwap);
}
// Any code above -300 counts as a valuation, including -1. Codes of -300 and below are treated as
// failed checks.
bool valued(int64_t c) { return c > -300; }

// Every entry shares the library name, the call, the RateSwap code family, describe and valued.
// Only the export name and Exp_Cpn's extent vary.
Entry entry(const char* name, const char* expCpn) {
  return {"ratecorridor", name, swapArgs(expCpn), callSwap, CodeFamily::RateSwap, describe, valued};
}

// The Exp_Cpn extents work out as follows. With Num_Cpn_FX = 8 and Num_Cpn_FL = 12, the value
// entry gets 20 and the greeks entry gets 24. With Num_ZR1 = 10 and Num_ZR2 = 12, the rate
// sensitivity entry gets 44. The vega entry gets num_cap+num_swaption+1.
const Register rateCorridor({
    entry(NORV_RANGEACCRUALSWAP_I_EXPORT, "Num_Cpn_FX+Num_Cpn_FL"),
    entry(NORV_RANGEACCRUALSWAP_GREEKS_I_EXPORT, "Num_Cpn_FX+Num_Cpn_FL+4"),
    entry(NORV_RANGEACCRUALSWAP_DR_I_EXPORT, "2*Num_ZR1+2*Num_ZR2"),
    entry(NORV_RANGEACCRUALSWAP_V_I_EXPORT, "num_cap+num_swaption+1"),
});

}  // namespace
}  // namespace notes::price
