// Zones of a fixing, shares of a period along a line, and the preparation of past fixings.
#include <gtest/gtest.h>

#include <vector>

#include "rates/short_rate/coupons.h"

namespace notes::short_rate {
namespace {

TEST(Zones, SingleFixingBoundsAreLowerInclusiveUpperExclusive) {
  EXPECT_EQ(zoneOf(0.019, 0.02, 0.04), Zone::Below);
  EXPECT_EQ(zoneOf(0.02, 0.02, 0.04), Zone::Inside);
  EXPECT_EQ(zoneOf(0.039, 0.02, 0.04), Zone::Inside);
  EXPECT_EQ(zoneOf(0.04, 0.02, 0.04), Zone::Above);
  EXPECT_EQ(zoneOf(0.03, 0.04, 0.02), Zone::Below);  // bounds the wrong way round: below is tested first
}

TEST(Zones, SharesOfAPeriodAlongALine) {
  struct Case {
    const char* what;
    double x1, x2;
    ZoneShares expected;
  } cases[] = {
      {"flat inside", 0.03, 0.03, {0, 1, 0}},
      {"flat at the lower bound counts as below", 0.02, 0.02, {1, 0, 0}},
      {"flat at the upper bound counts as above", 0.04, 0.04, {0, 0, 1}},
      {"rising through the upper bound at mid-period", 0.03, 0.05, {0, 0.5, 0.5}},
      {"falling through the lower bound at mid-period", 0.03, 0.01, {0.5, 0.5, 0}},
      {"rising across the whole zone", 0.01, 0.05, {0.25, 0.5, 0.25}},
      {"falling across the whole zone", 0.05, 0.01, {0.25, 0.5, 0.25}},
      {"entirely above", 0.045, 0.06, {0, 0, 1}},
      {"from the lower bound upward", 0.02, 0.03, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    const ZoneShares s = zoneShares(c.x1, c.x2, 0.02, 0.04);
    EXPECT_NEAR(s.below, c.expected.below, 1e-15) << c.what;
    EXPECT_NEAR(s.inside, c.expected.inside, 1e-15) << c.what;
    EXPECT_NEAR(s.above, c.expected.above, 1e-15) << c.what;
  }
  // Bounds the wrong way round leave no inside; the shares still make the whole period.
  const ZoneShares inverted = zoneShares(0.01, 0.05, 0.04, 0.02);
  EXPECT_NEAR(inverted.below, 0.75, 1e-15);
  EXPECT_EQ(inverted.inside, 0.0);
  EXPECT_NEAR(inverted.above, 0.25, 1e-15);
}

TEST(Zones, InsideSpanOfALine) {
  const Span rising = insideSpan(0.01, 0.05, 0.02, 0.04);
  EXPECT_NEAR(rising.from, 0.25, 1e-15);
  EXPECT_NEAR(rising.to, 0.75, 1e-15);
  const Span falling = insideSpan(0.05, 0.01, 0.02, 0.04);
  EXPECT_NEAR(falling.from, 0.25, 1e-15);
  EXPECT_NEAR(falling.to, 0.75, 1e-15);
  EXPECT_EQ(insideSpan(0.02, 0.02, 0.02, 0.04).length(), 0.0);  // flat on a bound: nowhere
  EXPECT_EQ(insideSpan(0.03, 0.03, 0.02, 0.04).length(), 1.0);
  EXPECT_EQ(insideSpan(0.05, 0.06, 0.02, 0.04).length(), 0.0);
}

TEST(PastFixings, MissingFixingsTakeTheLastKnownOne) {
  const std::vector<double> dates = {100, 101, 102, 103, 104, 105};
  const std::vector<double> fixings = {-1000, 0.031, -1000, 0.033, -1000, 0.02};
  const PastFixings past = pastFixings(dates, fixings, 105.0);  // the fixing dated 105 is not past
  EXPECT_TRUE(past.usable);
  // A missing first fixing takes the first known one after it.
  EXPECT_EQ(past.values, (std::vector<double>{0.031, 0.031, 0.031, 0.033, 0.033}));

  const std::vector<double> allMissing = {-1000, -999.5, -5000, 0.03, 0.03, 0.03};
  const PastFixings none = pastFixings(dates, allMissing, 103.0);
  EXPECT_FALSE(none.usable);
  EXPECT_EQ(none.values.size(), 3u);
  EXPECT_EQ(pastFixings(dates, allMissing, 104.0).values[3], 0.03);
  EXPECT_TRUE(pastFixings({}, {}, 104.0).values.empty());
}

}  // namespace
}  // namespace notes::short_rate
