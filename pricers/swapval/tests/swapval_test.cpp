// The swap library through its five exports, as a host calls them: set-up sequence, then
// valuation. Expected numbers come from closed forms on flat curves and hand-computed coupons.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "swap_fixture.h"

namespace {

using namespace swapval_test;
using O = Outputs;

constexpr double kBp = 0.0001;
const double kZ = 4.0 * std::log(1.01);  // zero rate of a flat par curve at 4 %

struct SwapVal : ::testing::Test {
  Api api;

  // Leg 1 and 2 over the same periods; every curve flat at 4 % par (linear, one name).
  void pullAll(const Deal& d, Curves c = Curves::flat(0.04, {0.5, 1.0, 2.0, 5.0}), const FxCurves& fx = {}) {
    api.init();
    d.pull(api);
    c.pull(api);
    fx.pull(api);
  }
  double df(double date, double today) { return std::exp(-kZ * (date - today) / 365.0); }
};

void expectEmptyResults(const Outputs& o) {
  EXPECT_EQ(o.value(), 0.0);
  for (int i = 1; i < 4; ++i)
    for (double v : o.a[i]) EXPECT_EQ(v, 0.0);
  for (int i = 4; i < 57; ++i) {
    const bool date = i == 4 || i == 5 || i == 12 || i == 13;
    for (double v : o.a[i]) EXPECT_EQ(v, date ? -1.0 : 0.0) << "output " << i + 1;
  }
}

TEST_F(SwapVal, EmptyRecordsValueNothingAndThreadsKeepTheirOwn) {
  api.init();
  Outputs o;
  EXPECT_EQ(o.call(api), 0.0);
  expectEmptyResults(o);

  // A deal on this thread; a thread that never called the set-up sees a record of zeros (no
  // terminators, so no periods and no curve points) and leaves this thread's deal alone.
  Deal d;
  d.legs[0].schedule({ole(2024, 1, 15)}, {ole(2024, 7, 15)});
  d.legs[0].fixedRate = 0.05;
  d.legs[1].type = 5;
  pullAll(d);
  Outputs mine;
  ASSERT_EQ(mine.call(api), 0.0);
  ASSERT_GT(mine.value(), 0.0);
  std::thread other([&] {
    Outputs fresh;
    EXPECT_EQ(fresh.call(api), 0.0);
    expectEmptyResults(fresh);
    api.init();
  });
  other.join();
  Outputs again;
  EXPECT_EQ(again.call(api), 0.0);
  EXPECT_EQ(again.a[0], mine.a[0]);
  EXPECT_EQ(again.a[20], mine.a[20]);
}

// One fixed period on a flat curve: the coupon floor(f r N + 0.5) with f r N = 11719.5 exactly,
// discounted at exp(-z T); durations and convexities of exp(-z T) in closed form.
TEST_F(SwapVal, OneFixedPeriodOnAFlatCurve) {
  Deal d;
  Leg& fixed = d.legs[0];
  fixed.notional = 1000064.0;
  fixed.fixedRate = 0.046875;
  fixed.dayCount = 3;  // 15 January to 15 April: 90/360 = 0.25
  fixed.schedule({ole(2024, 1, 15)}, {ole(2024, 4, 15)});
  d.legs[1].type = 7;  // pays nothing
  d.legs[1].schedule({ole(2024, 1, 15)}, {ole(2024, 4, 15)});
  Curves curves = Curves::flat(0.04, {0.5, 1.0, 2.0, 5.0});
  pullAll(d, curves);
  Outputs o;
  ASSERT_EQ(o.call(api), 0.0);

  const double T = 98.0 / 365.0;  // 10 January to 17 April
  const double discount = std::exp(-kZ * T);
  EXPECT_EQ(o.leg(0, O::Coupon)[0], 11720.0);
  EXPECT_EQ(o.leg(0, O::Rate)[0], 0.046875);
  EXPECT_NEAR(o.leg(0, O::Df)[0], discount, 1e-15);
  EXPECT_NEAR(o.leg(0, O::Pv)[0], 11720.0 * discount, 1e-9);
  EXPECT_NEAR(o.value(), 11720.0 * discount, 1e-9);
  EXPECT_EQ(o.legValue(0), o.leg(0, O::Pv)[0]);
  EXPECT_EQ(o.leg(0, O::Start)[0], ole(2024, 1, 15));
  EXPECT_EQ(o.leg(0, O::Start)[1], -1.0);
  // A leg of another type shows its discount factors and nothing else.
  EXPECT_NEAR(o.leg(1, O::Df)[0], discount, 1e-15);
  EXPECT_EQ(o.leg(1, O::Rate)[0], 0.0);
  EXPECT_EQ(o.leg(1, O::Coupon)[0], 0.0);
  EXPECT_EQ(o.legValue(1), 0.0);
  EXPECT_EQ(o.leg(0, O::ConvertedCoupon)[0], 0.0);  // single-currency swaps convert nothing

  // The sensitivity base pays the notional with the last coupon, so every leg value is
  // proportional to exp(-z T): duration sinh(dT)/d, convexity (cosh(dT) - 1)/d^2. Leg 2 has no
  // value: its figures are 0, not 0/0.
  EXPECT_NEAR(o.legDuration(0), std::sinh(kBp * T) / kBp, 1e-9 * T);
  EXPECT_NEAR(o.legConvexity(0), (std::cosh(kBp * T) - 1.0) / (kBp * kBp), 1e-5 * T * T);
  EXPECT_EQ(o.legDuration(1), 0.0);
  EXPECT_EQ(o.legConvexity(1), 0.0);

  // One name for the four curves: one key-rate block, each bump moving all four curves. T lies
  // below the first tenor, on the first segment's line: weights 1 + a and -a on the first two
  // points, a = (0.5 - T) / 0.5; they add up to the parallel figure.
  const double a = (0.5 - T) / 0.5;
  EXPECT_EQ(o.keyRate(0, O::Tenors), slots({0.5, 1.0, 2.0, 5.0}, 0.0));
  EXPECT_NEAR(o.keyRate(0, O::Leg1Duration)[0], std::sinh((1 + a) * kBp * T) / kBp, 1e-9);
  EXPECT_NEAR(o.keyRate(0, O::Leg1Duration)[1], std::sinh(-a * kBp * T) / kBp, 1e-9);
  EXPECT_NEAR(o.keyRate(0, O::Leg1Duration)[2], 0.0, 1e-9);
  EXPECT_EQ(o.keyRate(0, O::SwapDuration)[0], o.keyRate(0, O::Leg1Duration)[0]);
  double sum = 0.0;
  for (double v : o.keyRate(0, O::Leg1Duration)) sum += v;
  EXPECT_NEAR(sum, o.legDuration(0), 1e-9);
  for (int block = 1; block < 4; ++block)
    for (int c = O::Tenors; c <= O::SwapConvexity; ++c)
      EXPECT_EQ(o.keyRate(block, static_cast<O::KeyColumn>(c)), slots({}, 0.0)) << block;
}

// A fixed leg against a floating leg over four quarters, valued on the end of the first period.
TEST_F(SwapVal, FloatingRatesKnownRatesAndPastPeriods) {
  const std::vector<double> starts{ole(2024, 1, 15), ole(2024, 4, 15), ole(2024, 7, 15), ole(2024, 10, 15)};
  const std::vector<double> ends{ole(2024, 4, 15), ole(2024, 7, 15), ole(2024, 10, 15), ole(2025, 1, 15)};
  Deal d;
  d.valuationDate = ends[0];
  for (Leg& l : d.legs) l.schedule(starts, ends);
  d.legs[0].fixedRate = 0.03;
  Leg& floating = d.legs[1];
  floating.type = 1;
  floating.spread = 0.001;
  floating.knownRate[1] = 0.05;  // the first live period
  floating.knownRate[2] = 0.07;  // not the first live one: ignored
  pullAll(d);
  Outputs o;
  ASSERT_EQ(o.call(api), 0.0);

  const auto forward = [](double days) { return (std::exp(kZ * days / 365.0) - 1.0) / (days / 365.0); };
  const double days[] = {91, 91, 92, 92};
  const double expectedRate[] = {0.001, 0.05, 0.001 + forward(92), 0.001 + forward(92)};
  double p1 = 0.0, p2 = 0.0;
  for (int i = 0; i < 4; ++i) {
    const double f = days[i] / 365.0;
    const double dfi = i == 0 ? 0.0 : df(ends[i] + 2.0, d.valuationDate);
    // The period ending on the valuation date is past: no discount factor, no value, but its rate
    // and coupon are still shown.
    EXPECT_NEAR(o.leg(0, O::Df)[i], dfi, 1e-15) << i;
    EXPECT_EQ(o.leg(0, O::Coupon)[i], std::floor(f * 0.03 * 1e6 + 0.5)) << i;
    EXPECT_NEAR(o.leg(1, O::Rate)[i], expectedRate[i], 1e-13) << i;
    EXPECT_EQ(o.leg(1, O::Coupon)[i], std::floor(f * expectedRate[i] * 1e6 + 0.5)) << i;
    p1 += dfi * o.leg(0, O::Coupon)[i];
    p2 += dfi * o.leg(1, O::Coupon)[i];
  }
  EXPECT_EQ(o.leg(0, O::Pv)[0], 0.0);
  EXPECT_NEAR(o.legValue(0), p1, 1e-8);
  EXPECT_NEAR(o.legValue(1), p2, 1e-8);
  EXPECT_NEAR(o.value(), p1 - p2, 1e-8);

  // On linear curves a move of every point is the sum of the moves of each: the fixed leg's
  // key-rate durations add up to its parallel duration. (The floating leg's coupons are rounded to
  // whole units after each move, so its figures do not add up.)
  double sum = 0.0;
  for (double v : o.keyRate(0, O::Leg1Duration)) sum += v;
  EXPECT_NEAR(sum, o.legDuration(0), 1e-8);
}

// More than five days between the second start and its fixing: period i projects from the
// previous start to its own start; the first period over its own accrual period.
TEST_F(SwapVal, ShiftedFixingProjectsFromThePreviousStart) {
  const std::vector<double> starts{ole(2024, 1, 15), ole(2024, 4, 15), ole(2024, 7, 15), ole(2024, 10, 15)};
  const std::vector<double> ends{ole(2024, 4, 15), ole(2024, 7, 15), ole(2024, 10, 15), ole(2025, 1, 15)};
  const auto forward = [](double days) { return (std::exp(kZ * days / 365.0) - 1.0) / (days / 365.0); };
  struct Case {
    double lag;
    double projectedDays[4];
  };
  for (const Case& c : {Case{5.0, {91, 91, 92, 92}}, Case{6.0, {91, 91, 91, 92}}}) {
    Deal d;
    d.legs[0].type = 1;
    d.legs[0].schedule(starts, ends);
    d.legs[0].fixing[1] = starts[1] + c.lag;
    d.legs[1].type = 5;
    pullAll(d);
    Outputs o;
    ASSERT_EQ(o.call(api), 0.0);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(o.leg(0, O::Rate)[i], forward(c.projectedDays[i]), 1e-13) << "lag " << c.lag << " period " << i;
  }
}

TEST_F(SwapVal, AmortizingNotionalsAndTheMissingNotional) {
  const std::vector<double> starts{ole(2024, 1, 15), ole(2024, 4, 15), ole(2024, 7, 15)};
  const std::vector<double> ends{ole(2024, 4, 15), ole(2024, 7, 15), ole(2024, 10, 15)};
  Deal d;
  d.amortizing = 1;
  for (Leg& l : d.legs) l.schedule(starts, ends);
  d.legs[0].fixedRate = 0.04;
  d.legs[1].type = 2;  // pays nothing: never asked for period notionals
  pullAll(d);
  Outputs o;
  EXPECT_EQ(o.call(api), SWAPVAL_PERIOD_NOTIONAL_MISSING);
  for (const auto& out : o.a)
    for (double v : out) EXPECT_TRUE(std::isnan(v)) << "an output was written";

  // With its own notionals the fixed leg pays each reduction with the coupon: N - N_0 first, then
  // N_(i-1) - N_i.
  d.legs[0].periodNotional = slots({1e6, 6e5, 3e5}, 0.0);
  pullAll(d);
  o.clear();
  ASSERT_EQ(o.call(api), 0.0);
  const double notional[] = {1e6, 6e5, 3e5}, reduction[] = {0.0, 4e5, 3e5}, days[] = {91, 91, 92};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(o.leg(0, O::Coupon)[i], std::floor(days[i] / 365.0 * 0.04 * notional[i] + 0.5) + reduction[i]) << i;
  EXPECT_NEAR(o.leg(1, O::Df)[2], df(ends[2] + 2.0, d.valuationDate), 1e-15);
  EXPECT_EQ(o.leg(1, O::Coupon)[2], 0.0);
}

// Cross-currency swaps: leg 2 converted at X2 / X1; type 1 pays the notionals at the end, type 3
// does not. A type code outside 0 to 3 keeps the stored type.
TEST_F(SwapVal, CrossCurrencySwapsAndExtraPayments) {
  const std::vector<double> starts{ole(2024, 1, 15), ole(2024, 7, 15)};
  const std::vector<double> ends{ole(2024, 7, 15), ole(2025, 1, 15)};
  Deal d;
  for (Leg& l : d.legs) l.schedule(starts, ends);
  d.legs[0].fixedRate = 0.05;
  d.legs[1].notional = 1.3e9;
  d.legs[1].fixedRate = 0.035;
  FxCurves fx;
  fx.rates[0] = slots({1.0}, 1.0);
  fx.rates[1] = slots({1.0 / 1300.0}, 1.0);
  const double ratio = 1.0 / 1300.0;

  struct Case {
    int32_t type, typeAfter;
    bool exchange;
  };
  for (const Case& c : {Case{1, 1, true}, Case{3, 3, false}, Case{1, 9, true}}) {
    d.swapType = c.type;
    pullAll(d, Curves::flat(0.04, {0.5, 1.0, 2.0, 5.0}), fx);
    d.swapType = c.typeAfter;
    d.pull(api);
    Outputs o;
    ASSERT_EQ(o.call(api), 0.0);
    const double df1 = df(ends[1] + 2.0, d.valuationDate);
    const double coupon1 = std::floor(184.0 / 365.0 * 0.05 * 1e6 + 0.5) + (c.exchange ? 1e6 : 0.0);
    const double coupon2 = std::floor(184.0 / 365.0 * 0.035 * 1.3e9 + 0.5) + (c.exchange ? 1.3e9 : 0.0);
    EXPECT_EQ(o.leg(0, O::Coupon)[1], coupon1) << c.type;
    EXPECT_EQ(o.leg(1, O::Coupon)[1], coupon2) << c.type;
    EXPECT_NEAR(o.value(), o.legValue(0) - ratio * o.legValue(1), 1e-9 * o.legValue(0));
    EXPECT_NEAR(o.leg(1, O::ConvertedPv)[1], coupon2 * df1 * ratio, 1e-9 * coupon2 * ratio);
    EXPECT_EQ(o.leg(0, O::ConvertedCoupon)[1], coupon1);
  }

  // Extra payments: valued on or after the valuation date, not shown in the tables, switched off
  // by either flag.
  d.swapType = 0;
  d.legs[1] = Leg{};
  d.legs[1].type = 5;
  d.legs[1].schedule(starts, ends);
  pullAll(d);
  Outputs plain;
  ASSERT_EQ(plain.call(api), 0.0);
  struct Extra {
    double date;
    int32_t allOff, legOff;
    double added;
  };
  const double later = ole(2024, 12, 1);
  for (const Extra& e : {Extra{later, 0, 0, 5000.0 * df(later, d.valuationDate)}, Extra{d.valuationDate, 0, 0, 5000.0},
                         Extra{d.valuationDate - 1.0, 0, 0, 0.0}, Extra{later, 1, 0, 0.0}, Extra{later, 0, 1, 0.0}}) {
    d.extraPaymentsOff = e.allOff;
    d.legs[0].extraOff = e.legOff;
    d.legs[0].extraAmount = 5000.0;
    d.legs[0].extraDate = e.date;
    pullAll(d);
    Outputs o;
    ASSERT_EQ(o.call(api), 0.0);
    EXPECT_NEAR(o.legValue(0) - plain.legValue(0), e.added, 1e-9) << e.date;
    EXPECT_EQ(o.leg(0, O::Pv), plain.leg(0, O::Pv));
  }
}

// FX forward delivering in one year: F_k at the delivery are the FX curves' points at 1 year, so
// the value and its sensitivities have closed forms.
struct FxForwardDeal {
  Deal deal;
  FxCurves fx;
  const double f[3] = {1.0, 0.91, 1.104}, x[3] = {1.0, 0.9, 1.1};
  FxForwardDeal() {
    deal.swapType = 2;
    deal.forwardDate = deal.valuationDate + 365.0;
    for (Leg& l : deal.legs) l.schedule({deal.valuationDate}, {deal.forwardDate});
    deal.legs[1].notional = 1.05e6;
    for (int k = 0; k < 3; ++k) {
      fx.tenors[k] = slots({0.0, 0.5, 1.0, 2.0}, -1.0);
      fx.rates[k] = slots({x[k], (x[k] + f[k]) / 2.0 + 0.001, f[k], 2.0 * f[k] - x[k]}, 0.0);
    }
    fx.names[0] = "USD";
    fx.names[1] = "EUR";
    fx.names[2] = "JPY";
  }
  // The closed form, with leg 2 converted at X2 / X1.
  double value(double f1 = 1.0, double x1 = 1.0) const {
    return (f1 * 1e6 - f[1] * 1.05e6) / f[2] * std::exp(-kZ) * x[2] / x1;
  }
};

TEST_F(SwapVal, FxForwardValueTablesAndSensitivitiesInClosedForm) {
  FxForwardDeal fwd;
  Deal& deal = fwd.deal;
  FxCurves& fx = fwd.fx;
  const double* f = fwd.f;
  const double* x = fwd.x;
  const auto value = [&](double f1 = 1.0, double x1 = 1.0) { return fwd.value(f1, x1); };
  pullAll(deal, Curves::flat(0.04, {0.5, 1.0, 2.0, 5.0}), fx);
  Outputs o;
  ASSERT_EQ(o.call(api), 0.0);
  const double df1 = std::exp(-kZ) * (f[0] / f[2]) * (x[2] / x[0]);
  const double df2 = std::exp(-kZ) * (f[1] / f[2]) * (x[2] / x[1]);
  EXPECT_NEAR(o.leg(0, O::Df)[0], df1, 1e-14);
  EXPECT_NEAR(o.leg(1, O::Df)[0], df2, 1e-14);
  EXPECT_EQ(o.leg(0, O::Rate)[0], 0.0);
  EXPECT_EQ(o.leg(1, O::Coupon)[0], 1.05e6);
  EXPECT_NEAR(o.legValue(1), df2 * 1.05e6, 1e-8);
  EXPECT_NEAR(o.leg(1, O::ConvertedPv)[0], df2 * 1.05e6 * x[1], 1e-8);
  EXPECT_NEAR(o.value(), df1 * 1e6 - (x[1] / x[0]) * df2 * 1.05e6, 1e-8);
  EXPECT_NEAR(o.value(), value(), 1e-8);

  // Curve figures: the legs' stay 0; V is proportional to exp(-z(1) 1) and 1 year is the second
  // tenor, so only that point moves it.
  EXPECT_EQ(o.legDuration(0), 0.0);
  EXPECT_EQ(o.keyRate(0, O::Leg1Duration), slots({}, 0.0));
  EXPECT_NEAR(o.keyRate(0, O::SwapDuration)[1], std::sinh(kBp) / kBp, 1e-9);
  EXPECT_NEAR(o.keyRate(0, O::SwapDuration)[0], 0.0, 1e-9);
  EXPECT_NEAR(o.keyRate(0, O::SwapConvexity)[1], (std::cosh(kBp) - 1.0) / (kBp * kBp), 1e-5);

  // FX figures, block 1 (USD): moving the 1-year point scales F1 (V is linear in it); moving the
  // spot point scales X1 (V goes as 1 / X1) and leaves the spline's value at its 1-year knot.
  const double v = value();
  const double dF = f[0] * 0.02, dX = x[0] * 0.02;
  EXPECT_EQ(o.fx(0, O::FxTenors), slots({0.0, 0.5, 1.0, 2.0}, 0.0));
  EXPECT_NEAR(o.fx(0, O::Delta)[2], (value(1.01 * f[0]) - value(0.99 * f[0])) / (v * dF), 1e-9);
  EXPECT_NEAR(o.fx(0, O::Gamma)[2], 0.0, 1e-5);
  EXPECT_NEAR(o.fx(0, O::Delta)[0], (1.0 / 1.01 - 1.0 / 0.99) / dX, 1e-9);
  EXPECT_NEAR(o.fx(0, O::Gamma)[0], (1.0 / 1.01 + 1.0 / 0.99 - 2.0) / (2.0 * dX * dX), 1e-5);
  EXPECT_NE(o.fx(2, O::Delta)[2], 0.0);

  // A group named KRW has no FX sensitivities; its tenors are still shown.
  fx.names[2] = "KRW";
  fx.pull(api);
  o.clear();
  ASSERT_EQ(o.call(api), 0.0);
  EXPECT_EQ(o.fx(2, O::FxTenors), slots({0.0, 0.5, 1.0, 2.0}, 0.0));
  EXPECT_EQ(o.fx(2, O::Delta), slots({}, 0.0));
  EXPECT_EQ(o.fx(2, O::Gamma), slots({}, 0.0));

  // Without periods the forward is still valued; its tables stay empty.
  for (Leg& l : deal.legs) l.schedule({}, {});
  deal.pull(api);
  o.clear();
  ASSERT_EQ(o.call(api), 0.0);
  EXPECT_NEAR(o.value(), value(), 1e-8);
  EXPECT_EQ(o.leg(0, O::Start), slots({}, -1.0));
  EXPECT_EQ(o.leg(0, O::Df), slots({}, 0.0));
}

// The par rates come back as zero rates: 4 ln(1 + s/4) on a flat curve from 0.25 years on,
// ln(1 + s T) / T below.
TEST_F(SwapVal, PullZeroRateConvertsInPlace) {
  const double s = 0.04;
  api.init();
  auto tenors = slots({0.1, 0.25, 0.5, 1.0, 30.0}, -1.0);
  auto shortCurve = slots({0.5, 1.0}, -1.0);      // ends before the first curve's 5 points
  auto longCurve = slots({0.5, 1.0, 2.0, 3.0, 5.0, 7.0, 10.0}, -1.0);
  auto r1 = slots({s, s, s, s, s}, 0.0), r2 = slots({s, s}, s), r3 = slots({s, s, s, s, s, s, s}, 0.0);
  int32_t linear = 0;
  api.pullZeroRate(tenors.data(), r1.data(), "A", &linear, shortCurve.data(), r2.data(), "B", &linear,
                   longCurve.data(), r3.data(), "C", &linear, tenors.data(), r1.data(), "A", &linear);
  EXPECT_NEAR(r1[0], std::log(1.0 + s * 0.1) / 0.1, 1e-15);
  for (int i = 1; i < 5; ++i) EXPECT_NEAR(r1[i], kZ, 1e-14) << i;  // shared with group 4: converted once
  EXPECT_NEAR(r2[1], kZ, 1e-14);
  EXPECT_EQ(r2[2], s);                                             // past its own end
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(r3[i], kZ, 1e-14) << i;
  EXPECT_EQ(r3[5], s);                                             // past the first curve's 5 points

  // A second call converts the converted rates again.
  const double z1 = r1[2];
  api.pullZeroRate(tenors.data(), r1.data(), "A", &linear, shortCurve.data(), r2.data(), "B", &linear,
                   longCurve.data(), r3.data(), "C", &linear, tenors.data(), r1.data(), "A", &linear);
  EXPECT_NEAR(r1[2], 4.0 * std::log(1.0 + z1 / 4.0), 1e-15);

  // Without a negative tenor among the first curve's 120 nothing is converted.
  auto full = slots({}, 1.0), par = slots({s, s}, s);
  api.pullZeroRate(full.data(), par.data(), "A", &linear, tenors.data(), r1.data(), "A", &linear, tenors.data(),
                   r1.data(), "A", &linear, tenors.data(), r1.data(), "A", &linear);
  EXPECT_EQ(par, slots({}, s));
}

// Names never reach past their 24 bytes; null pointers are skipped.
TEST_F(SwapVal, LongNamesAndNullPointers) {
  FxForwardDeal f;
  f.deal.name = std::string(60, 'N');
  for (Leg& l : f.deal.legs) l.name = std::string(30, 'L');
  Curves c = Curves::flat(0.04, {0.5, 1.0, 2.0, 5.0});
  c.names[0] = std::string(23, 'C') + "x";  // equal to the others in the 23 characters kept
  c.names[1] = c.names[2] = c.names[3] = std::string(23, 'C') + "y";
  pullAll(f.deal, c, f.fx);
  Outputs o;
  ASSERT_EQ(o.call(api), 0.0);
  EXPECT_NEAR(o.value(), f.value(), 1e-8);  // still an FX forward
  EXPECT_EQ(o.keyRate(1, O::Tenors), slots({}, 0.0));

  // A set-up call of null pointers changes nothing; a valuation into null pointers writes nothing.
  api.pullSwapInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  api.pullZeroRate(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr);
  api.pullFxRate(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(api.calcSwap(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            0.0);
  Outputs same;
  ASSERT_EQ(same.call(api), 0.0);
  for (int i = 0; i < 57; ++i) EXPECT_EQ(same.a[i], o.a[i]) << "output " << i + 1;
}

}  // namespace
