// spreadcorridor through its exports, as a host calls it: the checks in their order, coupons and
// legs without volatility against hand computation on flat curves, a fitted mean reversion
// against the closed-form caplet price, model sharing, the Greek routines against separate
// revaluations of bumped inputs, the wrapper against the core, and both dump logs line by line.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "common/tests/scratch_directory.h"
#include "library.h"
#include "notes/spreadcorridor.h"

namespace {

namespace fs = std::filesystem;

constexpr double kUnset = -777.0;  // outputs hold this until written
constexpr double kYear = 0.0027397260273972603;
constexpr double kOrigin = 1011.0;  // the valuation date 1010 plus one day

// Continuously compounded zero rate of a flat par curve with quarterly payments, its discount
// factors, and a forward par rate on it (n periods of `period` years on a day basis).
double zeroOf(double par) { return 4.0 * std::log1p(par / 4.0); }
double discountOf(double par, double date) { return std::exp(-zeroOf(par) * (date - kOrigin) * kYear); }
double forwardOf(double par, double period, int count, double basis) {
  const double z = zeroOf(par);
  double annuity = 0.0;
  for (int j = 1; j <= count; ++j) annuity += std::exp(-z * j * period);
  return (1.0 - std::exp(-z * count * period)) / (period * 365.0 / basis * annuity);
}

// A swap as a host holds it: 4 quarterly coupons on both legs from day 1000, valued on day 1010.
// Structured coupons reset the day before they end and pay 6 % while A = rate 1 - 0.5 rate 2
// lies in (0, 2 %) and B = rate 3 in (0, 5 %), else 1 %; floating coupons fix on their start and
// pay the floating index + 0.2 %. Every curve is flat. Without calibration instruments the models
// have no volatility, and every coupon can be worked out by hand.
struct Swap {
  static constexpr int kCoupons = 4;
  double Issue_Date = 1000.0;
  std::vector<int32_t> Num_Cpn = {kCoupons, kCoupons};
  std::vector<double> Cpn_Schd_FX, ResetDate_FX, Ref_Coef_FX;
  std::vector<double> Ref_Rate_Info = {0.25, 1, 1, 0.5, 4, 2, 0.25, 1, 1, 0.25, 1, 1};
  std::vector<double> Ref_Rho = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::vector<int32_t> Ref_Rate_Type_ = {0, 1, 0, 0, 0, 0, 1, 1};
  std::vector<double> Fixed_Rate = {0.0, 0.0};
  int32_t Num_Reset_FX_ = 0;
  std::vector<double> Reset_Hist_Info_FX;
  std::vector<double> Cpn_Schd_FL, ResetDate_FL, Ref_Coef_FL;
  std::vector<double> Reset_Hist_Info_FL = {1000.0, 0.03};
  int32_t Num_Opt_ = 0;
  std::vector<double> Opt_Info_;
  std::vector<int32_t> Num_ZR = {2, 2, 2, 2};
  std::array<std::vector<double>, 4> ZR_Info;
  std::vector<int32_t> Curve_Idx = {1, 2, 3, 4};
  std::vector<int32_t> Num_Curve = {2, 2, 2, 2, 2, 2};
  std::array<std::vector<double>, 6> Curve_Info;
  double Calc_Date = 1010.0;
  std::vector<double> Notional = {1e6, 2e6, 1e6, 1e6, 1e6, 1e6, 3e6, 1e6};
  int32_t N_trial_ = 2;
  std::vector<int32_t> FLAG = {0, 0, 0, 2, 0, 0, 0, 0, 0};
  std::vector<int32_t> QFlag = {0, 0, 0, 0};
  std::vector<double> QCorr = {0, 0, 0, 0};
  std::vector<int32_t> Num_FX_Vol = {0, 0, 0, 0};
  std::array<std::vector<double>, 4> FX_Vol;
  std::vector<int32_t> Num_FX_FWD = {2, 2};
  std::vector<double> FX_FWD_Info_FX = {0, 1, 1, 1}, FX_FWD_Info_FL = {0, 1, 1, 1};
  std::vector<int32_t> num_cap = {0, 0, 0, 0};
  std::array<std::vector<double>, 4> cap_Info;
  std::vector<int32_t> num_swaption = {0, 0, 0, 0};
  std::array<std::vector<double>, 4> swaption_Info;
  std::vector<double> kappa = {0.05, 0.05, 0.05, 0.05};
  std::vector<double> Report = std::vector<double>(64, kUnset);
  std::vector<double> key_rate_DeltaGamma = std::vector<double>(64, kUnset);
  std::vector<double> cap_kr_vega = std::vector<double>(16, kUnset), swpt_kr_vega = std::vector<double>(16, kUnset);
  std::vector<double> Output = std::vector<double>(4, kUnset);

  // Par rates of the forecasting curves of rates 1, 2, 3, the floating index, and of the two
  // discount curves.
  static constexpr double kPar[6] = {0.03, 0.035, 0.02, 0.03, 0.028, 0.029};

  Swap() {
    double start = Issue_Date;
    const double accruals[kCoupons] = {0.25, 0.26, 0.24, 0.25};
    std::vector<double> ends, starts;
    for (int c = 0; c < kCoupons; ++c) {
      starts.push_back(start);
      ends.push_back(start + 91.0);
      start = ends.back();
      ResetDate_FX.push_back(ends.back() - 1.0);
      ResetDate_FL.push_back(starts.back());
    }
    Cpn_Schd_FX = ends;
    Cpn_Schd_FX.insert(Cpn_Schd_FX.end(), accruals, accruals + kCoupons);
    Cpn_Schd_FL = Cpn_Schd_FX;
    const double rows[11] = {1.0, -0.5, 1.0, 0.0, 0.02, 0.0, 0.05, 0.0, 0.0, 0.06, 0.01};
    for (double r : rows) Ref_Coef_FX.insert(Ref_Coef_FX.end(), kCoupons, r);
    Ref_Coef_FL.assign(kCoupons, 1.0);
    Ref_Coef_FL.insert(Ref_Coef_FL.end(), kCoupons, 0.002);
    for (auto& zr : ZR_Info) zr = {1.0, 5.0, 0.03, 0.03};
    for (int c = 0; c < 6; ++c) Curve_Info[c] = {1.0, 5.0, kPar[c], kPar[c]};
  }

  std::size_t coupons() const { return static_cast<std::size_t>(Num_Cpn[0] + Num_Cpn[1]); }
  double& coef(int row, int c) { return Ref_Coef_FX[row * Num_Cpn[0] + c]; }
  // Row `row` of every structured coupon.
  void setRow(int row, double v) {
    for (int c = 0; c < Num_Cpn[0]; ++c) coef(row, c) = v;
  }
  double end(int c) const { return Cpn_Schd_FX[c]; }
  // Block b of Report: 0 discounted structured, 1 discounted floating, 2 structured, 3 floating.
  double report(int block, int c) const {
    const int offsets[4] = {0, Num_Cpn[0], Num_Cpn[0] + Num_Cpn[1], 2 * Num_Cpn[0] + Num_Cpn[1]};
    return Report[offsets[block] + c];
  }
  // Every par rate of the ten curves shifted.
  void shiftCurves(double shift) {
    for (auto* set : {&ZR_Info[0], &ZR_Info[1], &ZR_Info[2], &ZR_Info[3]})
      for (std::size_t i = set->size() / 2; i < set->size(); ++i) (*set)[i] += shift;
    for (auto& curve : Curve_Info)
      for (std::size_t i = curve.size() / 2; i < curve.size(); ++i) curve[i] += shift;
  }
  // Rate 1 calibrated to a 2-year cap and a 1 x 2 swaption; the other rates borrow its model.
  void withVolatility() {
    num_cap = {1, 0, 0, 0};
    cap_Info[0] = {2.0, 0.3, 4.0};
    num_swaption = {1, 0, 0, 0};
    swaption_Info[0] = {1.0, 2.0, 0.25, 2.0};
    Curve_Idx = {1, 1, 1, 1};
    N_trial_ = 20;
  }

