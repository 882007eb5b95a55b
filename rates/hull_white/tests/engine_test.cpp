// The two-factor engine: deterministic limits computed by hand, the discounting martingale, the
// correlation of the factors and the call schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "rates/hull_white/engine.h"

namespace {

using namespace notes::hw;

const std::vector<double> kIndexTenors = {0.5, 2.0, 10.0}, kIndexZeros = {0.02, 0.026, 0.035};
const std::vector<double> kDiscTenors = {1.0, 10.0}, kDiscZeros = {0.024, 0.03};

// Discount factor of a zero curve read linearly in time, flat outside.
double df(const std::vector<double>& t, const std::vector<double>& z, double x) {
  double r = z.front();
  if (x >= t.back()) r = z.back();
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    if (x >= t[i] && x < t[i + 1]) r = z[i] + (z[i + 1] - z[i]) * (x - t[i]) / (t[i + 1] - t[i]);
  return std::exp(-r * x);
}

// The forward par rate at t of a swap of n periods of `delta` years, its annuity on `annuityDelta`.
double forwardSwapRate(double t, int n, double delta, double annuityDelta) {
  double annuity = 0.0;
  for (int i = 1; i <= n; ++i) annuity += annuityDelta * df(kIndexTenors, kIndexZeros, t + i * delta);
  return (df(kIndexTenors, kIndexZeros, t) - df(kIndexTenors, kIndexZeros, t + n * delta)) / annuity;
}

// A coupon rule that pays a fixed rate and remembers the indices it was shown.
struct Recorder final : CouponRule {
  double fixed = 0.0;
  mutable std::vector<std::pair<double, double>> seen;
  double rate(std::size_t, double r1, double r2) const override {
    seen.emplace_back(r1, r2);
    return fixed;
  }
};

// A note valued on 1000: accrual from 950, coupons on 1041, 1132 and 1223; 10-year semi-annual
// minus 2-year quarterly (actual/360) swap rates.
struct Note {
  std::vector<double> coupons = {1041, 1132, 1223};
  double v = 1000, start = 950;
  std::vector<double> g1 = {1, 1, 1}, g2 = {-1, -1, -1}, shift = {0, -0.02, 0};
  std::vector<double> lower = {0, 0, 0}, upper = {100, 100, 0.005};
  std::vector<double> zero = {0, 0, 0}, aboveSlope = {0, 0, 2};
  std::vector<double> in = {0.05, 0.05, 0.05}, out = {0.01, 0.01, 0.01}, above = {0.01, 0.01, 0.001};
  RegimeCoupon rule;
  std::vector<Observation> obs;
  std::vector<double> callDates, callPrices;

  Note() {
    rule.gearing1 = g1;
    rule.gearing2 = g2;
    rule.shift = shift;
    rule.lower = lower;
    rule.upper = upper;
    rule.slope = {zero, zero, aboveSlope};
    rule.constant = {out, in, above};
    obs = subPeriodObservations(coupons, v, 0);
  }

