// cmsgapnote through its exports, as a host calls them: limits computed by hand, the fallbacks of
// counts below their least value, and what the reserved arguments, the seed and threads change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "library.h"
#include "notes/cmsgapnote.h"

namespace {

// A note valued on day 45000: quarterly periods of 91 days ending on 45010 .. 45283 (the current
// one began 81 days ago), 10-year annual minus 2-year quarterly (actual/360) CMS, accrual
// actual/360. Flat par curves, which bootstrap to flat zero rates 4 ln(1 + s / 4).
struct Deal {
  double accrualStart = 44919, maturity = 45283, valuation = 45000;
  double correlation = 0.7, meanReversion = 0.05, seed = 11;
  std::vector<double> cms1 = {10, 10}, cms2 = {2, 8};
  std::vector<double> coupons = {45010, 45101, 45192, 45283};
  std::vector<double> in = {0.06, 0.055, 0.05, 0.045}, out = {0.01, 0.015, 0.02, 0.025};
  std::vector<double> g1 = {1, 1, 1, 1}, g2 = {-1, -1, -1, -1}, shift = {0, -0.01, 0, 0.001};
  std::vector<double> capT = {1, 2, 3, 5}, capVols = {0.22, 0.21, 0.2, 0.19};
  std::vector<double> indexT = {1, 5, 10}, indexRates = {0.03, 0.03, 0.03};
  std::vector<double> discT = {1, 5, 10}, discRates = {0.028, 0.028, 0.028};
  std::vector<double> callDates = {45101, 45192}, callPrices = {1.0, 1.0};
  std::vector<double> dayCounts = {0, 2, 2};
  double reserved1 = 0, reserved2 = 0, reserved3 = 0;
  int32_t slot0 = 0, slot1 = 0, slot2 = 0;
  // Counts as passed; by default the lengths of the arrays.
  double capCount = -1, indexCount = -1, discCount = -1, callCount = -1, couponCount = -1;

  static double countOr(double given, const std::vector<double>& v) {
    return given != -1 ? given : static_cast<double>(v.size());
  }
  static const double* data(const std::vector<double>& v) { return v.empty() ? nullptr : v.data(); }

  template <class F, class... Tail>
  double call(F f, Tail... tail) const {
    return f(accrualStart, maturity, reserved1, correlation, cms1.data(), cms2.data(), data(in), data(out),
             countOr(capCount, capT), data(capT), data(capVols), meanReversion, reserved2, reserved3, data(g1),
             data(g2), data(shift), seed, valuation, data(indexT), data(discT), data(indexRates), data(discRates),
             countOr(indexCount, indexT), countOr(discCount, discT), data(coupons), countOr(callCount, callDates),
             data(callDates), data(callPrices), slot0, slot1, countOr(couponCount, coupons), dayCounts.data(),
             tail...);
  }
};

class CmsGapNote : public ::testing::Test {
 protected:
  notes::test::Library lib{"cmsgapnote"};
  cmsgapnote_pricing_fn pricing = lib.get<cmsgapnote_pricing_fn>("cmsgapnote_pricing");
  cmsgapnote_pricing_price_fn price = lib.get<cmsgapnote_pricing_price_fn>("cmsgapnote_pricing_price");
  cmsgapnote_pricing_dr_fn dr = lib.get<cmsgapnote_pricing_dr_fn>("cmsgapnote_pricing_dr");
  cmsgapnote_pricing_vega_fn vega = lib.get<cmsgapnote_pricing_vega_fn>("cmsgapnote_pricing_vega");
  cmsgapnote_pricing_theta_fn theta = lib.get<cmsgapnote_pricing_theta_fn>("cmsgapnote_pricing_theta");

