// Caps, floors, collars and digitals through the exports, as a host calls them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "black_model.h"
#include "library.h"
#include "notes/rateoptions.h"

namespace {

namespace bm = notes::rateoptions::test;

// A four-period cap on flat par curves (projection 4 %, discount 3 %): zero rates, discount factors
// and forwards have closed forms. Volatilities 0.2 at 0.5 years and 0.4 at 1.5 years.
struct CapDeal {
  // Type 1 is the cap and 2 the floor, as expectedValue reads it. For collars, type 2 returns side
  // 1 negated.
  int32_t type = 1;
  std::vector<double> projT{0.25, 1.0, 2.0, 5.0}, projR{0.04, 0.04, 0.04, 0.04};
  std::vector<double> discT{0.5, 3.0, 10.0}, discR{0.03, 0.03, 0.03};
  std::vector<double> volT{0.5, 1.5}, vols{0.2, 0.4};
  double strike = 0.041;
  double floorStrike = 0.035;  // collars
  // Day counts are from today. Each payment falls two days after its period's end, and the first
  // period starts in the future, so no period has fixed.
  std::vector<int32_t> start{30, 121, 212, 365}, end{121, 212, 303, 456}, pay{123, 214, 305, 458};
  // In expectedValue this stands for both the accrual and the expiry of the first period, in place
  // of its dates.
  int32_t firstPeriodDays = 91;
  // The fixing is read only when the first period has started (start[0] <= 0).
  double fixing = 0.05, notional = 1e6;
  // 0 counts 365 days to the year and 1 counts 360; other values fail the day-basis check.
  int32_t basis = 0;

  int32_t n() const { return static_cast<int32_t>(pay.size()); }
  // The raw export is cast to the cap/floor signature. The plain entry writes the discounted total
  // to results, and the Calc entry writes the sensitivity table there.
  int32_t call(void* f, double* values, double* dfs, double* results) const {
    return reinterpret_cast<CapFloor_fn>(f)(type, projT.data(), projR.data(), (int32_t)projT.size(), discT.data(),
                                            discR.data(), (int32_t)discT.size(), volT.data(), vols.data(),
                                            (int32_t)vols.size(), strike, start.data(), end.data(), pay.data(), n(),
                                            firstPeriodDays, fixing, notional, basis, values, dfs, results);
  }
  int32_t collar(void* f, double* capValues, double* floorValues, double* dfs, double* results) const {
    return reinterpret_cast<Collar_fn>(f)(type, projT.data(), projR.data(), (int32_t)projT.size(), discT.data(),
                                          discR.data(), (int32_t)discT.size(), volT.data(), vols.data(),
                                          (int32_t)vols.size(), strike, floorStrike, start.data(), end.data(),
                                          pay.data(), n(), firstPeriodDays, fixing, notional, basis, capValues,
                                          floorValues, dfs, results);
  }
  // Six leading figures, a key delta and a key gamma for each of the 4 + 3 curve points, and one
  // vega per volatility point: 22 here.
  std::size_t tableSize() const { return 6 + 2 * (projT.size() + discT.size()) + vols.size(); }