  int32_t core(norv_SpreadDualRangeAccSwap_Core_fn f) {
    return f(Issue_Date, Num_Cpn.data(), Cpn_Schd_FX.data(), ResetDate_FX.data(), Ref_Coef_FX.data(),
             Ref_Rate_Info.data(), Ref_Rho.data(), Ref_Rate_Type_.data(), Fixed_Rate.data(), Num_Reset_FX_,
             Reset_Hist_Info_FX.data(), Cpn_Schd_FL.data(), ResetDate_FL.data(), Ref_Coef_FL.data(),
             Reset_Hist_Info_FL.data(), Num_Opt_, Opt_Info_.data(), Num_ZR.data(), ZR_Info[0].data(),
             ZR_Info[1].data(), ZR_Info[2].data(), ZR_Info[3].data(), Curve_Idx.data(), Num_Curve.data(),
             Curve_Info[0].data(), Curve_Info[1].data(), Curve_Info[2].data(), Curve_Info[3].data(),
             Curve_Info[4].data(), Curve_Info[5].data(), Calc_Date, Notional.data(), N_trial_, FLAG.data(),
             QFlag.data(), QCorr.data(), Num_FX_Vol.data(), FX_Vol[0].data(), FX_Vol[1].data(), FX_Vol[2].data(),
             FX_Vol[3].data(), Num_FX_FWD.data(), FX_FWD_Info_FX.data(), FX_FWD_Info_FL.data(), num_cap.data(),
             cap_Info[0].data(), cap_Info[1].data(), cap_Info[2].data(), cap_Info[3].data(), num_swaption.data(),
             swaption_Info[0].data(), swaption_Info[1].data(), swaption_Info[2].data(), swaption_Info[3].data(),
             kappa.data(), Report.data(), nullptr, key_rate_DeltaGamma.data(), cap_kr_vega.data(),
             swpt_kr_vega.data(), Output.data());
  }

  int32_t wrapper(norv_SpreadDualRangeAccSwap_fn f) {
    return f(Issue_Date, Num_Cpn.data(), Cpn_Schd_FX.data(), ResetDate_FX.data(), Ref_Coef_FX.data(),
             Ref_Rate_Info.data(), Ref_Rho.data(), Ref_Rate_Type_.data(), Fixed_Rate.data(), Num_Reset_FX_,
             Reset_Hist_Info_FX.data(), Cpn_Schd_FL.data(), ResetDate_FL.data(), Ref_Coef_FL.data(),
             Reset_Hist_Info_FL.data(), Num_Opt_, Opt_Info_.data(), Num_ZR.data(), ZR_Info[0].data(),
             ZR_Info[1].data(), ZR_Info[2].data(), ZR_Info[3].data(), Num_Curve.data(), Curve_Info[0].data(),
             Curve_Info[1].data(), Curve_Info[2].data(), Curve_Info[3].data(), Curve_Info[4].data(),
             Curve_Info[5].data(), Calc_Date, Notional.data(), N_trial_, FLAG.data(), QFlag.data(), QCorr.data(),
             Num_FX_Vol.data(), FX_Vol[0].data(), FX_Vol[1].data(), FX_Vol[2].data(), FX_Vol[3].data(),
             num_cap.data(), cap_Info[0].data(), cap_Info[1].data(), cap_Info[2].data(), cap_Info[3].data(),
             num_swaption.data(), swaption_Info[0].data(), swaption_Info[1].data(), swaption_Info[2].data(),
             swaption_Info[3].data(), kappa.data(), Report.data(), key_rate_DeltaGamma.data(), cap_kr_vega.data(),
             swpt_kr_vega.data(), Output.data());
  }
};

class SpreadCorridor : public ::testing::Test {
 protected:
  notes::test::Library lib{"spreadcorridor"};
  norv_SpreadDualRangeAccSwap_Core_fn core =
      lib.get<norv_SpreadDualRangeAccSwap_Core_fn>(NORV_SPREADDUALRANGEACCSWAP_CORE_EXPORT);
  norv_SpreadDualRangeAccSwap_fn wrapper = lib.get<norv_SpreadDualRangeAccSwap_fn>(NORV_SPREADDUALRANGEACCSWAP_EXPORT);