  struct All {
    double pricing, price, straight, call, dr[4], vega, theta;
  };
  All everything(const Deal& d) const {
    All a{};
    a.pricing = d.call(pricing);
    double results[2] = {-1, -1};
    a.price = d.call(price, results, d.slot2);
    a.straight = results[0];
    a.call = results[1];
    EXPECT_EQ(d.call(dr, a.dr), 1.0);
    EXPECT_EQ(d.call(vega, &a.vega), 1.0);
    EXPECT_EQ(d.call(theta, &a.theta), 1.0);
    return a;
  }
};

TEST_F(CmsGapNote, WithoutVolatilityTheNoteIsItsForwardCashFlows) {
  Deal d;
  d.capCount = 0;  // no cap point: no volatility
  d.callDates = {45101};
  d.callPrices = {0.99};
  double results[2];
  const double value = d.call(price, results, 0);

  // Flat quarterly par rates: DF(t) = (1 + s/4)^(-4t); the 2-year quarterly swap rate is s on an
  // actual/365 annuity, so 360/365 s under actual/360; the 10-year annual one (1 + s/4)^4 - 1.
  const double s = 0.03;
  const auto df = [](double rate, double day) { return std::pow(1.0 + rate / 4, -4.0 * (day - 45000) / 365); };
  const double spread = (std::pow(1.0 + s / 4, 4) - 1.0) - s * 360 / 365;
  // Indices 0.00075, -0.00925, 0.00075, 0.00175: in range, out, in, in.
  const double rates[] = {0.06, 0.015, 0.05, 0.045};
  ASSERT_GT(spread, 0.0);
  ASSERT_LT(spread - 0.01, 0.0);
  // Current period: 10 days left in 10 sub-periods, the one starting today unobserved: 9 days in
  // range; the 81 days before today at the out-of-range rate. Later periods: 91 observed days.
  const double coupon[] = {(9 * rates[0] + 81 * 0.01) / 360, 91 * rates[1] / 360, 91 * rates[2] / 360,
                           91 * rates[3] / 360};
  double straight = df(0.028, 45283);
  for (int k = 0; k < 4; ++k) straight += coupon[k] * df(0.028, d.coupons[k]);
  // Called on 45101 at 0.99 for what follows: the gain, not discounted to the valuation date.
  const double after = (coupon[2] * df(0.028, 45192) + (1 + coupon[3]) * df(0.028, 45283)) / df(0.028, 45101);
  const double call = after - 0.99;
  EXPECT_NEAR(results[0], 10000 * straight, 1e-9);
  EXPECT_NEAR(results[1], 10000 * call, 1e-9);
  EXPECT_NEAR(value, 10000 * (straight - call), 1e-9);
}

TEST_F(CmsGapNote, MaturedNote) {
  for (double valuation : {45283.0, 45300.0}) {
    Deal d;
    d.valuation = valuation;
    const All a = everything(d);
    EXPECT_EQ(a.pricing, 10000.0);
    EXPECT_EQ(a.price, 10000.0);
    EXPECT_EQ(a.straight, 10000.0);
    EXPECT_EQ(a.call, 0.0);
    for (double x : a.dr) EXPECT_EQ(x, 0.0);
    EXPECT_EQ(a.vega, 0.0);
    EXPECT_EQ(a.theta, 0.0);
  }
}

TEST_F(CmsGapNote, WithoutCallDatesTheCallIsWorthExactlyNothing) {
  const Deal callable;
  const double withCall = callable.call(pricing);
  struct Case {
    std::vector<double> dates;
    double count;
  };
  const Case cases[] = {{{}, 0}, {{45101, 45192}, 0}, {{}, -2}, {{44990, 45000 - 0.5}, 2}};
  for (const Case& c : cases) {
    Deal d;
    d.callDates = c.dates;
    d.callPrices.assign(c.dates.size(), 1.0);
    d.callCount = c.count;
    double results[2];
    const double value = d.call(price, results, 0);
    EXPECT_EQ(results[1], 0.0);
    EXPECT_EQ(value, results[0]);
    EXPECT_EQ(d.call(pricing), value);
    EXPECT_GT(value, withCall);
  }
  // A call on the valuation date still counts.
  Deal today;
  today.callDates = {45000};
  today.callPrices = {0.9};
  double results[2];
  today.call(price, results, 0);
  EXPECT_GT(results[1], 0.0);
}

TEST_F(CmsGapNote, ReservedArgumentsChangeNothing) {
  const All reference = everything(Deal{});
  Deal d;
  d.reserved1 = 12345.6;
  d.reserved2 = -7;
  d.reserved3 = 1e300;
  d.slot0 = -1;
  d.slot1 = 0x7fffffff;
  d.slot2 = 42;
  const All a = everything(d);
  EXPECT_EQ(a.pricing, reference.pricing);
  EXPECT_EQ(a.price, reference.price);
  EXPECT_EQ(a.straight, reference.straight);
  EXPECT_EQ(a.call, reference.call);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.dr[i], reference.dr[i]) << i;
  EXPECT_EQ(a.vega, reference.vega);
  EXPECT_EQ(a.theta, reference.theta);
}

