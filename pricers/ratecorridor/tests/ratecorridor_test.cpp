// ratecorridor through its exports, as a host calls it: the checks in their order, a swap without
// volatility against legs summed by hand on flat curves, the calibration outputs, and the
// sensitivity entries against separate valuations of bumped inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "library.h"
#include "notes/ratecorridor.h"

namespace {

constexpr double kYear = 1.0 / 365.0;
constexpr double kUnset = -777.0;  // outputs hold this until written

// A swap as a host holds it: 8 quarterly coupons on both legs from day 1000, valued on day 1030,
// the structured coupon 4.5 % inside [2 %, 4 %) on the 91-day rate, against the 91-day rate.
struct Swap {
  double Issue_Date = 1000.0;
  std::vector<double> Ref_Rate_Info = {0.25, 1, 1, 0.25, 1, 1, 0.25, 1, 1};
  std::vector<int32_t> Cpn_Flag = {1, 0, 1, 0, 1, 0, 0};
  std::vector<double> Cur_Rate = {0.0, 0.0};
  std::vector<double> Reset_Hist_Info;  // no past fixings
  std::vector<double> Ref_Coef_FX, Ref_Coef_FL;
  std::vector<double> Reset_Hist_Info_FL = {998.0, -1000.0};
  std::vector<double> Cap_Mat = {1.0, 2.0}, Cap_Vol = {0.22, 0.2};
  std::vector<double> Swpt_Expiry = {1.0, 1.5}, Swpt_Tenor = {1.0, 2.0}, Swpt_Vol = {0.2, 0.19};
  std::vector<double> kappa = {0.03};
  std::vector<int32_t> Num_Vol_Bucket = {-1};
  std::vector<double> Vol_Bucket_Time = std::vector<double>(8, kUnset), Vol_Bucket = std::vector<double>(8, kUnset);
  double Calc_Date = 1030.0;
  std::vector<double> ZR_Tenor1 = {0.5, 1, 2, 3, 5}, ZR_Tenor2 = {0.5, 1, 2, 3, 5};
  std::vector<double> ZR_Rate1 = {0.03, 0.031, 0.033, 0.034, 0.036}, ZR_Rate2 = {0.029, 0.03, 0.032, 0.033, 0.035};
  std::vector<double> Cpn_Date_FX, Fix1_Date_FX, Fix2_Date_FX, Cpn_Date_FL, Fix_Date_FL;
  std::vector<double> Call_Date = {1273, 1364, 1455}, Call_Value = {0, 0, 0};
  std::vector<int32_t> Call_Type = {2, 2, 2};
  double Notional = 1e6, N_trial_ = 200;
  int32_t Principal_Flag = 0, Kappa_Calib = 1, Calib_Set = 0, Receive_Only = 0;
  std::vector<double> Result = std::vector<double>(4, kUnset), Exp_Cpn = std::vector<double>(64, kUnset);
  // Counts: the arrays' sizes unless a case sets them.
  int32_t Num_Reset = 0, num_cap = 2, num_swaption = 2, Num_ZR1 = 5, Num_ZR2 = 5, Num_Call = 3, Num_Cpn_FX = 8,
          Num_Cpn_FL = 8;
  // Arrays a case may replace by null.
  bool nullSwaptions = false;

  Swap() {
    for (int c = 0; c < 8; ++c) {
      const double start = 1000.0 + 91.0 * c, end = start + 91.0;
      Cpn_Date_FX.push_back(end);
      Cpn_Date_FL.push_back(end);
      Fix1_Date_FX.push_back(start);
      Fix2_Date_FX.push_back(end);
      Fix_Date_FL.push_back(start);
    }
    const double rows[10] = {1.0, 0.5, 0.02, 0.04, 0.0, 0.0, 0.0, 0.0, 0.045, 0.0};
    for (double r : rows) Ref_Coef_FX.insert(Ref_Coef_FX.end(), 8, r);
    Ref_Coef_FL.insert(Ref_Coef_FL.end(), 8, 1.0);
    Ref_Coef_FL.insert(Ref_Coef_FL.end(), 8, 0.0);
  }