  // The same model written out: volatility of the two-point curve by hand, Black by erfc.
  double volAt(double t) const {
    // Squared volatility is linear between 0.5 and 1.5 years. Callers pass start/365 whatever the
    // day basis.
    if (t <= 0.5) return 0.2;
    if (t >= 1.5) return 0.4;
    return std::sqrt(0.04 + (t - 0.5) * (0.16 - 0.04));
  }
  // A started first period pays its fixing over firstPeriodDays with no model. Any other period i
  // is a Black option on the projection forward from start[i] to end[i]. It expires at the
  // previous payment (firstPeriodDays for i = 0) and accrues over the payment gap. For i = 1: T =
  // 123/365, accrual 91/365, and the vol is read at 121/365, below 0.5, so 0.2.
  double expectedValue(std::size_t i) const {
    const double B = basis == 1 ? 360.0 : 365.0, zp = bm::flatZeroRate(0.04);
    const bool cap = type == 1;
    if (i == 0 && start[0] <= 0)
      return notional * firstPeriodDays / B * std::fmax(cap ? fixing - strike : strike - fixing, 0.0);
    const double F = bm::forward(zp, start[i] / B, end[i] / B);
    const double T = i == 0 ? firstPeriodDays / B : pay[i - 1] / B;
    const double accrual = i == 0 ? firstPeriodDays / B : (pay[i] - pay[i - 1]) / B;
    return notional * accrual * bm::black(cap, F, strike, volAt(start[i] / 365.0), T);
  }
  // The flat 3 % discount curve's zero rate is applied at the payment date, in years of the chosen
  // basis.
  double expectedDf(std::size_t i) const {
    const double B = basis == 1 ? 360.0 : 365.0;
    return bm::df(bm::flatZeroRate(0.03), pay[i] / B);
  }
};

// The plain and Calc exports share one signature, so they are kept as raw pointers and cast by
// CapDeal; the digital is fetched already typed.
struct RateOptions : ::testing::Test {
  notes::test::Library lib{"rateoptions"};
  void* capFloor = lib.get<void*>(CAPFLOOR_EXPORT);
  void* calcCapFloor = lib.get<void*>("Calc_CapFloor");
  void* collar = lib.get<void*>(COLLAR_EXPORT);
  void* calcCollar = lib.get<void*>("Calc_Collar");
  Digital_CapFloor_fn digital = lib.get<Digital_CapFloor_fn>(DIGITAL_CAPFLOOR_EXPORT);

  double value(const CapDeal& d) {
    std::vector<double> v(d.pay.size()), df(d.pay.size());
    // NaN, so a call that writes no total fails every comparison made on it.
    double total = std::nan("");
    EXPECT_EQ(d.call(capFloor, v.data(), df.data(), &total), 1);
    return total;
  }
};

TEST_F(RateOptions, CapletsAndFloorletsMatchBlackOnBothDayBases) {
  for (int32_t type : {1, 2}) {
    for (int32_t basis : {0, 1}) {
      CapDeal d;
      d.type = type;
      d.basis = basis;
      std::vector<double> v(4), df(4);
      double total = 0;
      ASSERT_EQ(d.call(capFloor, v.data(), df.data(), &total), 1);
      double sum = 0;
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i], d.expectedValue(i), 1e-9) << type << basis << i;
        EXPECT_NEAR(df[i], d.expectedDf(i), 1e-14) << type << basis << i;
        // Period values come back undiscounted, with the discount factors separate; the total is
        // their discounted sum.
        sum += d.expectedValue(i) * d.expectedDf(i);
      }
      EXPECT_NEAR(total, sum, 1e-8);
      EXPECT_GT(v[3], 0.0);
    }
  }
}

// Per period, cap minus floor at one strike is notional x accrual x (F - K), undiscounted. Periods
// 1 to 3 are checked, each accruing over its payment gap.
TEST_F(RateOptions, CapMinusFloorIsTheForwardLeg) {
  CapDeal cap, floor;
  floor.type = 2;
  std::vector<double> vc(4), vf(4), df(4);
  double total = 0;
  ASSERT_EQ(cap.call(capFloor, vc.data(), df.data(), &total), 1);
  ASSERT_EQ(floor.call(capFloor, vf.data(), df.data(), &total), 1);
  const double zp = bm::flatZeroRate(0.04);
  for (std::size_t i = 1; i < 4; ++i) {
    const double F = bm::forward(zp, cap.start[i] / 365.0, cap.end[i] / 365.0);
    const double accrual = (cap.pay[i] - cap.pay[i - 1]) / 365.0;
    EXPECT_NEAR(vc[i] - vf[i], cap.notional * accrual * (F - cap.strike), 1e-9) << i;
  }
}

TEST_F(RateOptions, FixedFirstPeriodPaysItsFixingAndReportsItsDiscountFactor) {
  CapDeal d;
  // Starting at day -60, the first period has fixed; its accrual is still the 91 days of
  // firstPeriodDays.
  d.start = {-60, 31, 122};
  d.end = {31, 122, 213};
  d.pay = {33, 124, 215};
  for (double fixing : {0.03, 0.05}) {
    d.fixing = fixing;
    std::vector<double> v(3), df(3);
    double total = 0;
    ASSERT_EQ(d.call(capFloor, v.data(), df.data(), &total), 1);
    // At a 0.03 fixing, below the 0.041 strike, the caplet pays nothing. At 0.05 it pays 1e6 x
    // 91/365 x 0.009, about 2243.8.
    EXPECT_NEAR(v[0], fixing < d.strike ? 0.0 : 1e6 * 91 / 365.0 * (fixing - d.strike), 1e-9);
    EXPECT_NEAR(df[0], d.expectedDf(0), 1e-15);
    EXPECT_NEAR(v[1], d.expectedValue(1), 1e-9);
  }
}