  // The swap's coupons by hand without volatility, given each structured coupon's rate.
  struct Legs {
    double L1 = 0.0, L2 = 0.0;
  };
  static Legs legsByHand(const Swap& s, const std::vector<double>& structuredRates, double floatingRate) {
    Legs legs;
    for (int c = 0; c < Swap::kCoupons; ++c) {
      const double accrual = s.Cpn_Schd_FX[Swap::kCoupons + c];
      legs.L1 += structuredRates[c] * accrual * s.Notional[c] * discountOf(Swap::kPar[4], s.end(c));
      legs.L2 += floatingRate * accrual * s.Notional[Swap::kCoupons + c] * discountOf(Swap::kPar[5], s.end(c));
    }
    return legs;
  }
};

// Every output and every array a call may change is as the host left it.
void expectNothingWritten(const Swap& s, const Swap& before, const std::string& what) {
  EXPECT_EQ(s.Output, before.Output) << what;
  EXPECT_EQ(s.Report, before.Report) << what;
  EXPECT_EQ(s.kappa, before.kappa) << what;
  EXPECT_EQ(s.Ref_Rate_Type_, before.Ref_Rate_Type_) << what;
  EXPECT_EQ(s.Ref_Rho, before.Ref_Rho) << what;
  EXPECT_EQ(s.key_rate_DeltaGamma, before.key_rate_DeltaGamma) << what;
  EXPECT_EQ(s.cap_kr_vega, before.cap_kr_vega) << what;
  EXPECT_EQ(s.swpt_kr_vega, before.swpt_kr_vega) << what;
}

// ---------------------------------------------------------------------------------------------
// Checks

struct Check {
  int32_t code;
  const char* what;
  void (*breakIt)(Swap&);
  bool coreOnly = false;  // a field the wrapper does not take
};

// In check order. Applied cumulatively from the last row upward, each row's code wins over every
// row below it: that proves the order.
const Check kChecks[] = {
    {-300, "nFL negative", [](Swap& s) { s.Num_Cpn[1] = -1; }},
    {-301, "structured end dates not ascending", [](Swap& s) { s.Cpn_Schd_FX[2] = 1000; }},
    {-301, "a structured accrual fraction negative", [](Swap& s) { s.Cpn_Schd_FX[5] = -0.25; }},
    {-301, "structured reset dates not ascending", [](Swap& s) { s.ResetDate_FX[3] = 1000; }},
    {-302, "rate 1 period count negative", [](Swap& s) { s.Ref_Rate_Info[1] = -1; }},
    {-303, "rate 1 day-count code 0", [](Swap& s) { s.Ref_Rate_Info[2] = 0; }},
    {-304, "rate 2 day-count code 4", [](Swap& s) { s.Ref_Rate_Info[5] = 4; }},
    {-305, "rate 3 period length negative", [](Swap& s) { s.Ref_Rate_Info[6] = -0.25; }},
    {-306, "rate 3 day-count code 3.5", [](Swap& s) { s.Ref_Rate_Info[8] = 3.5; }},
    {-307, "Ref_Rate_Type_[2] = 2", [](Swap& s) { s.Ref_Rate_Type_[2] = 2; }},
    {-308, "Fixed_Rate[1] below -1", [](Swap& s) { s.Fixed_Rate[1] = -1.5; }},
    {-309, "Num_Reset_FX_ negative", [](Swap& s) { s.Num_Reset_FX_ = -1; }},
    {-311, "a floating end before the issue date", [](Swap& s) { s.Cpn_Schd_FL[0] = 999; }},
    {-330, "Num_Opt_ negative", [](Swap& s) { s.Num_Opt_ = -1; }},
    {-335, "two exercise dates on one day", [](Swap& s) { s.Opt_Info_[1] = 1182; }},
    {-313, "an exercise type 0",
     [](Swap& s) {
       s.Num_Opt_ = 2;
       s.Opt_Info_ = {1182, 1273, 1, 1, 2, 0};
     }},
    {-108, "Num_ZR[3] negative", [](Swap& s) { s.Num_ZR[3] = -1; }},
    {-102, "a ZR_Info1 tenor of 0", [](Swap& s) { s.ZR_Info[0][0] = 0.0; }},
    {-314, "Num_Curve[5] negative", [](Swap& s) { s.Num_Curve[5] = -2; }},
    {-315, "a Dis_Curve_Info1 tenor negative", [](Swap& s) { s.Curve_Info[4][1] = -1; }},
    {-316, "Calc_Date negative", [](Swap& s) { s.Calc_Date = -1; }},
    {-317, "a floating notional negative", [](Swap& s) { s.Notional[6] = -1; }},
    {-318, "N_trial_ 0", [](Swap& s) { s.N_trial_ = 0; }},
    {-319, "FLAG[0] 2", [](Swap& s) { s.FLAG[0] = 2; }},
    {-329, "FLAG[1] -1", [](Swap& s) { s.FLAG[1] = -1; }},
    {-334, "FLAG[2] 3", [](Swap& s) { s.FLAG[2] = 3; }},
    {-336, "QFlag[2] 2", [](Swap& s) { s.QFlag[2] = 2; }},
    {-337, "num_cap[3] negative", [](Swap& s) { s.num_cap[3] = -1; }},
    {-338, "a cap volatility negative", [](Swap& s) { s.cap_Info[0][3] = -0.2; }},
    {-339, "Num_FX_Vol[0] negative", [](Swap& s) { s.Num_FX_Vol[0] = -1; }},
    {-340, "an FX_Vol_FL entry negative",
     [](Swap& s) {
       s.Num_FX_Vol[3] = 1;
       s.FX_Vol[3] = {1.0, -0.1};
     }},
    {-339, "Num_FX_FWD[1] negative", [](Swap& s) { s.Num_FX_FWD[1] = -1; }, true},
    {-342, "an FX_FWD_Info_FX forward negative", [](Swap& s) { s.FX_FWD_Info_FX[3] = -1; }, true},
    {-321, "a first cap maturity of 0.25", [](Swap& s) { s.cap_Info[0][0] = 0.25; }},
    {-322, "a cap volatility of 0", [](Swap& s) { s.cap_Info[0][2] = 0.0; }},
    {-323, "a cap frequency of 0",
     [](Swap& s) {
       s.num_cap[0] = 2;
       s.cap_Info[0] = {0.5, 1.0, 0.2, 0.2, 4, 0};
     }},
    {-324, "num_swaption[0] negative", [](Swap& s) { s.num_swaption[0] = -1; }},
    {-325, "a floating swaption expiry negative", [](Swap& s) { s.swaption_Info[3][0] = -1.0; }},
    {-326, "a swaption tenor negative", [](Swap& s) { s.swaption_Info[3][1] = -1.0; }},
    {-327, "a swaption volatility of 0", [](Swap& s) { s.swaption_Info[3][2] = 0.0; }},
    {-328, "a swaption frequency of 0",
     [](Swap& s) {
       s.num_swaption[3] = 1;
       s.swaption_Info[3] = {1.0, 2.0, 0.2, 0.0};
     }},
    {-110, "a correlation not finite", [](Swap& s) { s.Ref_Rho[6] = std::numeric_limits<double>::infinity(); }},
    {-400, "a floating index of a million periods", [](Swap& s) { s.Ref_Rate_Info[10] = 1e6; }},
};

TEST_F(SpreadCorridor, ChecksInOrderWriteNothing) {
  Swap s;
  s.FLAG = {0, 0, 0, 2, 1, 1, 0, 0, 0};  // every routine asked for
  for (std::size_t i = std::size(kChecks); i-- > 0;) {
    kChecks[i].breakIt(s);
    Swap before = s;
    EXPECT_EQ(s.core(core), kChecks[i].code) << kChecks[i].what;
    expectNothingWritten(s, before, kChecks[i].what);
    if (kChecks[i].coreOnly) continue;
    EXPECT_EQ(s.wrapper(wrapper), kChecks[i].code) << kChecks[i].what;
    expectNothingWritten(s, before, kChecks[i].what);
  }
}

// Records the checks do not test, and edges that pass: each on the plain swap must value.
TEST_F(SpreadCorridor, InputsTheChecksLetThrough) {
  struct Case {
    const char* what;
    void (*change)(Swap&);
  } cases[] = {
      {"a Ref_Curve_Info1 tenor of 0", [](Swap& s) { s.Curve_Info[0][0] = 0.0; }},
      {"negative counts in the records of rates 2 and 3",
       [](Swap& s) {
         s.Num_ZR[1] = -3;
         s.num_cap[2] = -1;
         s.num_swaption[1] = -2;
         s.Num_FX_Vol[2] = -4;
         s.Num_Curve[2] = -1;
       }},
      {"Ref_Rate_Type_[7] and QFlag[3] not tested",
       [](Swap& s) {
         s.Ref_Rate_Type_[7] = 5;
         s.QFlag[3] = 7;
       }},
      {"rate 2 day-count code 0", [](Swap& s) { s.Ref_Rate_Info[5] = 0; }},
      {"an exercise date on the later end", [](Swap& s) {
         s.Num_Opt_ = 1;
         s.Opt_Info_ = {1364, 1, -1};
       }},
      {"a first reset before the issue date", [](Swap& s) { s.ResetDate_FL[0] = 998; }},
      {"a correlation of 1.5 (repaired)", [](Swap& s) { s.Ref_Rho[1] = s.Ref_Rho[4] = 1.5; }},
  };
  for (const Case& c : cases) {
    Swap s;
    c.change(s);
    EXPECT_EQ(s.core(core), 0) << c.what;
    EXPECT_TRUE(std::isfinite(s.Output[0])) << c.what;
  }
}

// ---------------------------------------------------------------------------------------------
// Coupons and legs without volatility, by hand

TEST_F(SpreadCorridor, ForwardParRatesCouponsAndLegsByHand) {
  Swap s;
  ASSERT_EQ(s.core(core), 0);
  // A = 3 % - 0.5 x the 2-year semiannual rate on a 360-day basis lies in (0, 2 %), B = 2 % in
  // (0, 5 %): every structured coupon pays 6 %. The floating index reads 3 %, the current coupon
  // its fixing of 3 %: each pays 3.2 %.
  const double A = forwardOf(0.03, 0.25, 1, 365) - 0.5 * forwardOf(0.035, 0.5, 4, 360);
  ASSERT_GT(A, 0.0);
  ASSERT_LT(A, 0.02);
  EXPECT_NEAR(forwardOf(0.03, 0.25, 1, 365), 0.03, 1e-15);
  const Legs legs = legsByHand(s, std::vector<double>(4, 0.06), 0.032);
  for (int c = 0; c < 4; ++c) {
    const double accrual = s.Cpn_Schd_FX[4 + c];
    const double structured = 0.06 * accrual * s.Notional[c], floating = 0.032 * accrual * s.Notional[4 + c];
    EXPECT_NEAR(s.report(2, c), structured, 1e-9) << c;
    EXPECT_NEAR(s.report(3, c), floating, 1e-9) << c;
    EXPECT_NEAR(s.report(0, c), structured * discountOf(0.028, s.end(c)), 1e-9) << c;
    EXPECT_NEAR(s.report(1, c), floating * discountOf(0.029, s.end(c)), 1e-9) << c;
  }
  EXPECT_EQ(s.Report[16], kUnset);  // 2 (nFX + nFL) entries without the parallel figures
  EXPECT_NEAR(s.Output[2], legs.L1, 1e-8);
  EXPECT_NEAR(s.Output[3], legs.L2, 1e-8);
  EXPECT_EQ(s.Output[1], 0.0);
  EXPECT_NEAR(s.Output[0], legs.L1 - legs.L2, 1e-8);
  // The product's own coupon conventions are set in the caller's array; entries 2, 3, 5 stay.
  EXPECT_EQ(s.Ref_Rate_Type_, (std::vector<int32_t>{1, 0, 0, 0, 1, 0, 0, 0}));
  // Without calibration the caller's kappa comes back as it was.
  EXPECT_EQ(s.kappa, (std::vector<double>{0.05, 0.05, 0.05, 0.05}));
}

// Two past fixings of the current structured period, the first of each rate: 1.5 %, 0, 3 %.
void withFixings(Swap& s) {
  s.Num_Reset_FX_ = 2;
  s.Reset_Hist_Info_FX = {1000, 1005, 0.015, 0.02, 0.0, 0.0, 0.03, 0.03};
}

// A paid coupon reports 0; the index of a structured coupon lies strictly inside its bounds to be
// in range, whether it comes from the model (the forward rate to 1e-10), from past fixings (an
// index on its bound is out) or from a reset before the origin (which reads 0).
TEST_F(SpreadCorridor, DigitalBoundsAreStrict) {
  const double A = forwardOf(0.03, 0.25, 1, 365) - 0.5 * forwardOf(0.035, 0.5, 4, 360);
  struct Case {
    const char* what;
    void (*change)(Swap&, double A);
    double rate;  // of coupon 1 (index 1), or of the current coupon 0 where the case sets it
    int coupon;
  } cases[] = {
      {"model index just above the lower bound", [](Swap& s, double a) { s.coef(3, 1) = a - 1e-10; }, 0.06, 1},
      {"model index just below the lower bound", [](Swap& s, double a) { s.coef(3, 1) = a + 1e-10; }, 0.01, 1},
      {"model index just below the upper bound", [](Swap& s, double a) { s.coef(4, 1) = a + 1e-10; }, 0.06, 1},
      {"model index just above the upper bound", [](Swap& s, double a) { s.coef(4, 1) = a - 1e-10; }, 0.01, 1},
      {"past fixing of rate 1 on the lower bound of A",
       [](Swap& s, double) {
         withFixings(s);
         s.coef(3, 0) = 0.015;
       },
       0.01, 0},
      {"past fixing of rate 3 on the upper bound of B",
       [](Swap& s, double) {
         withFixings(s);
         s.coef(6, 0) = 0.03;
       },
       0.01, 0},
      {"past fixings just inside",
       [](Swap& s, double) {
         withFixings(s);
         s.coef(3, 0) = 0.0149999;
         s.coef(6, 0) = 0.0300001;
       },
       0.06, 0},
      {"reset before the origin reads 0: inside (-1 %, 2 %)",
       [](Swap& s, double) {
         s.ResetDate_FX[0] = 1005;
         s.coef(3, 0) = s.coef(5, 0) = -0.01;
       },
       0.06, 0},
      {"reset before the origin reads 0: on the lower bound 0",
       [](Swap& s, double) {
         s.ResetDate_FX[0] = 1005;
         s.coef(5, 0) = -0.01;
       },
       0.01, 0},
  };
  for (const Case& c : cases) {
    Swap s;
    c.change(s, A);
    ASSERT_EQ(s.core(core), 0) << c.what;
    EXPECT_NEAR(s.report(2, c.coupon), c.rate * s.Cpn_Schd_FX[4 + c.coupon] * s.Notional[c.coupon], 1e-9)
        << c.what;
  }
  // Valued after the first coupon ended: it reports 0.
  Swap later;
  later.Calc_Date = 1095;
  ASSERT_EQ(later.core(core), 0);
  EXPECT_EQ(later.report(0, 0), 0.0);
  EXPECT_EQ(later.report(2, 0), 0.0);
  EXPECT_EQ(later.report(3, 0), 0.0);
  EXPECT_GT(later.report(2, 1), 0.0);
}

// The quanto adjustment R - sigma_FX(t) rho sigma_cap(t) R^2 t, floored at 0.0001, makes rate 3
// fall with the reset time; in range mode B moves on the line between two resets. With A flat
// inside its bounds and B crossing its upper bound halfway, half of the period is in range.
TEST_F(SpreadCorridor, RangeModeShareOfCrossingLinesAndHistoryBlend) {
  Swap s;
  s.Ref_Rate_Type_[2] = 1;
  s.FLAG[2] = 2;  // the cap record serves the quanto adjustment alone
  s.QFlag[2] = 1;
  s.QCorr[2] = 0.9;
  s.Num_FX_Vol[2] = 2;
  s.FX_Vol[2] = {0.1, 2.0, 0.8, 0.6};  // linear between 0.1 and 2 years, flat outside
  s.num_cap[2] = 1;
  s.cap_Info[2] = {1.0, 1.5, 4.0};
  const double r3 = forwardOf(0.02, 0.25, 1, 365);
  const auto B = [&](double date) {
    const double t = (date - kOrigin) * kYear;
    const double fx = t <= 0.1 ? 0.8 : (t >= 2.0 ? 0.6 : 0.8 + (0.6 - 0.8) * (t - 0.1) / 1.9);
    return r3 - fx * 0.9 * 1.5 * r3 * r3 * t;
  };
  // Coupon 2: B from its value at coupon 1's reset to its value at its own.
  const double b1 = B(s.ResetDate_FX[1]), b2 = B(s.ResetDate_FX[2]);
  s.coef(6, 2) = 0.5 * (b1 + b2);
  // The current coupon: from the origin (t = 0, no adjustment) to its reset, crossing at a quarter,
  // over 88 days to come and 3 past days: 1000 in range, 1004 a missing rate-1 fixing that takes
  // 1000's, 1008 with B out of range.
  const double b0 = r3, bReset = B(s.ResetDate_FX[0]);
  s.coef(6, 0) = b0 + 0.25 * (bReset - b0);
  s.Num_Reset_FX_ = 3;
  s.Reset_Hist_Info_FX = {1000, 1004, 1008, 0.015, -1000, 0.01, 0.0, 0.0, 0.0, 0.01, 0.01, 0.06};
  ASSERT_EQ(s.core(core), 0);
  EXPECT_NEAR(s.report(2, 2), (0.5 * 0.06 + 0.5 * 0.01) * 0.24 * 1e6, 1e-5);
  const double future = 0.25 * 0.01 + 0.75 * 0.06;  // B falls: above the bound for the first quarter
  const double blended = (future * 88.0 + 0.06 + 0.06 + 0.01) / 91.0;
  EXPECT_NEAR(s.report(2, 0), blended * 0.25 * 1e6, 1e-5);
}

// The floating index adjusted for quanto: unchanged without FX volatility, R - q R^2 t with it,
// and never below 0.0001 (the last coupon at an FX volatility of 500).
TEST_F(SpreadCorridor, QuantoAdjustmentByHand) {
  const double r = forwardOf(0.03, 0.25, 1, 365);
  for (const double fxVol : {0.0, 0.2, 500.0}) {
    Swap s;
    s.FLAG[2] = 2;
    s.Reset_Hist_Info_FL[1] = -1000;  // the current coupon fixes before the origin: it reads 0
    s.QFlag[3] = 1;
    s.QCorr[3] = 0.4;
    s.Num_FX_Vol[3] = 1;
    s.FX_Vol[3] = {1.0, fxVol};
    s.num_cap[3] = 2;
    s.cap_Info[3] = {1.0, 2.0, 0.3, 0.2, 4, 4};
    ASSERT_EQ(s.core(core), 0);
    EXPECT_NEAR(s.report(3, 0), 0.002 * 0.25 * 1e6, 1e-9) << fxVol;
    for (int c = 1; c < 4; ++c) {
      const double t = (s.ResetDate_FL[c] - kOrigin) * kYear;
      const double capVol = t <= 1.0 ? 0.3 : 0.3 + (0.2 - 0.3) * (t - 1.0);
      const double adjusted = std::fmax(r - fxVol * 0.4 * capVol * r * r * t, 0.0001);
      EXPECT_NEAR(s.report(3, c), (adjusted + 0.002) * s.Cpn_Schd_FL[4 + c] * s.Notional[4 + c], 1e-9) << fxVol;
    }
  }
}

// Each leg pays its principal at its own end; the floating leg is converted by the ratio of the two
// FX forwards at the origin; FLAG[8] leaves it out of the total (1 also reports it as 0).
TEST_F(SpreadCorridor, PrincipalAtEachLegsEndAndFxConversion) {
  for (const int32_t receiveOnly : {0, 1, 2}) {
    Swap s;
    s.FLAG[0] = 1;
    s.FLAG[8] = receiveOnly;
    s.Num_Cpn[1] = 2;  // the floating leg ends after two coupons
    s.Cpn_Schd_FL = {1091, 1182, 0.25, 0.26};
    s.ResetDate_FL = {1000, 1091};
    s.Ref_Coef_FL = {1, 1, 0.002, 0.002};
    s.Notional = {1e6, 2e6, 1e6, 5e6, 1e6, 3e6};
    s.FX_FWD_Info_FL = {0, 1, 2, 2};
    ASSERT_EQ(s.core(core), 0);
    const double L1 = [&] {
      double v = 5e6 * discountOf(0.028, 1364);
      for (int c = 0; c < 4; ++c) v += 0.06 * s.Cpn_Schd_FX[4 + c] * s.Notional[c] * discountOf(0.028, s.end(c));
      return v;
    }();
    const double L2discounted = 0.032 * 0.25 * 1e6 * discountOf(0.029, 1091) +
                                (0.032 * 0.26 * 3e6 + 3e6) * discountOf(0.029, 1182);
    EXPECT_NEAR(s.Output[2], L1, 1e-7);
    EXPECT_NEAR(s.Output[3], receiveOnly == 1 ? 0.0 : L2discounted, 1e-7);
    EXPECT_NEAR(s.Output[0], receiveOnly == 0 ? L1 - 0.5 * L2discounted : L1, 1e-7);
    // The last entry of each block carries the leg's principal.
    EXPECT_NEAR(s.Report[3], (0.06 * 0.25 * 5e6 + 5e6) * discountOf(0.028, 1364), 1e-7);
    EXPECT_NEAR(s.Report[5], (0.032 * 0.26 * 3e6 + 3e6) * discountOf(0.029, 1182), 1e-7);
    EXPECT_NEAR(s.Report[11], 0.032 * 0.26 * 3e6 + 3e6, 1e-7);
  }
}

// Without volatility every path is the same and the regression fits the clean value exactly. On
// day 1182 the clean value is the structured coupons left less the floating ones converted at the
// forwards of that day and scaled by the exercise amount. Type 2: the caller cancels where that is
// below 0; type 1: the counterparty cancels only above 0, and does not.
TEST_F(SpreadCorridor, ExerciseWithoutVolatilityByHand) {
  for (const int32_t type : {2, 1}) {
    Swap s;
    s.setRow(9, 0.01);  // the structured leg pays 1 % in range: the swap is worth less than 0
    s.Num_Opt_ = 1;
    s.Opt_Info_ = {1182, 0.9, static_cast<double>(type)};
    s.FX_FWD_Info_FX = {0, 2, 1.0, 1.1};
    s.FX_FWD_Info_FL = {0, 2, 1.0, 0.95};
    ASSERT_EQ(s.core(core), 0);
    const double t = (1182 - kOrigin) * kYear;
    const double ratio = (1.0 + 0.1 * t / 2.0) / (1.0 - 0.05 * t / 2.0);
    const double at1182 = discountOf(0.028, 1182), at1182fl = discountOf(0.029, 1182);
    double structured = 0.0, floating = 0.0;
    for (int c = 2; c < 4; ++c) {
      structured += 0.01 * s.Cpn_Schd_FX[4 + c] * s.Notional[c] * discountOf(0.028, s.end(c)) / at1182;
      floating += 0.032 * s.Cpn_Schd_FL[4 + c] * s.Notional[4 + c] * discountOf(0.029, s.end(c)) / at1182fl;
    }
    const double clean = structured - floating * ratio * 0.9;
    ASSERT_LT(clean, 0.0);
    const double option = type == 2 ? -at1182 * clean : 0.0;
    EXPECT_NEAR(s.Output[1], option, 1e-7) << type;
    EXPECT_NEAR(s.Output[0], s.Output[2] - s.Output[3] + option, 1e-7) << type;
  }
}

// An exercise date on the origin itself: cancelling leaves the accrued parts of the running
// coupons' discounted values (the floating one converted at the origin's forwards).
TEST_F(SpreadCorridor, ExerciseOnTheOrigin) {
  Swap s;
  s.setRow(9, 0.01);
  s.Num_Opt_ = 2;
  s.Opt_Info_ = {kOrigin, 1182, 1, 1, 2, 2};
  s.FX_FWD_Info_FL = {0, 1, 0.8, 0.8};
  ASSERT_EQ(s.core(core), 0);
  const double share = (kOrigin - 1000.0) / 91.0, r0 = 1.0 / 0.8;
  const double A1 = share * s.report(0, 0), A2 = r0 * share * s.report(1, 0);
  EXPECT_NEAR(s.Output[0], A1 - A2, 1e-8);
  EXPECT_NEAR(s.Output[1], A1 - A2 - (s.Output[2] - r0 * s.Output[3]), 1e-8);
}

// ---------------------------------------------------------------------------------------------
// Calibration and models

// Abramowitz and Stegun 26.2.17, as the calibration prices with.
double polynomialN(double x) {
  if (x > 6.0) return 1.0;
  if (x < -6.0) return 0.0;
  const double k = 1.0 / (1.0 + 0.2316419 * std::fabs(x));
  const double poly = k * (0.31938153 + k * (-0.356563782 + k * (1.781477937 + k * (-1.821255978 + k * 1.330274429))));
  const double tail = 0.3989423 * std::exp(-0.5 * x * x) * poly;
  return x >= 0.0 ? 1.0 - tail : tail;
}

// One cap and one volatility bucket: kappa is the only parameter, fitted until the model price of
// the cap (semiannual caplets as puts on zero-coupon bonds, volatility 0.01) equals its Black price.
TEST_F(SpreadCorridor, KappaAloneFittedToOneCapRepricesIt) {
  Swap s;
  s.FLAG[1] = 1;
  s.Curve_Idx = {1, 1, 1, 1};
  s.num_cap[0] = 1;
  s.cap_Info[0] = {2.0, 0.3, 2.0};
  const int32_t result = s.core(core);
  ASSERT_GE(result, 1);
  const double kappa = s.kappa[0];
  EXPECT_EQ(s.kappa, std::vector<double>(4, kappa));
  const auto P = [](double t) { return std::exp(-zeroOf(0.03) * t); };
  const double times[] = {0.0, 0.5, 1.0, 1.5, 2.0};
  double annuity = 0.0;
  for (int i = 1; i < 5; ++i) annuity += 0.5 * P(times[i]);
  const double K = (P(0.0) - P(2.0)) / annuity;
  double market = 0.0, model = 0.0;
  for (int i = 2; i < 5; ++i) {
    const double t = times[i - 1], T = times[i], tau = T - t;
    const double F = (P(t) / P(T) - 1.0) / tau, v = 0.3 * std::sqrt(t);
    const double d1 = (std::log(F / K) + 0.5 * v * v) / v;
    market += P(T) * tau * (F * polynomialN(d1) - K * polynomialN(d1 - v));
    const double B = (1.0 - std::exp(-kappa * tau)) / kappa;
    const double sigmaP = B * 0.01 * std::sqrt((1.0 - std::exp(-2.0 * kappa * t)) / (2.0 * kappa));
    const double X = 1.0 / (1.0 + K * tau);
    const double h = std::log(P(T) / (P(t) * X)) / sigmaP + 0.5 * sigmaP;
    model += (1.0 + K * tau) * (X * P(t) * polynomialN(-h + sigmaP) - P(T) * polynomialN(-h));
  }
  EXPECT_GT(kappa, 0.0);
  EXPECT_NEAR(model / market, 1.0, 1e-7);
}

// Every rate borrowing rate 1's model: one calibration (its result is the call's), one factor path
// read by all four rates (the correlations do not matter), the borrowed kappa reported for each.
TEST_F(SpreadCorridor, OneFactorWhenEveryRateBorrowsRateOne) {
  Swap base;
  base.withVolatility();
  base.FLAG[1] = 1;
  const int32_t result = base.core(core);
  ASSERT_GE(result, 1);
  EXPECT_EQ(base.kappa, std::vector<double>(4, base.kappa[0]));
  Swap other;
  other.withVolatility();
  other.FLAG[1] = 1;
  other.Ref_Rho = {1, -0.3, 0.2, 0.5, -0.3, 1, 0.1, 0.0, 0.2, 0.1, 1, 0.4, 0.5, 0.0, 0.4, 1};
  other.num_cap = {1, 1, 1, 1};
  other.cap_Info = {std::vector<double>{2.0, 0.3, 4.0}, {1.0, 0.5, 2.0}, {3.0, 0.1, 1.0}, {4.0, 0.2, 4.0}};
  EXPECT_EQ(other.core(core), result);
  EXPECT_EQ(other.kappa, base.kappa);
  EXPECT_EQ(other.Output, base.Output);
  EXPECT_EQ(other.Report, base.Report);
}

// Rate 3 borrowing rate 2's model repeats rate 2's factor; that repeated variable leaves the
// exercise regression, which then equals the one of rate 3 borrowing rate 1's (same variables,
// rate 3 not weighed).
TEST_F(SpreadCorridor, RepeatedRegressionVariableLeavesTheBasis) {
  const auto callable = [](std::vector<int32_t> curveIdx) {
    Swap s;
    s.withVolatility();
    s.Curve_Idx = curveIdx;
    s.num_cap[1] = 1;
    s.cap_Info[1] = {1.5, 0.35, 4.0};
    s.setRow(2, 0.0);   // rate 3 not weighed: B = 0, inside (-1 %, 5 %)
    s.setRow(5, -0.01);
    s.setRow(9, 0.035);  // near the floating coupon: some paths cancel
    s.Num_Opt_ = 2;
    s.Opt_Info_ = {1182, 1273, 1, 1, 2, 2};
    s.N_trial_ = 50;
    return s;
  };
  Swap a = callable({1, 2, 2, 4}), b = callable({1, 2, 1, 4});
  ASSERT_GE(a.core(core), 0);
  ASSERT_GE(b.core(core), 0);
  EXPECT_NE(a.Output[1], 0.0);
  EXPECT_EQ(a.Output, b.Output);
}

// ---------------------------------------------------------------------------------------------
// Greeks

// The 14 parallel figures are differences of whole revaluations of the swap with every curve
// shifted (the calibration curves too), every volatility raised, the valuation date a day later.
TEST_F(SpreadCorridor, ParallelGreeksAreDifferencesOfRevaluations) {
  Swap s;
  s.withVolatility();
  s.Num_Opt_ = 1;
  s.Opt_Info_ = {1273, 1, 2};
  const auto valued = [&](void (*change)(Swap&)) {
    Swap v = s;
    change(v);
    EXPECT_GE(v.core(core), 0);
    return v.Output;
  };
  const auto up = valued([](Swap& v) { v.shiftCurves(0.0001); });
  const auto down = valued([](Swap& v) { v.shiftCurves(-0.0001); });
  const auto vega = valued([](Swap& v) {
    v.cap_Info[0][1] += 0.01;
    v.swaption_Info[0][2] += 0.01;
  });
  const auto theta = valued([](Swap& v) { v.Calc_Date += 1.0; });
  const auto base = valued([](Swap&) {});
  Swap plain = s;
  ASSERT_GE(plain.core(core), 0);
  s.FLAG[4] = 1;
  ASSERT_EQ(s.core(core), plain.core(core));
  const std::size_t m = s.coupons();
  for (std::size_t i = 0; i < 2 * m; ++i) EXPECT_EQ(s.Report[i], plain.Report[i]);
  EXPECT_EQ(s.Output, base);
  const double* g = &s.Report[2 * m];
  const int legs[3] = {0, 2, 3};
  for (int i = 0; i < 3; ++i) {
    const int k = legs[i];
    EXPECT_EQ(g[i], 0.5 * (up[k] - down[k])) << i;
    EXPECT_EQ(g[3 + i], up[k] + down[k] - 2.0 * base[k]) << i;
    EXPECT_DOUBLE_EQ(g[6 + i], -(up[k] - down[k]) / (base[k] * 2.0 * 0.0001)) << i;
    EXPECT_DOUBLE_EQ(g[9 + i], (up[k] + down[k] - 2.0 * base[k]) / (base[k] * 1e-8)) << i;
  }
  EXPECT_EQ(g[12], vega[0] - base[0]);
  EXPECT_EQ(g[13], theta[0] - base[0]);
  EXPECT_EQ(s.Report[2 * m + 14], kUnset);

  // A floating leg reported as 0 has duration and convexity 0.
  s.FLAG[8] = 1;
  ASSERT_GE(s.core(core), 0);
  EXPECT_EQ(g[2], 0.0);
  EXPECT_EQ(g[8], 0.0);
  EXPECT_EQ(g[11], 0.0);
}

// Key-rate blocks at the offsets of the curve sizes {3, 2, 2, 4, 5, 1}; a point's figures against
// revaluations with that point shifted alone; vegas per instrument with the correlation of rate 1
// capped at 0.9999, written only for the instruments the flags select.
TEST_F(SpreadCorridor, KeyRateBlocksAndVegas) {
  Swap s;
  s.withVolatility();
  s.FLAG[2] = 1;  // caps only: the swaption vegas are not written
  s.Curve_Idx = {1, 1, 1, 4};
  s.num_cap[3] = 2;
  s.cap_Info[3] = {1.0, 2.0, 0.28, 0.26, 4.0, 4.0};
  s.Num_Curve = {3, 2, 2, 4, 5, 1};
  for (int c = 0; c < 6; ++c) {
    s.Curve_Info[c].clear();
    for (int k = 0; k < s.Num_Curve[c]; ++k) s.Curve_Info[c].push_back(0.5 + k);
    for (int k = 0; k < s.Num_Curve[c]; ++k) s.Curve_Info[c].push_back(Swap::kPar[c] + 0.001 * k);
  }
  const auto total = [&](void (*change)(Swap&)) {
    Swap v = s;
    change(v);
    EXPECT_GE(v.core(core), 0);
    return v.Output[0];
  };
  const double v0 = total([](Swap&) {});
  const double up = total([](Swap& v) { v.Curve_Info[3][4 + 2] += 0.0001; });
  const double down = total([](Swap& v) { v.Curve_Info[3][4 + 2] -= 0.0001; });
  const double capped = total([](Swap& v) { v.Ref_Rho[0] = 0.9999; });
  const double capVega = total([](Swap& v) {
    v.Ref_Rho[0] = 0.9999;
    v.cap_Info[0][1] += 0.01;
  });
  const double floatingVega = total([](Swap& v) {
    v.Ref_Rho[0] = 0.9999;
    v.cap_Info[3][2] += 0.01;
  });

  s.FLAG[5] = 1;
  s.FLAG[3] = 0;  // key rates and vegas alone: Report, Output and kappa stay the host's
  const Swap before = s;
  ASSERT_GE(s.core(core), 0);
  EXPECT_EQ(s.Output, before.Output);
  EXPECT_EQ(s.Report, before.Report);
  EXPECT_EQ(s.kappa, before.kappa);
  EXPECT_EQ(s.swpt_kr_vega, before.swpt_kr_vega);
  EXPECT_EQ(s.Ref_Rho[0], 0.9999);
  EXPECT_NE(s.key_rate_DeltaGamma[33], kUnset);
  EXPECT_EQ(s.key_rate_DeltaGamma[34], kUnset);
  // Block 3 (the floating forecasting curve) starts at 2 (3 + 2 + 2) = 14, its gammas 4 later.
  EXPECT_EQ(s.key_rate_DeltaGamma[14 + 2], 0.5 * (up - down));
  EXPECT_EQ(s.key_rate_DeltaGamma[14 + 4 + 2], up + down - 2.0 * v0);
  // The discount curves' blocks start at 22 and 32.
  EXPECT_NE(s.key_rate_DeltaGamma[22], 0.0);
  EXPECT_NE(s.key_rate_DeltaGamma[32], 0.0);
  // Caps in record order: rate 1's, then the floating rate's two (FLAG[3] = 0 bumps them too).
  EXPECT_EQ(s.cap_kr_vega[0], capVega - capped);
  EXPECT_EQ(s.cap_kr_vega[1], floatingVega - capped);
  EXPECT_NE(s.cap_kr_vega[2], kUnset);
  EXPECT_EQ(s.cap_kr_vega[3], kUnset);

  // With the valuation (FLAG[3] = 2) the floating rate's instruments are left out, and the
  // valuation reads the capped correlation.
  Swap valued = before;
  valued.FLAG[3] = 2;
  ASSERT_GE(valued.core(core), 0);
  EXPECT_EQ(valued.cap_kr_vega[0], capVega - capped);
  EXPECT_EQ(valued.cap_kr_vega[1], kUnset);
  EXPECT_EQ(valued.cap_kr_vega[2], kUnset);
  EXPECT_EQ(valued.Output[0], capped);
}

// ---------------------------------------------------------------------------------------------
// The wrapper

TEST_F(SpreadCorridor, WrapperIsTheCoreWithNeutralInputs) {
  Swap s;
  s.withVolatility();
  s.Curve_Idx = {1, 2, 3, 4};
  s.Num_Opt_ = 1;
  s.Opt_Info_ = {1273, 1, 1};
  s.FLAG[4] = 1;
  Swap w = s;
  const int32_t result = s.core(core);
  ASSERT_GE(result, 0);
  EXPECT_EQ(w.wrapper(wrapper), result);
  EXPECT_EQ(w.Output, s.Output);
  EXPECT_EQ(w.kappa, s.kappa);
  const std::size_t m = s.coupons();
  for (std::size_t i = 0; i < 2 * m; ++i) EXPECT_EQ(w.Report[i], s.Report[i]);
  // Total delta, gamma, vega and theta follow the coupon values.
  EXPECT_EQ(w.Report[2 * m], s.Report[2 * m]);
  EXPECT_EQ(w.Report[2 * m + 1], s.Report[2 * m + 3]);
  EXPECT_EQ(w.Report[2 * m + 2], s.Report[2 * m + 12]);
  EXPECT_EQ(w.Report[2 * m + 3], s.Report[2 * m + 13]);
  EXPECT_EQ(w.Report[2 * m + 4], kUnset);
  // Without the parallel figures the four read 0.
  Swap plain = w;
  plain.FLAG[4] = 0;
  std::fill(plain.Report.begin(), plain.Report.end(), kUnset);
  plain.wrapper(wrapper);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(plain.Report[2 * m + i], 0.0);
  // Without a valuation (FLAG[3] not 2) Report and Output stay the host's.
  Swap none = plain;
  none.FLAG[3] = 0;
  std::fill(none.Report.begin(), none.Report.end(), kUnset);
  std::fill(none.Output.begin(), none.Output.end(), kUnset);
  none.wrapper(wrapper);
  EXPECT_EQ(none.Report, std::vector<double>(64, kUnset));
  EXPECT_EQ(none.Output, std::vector<double>(4, kUnset));
}

TEST_F(SpreadCorridor, SameResultsOnEveryCallAndOnEveryThread) {
  Swap s;
  s.withVolatility();
  s.Num_Opt_ = 1;
  s.Opt_Info_ = {1273, 1, 2};
  ASSERT_GE(s.core(core), 0);
  std::vector<Swap> copies(3, s);
  std::vector<std::thread> threads;
  for (Swap& c : copies) threads.emplace_back([&c, this] { c.core(core); });
  for (std::thread& t : threads) t.join();
  for (const Swap& c : copies) {
    EXPECT_EQ(c.Output, s.Output);
    EXPECT_EQ(c.Report, s.Report);
  }
}

// ---------------------------------------------------------------------------------------------
// Dump logs

struct SpreadCorridorLog : SpreadCorridor {
  notes::test::ScratchDirectory scratch{"spreadcorridor_log_"};

