// spreadcorridor: callable spread dual range-accrual swap on four calibrated short-rate models.
#include <string>

#include "notes/spreadcorridor.h"
#include "registry.h"

namespace notes::price {
namespace {

// The core entry's 61 arguments in export order.
std::vector<Arg> coreArgs() {
  // Each Arg gives a name, a kind and, for arrays, a length written as an expression over integer
  // arguments. For example, "2*Num_Cpn[0]" sizes Cpn_Schd_FX from the first entry of Num_Cpn.
  // callCore reads these arguments by position, so their order here must stay the same as
  // callCore's indices. With Num_Cpn = {3, 4}, Report holds 2*3+2*4+14 = 28 doubles and Notional
  // holds 7.
  return {f64("Issue_Date"), i32s("Num_Cpn", "2"), f64s("Cpn_Schd_FX", "2*Num_Cpn[0]"),
          f64s("ResetDate_FX", "Num_Cpn[0]"), f64s("Ref_Coef_FX", "11*Num_Cpn[0]"), f64s("Ref_Rate_Info", "12"),
          f64io("Ref_Rho", "16"), i32s("Ref_Rate_Type_", "8"), f64s("Fixed_Rate", "2"), i32("Num_Reset_FX_"),
          f64s("Reset_Hist_Info_FX", "4*Num_Reset_FX_"), f64s("Cpn_Schd_FL", "2*Num_Cpn[1]"),
          f64s("ResetDate_FL", "Num_Cpn[1]"), f64s("Ref_Coef_FL", "2*Num_Cpn[1]"), f64s("Reset_Hist_Info_FL", "2"),
          i32("Num_Opt_"), f64s("Opt_Info_", "3*Num_Opt_"), i32s("Num_ZR", "4"), f64s("ZR_Info1", "2*Num_ZR[0]"),
          f64s("ZR_Info2", "2*Num_ZR[1]"), f64s("ZR_Info3", "2*Num_ZR[2]"), f64s("ZR_Info_FL", "2*Num_ZR[3]"),
          i32s("Curve_Idx", "4"), i32s("Num_Curve", "6"), f64s("Ref_Curve_Info1", "2*Num_Curve[0]"),
          f64s("Ref_Curve_Info2", "2*Num_Curve[1]"), f64s("Ref_Curve_Info3", "2*Num_Curve[2]"),
          f64s("Ref_Curve_Info_FL", "2*Num_Curve[3]"), f64s("Dis_Curve_Info1", "2*Num_Curve[4]"),
          f64s("Dis_Curve_Info2", "2*Num_Curve[5]"), f64("Calc_Date"), f64s("Notional", "Num_Cpn[0]+Num_Cpn[1]"),
          i32("N_trial_"), i32s("FLAG", "9"), i32s("QFlag", "4"), f64s("QCorr", "4"), i32s("Num_FX_Vol", "4"),
          f64s("FX_Vol1", "2*Num_FX_Vol[0]"), f64s("FX_Vol2", "2*Num_FX_Vol[1]"), f64s("FX_Vol3", "2*Num_FX_Vol[2]"),
          f64s("FX_Vol_FL", "2*Num_FX_Vol[3]"), i32s("Num_FX_FWD", "2"), f64s("FX_FWD_Info_FX", "2*Num_FX_FWD[0]"),
          f64s("FX_FWD_Info_FL", "2*Num_FX_FWD[1]"), i32s("num_cap", "4"), f64s("cap_Info1", "3*num_cap[0]"),
          f64s("cap_Info2", "3*num_cap[1]"), f64s("cap_Info3", "3*num_cap[2]"), f64s("cap_Info_FL", "3*num_cap[3]"),
          i32s("num_swaption", "4"), f64s("swaption_Info1", "4*num_swaption[0]"),
          f64s("swaption_Info2", "4*num_swaption[1]"), f64s("swaption_Info3", "4*num_swaption[2]"),
          f64s("swaption_Info_FL", "4*num_swaption[3]"), f64io("kappa", "4"),
          outs("Report", "2*Num_Cpn[0]+2*Num_Cpn[1]+14"), outs("Reserved_Buf", "0"),
          outs("key_rate_DeltaGamma",
               "2*Num_Curve[0]+2*Num_Curve[1]+2*Num_Curve[2]+2*Num_Curve[3]+2*Num_Curve[4]+2*Num_Curve[5]"),
          outs("cap_kr_vega", "num_cap[0]+num_cap[1]+num_cap[2]+num_cap[3]"),
          outs("swpt_kr_vega", "num_swaption[0]+num_swaption[1]+num_swaption[2]+num_swaption[3]"),
          outs("Output", "4")};
}

// The wrapper's 56: the core's without Curve_Idx, the FX forward curves and Reserved_Buf, and a
// Report of the coupon values and four figures.
std::vector<Arg> wrapperArgs() {
  std::vector<Arg> args;
  // The loop binds to the elements of the temporary vector that coreArgs returns. Editing a.count
  // changes only that copy before it is pushed, so the core's own list is left alone.
  for (Arg& a : coreArgs()) {
    if (a.name == "Curve_Idx" || a.name == "Num_FX_FWD" || a.name == "FX_FWD_Info_FX" ||
        a.name == "FX_FWD_Info_FL" || a.name == "Reserved_Buf")
      continue;
    // The wrapper's Report is ten entries shorter than the core's. With Num_Cpn = {3, 4} it holds
    // 18 doubles instead of 28.
    if (a.name == "Report") a.count = "2*Num_Cpn[0]+2*Num_Cpn[1]+4";
    args.push_back(a);
  }
  return args;
}

// The lambdas p, d and n read the argument at position i as a double pointer, an int pointer or an
// int value. Each index must match coreArgs. For example, position 30 (Calc_Date) goes by value
// through a.f64, and position 32 (N_trial_) goes through n.
Outcome callCore(void* fn, const Args& a) {
  const auto p = [&](std::size_t i) { return a.f64p(i); };
  const auto d = [&](std::size_t i) { return a.i32p(i); };
  const auto n = [&](std::size_t i) { return a.i32(i); };
  return code(reinterpret_cast<norv_SpreadDualRangeAccSwap_Core_fn>(fn)(
      a.f64(0), d(1), p(2), p(3), p(4), p(5), p(6), d(7), p(8), n(9), p(10), p(11), p(12), p(13), p(14), n(15),
      p(16), d(17), p(18), p(19), p(20), p(21), d(22), d(23), p(24), p(25), p(26), p(27), p(28), p(29), a.f64(30),
      p(31), n(32), d(33), d(34), p(35), d(36), p(37), p(38), p(39), p(40), d(41), p(42), p(43), d(44), p(45),
      p(46), p(47), p(48), d(49), p(50), p(51), p(52), p(53), p(54), p(55), p(56), p(57), p(58), p(59), p(60)));
}

// Indices up to 21 match callCore. After that they shift because arguments were dropped: Num_Curve
// moves from 23 to 22 and Calc_Date from 30 to 29. num_cap moves from 44 to 40, since Curve_Idx
// and the three FX forward arguments come before it. Report moves from 55 to 51, and the last,
// Output, lands at 55.
Outcome callWrapper(void* fn, const Args& a) {
  const auto p = [&](std::size_t i) { return a.f64p(i); };
  const auto d = [&](std::size_t i) { return a.i32p(i); };
  const auto n = [&](std::size_t i) { return a.i32(i); };
  return code(reinterpret_cast<norv_SpreadDualRangeAccSwap_fn>(fn)(
      a.f64(0), d(1), p(2), p(3), p(4), p(5), p(6), d(7), p(8), n(9), p(10), p(11), p(12), p(13), p(14), n(15),
      p(16), d(17), p(18), p(19), p(20), p(21), d(22), p(23), p(24), p(25), p(26), p(27), p(28), a.f64(29), p(30),
      n(31), d(32), d(33), p(34), d(35), p(36), p(37), p(38), p(39), d(40), p(41), p(42), p(43), p(44), d(45),
      p(46), p(47), p(48), p(49), p(50), p(51), p(52), p(53), p(54), p(55)));
}

// A valuation returns the last calibration's iteration count, or -1 at its limit of smoothing
// corrections; every refusal is a code of -102 or below.
std::string describe(int64_t c) {
  // Codes -1 and above are messages about the valuation. For example, c = 7 gives "valued; the
  // last calibration took 7 iterations". Anything below -1 goes to resultMessage under the
  // RateSwap family, after a narrowing cast to int32_t.
  if (c == -1) return "valued; the calibration reached its limit of smoothing corrections";
  if (c >= 0) return "valued; the last calibration took " + std::to_string(c) + " iterations";
  return resultMessage(static_cast<int32_t>(c), CodeFamily::RateSwap);
}
// This returns true for -1 and every non-negative count. Codes from -2 down, including any between
// -2 and -101, count as not valued.
bool valued(int64_t c) { return c >= -1; }

// Both entries sit under the library name "spreadcorridor" and share describe and valued. They
// differ in export symbol, argument list and caller, and each caller's indices must follow its own
// list.
const Register spreadCorridor({
    {"spreadcorridor", NORV_SPREADDUALRANGEACCSWAP_CORE_EXPORT, coreArgs(), callCore, CodeFamily::RateSwap, describe,
     valued},
    {"spreadcorridor", NORV_SPREADDUALRANGEACCSWAP_EXPORT, wrapperArgs(), callWrapper, CodeFamily::RateSwap, describe,
     valued},
});

}  // namespace
}  // namespace notes::price
