// spreadcorridor exports: the host's arguments gathered once, then the entry's call.
#include <cstdint>
#include <type_traits>

#include "common/boundary.h"
#include "common/result_codes.h"
#include "entry.h"
#include "notes/spreadcorridor.h"

namespace {

using notes::spreadcorridor::HostCall;

}  // namespace

// Exported only under its decorated name _norv_SpreadDualRangeAccSwap_Core@252.
NOTES_EXPORT int32_t NOTES_CALL norv_SpreadDualRangeAccSwap_Core(
    SPREADCORRIDOR_DEAL_PARAMS, const int32_t* Curve_Idx, SPREADCORRIDOR_MARKET_PARAMS, const int32_t* Num_FX_FWD,
    const double* FX_FWD_Info_FX, const double* FX_FWD_Info_FL, SPREADCORRIDOR_CALIBRATION_PARAMS,
    void* Reserved_Buf, SPREADCORRIDOR_OUTPUT_PARAMS) {
  // HostCall is filled by aggregate initialization, so the initializers must stay in the order of
  // its members. Many neighbouring fields share a pointer type, so a shifted entry would still
  // compile while binding an array to the wrong field. Curve_Idx, the FX forward fields and
  // Reserved_Buf are passed on exactly as the host gave them.
  const HostCall h{Issue_Date,       Num_Cpn,          Cpn_Schd_FX,      ResetDate_FX,       Ref_Coef_FX,
                   Ref_Rate_Info,    Ref_Rho,          Ref_Rate_Type_,   Fixed_Rate,         Num_Reset_FX_,
                   Reset_Hist_Info_FX, Cpn_Schd_FL,    ResetDate_FL,     Ref_Coef_FL,        Reset_Hist_Info_FL,
                   Num_Opt_,         Opt_Info_,        Num_ZR,           ZR_Info1,           ZR_Info2,
                   ZR_Info3,         ZR_Info_FL,       Curve_Idx,        Num_Curve,          Ref_Curve_Info1,
                   Ref_Curve_Info2,  Ref_Curve_Info3,  Ref_Curve_Info_FL, Dis_Curve_Info1,   Dis_Curve_Info2,
                   Calc_Date,        Notional,         N_trial_,         FLAG,               QFlag,
                   QCorr,            Num_FX_Vol,       FX_Vol1,          FX_Vol2,            FX_Vol3,
                   FX_Vol_FL,        Num_FX_FWD,       FX_FWD_Info_FX,   FX_FWD_Info_FL,     num_cap,
                   cap_Info1,        cap_Info2,        cap_Info3,        cap_Info_FL,        num_swaption,
                   swaption_Info1,   swaption_Info2,   swaption_Info3,   swaption_Info_FL,   kappa,
                   Report,           Reserved_Buf,     key_rate_DeltaGamma, cap_kr_vega,     swpt_kr_vega,
                   Output};
  // The entry guards its valuation itself (its result lines are still logged); this guard keeps
  // anything else, such as the log's own names, from reaching the host.
  return notes::guarded<int32_t>(notes::WorkingMemoryUnavailable,
                                 [&] { return notes::spreadcorridor::coreEntry(h).result; });
}
// Fails the build if the exported signature drifts from norv_SpreadDualRangeAccSwap_Core_fn. The
// tests resolve the symbol as that pointer type through Library::get, so a mismatch would
// otherwise show only as a broken call at run time.
static_assert(std::is_same_v<decltype(&norv_SpreadDualRangeAccSwap_Core), norv_SpreadDualRangeAccSwap_Core_fn>);

// Takes the core's arguments without Curve_Idx, Num_FX_FWD, the two FX forward tables and
// Reserved_Buf. The tests expect its outputs to equal a core call with Curve_Idx 1 to 4 and flat
// forwards of 1.
int32_t NOTES_CALL norv_SpreadDualRangeAccSwap(SPREADCORRIDOR_DEAL_PARAMS, SPREADCORRIDOR_MARKET_PARAMS,
                                               SPREADCORRIDOR_CALIBRATION_PARAMS, SPREADCORRIDOR_OUTPUT_PARAMS) {
  // The fields the wrapper does not take are filled by the wrapper's call of the core.
  const HostCall h{Issue_Date,       Num_Cpn,          Cpn_Schd_FX,      ResetDate_FX,       Ref_Coef_FX,
                   Ref_Rate_Info,    Ref_Rho,          Ref_Rate_Type_,   Fixed_Rate,         Num_Reset_FX_,
                   Reset_Hist_Info_FX, Cpn_Schd_FL,    ResetDate_FL,     Ref_Coef_FL,        Reset_Hist_Info_FL,
                   Num_Opt_,         Opt_Info_,        Num_ZR,           ZR_Info1,           ZR_Info2,
                   ZR_Info3,         ZR_Info_FL,       nullptr,          Num_Curve,          Ref_Curve_Info1,
                   Ref_Curve_Info2,  Ref_Curve_Info3,  Ref_Curve_Info_FL, Dis_Curve_Info1,   Dis_Curve_Info2,
                   Calc_Date,        Notional,         N_trial_,         FLAG,               QFlag,
                   QCorr,            Num_FX_Vol,       FX_Vol1,          FX_Vol2,            FX_Vol3,
                   FX_Vol_FL,        nullptr,          nullptr,          nullptr,            num_cap,
                   cap_Info1,        cap_Info2,        cap_Info3,        cap_Info_FL,        num_swaption,
                   swaption_Info1,   swaption_Info2,   swaption_Info3,   swaption_Info_FL,   kappa,
                   Report,           nullptr,          key_rate_DeltaGamma, cap_kr_vega,     swpt_kr_vega,
                   Output};
  // wrapperEntry returns the result code itself, whereas the core reads it from coreEntry's
  // .result. Both go through the same guard, whose first argument is the code handed back when the
  // guard stops the call.
  return notes::guarded<int32_t>(notes::WorkingMemoryUnavailable,
                                 [&] { return notes::spreadcorridor::wrapperEntry(h); });
}
// The same build-time check for the wrapper against norv_SpreadDualRangeAccSwap_fn.
static_assert(std::is_same_v<decltype(&norv_SpreadDualRangeAccSwap), norv_SpreadDualRangeAccSwap_fn>);
