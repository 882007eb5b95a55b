// twinindexnote through its exports, as a host calls them: fixings and calls computed by hand
// without volatility, a floored rate against its closed form under the simulation's own model,
// the maturity date and the day after it, the current coupon, the fallbacks of counts below their
// least value, and what the reserved arguments, the seed and threads change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "library.h"
#include "notes/twinindexnote.h"
#include "pricers/twinindexnote/note.h"
#include "rates/hull_white/calibration.h"

namespace {

// Discount factor of a zero curve read linearly in time, flat outside.
double df(const std::vector<double>& t, const std::vector<double>& z, double x) {
  double r = z.front();
  if (x >= t.back()) r = z.back();
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    if (x >= t[i] && x < t[i + 1]) r = z[i] + (z[i + 1] - z[i]) * (x - t[i]) / (t[i + 1] - t[i]);
  return std::exp(-r * x);
}

// A five-period quarterly note valued on day 45000, the first period begun on 44950: a 5-year
// semi-annual swap rate on a rising curve 1 and a 2-year quarterly (actual/360) one on a flat
// curve 2, the coupon on actual/360. Each period's terms put its rate in another place:
//   0: R1 between floor and cap        1: R1 - R2 above a floor that lies above the cap
//   2: 2 R1 + 0.1 % above the cap      3: (R1 + R2) / 2 below a floor that lies above the cap
//   4: R1 - R2 below the floor
struct Deal {
  double accrualStart = 44950, maturity = 45405, valuation = 45000;
  int32_t slot0 = 0, slot1 = 0;
  double correlation = 0.6;
  std::vector<double> index1 = {5, 10, 0}, index2 = {2, 8, 0};
  std::vector<double> caps = {0.06, 0.005, 0.05, 0.03, 0.06}, floors = {0.02, 0.01, 0.0, 0.04, 0.02};
  double inAdvance = 1;
  std::vector<double> capT = {1, 2, 3}, capVols1 = {0.25, 0.23, 0.21}, capVols2 = {0.3, 0.28, 0.26};
  double meanReversion1 = 0.03, meanReversion2 = 0.08;
  int32_t block[4] = {0, 0, 0, 0};
  std::vector<double> g1 = {1, 1, 2, 0.5, 1}, g2 = {0, -1, 0, 0.5, -1}, spread = {0, 0, 0.001, 0, 0};
  double seed = 7;
  std::vector<double> t1 = {0.5, 2, 10}, z1 = {0.03, 0.034, 0.04};
  std::vector<double> t2 = {1, 10}, z2 = {0.025, 0.025};
  std::vector<double> t3 = {1, 10}, z3 = {0.028, 0.032};
  std::vector<double> coupons = {45041, 45132, 45223, 45314, 45405};
  std::vector<double> callDates = {45132, 45223}, callPrices = {0.98, 0.99};
  double currentCoupon = 0.045;
  std::vector<double> dayCounts = {0, 2, 2};
  int32_t slot2 = 0;
  // Counts as passed; by default the lengths of the arrays.
  double capCount = -1, count1 = -1, count2 = -1, count3 = -1, callCount = -1, couponCount = -1;

  static double countOr(double given, const std::vector<double>& v) {
    return given != -1 ? given : static_cast<double>(v.size());
  }
  static const double* data(const std::vector<double>& v) { return v.empty() ? nullptr : v.data(); }

  template <class F, class... Tail>
  double call(F f, Tail... tail) const {
    return f(accrualStart, maturity, slot0, slot1, correlation, index1.data(), index2.data(), data(caps),
             data(floors), inAdvance, countOr(capCount, capT), data(capT), data(capVols1), data(capVols2),
             meanReversion1, meanReversion2, block[0], block[1], block[2], block[3], data(g1), data(g2),
             data(spread), seed, valuation, data(t1), data(t2), data(t3), data(z1), data(z2), data(z3),
             countOr(count1, t1), countOr(count2, t2), countOr(count3, t3), data(coupons),
             countOr(callCount, callDates), data(callDates), data(callPrices), currentCoupon,
             countOr(couponCount, coupons), dayCounts.data(), tail...);
  }

