// Dump-log fields of both entries, in the order the desk's tools read them. Input arrays are
// written at the lengths their counts give as received; result arrays at the extents the call
// writes (a negative count as 0).
#include "entry.h"

namespace notes::spreadcorridor {
namespace {

// Widens to 64 bits before multiplying, so rows x count cannot overflow 32 bits. A negative count
// stays negative.
int64_t times(int64_t rows, int32_t count) { return rows * static_cast<int64_t>(count); }

int64_t couponsOf(const HostCall& h) {
  // Result arrays are sized through extent. Num_Cpn {4, 4} gives m = 8.
  return static_cast<int64_t>(extent(h.Num_Cpn[0])) + static_cast<int64_t>(extent(h.Num_Cpn[1]));
}

// Sums the extents of the first N counts, where N is kCurves or kRates, the number of records
// behind each count array.
template <std::size_t N>
int64_t sumOf(const int32_t* counts) {
  int64_t sum = 0;
  for (std::size_t i = 0; i < N; ++i) sum += static_cast<int64_t>(extent(counts[i]));
  return sum;
}

}  // namespace

// Writes one line per input field in a fixed order, each array at the length its count gives. The
// wrapper's call skips the fields it does not take.
void logInputs(const log::DumpLog& log, const HostCall& h, LogOf entry) {
  if (!log.on()) return;
  // The wrapper's HostCall carries null pointers for Curve_Idx and the FX forward fields, so only
  // the core's log writes them.
  const bool core = entry == LogOf::Core;
  const int32_t nFX = h.Num_Cpn[0], nFL = h.Num_Cpn[1];
  log.real("Issue_Date", h.Issue_Date);
  log.integers("Num_Cpn", h.Num_Cpn, 2);
  log.reals("Cpn_Schd_FX", h.Cpn_Schd_FX, times(2, nFX));
  log.reals("ResetDate_FX", h.ResetDate_FX, nFX);
  log.reals("Ref_Coef_FX", h.Ref_Coef_FX, times(11, nFX));
  // Fixed lengths: three entries for each of the four rates, and a 4 x 4 correlation matrix.
  log.reals("Ref_Rate_Info", h.Ref_Rate_Info, 12);
  log.reals("Ref_Rho", h.Ref_Rho, 16);
  log.integers("Ref_Rate_Type_", h.Ref_Rate_Type_, 8);
  log.reals("Fixed_Rate", h.Fixed_Rate, 2);
  log.integer("Num_Reset_FX_", h.Num_Reset_FX_);
  log.reals("Reset_Hist_Info_FX", h.Reset_Hist_Info_FX, times(4, h.Num_Reset_FX_));
  log.reals("Cpn_Schd_FL", h.Cpn_Schd_FL, times(2, nFL));
  log.reals("ResetDate_FL", h.ResetDate_FL, nFL);
  log.reals("Ref_Coef_FL", h.Ref_Coef_FL, times(2, nFL));
  log.reals("Reset_Hist_Info_FL", h.Reset_Hist_Info_FL, 2);
  log.integer("Num_Opt_", h.Num_Opt_);
  log.reals("Opt_Info_", h.Opt_Info_, times(3, h.Num_Opt_));
  log.integers("Num_ZR", h.Num_ZR, 4);
  log.reals("ZR_Info1", h.ZR_Info1, times(2, h.Num_ZR[0]));
  log.reals("ZR_Info2", h.ZR_Info2, times(2, h.Num_ZR[1]));
  log.reals("ZR_Info3", h.ZR_Info3, times(2, h.Num_ZR[2]));
  log.reals("ZR_Info_FL", h.ZR_Info_FL, times(2, h.Num_ZR[3]));
  if (core) log.integers("Curve_Idx", h.Curve_Idx, 4);
  log.integers("Num_Curve", h.Num_Curve, 6);
  log.reals("Ref_Curve_Info1", h.Ref_Curve_Info1, times(2, h.Num_Curve[0]));
  log.reals("Ref_Curve_Info2", h.Ref_Curve_Info2, times(2, h.Num_Curve[1]));
  log.reals("Ref_Curve_Info3", h.Ref_Curve_Info3, times(2, h.Num_Curve[2]));
  log.reals("Ref_Curve_Info_FL", h.Ref_Curve_Info_FL, times(2, h.Num_Curve[3]));
  log.reals("Dis_Curve_Info1", h.Dis_Curve_Info1, times(2, h.Num_Curve[4]));
  log.reals("Dis_Curve_Info2", h.Dis_Curve_Info2, times(2, h.Num_Curve[5]));
  log.real("Calc_Date", h.Calc_Date);
  // One notional per coupon of both legs, summed in 64 bits.
  log.reals("Notional", h.Notional, static_cast<int64_t>(nFX) + nFL);
  log.integer("N_trial_", h.N_trial_);
  log.integers("FLAG", h.FLAG, 8);
  log.integers("QFlag", h.QFlag, 4);
  log.reals("QCorr", h.QCorr, 4);
  log.integers("Num_FX_Vol", h.Num_FX_Vol, 4);
  log.reals("FX_Vol1", h.FX_Vol1, times(2, h.Num_FX_Vol[0]));
  log.reals("FX_Vol2", h.FX_Vol2, times(2, h.Num_FX_Vol[1]));
  log.reals("FX_Vol3", h.FX_Vol3, times(2, h.Num_FX_Vol[2]));
  log.reals("FX_Vol_FL", h.FX_Vol_FL, times(2, h.Num_FX_Vol[3]));
  if (core) {
    log.integers("Num_FX_FWD", h.Num_FX_FWD, 2);
    log.reals("FX_FWD_Info_FX", h.FX_FWD_Info_FX, times(2, h.Num_FX_FWD[0]));
    log.reals("FX_FWD_Info_FL", h.FX_FWD_Info_FL, times(2, h.Num_FX_FWD[1]));
  }
  log.integers("num_cap", h.num_cap, 4);
  log.reals("cap_Info1", h.cap_Info1, times(3, h.num_cap[0]));
  log.reals("cap_Info2", h.cap_Info2, times(3, h.num_cap[1]));
  log.reals("cap_Info3", h.cap_Info3, times(3, h.num_cap[2]));
  log.reals("cap_Info_FL", h.cap_Info_FL, times(3, h.num_cap[3]));
  log.integers("num_swaption", h.num_swaption, 4);
  log.reals("swaption_Info1", h.swaption_Info1, times(4, h.num_swaption[0]));
  log.reals("swaption_Info2", h.swaption_Info2, times(4, h.num_swaption[1]));
  log.reals("swaption_Info3", h.swaption_Info3, times(4, h.num_swaption[2]));
  log.reals("swaption_Info_FL", h.swaption_Info_FL, times(4, h.num_swaption[3]));
  // kappa is written here as received. The result functions write it again, after the call may
  // have replaced it with calibrated values.
  log.reals("kappa", h.kappa, 4);
}

// Report is logged only when the parallel figures were asked for. It holds 2 m coupon values plus
// the 14 figures, or just 2 m when key rates were asked for too. With m = 8 that is 30 or 16
// entries.
void logCoreResults(const log::DumpLog& log, const HostCall& h, int32_t result) {
  if (!log.on()) return;
  const int64_t m = couponsOf(h);
  log.reals("kappa", h.kappa, 4);
  if (h.FLAG[kParallel] == 1)
    log.reals("Report", h.Report, 2 * m + (h.FLAG[kKeyRates] == 1 ? 0 : static_cast<int64_t>(kParallelGreeks)));
  log.reals("Output", h.Output, 4);
  log.integer("ResultCode", result);
}

// The wrapper's Report has three shapes. With the parallel figures alone it holds 2 m values plus
// total delta, gamma, vega and theta. With key rates too there is no Report line, only the
// key-rate and vega arrays. Otherwise it holds 2 m values.
void logWrapperResults(const log::DumpLog& log, const HostCall& h, int32_t result) {
  if (!log.on()) return;
  const int64_t m = couponsOf(h);
  log.reals("kappa", h.kappa, 4);
  const bool parallel = h.FLAG[kParallel] == 1, keyRates = h.FLAG[kKeyRates] == 1;
  if (parallel && !keyRates) {
    log.reals("Report", h.Report, 2 * m + 4);
  } else if (parallel && keyRates) {
    // Two entries (delta and gamma) per curve point: Num_Curve {3, 2, 2, 4, 5, 1} sums to 17,
    // giving 34 values.
    log.reals("key_rate_DeltaGamma", h.key_rate_DeltaGamma, 2 * sumOf<kCurves>(h.Num_Curve));
    log.reals("cap_kr_vega", h.cap_kr_vega, sumOf<kRates>(h.num_cap));
    log.reals("swpt_kr_vega", h.swpt_kr_vega, sumOf<kRates>(h.num_swaption));
  } else {
    log.reals("Report", h.Report, 2 * m);
  }
  log.reals("Output", h.Output, 4);
  log.integer("ResultCode", result);
}

}  // namespace notes::spreadcorridor
