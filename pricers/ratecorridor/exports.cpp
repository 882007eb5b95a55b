// ratecorridor exports: each wraps the host's 46 arguments and runs its entry behind the boundary
// guard.
#include <cstdint>
#include <type_traits>

#include "common/boundary.h"
#include "common/result_codes.h"
#include "notes/ratecorridor.h"
#include "sensitivities.h"
#include "swap_args.h"
#include "valuation.h"

namespace {

using notes::ratecorridor::SwapArgs;

// An exception that the checks did not foresee (in practice working storage that cannot be
// allocated) is reported as a path count out of range; the outputs are written only after a
// valuation is complete, so nothing has been written.
template <typename Entry>
int32_t run(Entry entry, const SwapArgs& args) {
  return notes::guarded<int32_t>(notes::PathPairCountBelowOne, [&] { return entry(args); });
}

}  // namespace

#define SWAP_ARGS                                                                                                   \
  SwapArgs {                                                                                                        \
    Issue_Date, Ref_Rate_Info, Cpn_Flag, Cur_Rate, Num_Reset, Reset_Hist_Info, Ref_Coef_FX, Reset_Hist_Info_FL,     \
        Ref_Coef_FL, num_cap, Cap_Mat, Cap_Vol, num_swaption, Swpt_Expiry, Swpt_Tenor, Swpt_Vol, kappa,             \
        Num_Vol_Bucket, Vol_Bucket_Time, Vol_Bucket, Calc_Date, ZR_Tenor1, ZR_Tenor2, ZR_Rate1, ZR_Rate2, Num_ZR1, \
        Num_ZR2, Cpn_Date_FX, Fix1_Date_FX, Fix2_Date_FX, Cpn_Date_FL, Fix_Date_FL, Num_Call, Call_Date,           \
        Call_Value, Call_Type, Num_Cpn_FX, Num_Cpn_FL, Notional, N_trial_, Principal_Flag, Kappa_Calib, Calib_Set,  \
        Receive_Only, Result, Exp_Cpn                                                                               \
  }

NOTES_EXPORT int32_t NOTES_CALL norv_RangeAccrualSwap_I(RANGE_ACCRUAL_SWAP_PARAMS) {
  return run(notes::ratecorridor::valuationEntry, SWAP_ARGS);
}
static_assert(std::is_same_v<decltype(&norv_RangeAccrualSwap_I), norv_RangeAccrualSwap_I_fn>);

NOTES_EXPORT int32_t NOTES_CALL norv_RangeAccrualSwap_Greeks_I(RANGE_ACCRUAL_SWAP_PARAMS) {
  return run(notes::ratecorridor::greeksEntry, SWAP_ARGS);
}
static_assert(std::is_same_v<decltype(&norv_RangeAccrualSwap_Greeks_I), norv_RangeAccrualSwap_Greeks_I_fn>);

NOTES_EXPORT int32_t NOTES_CALL norv_RangeAccrualSwap_dr_I(RANGE_ACCRUAL_SWAP_PARAMS) {
  return run(notes::ratecorridor::keyRateEntry, SWAP_ARGS);
}
static_assert(std::is_same_v<decltype(&norv_RangeAccrualSwap_dr_I), norv_RangeAccrualSwap_dr_I_fn>);

NOTES_EXPORT int32_t NOTES_CALL norv_RangeAccrualSwap_v_I(RANGE_ACCRUAL_SWAP_PARAMS) {
  return run(notes::ratecorridor::vegaEntry, SWAP_ARGS);
}
static_assert(std::is_same_v<decltype(&norv_RangeAccrualSwap_v_I), norv_RangeAccrualSwap_v_I_fn>);