  // The same arguments as the note's terms read them, for calls inside the process.
  notes::twinindex::Terms terms() const {
    return notes::twinindex::readTerms(
        {accrualStart, maturity, correlation, index1.data(), index2.data(), data(caps), data(floors), inAdvance,
         countOr(capCount, capT), data(capT), data(capVols1), data(capVols2), meanReversion1, meanReversion2,
         data(g1), data(g2), data(spread), seed, valuation, data(t1), data(t2), data(t3), data(z1), data(z2),
         data(z3), countOr(count1, t1), countOr(count2, t2), countOr(count3, t3), data(coupons),
         countOr(callCount, callDates), data(callDates), data(callPrices), currentCoupon,
         countOr(couponCount, coupons), dayCounts.data()});
  }

  double periodStart(std::size_t p) const { return p == 0 ? accrualStart : coupons[p - 1]; }
  double yearFraction(std::size_t p) const {
    return (coupons[p] - periodStart(p)) / 365 * (dayCounts[2] == 2 ? 365.0 / 360 : 1.0);
  }
};

class TwinIndexNote : public ::testing::Test {
 protected:
  notes::test::Library lib{"twinindexnote"};
  twinindexnote_pricing_fn pricing = lib.get<twinindexnote_pricing_fn>("twinindexnote_pricing");
  twinindexnote_pricing_price_fn price = lib.get<twinindexnote_pricing_price_fn>("twinindexnote_pricing_price");
  twinindexnote_pricing_dr_fn dr = lib.get<twinindexnote_pricing_dr_fn>("twinindexnote_pricing_dr");
  twinindexnote_pricing_vega_fn vega = lib.get<twinindexnote_pricing_vega_fn>("twinindexnote_pricing_vega");
  twinindexnote_pricing_theta_fn theta = lib.get<twinindexnote_pricing_theta_fn>("twinindexnote_pricing_theta");

  // What every entry returns and writes; outputs not written keep the sentinel -1.
  struct All {
    double pricing, price, straight, call;
    double drDone, dr[6], vegaDone, vega, thetaDone, theta;
  };
  All everything(const Deal& d) const {
    All a{};
    a.pricing = d.call(pricing);
    double results[2] = {-1, -1};
    a.price = d.call(price, results, d.slot2);
    a.straight = results[0];
    a.call = results[1];
    std::fill(std::begin(a.dr), std::end(a.dr), -1.0);
    a.vega = a.theta = -1;
    a.drDone = d.call(dr, a.dr);
    a.vegaDone = d.call(vega, &a.vega);
    a.thetaDone = d.call(theta, &a.theta);
    return a;
  }
  static void expectSame(const All& a, const All& b) {
    EXPECT_EQ(a.pricing, b.pricing);
    EXPECT_EQ(a.price, b.price);
    EXPECT_EQ(a.straight, b.straight);
    EXPECT_EQ(a.call, b.call);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a.dr[i], b.dr[i]) << i;
    EXPECT_EQ(a.vega, b.vega);
    EXPECT_EQ(a.theta, b.theta);
  }
};

// ---- without volatility every path is the forward curve ---------------------------------------

// The par rate of a swap starting t years from the valuation date, n periods of `years` each, on
// the zero curve (tenors, zeros), its annuity on `annuityYears` per period.
double forwardSwapRate(const std::vector<double>& tenors, const std::vector<double>& zeros, double t, int n,
                       double years, double annuityYears) {
  double annuity = 0.0;
  for (int i = 1; i <= n; ++i) annuity += annuityYears * df(tenors, zeros, t + i * years);
  return (df(tenors, zeros, t) - df(tenors, zeros, t + n * years)) / annuity;
}

struct HandValue {
  double straight, call;
  std::vector<double> rates;  // each period's paid rate; the current coupon for a fixing in the past
};