  EngineInputs inputs(const Volatility& vol, double a, std::size_t paths) const {
    EngineInputs e;
    e.valuationDate = v;
    e.couponDates = coupons;
    e.observations = obs;
    e.coupon = &rule;
    e.currentPeriodAccrued = elapsedAccrual(coupons, start, v, 0.0, in[0], out[0], 0);
    const ZeroCurve index{kIndexTenors, kIndexZeros};
    e.factors[0] = {Factor{a, vol}, index, SwapIndex{20, 0.5, 0}};
    e.factors[1] = {Factor{a, vol}, index, SwapIndex{8, 0.25, 2}};
    e.correlation = 0.5;
    e.discountCurve = ZeroCurve{kDiscTenors, kDiscZeros};
    e.callDates = callDates;
    e.callPrices = callPrices;
    e.seed = 3;
    e.paths = paths;
    return e;
  }
};

TEST(Engine, WithoutVolatilityTheNoteIsItsForwardCashFlows) {
  Note note;
  note.callDates = {1041, 1132};
  note.callPrices = {0.985, 0.99};
  const EngineResult r = runEngine(note.inputs(Volatility(), 0.05, 50));

  // Coupons from the forward swap rates at each observation, by hand.
  std::vector<double> coupon(3, 0.0);
  coupon[0] = 50 * 0.01 / 365;  // the days since the accrual start, at the out-of-range rate
  for (const Observation& o : note.obs) {
    const double t = o.day / 365;
    const double X = forwardSwapRate(t, 20, 0.5, 0.5) - forwardSwapRate(t, 8, 0.25, 0.25 * 365 / 360) +
                     note.shift[o.period];
    const double rate = X < 0 ? 0.01 : X <= note.upper[o.period] ? 0.05 : note.aboveSlope[o.period] * X + note.above[o.period];
    coupon[o.period] += rate * o.yearFraction;
  }
  ASSERT_GT(coupon[2], 0.25 * 0.011);  // the last period pays above its range
  std::vector<double> D(3);
  for (int k = 0; k < 3; ++k) D[k] = df(kDiscTenors, kDiscZeros, (note.coupons[k] - note.v) / 365);
  const double straight = coupon[0] * D[0] + coupon[1] * D[1] + (coupon[2] + 1.0) * D[2];
  EXPECT_NEAR(r.straight, straight, 1e-14);

  // Every path is the same: the issuer calls where its gain, discounted to the first call date,
  // is largest.
  const double Y1 = (1.0 + coupon[2]) * D[2] / D[1];
  const double Y0 = (Y1 + coupon[1]) * D[1] / D[0];
  const double gain0 = Y0 - 0.985, gain1 = (Y1 - 0.99) * D[1] / D[0];
  ASSERT_GT(std::min(gain0, gain1), 0.0);
  EXPECT_NEAR(r.call, std::max(gain0, gain1), 1e-14);
}

TEST(Engine, TheDiscountedPrincipalIsAMartingale) {
  // Without observations or coupons the note pays 1 at the last coupon date; its mean discount
  // factor D exp(-V/2 - integral of x) is D up to sampling error (the exp(V/2) correction is 4.8 %
  // here, about 15 standard errors).
  Note note;
  note.coupons.clear();
  for (int k = 1; k <= 40; ++k) note.coupons.push_back(1000 + 91.25 * k);
  note.obs.clear();
  const std::vector<double> T = {10.0}, s = {0.02};
  EngineInputs e = note.inputs(Volatility(T, s), 0.05, 10000);
  e.currentPeriodAccrued = 0.0;
  const EngineResult r = runEngine(e);
  const double D = df(kDiscTenors, kDiscZeros, 3650.0 / 365);
  EXPECT_NEAR(r.straight / D, 1.0, 0.01);
}

TEST(Engine, CorrelationOfTheTwoFactors) {
  const std::vector<double> coupons = {1365}, T = {1.0}, s = {0.01};
  const std::vector<Observation> obs = {{180.0, 0, 0.5}};
  Recorder rule;
  EngineInputs e;
  e.valuationDate = 1000;
  e.couponDates = coupons;
  e.observations = obs;
  e.coupon = &rule;
  const ZeroCurve index{kIndexTenors, kIndexZeros};
  e.factors[0] = e.factors[1] = {Factor{0.1, Volatility(T, s)}, index, SwapIndex{4, 0.5, 0}};
  e.discountCurve = index;
  e.paths = 2000;
  const auto correlation = [&](double rho) {
    rule.seen.clear();
    e.correlation = rho;
    runEngine(e);
    double m1 = 0, m2 = 0;
    for (auto [a, b] : rule.seen) m1 += a / rule.seen.size(), m2 += b / rule.seen.size();
    double c = 0, v1 = 0, v2 = 0;
    for (auto [a, b] : rule.seen) c += (a - m1) * (b - m2), v1 += (a - m1) * (a - m1), v2 += (b - m2) * (b - m2);
    return c / std::sqrt(v1 * v2);
  };
  // Both factors receive the same shocks: identical indices on every path (also for a
  // correlation beyond 1, which is held at 1).
  for (double rho : {1.0, 1.5}) {
    correlation(rho);
    ASSERT_EQ(rule.seen.size(), 2000u);
    EXPECT_TRUE(std::all_of(rule.seen.begin(), rule.seen.end(), [](auto p) { return p.first == p.second; }));
  }
  EXPECT_NEAR(correlation(0.0), 0.0, 0.09);
  EXPECT_NEAR(correlation(0.6), 0.6, 0.06);
  EXPECT_NEAR(correlation(-1.0), -1.0, 1e-3);
}

TEST(Engine, RemainingCallDates) {
  struct Case {
    std::vector<double> dates;
    bool callable;
  };
  const Case cases[] = {
      {{}, false},
      {{950, 999}, false},   // all before the valuation date
      {{1300}, false},       // after the last coupon date: the note has matured
      {{1000}, true},        // on the valuation date: still to come
      {{999, 1132}, true},
  };
  for (const Case& c : cases) {
    Note note;
    note.callDates = c.dates;
    note.callPrices.assign(c.dates.size(), 0.9);
    int told = 0;
    EngineInputs e = note.inputs(Volatility(), 0.05, 20);
    e.exerciseSink = [&](const ExerciseMatrix& m, double value) {
      ++told;
      EXPECT_EQ(m.paths(), 20u);
      EXPECT_GT(value, 0.0);
    };
    const EngineResult r = runEngine(e);
    if (c.callable) {
      EXPECT_GT(r.call, 0.0);
      EXPECT_EQ(told, 1);
    } else {
      EXPECT_EQ(r.call, 0.0);
      EXPECT_EQ(told, 0);
    }
  }
}

TEST(Engine, ReplacingObservationsKeepOnlyTheLastOfAPeriod) {
  // Two observations of the one period, each worth a quarter year at 4 %: adding pays 2 %,
  // replacing 1 %; the fixed part of the period is added after them in both cases.
  const std::vector<double> coupons = {1365};
  const std::vector<Observation> obs = {{100.0, 0, 0.25}, {200.0, 0, 0.25}};
  Recorder rule;
  rule.fixed = 0.04;
  EngineInputs e;
  e.valuationDate = 1000;
  e.couponDates = coupons;
  e.observations = obs;
  e.coupon = &rule;
  e.currentPeriodAccrued = 0.003;
  const ZeroCurve index{kIndexTenors, kIndexZeros};
  e.factors[0] = e.factors[1] = {Factor{1.0, Volatility()}, index, SwapIndex{2, 1.0, 0}};
  e.discountCurve = index;
  e.paths = 5;
  const double D = df(kIndexTenors, kIndexZeros, 1.0);
  EXPECT_NEAR(runEngine(e).straight, (1.0 + 0.02 + 0.003) * D, 1e-15);
  e.accrual = Accrual::Replace;
  EXPECT_NEAR(runEngine(e).straight, (1.0 + 0.01 + 0.003) * D, 1e-15);
}

TEST(Engine, SameInputsGiveTheSameBits) {
  Note note;
  note.callDates = {1041, 1132};
  note.callPrices = {1.0, 1.0};
  const std::vector<double> T = {1.0, 2.0}, s = {0.009, 0.011};
  const EngineInputs e = note.inputs(Volatility(T, s), 0.05, 500);
  const EngineResult a = runEngine(e), b = runEngine(e);
  EXPECT_EQ(a.straight, b.straight);
  EXPECT_EQ(a.call, b.call);
  EXPECT_GT(a.call, 0.0);
}

TEST(Engine, RegimeCouponBoundsBelongToTheRange) {
  Note note;
  struct Case {
    double r1, r2;
    double rate;
  };
  // Period 2: X = R1 - R2 against [0, 0.005]; below pays 0.01, inside 0.05, above 2 X + 0.001.
  const Case cases[] = {
      {0.03, 0.03, 0.05},    // on the lower bound
      {0.005, 0.0, 0.05},    // on the upper bound
      {0.03, 0.031, 0.01},   // below
      {0.04, 0.03, 0.021},   // above
  };
  for (const Case& c : cases) EXPECT_NEAR(note.rule.rate(2, c.r1, c.r2), c.rate, 1e-15) << c.r1 << " " << c.r2;
}

}  // namespace
