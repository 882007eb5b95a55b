// The host's arguments of one call, and the same inputs as named, sized views: the deal the checks,
// the calibrations and the simulation read. Past `dealOf` no code indexes a raw host pointer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace notes::spreadcorridor {

// The core entry's 61 arguments, as received.
struct HostCall {
  double Issue_Date;
  const int32_t* Num_Cpn;
  const double* Cpn_Schd_FX;
  const double* ResetDate_FX;
  const double* Ref_Coef_FX;
  const double* Ref_Rate_Info;
  double* Ref_Rho;
  int32_t* Ref_Rate_Type_;
  const double* Fixed_Rate;
  int32_t Num_Reset_FX_;
  const double* Reset_Hist_Info_FX;
  const double* Cpn_Schd_FL;
  const double* ResetDate_FL;
  const double* Ref_Coef_FL;
  const double* Reset_Hist_Info_FL;
  int32_t Num_Opt_;
  const double* Opt_Info_;
  const int32_t* Num_ZR;
  const double* ZR_Info1;
  const double* ZR_Info2;
  const double* ZR_Info3;
  const double* ZR_Info_FL;
  const int32_t* Curve_Idx;
  const int32_t* Num_Curve;
  const double* Ref_Curve_Info1;
  const double* Ref_Curve_Info2;
  const double* Ref_Curve_Info3;
  const double* Ref_Curve_Info_FL;
  const double* Dis_Curve_Info1;
  const double* Dis_Curve_Info2;
  double Calc_Date;
  const double* Notional;
  int32_t N_trial_;
  const int32_t* FLAG;
  const int32_t* QFlag;
  const double* QCorr;
  const int32_t* Num_FX_Vol;
  const double* FX_Vol1;
  const double* FX_Vol2;
  const double* FX_Vol3;
  const double* FX_Vol_FL;
  const int32_t* Num_FX_FWD;
  const double* FX_FWD_Info_FX;
  const double* FX_FWD_Info_FL;
  const int32_t* num_cap;
  const double* cap_Info1;
  const double* cap_Info2;
  const double* cap_Info3;
  const double* cap_Info_FL;
  const int32_t* num_swaption;
  const double* swaption_Info1;
  const double* swaption_Info2;
  const double* swaption_Info3;
  const double* swaption_Info_FL;
  double* kappa;
  double* Report;
  void* Reserved_Buf;
  double* key_rate_DeltaGamma;
  double* cap_kr_vega;
  double* swpt_kr_vega;
  double* Output;
};

// A count as an extent: a negative count describes no entries.
inline std::size_t extent(int64_t count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

// A host record of `rows` rows of n entries each, row r of entry i at r n + i.
struct Record {
  std::span<const double> values;
  std::size_t n = 0;

  Record() = default;
  Record(const double* p, int64_t count, std::size_t rows) : n(extent(count)) {
    if (n > 0) values = std::span<const double>(p, rows * n);
  }
  Record(std::span<const double> v, std::size_t entries) : values(v), n(entries) {}
  std::span<const double> row(std::size_t r) const { return n > 0 ? values.subspan(r * n, n) : values; }
  double at(std::size_t r, std::size_t i) const { return values[r * n + i]; }
};

// The rates of the deal: reference rates 1, 2, 3 and the floating index, in that order.
inline constexpr int kRates = 4;
inline constexpr int kFloating = 3;
// Forecasting curves of the four rates, then the structured and the floating leg's discount curves.
inline constexpr int kCurves = 6;
inline constexpr int kStructuredDiscount = 4;
inline constexpr int kFloatingDiscount = 5;
// Rows of a structured coupon's record: weights of rates 1, 2, 3; bounds of index A, of index B;
// two rows carried but not read; the in-range and the out-of-range coupon rate.
inline constexpr std::size_t kStructuredRows = 11;
inline constexpr std::size_t kParallelGreeks = 14;

// FLAG entries.
enum Flag : int {
  kPrincipal = 0,       // 1: both legs pay their last notional at their end
  kCalibrateKappa = 1,  // 1: kappa is calibrated with the volatilities
  kCalibrationSet = 2,  // 0 caps and swaptions, 1 caps only, 2 swaptions only
  kValuation = 3,       // 2: the valuation runs
  kParallel = 4,        // 1: the valuation with the parallel Greeks
  kKeyRates = 5,        // 1: key-rate and per-instrument vega runs
  kLog = 7,             // 1: the dump log
  kReceiveOnly = 8,     // 0: total = structured - converted floating leg; else the structured leg
};

// One valuation's inputs. Counts are kept as received for the checks; every view counts a negative
// count as 0.
struct Deal {
  int32_t nFX = 0, nFL = 0, numReset = 0, numOpt = 0, nTrial = 0;
  std::array<int32_t, 9> flag{};
  std::array<int32_t, 8> rateType{};
  std::array<int32_t, 4> numZR{}, curveIdx{}, qFlag{}, numFxVol{}, numCap{}, numSwaption{};
  std::array<int32_t, kCurves> numCurve{};
  std::array<int32_t, 2> numFxFwd{};

  double issueDate = 0.0, calcDate = 0.0;
  Record scheduleFX, scheduleFL;  // end dates, accrual fractions
  std::span<const double> resetFX, resetFL;
  Record coefFX;  // kStructuredRows rows
  Record coefFL;  // gearing, spread
  std::array<double, 12> rateInfo{};
  std::array<double, 16> rho{};
  std::array<double, 2> fixedRate{};
  Record history;  // fixing dates, rate 1, rate 2, rate 3 fixings
  std::array<double, 2> floatingFixing{};
  Record options;  // exercise dates, amounts, types
  std::array<Record, kRates> zr;       // calibration curves: tenors, par rates
  std::array<Record, kCurves> curves;  // tenors, par rates
  std::span<const double> notional;    // structured coupons, then floating coupons
  std::array<double, 4> qCorr{};
  std::array<Record, kRates> fxVol;  // tenors, volatilities
  std::array<Record, 2> fxForward;   // structured leg, floating leg: tenors, forwards
  std::array<Record, kRates> caps;       // maturities, volatilities, payments per year
  std::array<Record, kRates> swaptions;  // expiries, tenors, volatilities, payments per year
  std::array<double, 4> kappaStart{};

  // Coupons of both legs: the extent of each block of coupon values.
  std::size_t coupons() const { return extent(nFX) + extent(nFL); }
};

// The deal of a call. Reads the fixed-size arrays (Ref_Rate_Info, Ref_Rho, Ref_Rate_Type_,
// Fixed_Rate, Reset_Hist_Info_FL, the count arrays, FLAG, QFlag, QCorr, kappa) and views the rest.
Deal dealOf(const HostCall& h);

}  // namespace notes::spreadcorridor