  int32_t operator()(norv_RangeAccrualSwap_I_fn f) {
    const double* null = nullptr;
    return f(Issue_Date, Ref_Rate_Info.data(), Cpn_Flag.data(), Cur_Rate.data(), Num_Reset, Reset_Hist_Info.data(),
             Ref_Coef_FX.data(), Reset_Hist_Info_FL.data(), Ref_Coef_FL.data(), num_cap, Cap_Mat.data(),
             Cap_Vol.data(), num_swaption, nullSwaptions ? null : Swpt_Expiry.data(),
             nullSwaptions ? null : Swpt_Tenor.data(), nullSwaptions ? null : Swpt_Vol.data(), kappa.data(),
             Num_Vol_Bucket.data(), Vol_Bucket_Time.data(), Vol_Bucket.data(), Calc_Date, ZR_Tenor1.data(),
             ZR_Tenor2.data(), ZR_Rate1.data(), ZR_Rate2.data(), Num_ZR1, Num_ZR2, Cpn_Date_FX.data(),
             Fix1_Date_FX.data(), Fix2_Date_FX.data(), Cpn_Date_FL.data(), Fix_Date_FL.data(), Num_Call,
             Call_Date.data(), Call_Value.data(), Call_Type.data(), Num_Cpn_FX, Num_Cpn_FL, Notional, N_trial_,
             Principal_Flag, Kappa_Calib, Calib_Set, Receive_Only, Result.data(), Exp_Cpn.data());
  }

