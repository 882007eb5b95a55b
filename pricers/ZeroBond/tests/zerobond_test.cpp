// ZeroBond through its exports, as a host calls it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "library.h"
#include "notes/ZeroBond.h"

namespace {

struct ZeroBondTest : ::testing::Test {
  notes::test::Library lib{"ZeroBond"};
  ZeroBond_Price_fn price = lib.get<ZeroBond_Price_fn>("ZeroBond_Price");
  ZeroBond_Price_Value_fn value = lib.get<ZeroBond_Price_Value_fn>(ZEROBOND_PRICE_VALUE_EXPORT);
};

TEST_F(ZeroBondTest, DiscountsOnTheZeroCurveByHand) {
  std::vector<double> t = {0.5, 1.0, 2.0}, z = {0.02, 0.03, 0.05};
  double out = 0;
  // 1.5 years = 547.5 days; take 548 days: x = 548/365, z linear between 1 and 2 years.
  const double x = 548.0 / 365.0;
  // The zero rate is linear between (1, 0.03) and (2, 0.05), a slope of 0.02 a year, so at x ≈
  // 1.5014 it is ≈ 0.0400.
  const double zx = 0.03 + 0.02 * (x - 1.0);
  ASSERT_EQ(price(t.data(), z.data(), 3, 100.0, 548, &out), 1);
  EXPECT_NEAR(out, 100.0 * std::exp(-zx * x), 1e-12);
  // Beyond the last tenor the rate is flat.
  ASSERT_EQ(price(t.data(), z.data(), 3, 1.0, 1095, &out), 1);
  // 1095 / 365 is exactly 3 years, past the last tenor of 2.
  EXPECT_NEAR(out, std::exp(-0.05 * 3.0), 1e-14);
  // The unchecked export must return the checked one's value bit for bit.
  EXPECT_EQ(value(t.data(), z.data(), 3, 1.0, 1095), out);
}

TEST_F(ZeroBondTest, PaymentTodayIsTheNotional) {
  std::vector<double> t = {1.0}, z = {0.07};
  double out = 0;
  ASSERT_EQ(price(t.data(), z.data(), 1, 250.0, 0, &out), 1);
  // Zero days give a discount factor of exactly 1, so the notional comes back unchanged.
  EXPECT_EQ(out, 250.0);
}

TEST_F(ZeroBondTest, HostRatesAreUntouched) {
  std::vector<double> t = {0.25, 1.0}, z = {0.01, 0.02};
  const auto before = z;
  double out = 0;
  price(t.data(), z.data(), 2, 1.0, 100, &out);
  value(t.data(), z.data(), 2, 1.0, 100);
  // Both exports have run on the same arrays before the comparison.
  EXPECT_EQ(z, before);
}

TEST_F(ZeroBondTest, ChecksInOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<double> tenors, rates;
    int16_t n;
    int16_t code;
  } cases[] = {
      {"no points, nothing read", {}, {}, 0, -108},
      {"negative count", {}, {}, -3, -108},
      {"negative tenor before a bad rate", {1.0, -0.5}, {2.0, 0.01}, 2, -101},
      {"NaN tenor", {nan}, {0.01}, 1, -101},
      {"rate above 1", {1.0, 2.0}, {0.01, 1.0000001}, 2, -103},
      {"rate of exactly 1", {1.0}, {1.0}, 1, 1},
      {"negative rate", {1.0}, {-0.5}, 1, 1},
      {"tenor 0", {0.0}, {0.02}, 1, 1},
  };
  for (const Case& c : cases) {
    double out = -42.0;
    // With no points, null pointers are passed, so the -108 rows also show the count is checked
    // before any array is read. out starts at -42 and must keep that value whenever the call
    // fails.
    const int16_t code = price(c.n > 0 ? c.tenors.data() : nullptr, c.n > 0 ? c.rates.data() : nullptr, c.n,
                               1.0, 30, &out);
    EXPECT_EQ(code, c.code) << c.what;
    if (code != 1) EXPECT_EQ(out, -42.0) << c.what;
  }
}

}  // namespace