TEST_F(RateOptions, LaterPeriodWhoseFixingHasPassedIsReadFromTheCurve) {
  // Both periods have fixed, but only the first has a known rate: the second is valued at its own
  // forward, expiry and accrual, not as a second copy of the first period.
  CapDeal d;
  d.start = {-60, -1};
  d.end = {30, 90};
  d.pay = {30, 90};
  d.fixing = 0.09;
  std::vector<double> v(2), df(2);
  double total = 0;
  ASSERT_EQ(d.call(capFloor, v.data(), df.data(), &total), 1);
  EXPECT_NEAR(v[1], d.expectedValue(1), 1e-9);
  EXPECT_NEAR(df[1], d.expectedDf(1), 1e-15);
  // The first period pays 1e6 x 91/365 x (0.09 - 0.041), about 12216. The second is an option 30
  // days from expiry on a forward near 4 %, far smaller.
  EXPECT_LT(v[1], v[0] / 10);
}

// Side 2 is exactly side 1 negated. The cap values equal the plain cap's and the floor values the
// plain floor's at floorStrike. The side-1 total is the cap total minus the floor total.
TEST_F(RateOptions, CollarIsCapMinusFloorAndSideTwoItsNegative) {
  CapDeal d;
  std::vector<double> cv(4), fv(4), df(4), v(4), df2(4);
  double side1 = 0, side2 = 0, cap = 0, floor = 0;
  ASSERT_EQ(d.collar(collar, cv.data(), fv.data(), df.data(), &side1), 1);
  d.type = 2;
  ASSERT_EQ(d.collar(collar, cv.data(), fv.data(), df.data(), &side2), 1);
  EXPECT_EQ(side2, -side1);

  CapDeal c;
  ASSERT_EQ(c.call(capFloor, v.data(), df2.data(), &cap), 1);
  EXPECT_EQ(cv, v);
  EXPECT_EQ(df, df2);
  c.type = 2;
  c.strike = d.floorStrike;
  ASSERT_EQ(c.call(capFloor, v.data(), df2.data(), &floor), 1);
  EXPECT_EQ(fv, v);
  EXPECT_NEAR(side1, cap - floor, 1e-9);
}