  void noInstruments() { num_cap = num_swaption = 0; }
  // Flat par curves: with quarterly payments every quarterly forward rate is the par rate itself.
  void flatCurves(double forecast, double discount) {
    ZR_Rate1.assign(5, forecast);
    ZR_Rate2.assign(5, discount);
  }
  void setRow(int row, double v) {
    for (int c = 0; c < 8; ++c) Ref_Coef_FX[row * 8 + c] = v;
  }
};

class RateCorridor : public ::testing::Test {
 protected:
  notes::test::Library lib{"ratecorridor"};
  norv_RangeAccrualSwap_I_fn value = lib.get<norv_RangeAccrualSwap_I_fn>(NORV_RANGEACCRUALSWAP_I_EXPORT);
  norv_RangeAccrualSwap_Greeks_I_fn greeks =
      lib.get<norv_RangeAccrualSwap_Greeks_I_fn>(NORV_RANGEACCRUALSWAP_GREEKS_I_EXPORT);
  norv_RangeAccrualSwap_dr_I_fn keyRates = lib.get<norv_RangeAccrualSwap_dr_I_fn>(NORV_RANGEACCRUALSWAP_DR_I_EXPORT);
  norv_RangeAccrualSwap_v_I_fn vegas = lib.get<norv_RangeAccrualSwap_v_I_fn>(NORV_RANGEACCRUALSWAP_V_I_EXPORT);
};

// Every output and every array a valuation changes is as the host left it.
void expectNothingWritten(const Swap& s, const Swap& before, const char* what) {
  EXPECT_EQ(s.Result, before.Result) << what;
  EXPECT_EQ(s.Exp_Cpn, before.Exp_Cpn) << what;
  EXPECT_EQ(s.kappa, before.kappa) << what;
  EXPECT_EQ(s.Num_Vol_Bucket, before.Num_Vol_Bucket) << what;
  EXPECT_EQ(s.Vol_Bucket_Time, before.Vol_Bucket_Time) << what;
  EXPECT_EQ(s.Vol_Bucket, before.Vol_Bucket) << what;
  EXPECT_EQ(s.Ref_Rate_Info, before.Ref_Rate_Info) << what;
  EXPECT_EQ(s.Ref_Coef_FX, before.Ref_Coef_FX) << what;
}

struct Check {
  int32_t code;
  const char* what;
  void (*breakIt)(Swap&);
};

// In check order. Applied cumulatively from the last row upward, each row's code wins over every
// row below it: that proves the order.
const Check kChecks[] = {
    {-302, "rate 1 period length negative", [](Swap& s) { s.Ref_Rate_Info[0] = -0.25; }},
    {-302, "rate 1 period count negative", [](Swap& s) { s.Ref_Rate_Info[1] = -1; }},
    {-303, "rate 1 day-count code 0", [](Swap& s) { s.Ref_Rate_Info[2] = 0; }},
    {-304, "rate 2 period count negative", [](Swap& s) { s.Ref_Rate_Info[4] = -1; }},
    {-304, "rate 2 day-count code 4", [](Swap& s) { s.Ref_Rate_Info[5] = 4; }},
    {-305, "rate 3 period length negative", [](Swap& s) { s.Ref_Rate_Info[6] = -1; }},
    {-306, "rate 3 day-count code 3.5", [](Swap& s) { s.Ref_Rate_Info[8] = 3.5; }},
    {-307, "Cpn_Flag[5] = -1", [](Swap& s) { s.Cpn_Flag[5] = -1; }},
    {-308, "Cur_Rate[1] above 1", [](Swap& s) { s.Cur_Rate[1] = 1.01; }},
    {-309, "Num_Reset negative", [](Swap& s) { s.Num_Reset = -1; }},
    {-320, "num_cap negative", [](Swap& s) { s.num_cap = -1; }},
    {-321, "a cap maturity negative", [](Swap& s) { s.Cap_Mat[1] = -1; }},
    {-322, "a cap volatility negative", [](Swap& s) { s.Cap_Vol[0] = -0.2; }},
    {-324, "num_swaption negative", [](Swap& s) { s.num_swaption = -1; }},
    {-325, "a swaption expiry negative", [](Swap& s) { s.Swpt_Expiry[0] = -1; }},
    {-326, "a swaption tenor negative", [](Swap& s) { s.Swpt_Tenor[1] = -1; }},
    {-327, "a swaption volatility negative", [](Swap& s) { s.Swpt_Vol[1] = -0.1; }},
    {-316, "Calc_Date negative", [](Swap& s) { s.Calc_Date = -1; }},
    {-314, "Num_ZR1 negative", [](Swap& s) { s.Num_ZR1 = -1; }},
    {-315, "a curve 1 par rate negative", [](Swap& s) { s.ZR_Rate1[2] = -0.001; }},
    {-314, "Num_ZR2 negative", [](Swap& s) { s.Num_ZR2 = -1; }},
    {-315, "a curve 2 tenor negative", [](Swap& s) { s.ZR_Tenor2[0] = -0.5; }},
    {-300, "Num_Cpn_FX negative", [](Swap& s) { s.Num_Cpn_FX = -1; }},
    {-310, "Num_Cpn_FL negative", [](Swap& s) { s.Num_Cpn_FL = -1; }},
    {-301, "a structured payment date negative", [](Swap& s) { s.Cpn_Date_FX[3] = -5; }},
    {-311, "a floating payment date negative", [](Swap& s) { s.Cpn_Date_FL[0] = -1; }},
    {-330, "Num_Call negative", [](Swap& s) { s.Num_Call = -1; }},
    {-335, "an exercise date a day after both legs end", [](Swap& s) { s.Call_Date[2] = 1729; }},
    {-313, "an exercise type 0", [](Swap& s) { s.Call_Type[1] = 0; }},
    {-317, "Notional negative", [](Swap& s) { s.Notional = -1; }},
    {-318, "N_trial_ below 1", [](Swap& s) { s.N_trial_ = 0.99; }},
    {-319, "Principal_Flag 2", [](Swap& s) { s.Principal_Flag = 2; }},
    {-329, "Kappa_Calib -1", [](Swap& s) { s.Kappa_Calib = -1; }},
    {-334, "Calib_Set 3", [](Swap& s) { s.Calib_Set = 3; }},
};

TEST_F(RateCorridor, ChecksInOrderWriteNothing) {
  Swap s;
  for (std::size_t i = std::size(kChecks); i-- > 0;) {
    kChecks[i].breakIt(s);
    for (norv_RangeAccrualSwap_I_fn f : {value, greeks, keyRates, vegas}) {
      const Swap before = s;
      EXPECT_EQ(s(f), kChecks[i].code) << kChecks[i].what;
      expectNothingWritten(s, before, kChecks[i].what);
    }
  }
}

// Each row alone on a valid swap, including the conditions beyond the plain ranges: values that
// are not numbers, and sizes that would make a valuation cost without bound.
TEST_F(RateCorridor, EachCheckAloneAndValuesThatAreNotNumbers) {
  for (const Check& c : kChecks) {
    Swap s;
    c.breakIt(s);
    EXPECT_EQ(s(value), c.code) << c.what;
  }
  const Check more[] = {
      {-302, "rate 1 periods beyond 10000", [](Swap& s) { s.Ref_Rate_Info[1] = 10001; }},
      {-302, "rate 1 period length beyond 100 years", [](Swap& s) { s.Ref_Rate_Info[0] = 101; }},
      {-305, "rate 3 periods beyond 10000", [](Swap& s) { s.Ref_Rate_Info[7] = 1e9; }},
      {-322, "a cap volatility not a number", [](Swap& s) { s.Cap_Vol[1] = std::numeric_limits<double>::quiet_NaN(); }},
      {-316, "Calc_Date not a number", [](Swap& s) { s.Calc_Date = std::numeric_limits<double>::quiet_NaN(); }},
      {-317, "Notional not a number", [](Swap& s) { s.Notional = std::numeric_limits<double>::quiet_NaN(); }},
      {-318, "N_trial_ infinite", [](Swap& s) { s.N_trial_ = std::numeric_limits<double>::infinity(); }},
      {-318, "N_trial_ beyond 32 bits", [](Swap& s) { s.N_trial_ = 4294967296.0; }},
      {-335, "an exercise date not a number", [](Swap& s) { s.Call_Date[0] = std::numeric_limits<double>::quiet_NaN(); }},
  };
  for (const Check& c : more) {
    Swap s;
    c.breakIt(s);
    const Swap before = s;
    EXPECT_EQ(s(value), c.code) << c.what;
    expectNothingWritten(s, before, c.what);
  }
}

TEST_F(RateCorridor, EdgesThatPass) {
  struct Case {
    const char* what;
    void (*change)(Swap&);
  } cases[] = {
      {"Cpn_Flag[6] = -5 is not tested", [](Swap& s) { s.Cpn_Flag[6] = -5; }},
      {"rate 2 day-count code 0", [](Swap& s) { s.Ref_Rate_Info[5] = 0; }},
      {"an exercise date on the last payment date", [](Swap& s) { s.Call_Date[2] = 1728; }},
      {"the later leg's end bounds the exercise dates",
       [](Swap& s) {
         s.Num_Cpn_FX = 6;
         s.Call_Date[2] = 1728;
       }},
      {"one leg without coupons", [](Swap& s) { s.Num_Cpn_FL = 0; }},
      {"curves of no points", [](Swap& s) { s.Num_ZR1 = s.Num_ZR2 = 0; }},
      {"swaption arrays null when only caps are used",
       [](Swap& s) {
         s.Calib_Set = 1;
         s.num_swaption = 5;
         s.nullSwaptions = true;
       }},
  };
  for (const Case& c : cases) {
    Swap s;
    c.change(s);
    const int32_t r = s(value);
    EXPECT_GE(r, -1) << c.what;
    EXPECT_LE(r, 100) << c.what;
    for (double v : s.Result) EXPECT_TRUE(std::isfinite(v)) << c.what;
  }
  // No coupon on either leg: every exercise date is after the end.
  Swap empty;
  empty.Num_Cpn_FX = empty.Num_Cpn_FL = 0;
  EXPECT_EQ(empty(value), -335);
  empty.Num_Call = 0;
  EXPECT_GE(empty(value), 0);  // calibrated, but nothing to value
  EXPECT_EQ(empty.Result[0], kUnset);
}

// 1.9 path pairs is one pair: the same numbers as N_trial_ = 1. And every call draws the same
// normals, on any thread, after any other call.
TEST_F(RateCorridor, PathPairsTruncatedAndEveryCallReproducible) {
  Swap a, b, c;
  a.N_trial_ = 1.9;
  b.N_trial_ = 1.0;
  EXPECT_EQ(a(value), b(value));
  EXPECT_EQ(a.Result, b.Result);
  Swap first;
  first(value);
  Swap other;
  other.N_trial_ = 37;
  other(greeks);
  c(value);
  EXPECT_EQ(c.Result, first.Result);
  Swap threaded;
  std::thread([&] { threaded(value); }).join();
  EXPECT_EQ(threaded.Result, first.Result);
}

// Flat curves make every quarterly forward the par rate s: the 91-day rate on a 365-day basis is s
// (x 360/365 on a 360-day basis). Without instruments there is no volatility: the legs are sums
// of their coupons discounted by hand.
TEST_F(RateCorridor, WithoutVolatilityTheLegsAreHandSums) {
  Swap s;
  s.noInstruments();
  s.Num_Call = 0;
  s.N_trial_ = 1;
  s.flatCurves(0.032, 0.03);
  s.Principal_Flag = 1;
  s.Ref_Rate_Info[8] = 2;  // floating rate on a 360-day basis
  // Coupon 2 below its zone, coupon 5 above (gearing 1 there), the others inside.
  s.Ref_Coef_FX[2 * 8 + 2] = 0.033;
  s.Ref_Coef_FX[3 * 8 + 5] = 0.031;
  s.Ref_Coef_FX[6 * 8 + 5] = 1.0;
  s.Ref_Coef_FX[7 * 8 + 2] = 0.01;
  s.Ref_Coef_FL[8 + 4] = 0.001;  // floating spread on coupon 4
  s.Cpn_Flag[2] = 0;             // single fixing
  ASSERT_EQ(s(value), 0);
  EXPECT_EQ(s.Num_Vol_Bucket[0], 0);

  const double origin = 1031.0, z2 = 4.0 * std::log1p(0.03 / 4.0);
  const auto df = [&](double date) { return std::exp(-z2 * (date - origin) * kYear); };
  double L1 = 0.0, L2 = 0.0;
  for (int c = 0; c < 8; ++c) {
    const double accrual = 91.0 * kYear * 1e6, end = 1091.0 + 91.0 * c;
    const double structured = (c == 2 ? 0.01 : c == 5 ? 0.032 : 0.045) * accrual + (c == 7 ? 1e6 : 0.0);
    const double floating = (0.032 * 360.0 / 365.0 + (c == 4 ? 0.001 : 0.0)) * accrual + (c == 7 ? 1e6 : 0.0);
    EXPECT_NEAR(s.Exp_Cpn[c], structured, 1e-8) << c;
    EXPECT_NEAR(s.Exp_Cpn[8 + c], floating, 1e-8) << c;
    L1 += structured * df(end);
    L2 += floating * df(end);
  }
  EXPECT_NEAR(s.Result[2], L1, 1e-7);
  EXPECT_NEAR(s.Result[3], L2, 1e-7);
  EXPECT_NEAR(s.Result[0], L1 - L2, 1e-7);
  EXPECT_EQ(s.Result[1], 0.0);
  EXPECT_EQ(s.Exp_Cpn[16], kUnset);

  // Rate 2 takes no part: its count and weights read 0 after the call.
  EXPECT_EQ(s.Ref_Rate_Info[4], 0.0);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(s.Ref_Coef_FX[8 + c], 0.0);

  Swap receive = s;
  receive.Ref_Rate_Info[4] = 1;
  receive.Receive_Only = 1;
  receive(value);
  EXPECT_EQ(receive.Result[3], 0.0);
  EXPECT_NEAR(receive.Result[0], L1, 1e-7);
}

// The calibration's outputs: bucket times, volatilities (the last tied to the one before it),
// kappa written only when calibrated. One cap and one swaption with kappa: repriced, hence a
// count of iterations.
TEST_F(RateCorridor, CalibrationOutputs) {
  Swap s;
  s.num_cap = 1;
  s.num_swaption = 1;
  s.Cap_Mat = {3.0};
  s.Swpt_Expiry = {1.0};
  const int32_t r = s(value);
  EXPECT_GE(r, 1);
  EXPECT_LE(r, 100);
  EXPECT_EQ(s.Num_Vol_Bucket[0], 2);
  EXPECT_EQ(s.Vol_Bucket_Time[0], 1.0);
  EXPECT_EQ(s.Vol_Bucket_Time[1], 3.0);
  EXPECT_EQ(s.Vol_Bucket_Time[2], kUnset);
  EXPECT_EQ(s.Vol_Bucket[1], s.Vol_Bucket[0]);
  EXPECT_NE(s.kappa[0], 0.03);

  Swap fixedKappa;
  fixedKappa.Kappa_Calib = 0;
  fixedKappa(value);
  EXPECT_EQ(fixedKappa.kappa[0], 0.03);
  EXPECT_EQ(fixedKappa.Num_Vol_Bucket[0], 3);  // {1, 1.5, 2}

  // One bucket and kappa fixed: nothing is free, the volatility stays 0.01.
  Swap one;
  one.Kappa_Calib = 0;
  one.num_cap = 1;
  one.num_swaption = 0;
  EXPECT_EQ(one(value), 0);
  EXPECT_EQ(one.Vol_Bucket[0], 0.01);
}

// Nothing is valued from the last payment date on, but the calibration is still written.
TEST_F(RateCorridor, NothingValuedAfterTheEnd) {
  Swap s;
  s.Calc_Date = 1728;
  s.Num_Call = 0;
  const int32_t r = s(value);
  EXPECT_GE(r, 0);
  EXPECT_EQ(s.Result, std::vector<double>(4, kUnset));
  EXPECT_EQ(s.Exp_Cpn, std::vector<double>(64, kUnset));
  EXPECT_EQ(s.Num_Vol_Bucket[0], 3);
  s.Calc_Date = 1727;
  s(value);
  EXPECT_NE(s.Result[0], kUnset);
}

// The Greeks entry's figures are the differences of separate valuations of bumped inputs, each
// starting from the caller's kappa; its base case is the valuation entry's own.
TEST_F(RateCorridor, GreeksAreDifferencesOfRevaluations) {
  const auto total = [&](void (*bump)(Swap&)) {
    Swap s;
    bump(s);
    s(value);
    return s.Result[0];
  };
  const double up = total([](Swap& s) {
    for (double& r : s.ZR_Rate1) r += 0.0001;
    for (double& r : s.ZR_Rate2) r += 0.0001;
  });
  const double down = total([](Swap& s) {
    for (double& r : s.ZR_Rate1) r -= 0.0001;
    for (double& r : s.ZR_Rate2) r -= 0.0001;
  });
  const double twice = total([](Swap& s) {
    for (double& r : s.ZR_Rate1) r += 0.0002;
    for (double& r : s.ZR_Rate2) r += 0.0002;
  });
  const double vega = total([](Swap& s) {
    for (double& v : s.Cap_Vol) v += 0.01;
    for (double& v : s.Swpt_Vol) v += 0.01;
  });
  const double theta = total([](Swap& s) { s.Calc_Date += 1; });
  Swap base;
  const int32_t baseResult = base(value);

  Swap g;
  EXPECT_EQ(g(greeks), baseResult);
  EXPECT_EQ(g.Result, base.Result);
  EXPECT_EQ(g.kappa, base.kappa);
  EXPECT_EQ(g.Vol_Bucket, base.Vol_Bucket);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(g.Exp_Cpn[i], base.Exp_Cpn[i]) << i;
  const double delta = 0.5 * (up - down);
  EXPECT_DOUBLE_EQ(g.Exp_Cpn[16], delta);
  EXPECT_DOUBLE_EQ(g.Exp_Cpn[17], 0.5 * (twice - base.Result[0]) - delta);
  EXPECT_DOUBLE_EQ(g.Exp_Cpn[18], vega - base.Result[0]);
  EXPECT_DOUBLE_EQ(g.Exp_Cpn[19], theta - base.Result[0]);
  EXPECT_EQ(g.Exp_Cpn[20], kUnset);
  // The caller's curves and volatilities are not bumped.
  EXPECT_EQ(g.ZR_Rate1, Swap().ZR_Rate1);
  EXPECT_EQ(g.Cap_Vol, Swap().Cap_Vol);
}

TEST_F(RateCorridor, KeyRatesAndVegasAreDifferencesOfRevaluations) {
  const auto total = [&](auto bump) {
    Swap s;
    bump(s);
    s(value);
    return s.Result[0];
  };
  Swap base;
  const int32_t baseResult = base(value);
  Swap k;
  EXPECT_EQ(k(keyRates), baseResult);
  EXPECT_EQ(k.Result, base.Result);
  EXPECT_EQ(k.kappa, base.kappa);
  for (int curve = 0; curve < 2; ++curve)
    for (int i : {0, 3}) {
      const auto at = [&](double shift) {
        return total([&](Swap& s) { (curve == 0 ? s.ZR_Rate1 : s.ZR_Rate2)[i] += shift; });
      };
      const double delta = 0.5 * (at(0.0001) - at(-0.0001));
      EXPECT_DOUBLE_EQ(k.Exp_Cpn[5 * curve + i], delta) << curve << " " << i;
      EXPECT_DOUBLE_EQ(k.Exp_Cpn[10 + 5 * curve + i], 0.5 * (at(0.0002) - base.Result[0]) - delta) << curve << " " << i;
    }
  EXPECT_EQ(k.Exp_Cpn[20], kUnset);

  Swap v;
  EXPECT_EQ(v(vegas), baseResult);
  EXPECT_EQ(v.Result, base.Result);
  const double capVega = total([](Swap& s) { s.Cap_Vol[1] += 0.01; }) - base.Result[0];
  const double swaptionVega = total([](Swap& s) { s.Swpt_Vol[0] += 0.01; }) - base.Result[0];
  EXPECT_DOUBLE_EQ(v.Exp_Cpn[1], capVega);
  EXPECT_DOUBLE_EQ(v.Exp_Cpn[2], swaptionVega);
  EXPECT_NEAR(v.Exp_Cpn[4],
              0.25 * (v.Exp_Cpn[0] * 0.22 + v.Exp_Cpn[1] * 0.2 + v.Exp_Cpn[2] * 0.2 + v.Exp_Cpn[3] * 0.19), 1e-9);
  EXPECT_EQ(v.Exp_Cpn[5], kUnset);

  // Caps only, five swaptions whose arrays are null: one vega per cap and the weighted sum.
  Swap caps;
  caps.Calib_Set = 1;
  caps.num_swaption = 5;
  caps.nullSwaptions = true;
  caps(vegas);
  EXPECT_NE(caps.Exp_Cpn[2], kUnset);
  EXPECT_EQ(caps.Exp_Cpn[3], kUnset);
}

// A par rate of 0 cannot be bumped down (the checks refuse a negative rate): the figures that
// need that revaluation read 0, never a value left over from another run. Moving the valuation
// date past the end values nothing: theta is the loss of the whole value.
TEST_F(RateCorridor, RefusedOrEmptyRevaluations) {
  Swap g;
  g.ZR_Rate2[4] = 0.0;
  g(greeks);
  EXPECT_EQ(g.Exp_Cpn[16], 0.0);
  EXPECT_EQ(g.Exp_Cpn[17], 0.0);
  EXPECT_NE(g.Exp_Cpn[18], 0.0);

  Swap k;
  k.ZR_Rate2[4] = 0.0;
  k(keyRates);
  EXPECT_EQ(k.Exp_Cpn[9], 0.0);
  EXPECT_EQ(k.Exp_Cpn[19], 0.0);
  EXPECT_NE(k.Exp_Cpn[0], 0.0);

  Swap last;
  last.Calc_Date = 1727;
  last.Num_Call = 0;
  last(greeks);
  EXPECT_NE(last.Result[0], 0.0);
  EXPECT_DOUBLE_EQ(last.Exp_Cpn[19], -last.Result[0]);
}

// Inputs the checks let through however odd they are: every valuation still ends with finite
// numbers (the sanitizer build also proves that nothing is read outside an array).
TEST_F(RateCorridor, OddInputsThatPassTheChecksStayFinite) {
  struct Case {
    const char* what;
    void (*change)(Swap&);
  } cases[] = {
      {"payment dates out of order", [](Swap& s) { std::swap(s.Cpn_Date_FX[2], s.Cpn_Date_FX[3]); }},
      {"the same exercise date twice", [](Swap& s) { s.Call_Date = {1364, 1364, 1455}; }},
      {"exercise dates before and on the time origin", [](Swap& s) { s.Call_Date = {900, 1031, 1455}; }},
      {"observations after the payment and before the issue",
       [](Swap& s) {
         s.Fix1_Date_FX[4] = 1900;
         s.Fix2_Date_FX[5] = 10;
       }},
      {"a negative start for kappa", [](Swap& s) { s.kappa[0] = -0.2; }},
      {"a start for kappa that is not a number", [](Swap& s) { s.kappa[0] = std::nan(""); }},
      {"one path pair against five regression functions", [](Swap& s) { s.N_trial_ = 1; }},
      {"a reference rate of periods of no length", [](Swap& s) { s.Ref_Rate_Info[0] = 0.0; }},
      {"past fixings all missing",
       [](Swap& s) {
         s.Num_Reset = 2;
         s.Reset_Hist_Info = {1000, 1001, -1000, -1000, -1000, -1000};
       }},
      {"a cap maturity far beyond any schedule, an infinite one",
       [](Swap& s) {
         s.Cap_Mat = {1e6, std::numeric_limits<double>::infinity()};
       }},
      {"bounds the wrong way round", [](Swap& s) { s.setRow(2, 0.05); }},
  };
  for (const Case& c : cases) {
    Swap s;
    c.change(s);
    const int32_t r = s(value);
    EXPECT_GE(r, -1) << c.what;
    EXPECT_LE(r, 100) << c.what;
    for (double v : s.Result) EXPECT_TRUE(std::isfinite(v)) << c.what;
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(s.Exp_Cpn[i])) << c.what << " " << i;
  }
}

// Legs ending on different dates and exercise dates off the coupon dates, with past fixings and a
// current floating fixing: every number finite, each leg paying its principal.
TEST_F(RateCorridor, LegsEndingApartAndExerciseOffCouponDates) {
  Swap s;
  s.Num_Cpn_FL = 6;
  s.Ref_Coef_FL = {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  s.Principal_Flag = 1;
  s.Call_Date = {1200, 1300, 1500};
  s.Call_Type = {-1, 2, 1};
  s.Num_Reset = 3;
  s.Reset_Hist_Info = {1000, 1010, 1035, 0.031, -1000, 0.05, 0.0, 0.0, 0.0};
  s.Reset_Hist_Info_FL = {998, 0.0305};
  const int32_t r = s(value);
  EXPECT_GE(r, -1);
  for (double v : s.Result) EXPECT_TRUE(std::isfinite(v));
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(std::isfinite(s.Exp_Cpn[i])) << i;
  EXPECT_GT(s.Exp_Cpn[13], 1e6);  // the floating principal on its own last coupon
  EXPECT_NEAR(s.Exp_Cpn[8], 0.0305 * 91 * kYear * 1e6, 1e-8);  // the fixed current floating coupon
}

}  // namespace