// The note valued by hand from the forward swap rates: each period fixed at its start or end,
// floored then capped, paid on its coupon date with the principal on the last one, discounted on
// curve 3; the call exercised where its gain, discounted to the first call date, is largest.
HandValue byHand(const Deal& d) {
  const std::size_t N = d.coupons.size();
  HandValue h{0, 0, std::vector<double>(N)};
  std::vector<double> amount(N), D(N);
  for (std::size_t p = 0; p < N; ++p) {
    const double fixing = d.inAdvance == 1 ? d.periodStart(p) : d.coupons[p];
    if (fixing <= d.valuation) {
      h.rates[p] = d.currentCoupon;  // the coupon fixed at the start of the current period
    } else {
      const double t = (fixing - d.valuation) / 365;
      const double R1 = forwardSwapRate(d.t1, d.z1, t, 10, 0.5, 0.5);
      const double R2 = forwardSwapRate(d.t2, d.z2, t, 8, 0.25, 0.25 * 365 / 360);
      const double rate = d.g1[p] * R1 + d.g2[p] * R2 + d.spread[p];
      h.rates[p] = rate < d.floors[p] ? d.floors[p] : rate > d.caps[p] ? d.caps[p] : rate;
    }
    amount[p] = h.rates[p] * d.yearFraction(p);
    D[p] = df(d.t3, d.z3, (d.coupons[p] - d.valuation) / 365);
    h.straight += amount[p] * D[p];
  }
  h.straight += D[N - 1];
  // The calls on 45132 and 45223 belong to coupons 1 and 2.
  const auto after = [&](std::size_t c) {
    double v = D[N - 1];
    for (std::size_t p = c + 1; p < N; ++p) v += amount[p] * D[p];
    return v / D[c];
  };
  const double gain0 = after(1) - d.callPrices[0], gain1 = (after(2) - d.callPrices[1]) * D[2] / D[1];
  h.call = std::max({gain0, gain1, 0.0});
  return h;
}

TEST_F(TwinIndexNote, WithoutVolatilityFixingsAreForwardSwapRatesFlooredThenCapped) {
  struct Case {
    const char* what;
    double inAdvance, valuation;
  };
  const Case cases[] = {
      {"in advance, current period fixed", 1, 45000},
      {"at the period end", 0, 45000},
      {"in advance, before the accrual start", 1, 44940},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deal d;
    d.capCount = 0;  // no cap point: no volatility
    d.inAdvance = c.inAdvance;
    d.valuation = c.valuation;
    const HandValue h = byHand(d);
    // Every period lands where its terms put it.
    const bool currentFixed = c.inAdvance == 1 && c.valuation > d.accrualStart;
    if (!currentFixed) {
      EXPECT_GT(h.rates[0], d.floors[0]);
      EXPECT_LT(h.rates[0], d.caps[0]);
    }
    EXPECT_EQ(h.rates[1], d.caps[1]);
    EXPECT_EQ(h.rates[2], d.caps[2]);
    EXPECT_EQ(h.rates[3], d.floors[3]);
    EXPECT_EQ(h.rates[4], d.floors[4]);
    ASSERT_GT(h.call, 0.0);

    double results[2];
    const double value = d.call(price, results, 0);
    // Every path is the same; only the rounding of the sums over 10000 paths is left.
    constexpr double kRounding = 1e-7;
    EXPECT_NEAR(results[0], 10000 * h.straight, kRounding);
    EXPECT_NEAR(results[1], 10000 * h.call, kRounding);
    EXPECT_NEAR(value, 10000 * (h.straight - h.call), kRounding);
    EXPECT_NEAR(d.call(pricing), value, kRounding);
  }
}

TEST_F(TwinIndexNote, OnTheMaturityDateAndTheDayAfter) {
  // On the maturity date, fixing in advance, the last period pays its current coupon.
  Deal d;
  d.valuation = d.maturity;
  const double expected = 10000 * (1 + d.currentCoupon * 91.0 / 365 * 365 / 360);
  const All a = everything(d);
  EXPECT_NEAR(a.pricing, expected, 1e-9);
  EXPECT_NEAR(a.price, expected, 1e-9);
  EXPECT_NEAR(a.straight, expected, 1e-9);
  EXPECT_EQ(a.call, 0.0);
  EXPECT_EQ(a.drDone, 1.0);
  for (double x : a.dr) EXPECT_EQ(x, 0.0);
  EXPECT_EQ(a.vega, 0.0);
  EXPECT_EQ(a.theta, -a.pricing);  // the day after, the note is gone
  // Fixing at the period end, the fixing of the last period is today's: not simulated, and the
  // current coupon is not read.
  Deal arrears = d;
  arrears.inAdvance = 0;
  EXPECT_NEAR(arrears.call(pricing), 10000, 1e-9);

  // The day after: 0 from every entry, nothing written.
  Deal gone;
  gone.valuation = gone.maturity + 1;
  const All b = everything(gone);
  EXPECT_EQ(b.pricing, 0.0);
  EXPECT_EQ(b.price, 0.0);
  EXPECT_EQ(b.straight, -1.0);
  EXPECT_EQ(b.call, -1.0);
  EXPECT_EQ(b.drDone, 0.0);
  for (double x : b.dr) EXPECT_EQ(x, -1.0);
  EXPECT_EQ(b.vegaDone, 0.0);
  EXPECT_EQ(b.vega, -1.0);
  EXPECT_EQ(b.thetaDone, 0.0);
  EXPECT_EQ(b.theta, -1.0);
}