TEST_F(RateOptions, CapTableIsBuiltFromFullRevaluations) {
  CapDeal d;
  const std::size_t size = d.tableSize();  // 6 + 2 (4 + 3) + 2 = 22
  // One slot past the table is seeded with -7 to catch a write beyond the size.
  std::vector<double> table(size + 1, -7.0), v(4), df(4), baseV(4), baseDf(4);
  ASSERT_EQ(d.call(calcCapFloor, v.data(), df.data(), table.data()), 1);
  EXPECT_EQ(table[size], -7.0) << "written past the table";
  const double P = value(d);
  EXPECT_EQ(table[0], P);
  double total = 0;
  d.call(capFloor, baseV.data(), baseDf.data(), &total);
  // The Calc entry fills the period values and discount factors exactly as the plain entry does.
  EXPECT_EQ(v, baseV);
  EXPECT_EQ(df, baseDf);

  // Each expected figure is a full revaluation through the plain export on a copy of the deal with
  // changed quotes.
  auto bumped = [&](auto change) {
    CapDeal b = d;
    change(b);
    return value(b);
  };
  // Parallel shift: every par rate of both the projection and the discount curve moves by h.
  auto shiftAll = [](double h) {
    return [h](CapDeal& b) {
      for (double& r : b.projR) r += h;
      for (double& r : b.discR) r += h;
    };
  };
  const double tol = 1e-9;
  const double delta = (bumped(shiftAll(1e-4)) - bumped(shiftAll(-1e-4))) / 2;
  EXPECT_NEAR(table[1], delta, tol);
  EXPECT_NEAR(table[2], (bumped(shiftAll(2e-4)) - P) / 2 - delta, tol);
  // Moves every volatility point by h when only is negative, otherwise just the point at index
  // only.
  auto volsBy = [](double h, int only) {
    return [h, only](CapDeal& b) {
      for (int j = 0; j < 2; ++j)
        if (only < 0 || j == only) b.vols[j] += h;
    };
  };
  EXPECT_NEAR(table[3], (bumped(volsBy(0.01, -1)) - bumped(volsBy(-0.01, -1))) / 2, tol);
  // Theta: every day count drops by one while firstPeriodDays stays; no payment falls tomorrow
  // here, so no period drops out.
  EXPECT_NEAR(table[4], bumped([](CapDeal& b) {
                for (auto* days : {&b.start, &b.end, &b.pay})
                  for (int32_t& x : *days) --x;
              }) - P,
              tol);

  // Key rates: projection points first, then discount points; N = 7.
  const std::size_t N = 7;
  for (std::size_t k = 0; k < N; ++k) {
    const bool proj = k < 4;
    const std::size_t j = proj ? k : k - 4;
    // Moves point j of its own curve by at and the other points of that curve by all; the other
    // curve keeps its quotes.
    auto point = [&](double all, double at) {
      return [=](CapDeal& b) {
        auto& r = proj ? b.projR : b.discR;
        for (std::size_t m = 0; m < r.size(); ++m) r[m] += m == j ? at : all;
      };
    };
    const double keyDelta = (bumped(point(0, 1e-4)) - bumped(point(0, -1e-4))) / 2;
    EXPECT_NEAR(table[5 + k], keyDelta, tol) << k;
    // With the rest of its curve held at +1bp, each key gamma carries the point's cross terms with
    // its own curve.
    EXPECT_NEAR(table[5 + N + k], (bumped(point(1e-4, 2e-4)) - bumped(point(1e-4, 0))) / 2 - keyDelta, tol) << k;
  }
  double weighted = 0;
  for (int j = 0; j < 2; ++j) {
    const double vega = (bumped(volsBy(0.01, j)) - bumped(volsBy(-0.01, j))) / 2;
    EXPECT_NEAR(table[5 + 2 * N + j], vega, tol) << j;
    // Weighted by the quoted volatility: 0.25 x 0.2 x vega0 + 0.25 x 0.4 x vega1.
    weighted += 0.25 * d.vols[j] * vega;
  }
  EXPECT_NEAR(table[5 + 2 * N + 2], weighted, tol);
  // Key deltas of both curves add up to the parallel delta to second order.
  double keyDeltas = 0;
  for (std::size_t k = 0; k < N; ++k) keyDeltas += table[5 + k];
  EXPECT_NEAR(keyDeltas, table[1], 1e-4 * std::fabs(table[1]));
  // The figures have the signs of a long cap.
  EXPECT_GT(table[1], 0.0);
  EXPECT_GT(table[3], 0.0);
  // A day less to expiry lowers the long cap's value, so theta is negative.
  EXPECT_LT(table[4], 0.0);
}

TEST_F(RateOptions, ThetaWhenTheFirstPaymentIsTomorrow) {
  // A single period paid tomorrow has no time decay.
  CapDeal one;
  // The period fixed at day -80 pays tomorrow. One day later the schedule keeps it as it is and
  // its payoff is already known, so theta is exactly 0.
  one.start = {-80};
  one.end = {1};
  one.pay = {1};
  one.firstPeriodDays = 81;
  std::vector<double> table(one.tableSize()), v(1), df(1);
  ASSERT_EQ(one.call(calcCapFloor, v.data(), df.data(), table.data()), 1);
  EXPECT_EQ(table[4], 0.0);
  EXPECT_GT(table[0], 0.0);

  // With more periods the first one drops out and the second becomes the current period.
  CapDeal two;
  two.start = {-89, 1};
  two.end = {1, 92};
  two.pay = {1, 92};
  std::vector<double> table2(two.tableSize()), v2(2), df2(2);
  ASSERT_EQ(two.call(calcCapFloor, v2.data(), df2.data(), table2.data()), 1);
  // This is the deal one day later: the period paid at day 1 is gone, and the second moves back a
  // day to 0..91, its 91 days becoming firstPeriodDays.
  CapDeal later = two;
  later.start = {0};
  later.end = {91};
  later.pay = {91};
  later.firstPeriodDays = 91;
  EXPECT_NEAR(table2[4], value(later) - value(two), 1e-9);
}

