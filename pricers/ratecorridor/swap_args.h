// The 46 arguments the four entries share, held together so that a revaluation can swap in its
// own bumped copies of a few arrays and pass the rest through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "notes/ratecorridor.h"

namespace notes::ratecorridor {

struct SwapArgs {
  double Issue_Date;
  double* Ref_Rate_Info;
  const int32_t* Cpn_Flag;
  const double* Cur_Rate;
  int32_t Num_Reset;
  const double* Reset_Hist_Info;
  double* Ref_Coef_FX;
  const double* Reset_Hist_Info_FL;
  const double* Ref_Coef_FL;
  int32_t num_cap;
  const double* Cap_Mat;
  const double* Cap_Vol;
  int32_t num_swaption;
  const double* Swpt_Expiry;
  const double* Swpt_Tenor;
  const double* Swpt_Vol;
  double* kappa;
  int32_t* Num_Vol_Bucket;
  double* Vol_Bucket_Time;
  double* Vol_Bucket;
  double Calc_Date;
  const double* ZR_Tenor1;
  const double* ZR_Tenor2;
  const double* ZR_Rate1;
  const double* ZR_Rate2;
  int32_t Num_ZR1;
  int32_t Num_ZR2;
  const double* Cpn_Date_FX;
  const double* Fix1_Date_FX;
  const double* Fix2_Date_FX;
  const double* Cpn_Date_FL;
  const double* Fix_Date_FL;
  int32_t Num_Call;
  const double* Call_Date;
  const double* Call_Value;
  const int32_t* Call_Type;
  int32_t Num_Cpn_FX;
  int32_t Num_Cpn_FL;
  double Notional;
  double N_trial_;
  int32_t Principal_Flag;
  int32_t Kappa_Calib;
  int32_t Calib_Set;
  int32_t Receive_Only;
  double* Result;
  double* Exp_Cpn;

  // Instruments that take part after the calibration-set rule: 1 leaves out the swaptions, 2 the
  // caps; their arrays are then never read.
  int32_t capCount() const { return Calib_Set == 2 ? 0 : num_cap; }
  int32_t swaptionCount() const { return Calib_Set == 1 ? 0 : num_swaption; }
  // Coupons of both legs: the extent of the coupon amounts in Exp_Cpn.
  std::size_t coupons() const { return static_cast<std::size_t>(Num_Cpn_FX) + static_cast<std::size_t>(Num_Cpn_FL); }
};

// A host array of `n` entries as a view; nothing is read for a count below 1.
template <typename T>
std::span<T> view(T* p, int64_t n) {
  return n > 0 ? std::span<T>(p, static_cast<std::size_t>(n)) : std::span<T>();
}

// The first failing check's code in the entries' order, or 0 when every check passes.
int32_t check(const SwapArgs& a);

}  // namespace notes::ratecorridor