TEST_F(TwinIndexNote, TheCurrentCouponIsPaidOnlyWhenFixedInAdvance) {
  const auto withCoupon = [&](double inAdvance, double coupon, double results[2]) {
    Deal d;
    d.inAdvance = inAdvance;
    d.currentCoupon = coupon;
    return d.call(price, results, 0);
  };
  double fixed[2], none[2];
  withCoupon(1, 0.045, fixed);
  withCoupon(1, 0.0, none);
  // The current period's coupon is paid on its coupon date, before any call: it moves the
  // straight value by its discounted amount (up to the paths' discounting over 41 days) and leaves
  // the call as it was. A coupon of 0 pays nothing for the period.
  const Deal d;
  const double amount = 10000 * 0.045 * d.yearFraction(0) * df(d.t3, d.z3, 41.0 / 365);
  EXPECT_NEAR(fixed[0] - none[0], amount, 0.01);
  EXPECT_EQ(fixed[1], none[1]);
  // Fixing at the period end, the current coupon is never read.
  double arrears[2], arrearsNone[2];
  const double value = withCoupon(0, 0.045, arrears);
  EXPECT_EQ(value, withCoupon(0, 0.0, arrearsNone));
  EXPECT_EQ(arrears[0], arrearsNone[0]);
  // Nor before the accrual start: the first period's own fixing is still ahead.
  Deal early, earlyNone;
  early.valuation = earlyNone.valuation = 44940;
  earlyNone.currentCoupon = 0;
  EXPECT_EQ(early.call(pricing), earlyNone.call(pricing));
}

// ---- the simulation's model --------------------------------------------------------------------

double normalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// The volatility of a factor calibrated to one cap on its curve (the layer's calibration, tested
// on its own).
double calibrated(const std::vector<double>& tenors, const std::vector<double>& zeros, const std::vector<double>& capT,
                  const std::vector<double>& vols, double meanReversion) {
  return notes::hw::calibrateToCaps(notes::hw::ZeroCurve{tenors, zeros}, capT, vols, meanReversion).at(0);
}

// V(t, T) of a constant volatility sigma at mean reversion a: the integral over [t, T] of
// sigma^2 B(u, T)^2.
double variance(double sigma, double a, double t, double T) {
  const double s = T - t;
  return sigma * sigma / (a * a) * (s - 2 * (1 - std::exp(-a * s)) / a + (1 - std::exp(-2 * a * s)) / (2 * a));
}