TEST_F(RateOptions, CollarTableIsTheCollarsOwnAndSideTwoNegatesIt) {
  CapDeal d;
  std::vector<double> t1(d.tableSize()), t2(d.tableSize()), cv(4), fv(4), df(4);
  ASSERT_EQ(d.collar(calcCollar, cv.data(), fv.data(), df.data(), t1.data()), 1);
  d.type = 2;
  ASSERT_EQ(d.collar(calcCollar, cv.data(), fv.data(), df.data(), t2.data()), 1);
  // Side 2 negates every figure of side 1, within the rounding of the revaluations.
  for (std::size_t k = 0; k < t1.size(); ++k) EXPECT_NEAR(t2[k], -t1[k], 1e-9) << k;
  double base = 0;
  ASSERT_EQ(d.collar(collar, cv.data(), fv.data(), df.data(), &base), 1);
  // The table's first entry is exactly the plain collar value of the same side.
  EXPECT_EQ(t2[0], base);
}

// ---- digitals ---------------------------------------------------------------------------------

struct DigitalDeal {
  // Zero rates are given directly, not par quotes. The first period started at day -20, so it is
  // current and settled by the fixing.
  int32_t type = 1;
  std::vector<double> zt{0.5, 2.0}, zr{0.03, 0.04}, volT{0.5, 1.5}, vols{0.2, 0.4};
  double strike = 0.035;
  std::vector<int32_t> start{-20, 71, 400}, pay{71, 162, 491};
  // payout is the rate paid over a period's accrual, times notional, when the digital pays.
  double fixing = 0.035, notional = 1e6, payout = 0.05;

  int32_t call(Digital_CapFloor_fn f, double* out) const {
    return f(type, zt.data(), zr.data(), (int32_t)zt.size(), volT.data(), vols.data(), (int32_t)vols.size(), strike,
             start.data(), pay.data(), (int32_t)pay.size(), fixing, notional, payout, out);
  }
};

TEST_F(RateOptions, DigitalMatchesBlackOnTheZeroCurveAsGiven) {
  DigitalDeal d;
  d.fixing = 0.02;  // below the strike: the current period of the cap pays nothing
  // Zero rate linear between 0.5 and 2 years, flat outside; no bootstrap.
  auto z = [](double t) { return t <= 0.5 ? 0.03 : t >= 2.0 ? 0.04 : 0.03 + (t - 0.5) / 1.5 * 0.01; };
  auto dfAt = [&](double t) { return std::exp(-z(t) * t); };
  auto vol = [](double t) { return t <= 0.5 ? 0.2 : t >= 1.5 ? 0.4 : std::sqrt(0.04 + (t - 0.5) * 0.12); };
  for (int32_t type : {1, 2}) {
    d.type = type;
    // The current period is settled on the fixing, so only the floor pays: payout x notional x
    // 91/365 (day -20 to 71), discounted at day 71.
    double expected = type == 2 ? d.payout * d.notional * 91 / 365.0 * dfAt(71 / 365.0) : 0.0;
    for (std::size_t i = 1; i < 3; ++i) {
      const double t1 = d.start[i] / 365.0, t2 = d.pay[i] / 365.0;
      const double F = (dfAt(t1) / dfAt(t2) - 1) / (t2 - t1);
      // For later periods the probability is N(d2) or N(-d2) on the simple forward from start to
      // payment. Each expires at its start with the vol read there, accrues from start to payment
      // and is discounted at payment.
      const double x = bm::d2(F, d.strike, vol(t1), t1);
      expected += d.payout * d.notional * (d.pay[i] - d.start[i]) / 365.0 * dfAt(t2) *
                  bm::normalCdf(type == 1 ? x : -x);
    }
    double out = 0;
    ASSERT_EQ(d.call(digital, &out), 1);
    EXPECT_NEAR(out, expected, 1e-9) << type;
  }
}

