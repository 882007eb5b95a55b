/* spreadcorridor: callable spread dual range-accrual swap on four calibrated one-factor short-rate
 * models (documentation below the declarations is completed with the exports).
 */
#ifndef NOTES_SPREADCORRIDOR_H
#define NOTES_SPREADCORRIDOR_H

#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Arguments 1 to 22, shared by both entries. */
#define SPREADCORRIDOR_DEAL_PARAMS                                                                                 \
  double Issue_Date, const int32_t *Num_Cpn, const double *Cpn_Schd_FX, const double *ResetDate_FX,               \
      const double *Ref_Coef_FX, const double *Ref_Rate_Info, double *Ref_Rho, int32_t *Ref_Rate_Type_,            \
      const double *Fixed_Rate, int32_t Num_Reset_FX_, const double *Reset_Hist_Info_FX, const double *Cpn_Schd_FL, \
      const double *ResetDate_FL, const double *Ref_Coef_FL, const double *Reset_Hist_Info_FL, int32_t Num_Opt_,  \
      const double *Opt_Info_, const int32_t *Num_ZR, const double *ZR_Info1, const double *ZR_Info2,             \
      const double *ZR_Info3, const double *ZR_Info_FL

/* Arguments 24 to 41 of the core entry (23 to 40 of the wrapper). */
#define SPREADCORRIDOR_MARKET_PARAMS                                                                              \
  const int32_t *Num_Curve, const double *Ref_Curve_Info1, const double *Ref_Curve_Info2,                        \
      const double *Ref_Curve_Info3, const double *Ref_Curve_Info_FL, const double *Dis_Curve_Info1,             \
      const double *Dis_Curve_Info2, double Calc_Date, const double *Notional, int32_t N_trial_,                 \
      const int32_t *FLAG, const int32_t *QFlag, const double *QCorr, const int32_t *Num_FX_Vol,                 \
      const double *FX_Vol1, const double *FX_Vol2, const double *FX_Vol3, const double *FX_Vol_FL

/* Arguments 45 to 56 of the core entry (41 to 52 of the wrapper). */
#define SPREADCORRIDOR_CALIBRATION_PARAMS                                                                          \
  const int32_t *num_cap, const double *cap_Info1, const double *cap_Info2, const double *cap_Info3,              \
      const double *cap_Info_FL, const int32_t *num_swaption, const double *swaption_Info1,                       \
      const double *swaption_Info2, const double *swaption_Info3, const double *swaption_Info_FL, double *kappa, \
      double *Report

/* The last four arguments of both entries. */
#define SPREADCORRIDOR_OUTPUT_PARAMS \
  double *key_rate_DeltaGamma, double *cap_kr_vega, double *swpt_kr_vega, double *Output

/* Core entry, exported only as "_norv_SpreadDualRangeAccSwap_Core@252" (61 arguments). */
#define NORV_SPREADDUALRANGEACCSWAP_CORE_EXPORT "_norv_SpreadDualRangeAccSwap_Core@252"
typedef int32_t(NOTES_CALL *norv_SpreadDualRangeAccSwap_Core_fn)(
    SPREADCORRIDOR_DEAL_PARAMS, const int32_t *Curve_Idx, SPREADCORRIDOR_MARKET_PARAMS, const int32_t *Num_FX_FWD,
    const double *FX_FWD_Info_FX, const double *FX_FWD_Info_FL, SPREADCORRIDOR_CALIBRATION_PARAMS,
    void *Reserved_Buf, SPREADCORRIDOR_OUTPUT_PARAMS);

/* Wrapper entry "norv_SpreadDualRangeAccSwap" (56 arguments). */
#define NORV_SPREADDUALRANGEACCSWAP_EXPORT "norv_SpreadDualRangeAccSwap"
NOTES_VISIBLE int32_t NOTES_CALL norv_SpreadDualRangeAccSwap(SPREADCORRIDOR_DEAL_PARAMS, SPREADCORRIDOR_MARKET_PARAMS,
                                                             SPREADCORRIDOR_CALIBRATION_PARAMS,
                                                             SPREADCORRIDOR_OUTPUT_PARAMS);
typedef int32_t(NOTES_CALL *norv_SpreadDualRangeAccSwap_fn)(SPREADCORRIDOR_DEAL_PARAMS, SPREADCORRIDOR_MARKET_PARAMS,
                                                            SPREADCORRIDOR_CALIBRATION_PARAMS,
                                                            SPREADCORRIDOR_OUTPUT_PARAMS);

#ifdef __cplusplus
}
#endif

#endif