TEST_F(TwinIndexNote, AFlooredRateIsWorthItsClosedFormAtTheSimulationsMeanReversion) {
  // One two-year period fixed at its end on a one-year rate, floored near its forward. The
  // simulation takes one step of two years from 0 (no date lies between), so factor l stands at
  // sigma_l sqrt(2) z_l; bonds and path discounting revert at 1.0, the volatilities come from
  // caps calibrated at each factor's own mean reversion. With x the first factor and y_l the one
  // of the index, the note pays on day 730, discounted by DF3 exp(-V1(0, T) / 2 - T x):
  //   E[exp(-T x) f(y_l)] = exp(T^2 s1^2 / 2) E[f(y_l + m)],  m = -T Cov(x, y_l),
  // and 1 / P(T, T + 1) = exp(B y) / A is lognormal, which prices the floor in closed form.
  struct Case {
    const char* what;
    int index;  // 1 or 2
    double floor;
  };
  const Case cases[] = {{"index 1 on factor 1", 1, 0.042}, {"index 2 on factor 2", 2, 0.036}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deal d;
    d.accrualStart = d.valuation = 45000;
    d.maturity = 45730;
    d.coupons = {45730};
    d.inAdvance = 0;
    d.index1 = d.index2 = {1, 1, 0};
    d.dayCounts = {0, 0, 0};
    d.capT = {3};
    d.capVols1 = {0.3};
    d.capVols2 = {0.35};
    d.meanReversion1 = 0.03;
    d.meanReversion2 = 0.1;
    d.t1 = d.t2 = d.t3 = {1, 10};
    d.z1 = {0.04, 0.04};
    d.z2 = {0.035, 0.035};
    d.z3 = {0.03, 0.03};
    d.g1 = {c.index == 1 ? 1.0 : 0.0};
    d.g2 = {c.index == 2 ? 1.0 : 0.0};
    d.spread = {0};
    d.floors = {c.floor};
    d.caps = {1};
    d.callDates = d.callPrices = {};
    double results[2];
    d.call(price, results, 0);

    const double T = 2.0, tau = 2.0;
    const double sigma1 = calibrated(d.t1, d.z1, d.capT, d.capVols1, d.meanReversion1);
    const double sigmaL = c.index == 1 ? sigma1 : calibrated(d.t2, d.z2, d.capT, d.capVols2, d.meanReversion2);
    const double zl = c.index == 1 ? d.z1[0] : d.z2[0];
    const double s1 = sigma1 * std::sqrt(T), sl = sigmaL * std::sqrt(T);
    const double m = -T * (c.index == 1 ? s1 * s1 : d.correlation * s1 * sl);
    // The straight value when the path discount reverts at aDiscount and the index's bonds at aIndex.
    const auto closedForm = [&](double aDiscount, double aIndex) {
      const double B = (1 - std::exp(-aIndex)) / aIndex;
      // A(T, T + 1) = DF(T + 1) / DF(T) exp((V(T, T + 1) - V(0, T + 1) + V(0, T)) / 2).
      const double A = std::exp(-zl) * std::exp(0.5 * (variance(sigmaL, aIndex, T, T + 1) -
                                                        variance(sigmaL, aIndex, 0, T + 1) +
                                                        variance(sigmaL, aIndex, 0, T)));
      const double strike = 1 + c.floor;  // 1 / P above 1 + K: the rate above the floor
      const double yStar = std::log(strike * A) / B;
      const double option = std::exp(B * m + B * B * sl * sl / 2) / A * normalCdf((m + B * sl * sl - yStar) / sl) -
                            strike * normalCdf((m - yStar) / sl);
      const double discount =
          std::exp(-d.z3[0] * T) * std::exp(-variance(sigma1, aDiscount, 0, T) / 2 + T * T * s1 * s1 / 2);
      return 10000 * discount * (1 + tau * c.floor + tau * option);
    };
    const double expected = closedForm(1.0, 1.0);
    // Two standard errors of 10000 paths: the path discount exp(-T x) spreads each path's value by
    // about 3 % of the notional.
    constexpr double kSampling = 6.0;
    EXPECT_NEAR(results[0], expected, kSampling);
    // Reverting at the calibration's speed inside the simulation would be far off.
    const double a = c.index == 1 ? d.meanReversion1 : d.meanReversion2;
    EXPECT_GT(std::fabs(closedForm(d.meanReversion1, a) - expected), 5 * kSampling);
  }
}

// ---- the call, its exercise report, and what the exports leave alone ----------------------------

TEST_F(TwinIndexNote, TheExerciseReportOfASmallRunGoesOnlyToItsReceiver) {
  // Without volatility every path takes the same decision: the issuer calls on the date of the
  // largest discounted gain, here the first one.
  Deal d;
  d.capCount = 0;
  const HandValue h = byHand(d);
  const std::vector<double> D = {df(d.t3, d.z3, 132.0 / 365), df(d.t3, d.z3, 223.0 / 365)};
  ASSERT_GT(h.call, 0.0);
  std::string received;
  int reports = 0;
  const auto v = notes::twinindex::value(d.terms(), 3, [&](std::string_view text) {
    received = text;
    ++reports;
  });
  EXPECT_NEAR(v.call, 10000 * h.call, 1e-9);
  char last[64];
  std::snprintf(last, sizeof last, "%s %f \n", "value of call option ", v.call / 10000);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(received, std::string("Stopping rule's matrix\n   1   0\n   1   0\n   1   0\n") + last);

  // No call date left: nothing to report, and the call is worth exactly 0.
  Deal late = d;
  late.valuation = 45224;
  reports = 0;
  EXPECT_EQ(notes::twinindex::value(late.terms(), 3, [&](std::string_view) { ++reports; }).call, 0.0);
  EXPECT_EQ(reports, 0);
}