TEST_F(RateOptions, DigitalCurrentPeriodAtTheStrikePaysOnBothSides) {
  DigitalDeal d;
  d.start = {-20};
  d.pay = {71};
  // Day 71 is before 0.5 years, so the zero rate there is the flat 0.03.
  const double full = d.payout * d.notional * 91 / 365.0 * std::exp(-0.03 * 71 / 365.0);
  struct Case {
    int32_t type;
    double fixing, paid;
  } cases[] = {{1, 0.035, full}, {2, 0.035, full}, {1, 0.0349, 0.0}, {2, 0.0349, full}, {1, 0.0351, full},
               {2, 0.0351, 0.0}};
  // A fixing at the strike pays on both sides. A basis point below pays only the floor, and a
  // basis point above only the cap.
  for (const Case& c : cases) {
    d.type = c.type;
    d.fixing = c.fixing;
    double out = -1;
    ASSERT_EQ(d.call(digital, &out), 1);
    EXPECT_NEAR(out, c.paid, 1e-9) << c.type << " " << c.fixing;
  }
}

// ---- checks -------------------------------------------------------------------------------------

// Each row breaks its own check and, where they can coexist, every later one: the first failing
// check in order is the one reported, and nothing is written.
TEST_F(RateOptions, CapChecksInOrder) {
  using Change = void (*)(CapDeal&);
  struct Case {
    const char* what;
    int32_t code;
    std::vector<Change> changes;
  };
  const Change badType = [](CapDeal& d) { d.type = 3; };
  const Change negTenor = [](CapDeal& d) { d.projT[1] = -1.0; };
  const Change bigRate = [](CapDeal& d) { d.projR[2] = 1.01; };
  const Change noCurve = [](CapDeal& d) { d.projT.clear(); d.projR.clear(); };
  const Change zeroVolTenor = [](CapDeal& d) { d.volT[0] = 0.0; };
  const Change negVol = [](CapDeal& d) { d.vols[1] = -0.1; };
  const Change noVols = [](CapDeal& d) { d.volT.clear(); d.vols.clear(); };
  const Change paidEarly = [](CapDeal& d) { d.pay[2] = d.start[2] - 1; };
  const Change negNotional = [](CapDeal& d) { d.notional = -1.0; };
  const Change badBasis = [](CapDeal& d) { d.basis = 2; };
  // withTail(c, from) appends tail[from..2]: from = 0 adds all three, 1 adds notional and basis,
  // and 2 adds basis only.
  const Change tail[] = {paidEarly, negNotional, badBasis};
  auto withTail = [&](std::vector<Change> c, std::size_t from) {
    for (std::size_t k = from; k < 3; ++k) c.push_back(tail[k]);
    return c;
  };
  // The curve-empty row leaves out the tenor and rate breaks, and the vol-count row the vol
  // breaks, since an empty list has no point to break.
  const std::vector<Case> cases = {
      {"type", -135, withTail({badType, negTenor, bigRate, zeroVolTenor, negVol}, 0)},
      {"tenor", -101, withTail({negTenor, bigRate, zeroVolTenor, negVol}, 0)},
      {"rate", -102, withTail({bigRate, zeroVolTenor, negVol}, 0)},
      {"rate NaN", -102, {[](CapDeal& d) { d.projR[0] = std::nan(""); }}},
      {"curve empty", -108, withTail({noCurve, zeroVolTenor, negVol}, 0)},
      {"vol tenor", -109, withTail({zeroVolTenor, negVol}, 0)},
      {"vol", -104, withTail({negVol}, 0)},
      {"vol count", -117, withTail({noVols}, 0)},
      {"paid before start", -140, withTail({}, 0)},
      {"forward of no length", -140, withTail({[](CapDeal& d) { d.end[1] = d.start[1]; }}, 1)},
      {"notional", -317, withTail({}, 1)},
      {"notional NaN", -317, {[](CapDeal& d) { d.notional = std::nan(""); }}},
      {"day basis", -312, withTail({}, 2)},
      {"day basis negative", -312, {[](CapDeal& d) { d.basis = -1; }}},
      // Accepted as they stand.
      {"fixed period of no length", 1, {[](CapDeal& d) { d.start[0] = d.end[0] = 0; }}},
      {"discount curve unchecked", 1, {[](CapDeal& d) { d.discT[0] = -1; d.discR[0] = 2; }}},
      {"rate of exactly 1", 1, {[](CapDeal& d) { d.projR[3] = 1.0; }}},
      {"zero volatility", 1, {[](CapDeal& d) { d.vols = {0.0, 0.0}; }}},
      {"no periods", 1, {[](CapDeal& d) { d.start.clear(); d.end.clear(); d.pay.clear(); }}},
  };
  for (const Case& c : cases) {
    CapDeal d;
    for (Change change : c.changes) change(d);
    for (void* entry : {capFloor, calcCapFloor}) {
      // The 40 results hold the 22-entry table. Every buffer is seeded with -9 so that a write on
      // a failed check shows.
      std::vector<double> v(4, -9.0), df(4, -9.0), results(40, -9.0);
      EXPECT_EQ(d.call(entry, v.data(), df.data(), results.data()), c.code) << c.what;
      if (c.code != 1) {
        EXPECT_EQ(v, std::vector<double>(4, -9.0)) << c.what;
        EXPECT_EQ(df, std::vector<double>(4, -9.0)) << c.what;
        EXPECT_EQ(results, std::vector<double>(40, -9.0)) << c.what;
      } else {
        EXPECT_TRUE(std::isfinite(results[0])) << c.what;
      }
    }
    std::vector<double> cv(4, -9.0), fv(4, -9.0), df(4, -9.0), results(40, -9.0);
    // The collar must return the same code for each row as the cap entries.
    EXPECT_EQ(d.collar(collar, cv.data(), fv.data(), df.data(), results.data()), c.code) << "collar " << c.what;
    if (c.code != 1) {
      EXPECT_EQ(results[0], -9.0) << c.what;
    }
  }
}