  static std::string contents(const fs::path& directory) {
    if (!fs::exists(directory)) return "";
    std::string all;
    for (const auto& e : fs::directory_iterator(directory)) {
      std::ifstream in(e.path(), std::ios::binary);
      all += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
  }
};

// The expected text of a field: reals as "%f", integers as "%d", joined by ", ".
struct Lines {
  std::string text;
  Lines& reals(const char* name, const double* v, std::size_t n) {
    text += name;
    text += " : ";
    for (std::size_t i = 0; i < n; ++i) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%f", v[i]);
      text += (i ? ", " : "") + std::string(buf);
    }
    text += "\r\n";
    return *this;
  }
  Lines& reals(const char* name, const std::vector<double>& v) { return reals(name, v.data(), v.size()); }
  Lines& real(const char* name, double v) { return reals(name, &v, 1); }
  Lines& integers(const char* name, const std::vector<int32_t>& v, std::size_t n) {
    text += name;
    text += " : ";
    for (std::size_t i = 0; i < n; ++i) text += (i ? ", " : "") + std::to_string(v[i]);
    text += "\r\n";
    return *this;
  }
  Lines& integer(const char* name, int32_t v) { return integers(name, {v}, 1); }
};

// The input lines of a call; the wrapper's leave out the core's four multi-currency fields, the
// core's (called by the wrapper) show the wrapper's neutral values.
Lines inputLines(const Swap& s, bool core, const std::vector<double>& kappa) {
  Lines l;
  l.real("Issue_Date", s.Issue_Date).integers("Num_Cpn", s.Num_Cpn, 2).reals("Cpn_Schd_FX", s.Cpn_Schd_FX);
  l.reals("ResetDate_FX", s.ResetDate_FX).reals("Ref_Coef_FX", s.Ref_Coef_FX).reals("Ref_Rate_Info", s.Ref_Rate_Info);
  l.reals("Ref_Rho", s.Ref_Rho).integers("Ref_Rate_Type_", s.Ref_Rate_Type_, 8).reals("Fixed_Rate", s.Fixed_Rate);
  l.integer("Num_Reset_FX_", s.Num_Reset_FX_).reals("Reset_Hist_Info_FX", s.Reset_Hist_Info_FX);
  l.reals("Cpn_Schd_FL", s.Cpn_Schd_FL).reals("ResetDate_FL", s.ResetDate_FL).reals("Ref_Coef_FL", s.Ref_Coef_FL);
  l.reals("Reset_Hist_Info_FL", s.Reset_Hist_Info_FL).integer("Num_Opt_", s.Num_Opt_).reals("Opt_Info_", s.Opt_Info_);
  l.integers("Num_ZR", s.Num_ZR, 4).reals("ZR_Info1", s.ZR_Info[0]).reals("ZR_Info2", s.ZR_Info[1]);
  l.reals("ZR_Info3", s.ZR_Info[2]).reals("ZR_Info_FL", s.ZR_Info[3]);
  if (core) l.integers("Curve_Idx", {1, 2, 3, 4}, 4);
  l.integers("Num_Curve", s.Num_Curve, 6).reals("Ref_Curve_Info1", s.Curve_Info[0]);
  l.reals("Ref_Curve_Info2", s.Curve_Info[1]).reals("Ref_Curve_Info3", s.Curve_Info[2]);
  l.reals("Ref_Curve_Info_FL", s.Curve_Info[3]).reals("Dis_Curve_Info1", s.Curve_Info[4]);
  l.reals("Dis_Curve_Info2", s.Curve_Info[5]).real("Calc_Date", s.Calc_Date).reals("Notional", s.Notional);
  l.integer("N_trial_", s.N_trial_).integers("FLAG", s.FLAG, 8).integers("QFlag", s.QFlag, 4);
  l.reals("QCorr", s.QCorr).integers("Num_FX_Vol", s.Num_FX_Vol, 4).reals("FX_Vol1", s.FX_Vol[0]);
  l.reals("FX_Vol2", s.FX_Vol[1]).reals("FX_Vol3", s.FX_Vol[2]).reals("FX_Vol_FL", s.FX_Vol[3]);
  if (core) {
    l.integers("Num_FX_FWD", {2, 2}, 2).reals("FX_FWD_Info_FX", {0, 1, 1, 1}).reals("FX_FWD_Info_FL", {0, 1, 1, 1});
  }
  l.integers("num_cap", s.num_cap, 4).reals("cap_Info1", s.cap_Info[0]).reals("cap_Info2", s.cap_Info[1]);
  l.reals("cap_Info3", s.cap_Info[2]).reals("cap_Info_FL", s.cap_Info[3]);
  l.integers("num_swaption", s.num_swaption, 4).reals("swaption_Info1", s.swaption_Info[0]);
  l.reals("swaption_Info2", s.swaption_Info[1]).reals("swaption_Info3", s.swaption_Info[2]);
  l.reals("swaption_Info_FL", s.swaption_Info[3]).reals("kappa", kappa);
  return l;
}

TEST_F(SpreadCorridorLog, BothLogsOfAWrapperCallLineByLine) {
  Swap s;
  s.FLAG = {0, 0, 0, 2, 1, 0, 0, 1, 0};
  s.num_cap[1] = 1;
  s.cap_Info[1] = {1.0, 0.2, 4};
  const Swap received = s;
  const int32_t result = s.wrapper(wrapper);
  ASSERT_EQ(result, 0);
  const std::size_t m = s.coupons();
  // The core wrote its Report (2m + 14 values) into the wrapper's own buffer; a direct call of the
  // core with the wrapper's neutral inputs (the fixture's) and no log gives the same values.
  Swap direct = received;
  direct.FLAG[7] = 0;
  ASSERT_EQ(direct.core(core), 0);
  const std::vector<double> buffer(direct.Report.begin(), direct.Report.begin() + 2 * m + 14);
  Lines coreLines = inputLines(received, true, received.kappa);
  coreLines.reals("kappa", s.kappa).reals("Report", buffer).reals("Output", s.Output).integer("ResultCode", result);
  Lines wrapperLines = inputLines(received, false, received.kappa);
  wrapperLines.reals("kappa", s.kappa).reals("Report", s.Report.data(), 2 * m + 4).reals("Output", s.Output);
  wrapperLines.integer("ResultCode", result);
  EXPECT_EQ(contents("norv_SpreadDualRangeAccSwap_Core"), coreLines.text);
  EXPECT_EQ(contents("norv_SpreadDualRangeAccSwap"), wrapperLines.text);
}

// A refused call still writes its input lines and the results as they stand; flag 0 writes nothing.
TEST_F(SpreadCorridorLog, RefusedCallAndNoFlag) {
  Swap s;
  s.FLAG[7] = 1;
  s.N_trial_ = 0;
  ASSERT_EQ(s.core(core), -318);
  EXPECT_NE(contents("norv_SpreadDualRangeAccSwap_Core").find("ResultCode : -318\r\n"), std::string::npos);
  EXPECT_NE(contents("norv_SpreadDualRangeAccSwap_Core").find("Output : -777.000000, -777.000000"), std::string::npos);
  Swap quiet;
  ASSERT_EQ(quiet.wrapper(wrapper), 0);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

}  // namespace
