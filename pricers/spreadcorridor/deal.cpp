/*
 * Turns one host call into a Deal. Fixed-size host arrays are copied into std::arrays, and the
 * variable-size inputs become Record views sized by counts copied earlier in the same function.
 * For that reason the counts are read before any Record is built. A negative count yields an empty
 * view through extent.
 */
#include <algorithm>

#include "deal.h"

namespace notes::spreadcorridor {
namespace {

// Copies exactly N elements starting at p, so p must point to at least N values.
template <typename T, std::size_t N>
std::array<T, N> copyOf(const T* p) {
  std::array<T, N> out{};
  std::copy_n(p, N, out.begin());
  return out;
}

}  // namespace

Deal dealOf(const HostCall& h) {
  Deal d;
  d.nFX = h.Num_Cpn[0];
  d.nFL = h.Num_Cpn[1];
  d.numReset = h.Num_Reset_FX_;
  d.numOpt = h.Num_Opt_;
  d.nTrial = h.N_trial_;
  d.flag = copyOf<int32_t, 9>(h.FLAG);
  d.rateType = copyOf<int32_t, 8>(h.Ref_Rate_Type_);
  d.numZR = copyOf<int32_t, 4>(h.Num_ZR);
  d.curveIdx = copyOf<int32_t, 4>(h.Curve_Idx);
  d.qFlag = copyOf<int32_t, 4>(h.QFlag);
  d.numFxVol = copyOf<int32_t, 4>(h.Num_FX_Vol);
  d.numCap = copyOf<int32_t, 4>(h.num_cap);
  d.numSwaption = copyOf<int32_t, 4>(h.num_swaption);
  d.numCurve = copyOf<int32_t, kCurves>(h.Num_Curve);
  d.numFxFwd = copyOf<int32_t, 2>(h.Num_FX_FWD);

  d.issueDate = h.Issue_Date;
  d.calcDate = h.Calc_Date;
  d.scheduleFX = Record(h.Cpn_Schd_FX, d.nFX, 2);
  d.scheduleFL = Record(h.Cpn_Schd_FL, d.nFL, 2);
  d.resetFX = Record(h.ResetDate_FX, d.nFX, 1).values;
  d.resetFL = Record(h.ResetDate_FL, d.nFL, 1).values;
  d.coefFX = Record(h.Ref_Coef_FX, d.nFX, kStructuredRows);
  d.coefFL = Record(h.Ref_Coef_FL, d.nFL, 2);
  d.rateInfo = copyOf<double, 12>(h.Ref_Rate_Info);
  d.rho = copyOf<double, 16>(h.Ref_Rho);
  d.fixedRate = copyOf<double, 2>(h.Fixed_Rate);
  d.history = Record(h.Reset_Hist_Info_FX, d.numReset, 4);
  d.floatingFixing = copyOf<double, 2>(h.Reset_Hist_Info_FL);
  d.options = Record(h.Opt_Info_, d.numOpt, 3);
  // The order of these pointers fixes the rate index k: 0 to 2 are reference rates 1 to 3, and 3
  // is kFloating.
  const double* zr[kRates] = {h.ZR_Info1, h.ZR_Info2, h.ZR_Info3, h.ZR_Info_FL};
  // Positions 4 and 5 hold the discount curves, matching kStructuredDiscount and
  // kFloatingDiscount.
  const double* curves[kCurves] = {h.Ref_Curve_Info1, h.Ref_Curve_Info2, h.Ref_Curve_Info3,
                                   h.Ref_Curve_Info_FL, h.Dis_Curve_Info1, h.Dis_Curve_Info2};
  const double* fxVol[kRates] = {h.FX_Vol1, h.FX_Vol2, h.FX_Vol3, h.FX_Vol_FL};
  const double* caps[kRates] = {h.cap_Info1, h.cap_Info2, h.cap_Info3, h.cap_Info_FL};
  const double* swaptions[kRates] = {h.swaption_Info1, h.swaption_Info2, h.swaption_Info3, h.swaption_Info_FL};
  for (int k = 0; k < kRates; ++k) {
    d.zr[k] = Record(zr[k], d.numZR[k], 2);
    d.fxVol[k] = Record(fxVol[k], d.numFxVol[k], 2);
    d.caps[k] = Record(caps[k], d.numCap[k], 3);
    d.swaptions[k] = Record(swaptions[k], d.numSwaption[k], 4);
  }
  for (int c = 0; c < kCurves; ++c) d.curves[c] = Record(curves[c], d.numCurve[c], 2);
  // Both extents are widened to int64_t before adding, so the sum cannot overflow. For example,
  // nFX = -3 and nFL = 5 give 0 + 5 = 5 notional entries.
  d.notional = Record(h.Notional, static_cast<int64_t>(extent(d.nFX)) + static_cast<int64_t>(extent(d.nFL)), 1).values;
  d.qCorr = copyOf<double, 4>(h.QCorr);
  d.fxForward[0] = Record(h.FX_FWD_Info_FX, d.numFxFwd[0], 2);
  d.fxForward[1] = Record(h.FX_FWD_Info_FL, d.numFxFwd[1], 2);
  d.kappaStart = copyOf<double, 4>(h.kappa);
  return d;
}

}  // namespace notes::spreadcorridor