TEST_F(CmsGapNote, SameInputsSameBitsOnAnyThread) {
  Deal d;
  const double alone = d.call(pricing);
  EXPECT_EQ(d.call(pricing), alone);
  Deal other;
  other.seed = 12;
  const double otherAlone = other.call(pricing);
  EXPECT_NE(otherAlone, alone);
  EXPECT_NEAR(otherAlone, alone, 10.0);  // sampling noise only
  double first = 0, second = 0;
  std::thread a([&] { first = d.call(pricing); });
  std::thread b([&] { second = other.call(pricing); });
  a.join();
  b.join();
  EXPECT_EQ(first, alone);
  EXPECT_EQ(second, otherAlone);
}

TEST_F(CmsGapNote, SensitivitiesAreTheStatedRevaluations) {
  const Deal base;
  const All a = everything(base);
  const double P = base.call(pricing);
  const auto bumped = [&](std::vector<double> Deal::*field, double by) {
    Deal d;
    for (double& x : d.*field) x += by;
    return d.call(pricing);
  };
  const double Pi = bumped(&Deal::indexRates, 1e-4), Mi = bumped(&Deal::indexRates, -1e-4);
  const double Pd = bumped(&Deal::discRates, 1e-4), Md = bumped(&Deal::discRates, -1e-4);
  EXPECT_EQ(a.dr[0], -(Pi - Mi) / (2 * P * 1e-4));
  EXPECT_EQ(a.dr[1], (Pi + Mi - 2 * P) / (P * 1e-4 * 1e-4));
  EXPECT_EQ(a.dr[2], -(Pd - Md) / (2 * P * 1e-4));
  EXPECT_EQ(a.dr[3], (Pd + Md - 2 * P) / (P * 1e-4 * 1e-4));
  EXPECT_EQ(a.vega, (bumped(&Deal::capVols, 0.01) - bumped(&Deal::capVols, -0.01)) * 0.5);
  Deal tomorrow;
  tomorrow.valuation += 1;
  EXPECT_EQ(a.theta, tomorrow.call(pricing) - P);
  // Discounting: a rise of the discount curve lowers the value by about its duration (~0.7 years).
  EXPECT_GT(a.dr[2], 0.3);
  EXPECT_LT(a.dr[2], 1.0);
}

TEST_F(CmsGapNote, ZeroCapVolatilityPricesAtIntrinsicValue) {
  Deal flat;
  flat.capVols.assign(4, 0.0);
  Deal none;
  none.capCount = 0;
  const double atZero = flat.call(pricing);
  EXPECT_TRUE(std::isfinite(atZero));
  // Calibrated to intrinsic cap prices the factors have (almost) no volatility.
  EXPECT_NEAR(atZero, none.call(pricing), 0.01);
  // The vega of a 1 % volatility bumps it down to 0.
  Deal low;
  low.capVols.assign(4, 0.01);
  double v = NAN;
  low.call(vega, &v);
  EXPECT_TRUE(std::isfinite(v));
}

TEST_F(CmsGapNote, CountsBelowTheirLeastValue) {
  // Arrays of count 0 are passed as null pointers: nothing may read them.
  const auto df = [](double rate, double day) { return std::pow(1.0 + rate / 4, -4.0 * (day - 45000) / 365); };
  {
    Deal d;
    d.coupons.clear(), d.in.clear(), d.out.clear(), d.g1.clear(), d.g2.clear(), d.shift.clear();
    double results[2];
    // No coupon: the principal at maturity.
    EXPECT_NEAR(d.call(price, results, 0), 10000 * df(0.028, 45283), 1e-9);
    EXPECT_EQ(results[1], 0.0);
  }
  const Deal base;
  const double reference = base.call(pricing);
  struct Case {
    const char* what;
    void (*change)(Deal&);
  };
  const Case cases[] = {
      {"no cap point", [](Deal& d) { d.capT.clear(), d.capVols.clear(); }},
      {"negative cap count", [](Deal& d) { d.capCount = -3; }},
      {"empty index curve", [](Deal& d) { d.indexT.clear(), d.indexRates.clear(); }},
      {"empty discount curve", [](Deal& d) { d.discT.clear(), d.discRates.clear(); }},
      {"CMS of 0 periods", [](Deal& d) { d.cms1[1] = 0; }},
      {"CMS of a negative count", [](Deal& d) { d.cms2[1] = -4; }},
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