TEST_F(RateOptions, NoPeriodsValueZeroWithZeroTheta) {
  CapDeal d;
  d.start.clear();
  d.end.clear();
  d.pay.clear();
  std::vector<double> table(d.tableSize(), -1.0);
  // With no periods, null value and discount-factor buffers are accepted.
  ASSERT_EQ(d.call(calcCapFloor, nullptr, nullptr, table.data()), 1);
  EXPECT_EQ(table[0], 0.0);
  EXPECT_EQ(table[4], 0.0);
}

// Each row also breaks later checks, for example type with tenor and notional, or vol with a
// payment before its start, so the codes fix the order. The digital takes no day basis.
TEST_F(RateOptions, DigitalChecksInOrder) {
  struct Case {
    const char* what;
    int32_t code;
    void (*change)(DigitalDeal&);
  } cases[] = {
      {"type", -135, [](DigitalDeal& d) { d.type = 0; d.zt[0] = -1; d.notional = -1; }},
      {"tenor", -101, [](DigitalDeal& d) { d.zt[0] = -1; d.zr[0] = 2; d.vols[0] = -1; }},
      {"rate", -102, [](DigitalDeal& d) { d.zr[1] = 2; d.volT[0] = 0; }},
      {"curve", -108, [](DigitalDeal& d) { d.zt.clear(); d.zr.clear(); d.volT[0] = 0; }},
      {"vol tenor", -109, [](DigitalDeal& d) { d.volT[1] = -1; d.vols[0] = -1; }},
      {"vol", -104, [](DigitalDeal& d) { d.vols[0] = -1; d.pay[0] = -30; }},
      {"vol count", -117, [](DigitalDeal& d) { d.volT.clear(); d.vols.clear(); d.pay[0] = -30; }},
      {"paid before start", -140, [](DigitalDeal& d) { d.pay[1] = 70; d.notional = -1; }},
      {"notional", -317, [](DigitalDeal& d) { d.notional = -1; }},
      {"period of no length", 1, [](DigitalDeal& d) { d.pay[1] = d.start[1]; }},
  };
  for (const Case& c : cases) {
    DigitalDeal d;
    c.change(d);
    double out = -9.0;
    EXPECT_EQ(d.call(digital, &out), c.code) << c.what;
    if (c.code != 1) {
      EXPECT_EQ(out, -9.0) << c.what;
    }
  }
}

}  // namespace