TEST_F(TwinIndexNote, TheExportsWriteNothingToStandardOutput) {
  const Deal callable;
  testing::internal::CaptureStdout();
  const All a = everything(callable);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_GT(a.call, 0.0);  // a call was valued
}

TEST_F(TwinIndexNote, WithoutCallDatesTheCallIsWorthExactlyNothing) {
  const double withCall = Deal{}.call(pricing);
  struct Case {
    const char* what;
    std::vector<double> dates;
    double count;
  };
  const Case cases[] = {{"no call date", {}, 0},
                        {"count 0", {45132, 45223}, 0},
                        {"negative count", {}, -2},
                        {"every call date past", {44990, 45000 - 0.5}, 2},
                        {"after the last coupon date", {45500}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deal d;
    d.callDates = c.dates;
    d.callPrices.assign(c.dates.size(), 0.9);
    d.callCount = c.count;
    double results[2];
    const double value = d.call(price, results, 0);
    EXPECT_EQ(results[1], 0.0);
    EXPECT_EQ(value, results[0]);
    EXPECT_GT(d.call(pricing), withCall);
  }
}

TEST_F(TwinIndexNote, ReservedArgumentsAndCodesAsTheyAreRead) {
  const All reference = everything(Deal{});
  Deal reserved;
  reserved.slot0 = -1;
  reserved.slot1 = 0x7fffffff;
  reserved.slot2 = 42;
  for (int32_t& b : reserved.block) b = -123456;
  reserved.index1[2] = 1e300;
  reserved.index2[2] = NAN;
  expectSame(everything(reserved), reference);

  // Codes are truncated toward zero: FixingInAdvance 1.9 is 1, 2 or 0.9 fix at the period end;
  // day-count code 2.5 is 2, 1.99 is actual/365.
  Deal arrears;
  arrears.inAdvance = 0;
  const double atEnd = arrears.call(pricing), inAdvance = Deal{}.call(pricing);
  ASSERT_NE(atEnd, inAdvance);
  struct Case {
    double code;
    double expected;
  };
  for (const Case& c : {Case{1.9, inAdvance}, Case{2, atEnd}, Case{0.9, atEnd}, Case{-1, atEnd}, Case{NAN, atEnd}}) {
    Deal d;
    d.inAdvance = c.code;
    EXPECT_EQ(d.call(pricing), c.expected) << c.code;
  }
  Deal code25, code199, code0;
  code25.dayCounts = {0, 2.5, 2.5};
  code199.dayCounts = {0, 1.99, 1.99};
  code0.dayCounts = {0, 0, 0};
  EXPECT_EQ(code25.call(pricing), inAdvance);
  EXPECT_EQ(code199.call(pricing), code0.call(pricing));
}

TEST_F(TwinIndexNote, TwoThousandAndTenThousandPaths) {
  const Deal d;
  double results[2];
  const double tenThousand = d.call(price, results, 0);
  const double twoThousand = d.call(pricing);
  EXPECT_NE(tenThousand, twoThousand);
  EXPECT_NEAR(tenThousand, twoThousand, 5.0);  // sampling noise only
  EXPECT_NEAR(tenThousand, results[0] - results[1], 1e-9);
  // The price entry is the note's value of 10000 paths, the pricing entry that of 2000.
  const auto terms = d.terms();
  EXPECT_EQ(notes::twinindex::value(terms, 10000).callable, tenThousand);
  EXPECT_EQ(notes::twinindex::value(terms, 2000).callable, twoThousand);
}

TEST_F(TwinIndexNote, SameInputsSameBitsOnAnyThreadAndTheHostsRandUntouched) {
  Deal d;
  std::srand(99);
  const int first = std::rand();
  std::srand(99);
  std::rand();
  const double alone = d.call(pricing);
  std::srand(99);
  EXPECT_EQ(std::rand(), first);
  std::srand(99);
  EXPECT_EQ(std::rand(), first);  // the note drew nothing from the host's stream

  EXPECT_EQ(d.call(pricing), alone);
  Deal other;
  other.seed = 8;
  const double otherAlone = other.call(pricing);
  EXPECT_NE(otherAlone, alone);
  EXPECT_NEAR(otherAlone, alone, 10.0);  // sampling noise only
  double one = 0, two = 0;
  std::thread a([&] { one = d.call(pricing); });
  std::thread b([&] { two = other.call(pricing); });
  a.join();
  b.join();
  EXPECT_EQ(one, alone);
  EXPECT_EQ(two, otherAlone);
}

TEST_F(TwinIndexNote, SensitivitiesAreTheStatedRevaluations) {
  const Deal base;
  const All a = everything(base);
  EXPECT_EQ(a.drDone, 1.0);
  EXPECT_EQ(a.vegaDone, 1.0);
  EXPECT_EQ(a.thetaDone, 1.0);
  const double P = base.call(pricing);
  using Field = std::vector<double> Deal::*;
  const auto bumped = [&](std::vector<Field> fields, double by) {
    Deal d;
    for (Field field : fields)
      for (double& x : d.*field) x += by;
    return d.call(pricing);
  };
  const Field curves[] = {&Deal::z1, &Deal::z2, &Deal::z3};
  for (int k = 0; k < 3; ++k) {
    const double up = bumped({curves[k]}, 1e-4), down = bumped({curves[k]}, -1e-4);
    EXPECT_EQ(a.dr[2 * k], -(up - down) / (2 * P * 1e-4)) << k;
    EXPECT_EQ(a.dr[2 * k + 1], (up + down - 2 * P) / (P * 1e-4 * 1e-4)) << k;
  }
  EXPECT_EQ(a.vega, (bumped({&Deal::capVols1, &Deal::capVols2}, 0.01) -
                     bumped({&Deal::capVols1, &Deal::capVols2}, -0.01)) * 0.5);
  Deal tomorrow;
  tomorrow.valuation += 1;
  EXPECT_EQ(a.theta, tomorrow.call(pricing) - P);
  // Discounting: a rise of curve 3 lowers the value by about its duration, between the first
  // call date (0.36 years) and the maturity (1.1 years).
  EXPECT_GT(a.dr[4], 0.3);
  EXPECT_LT(a.dr[4], 1.3);
}

TEST_F(TwinIndexNote, CountsBelowTheirLeastValue) {
  // Arrays of count 0 are passed as null pointers: nothing may read them.
  {
    Deal d;
    d.coupons.clear(), d.caps.clear(), d.floors.clear(), d.g1.clear(), d.g2.clear(), d.spread.clear();
    double results[2];
    // No coupon: the principal at maturity, discounted on curve 3.
    EXPECT_NEAR(d.call(price, results, 0), 10000 * df(d.t3, d.z3, 405.0 / 365), 1e-9);
    EXPECT_EQ(results[1], 0.0);
  }
  const double reference = Deal{}.call(pricing);
  struct Case {
    const char* what;
    void (*change)(Deal&);
  };
  const Case cases[] = {
      {"no cap point", [](Deal& d) { d.capT.clear(), d.capVols1.clear(), d.capVols2.clear(); }},
      {"negative cap count", [](Deal& d) { d.capCount = -3; }},
      {"empty curve 1", [](Deal& d) { d.t1.clear(), d.z1.clear(); }},
      {"empty curve 2", [](Deal& d) { d.count2 = 0; }},
      {"empty curve 3", [](Deal& d) { d.t3.clear(), d.z3.clear(); }},
      {"index of 0 periods", [](Deal& d) { d.index1[1] = 0; }},
      {"index of a negative count", [](Deal& d) { d.index2[1] = -4; }},
      {"calibration without mean reversion", [](Deal& d) { d.meanReversion1 = d.meanReversion2 = 0; }},
      {"count not a number", [](Deal& d) { d.callCount = NAN; }},
  };
  for (const Case& c : cases) {
    Deal d;
    c.change(d);
    const double value = d.call(pricing);
    EXPECT_TRUE(std::isfinite(value)) << c.what;
    EXPECT_NE(value, reference) << c.what;
  }
}

}  // namespace
