// Tessel_FDM two-underlying entries through their exports, as a host calls them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <vector>

#include "library.h"
#include "notes/Tessel_FDM.h"

namespace {

constexpr double kDay = 1.0 / 365.0;

double normalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double normalPdf(double x) { return std::exp(-0.5 * x * x) / std::sqrt(2.0 * M_PI); }

// Simpson's rule on [lo, hi] with n (even) intervals.
template <class F>
double simpson(F f, double lo, double hi, int n) {
  const double h = (hi - lo) / n;
  double sum = f(lo) + f(hi);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4.0 : 2.0) * f(lo + i * h);
  return sum * h / 3.0;
}

// P(Z1 > a, Z2 > b) for standard normals of correlation rho: the integral over z1 > a of the
// density of z1 times P(Z2 > b | z1).
double upperOrthant(double a, double b, double rho) {
  const double lo = std::max(a, -9.0);
  if (lo >= 9.0) return 0.0;
  const double s = std::sqrt(1.0 - rho * rho);
  return simpson([&](double z) { return normalPdf(z) * normalCdf((rho * z - b) / s); }, lo, 9.0, 400);
}

// Every argument of Tessel2D_FDM, as a host would hold them: a one-year note with quarterly
// observations on flat curves and volatilities, daily knock-in watch.
struct Deal {
  int16_t mode = 1;
  double level1 = 1.0, level2 = 1.0;
  std::vector<double> curveTenors{1.0};
  std::vector<double> driftRates1{0.03}, driftRates2{0.025}, discountRates{0.035};
  int16_t nCurve = 1;
  std::vector<double> volTenors{1.0};
  std::vector<double> vols1{0.25}, vols2{0.2};
  int16_t nVol = 1;
  double correlation = 0.5;
  double dividendYield1 = 0.01, dividendYield2 = 0.015;
  std::vector<double> lowBarrier{0.85, 0.80, 0.75, 0.70};
  std::vector<double> midBarrier{0.90, 0.85, 0.80, 0.75};
  std::vector<double> highBarrier{1.00, 0.95, 0.90, 0.85};
  std::vector<double> upBarrier{1.1, 1.1, 1.1, 1.1};
  double kiBarrier = 0.6;
  std::vector<double> lowAmount{1.01, 1.02, 1.03, 1.04};
  std::vector<double> midAmount{1.015, 1.03, 1.045, 1.06};
  std::vector<double> highAmount{1.02, 1.04, 1.06, 1.08};
  std::vector<double> periodCoupon{0.002, 0.002, 0.002, 0.08, 0.0};
  std::vector<int16_t> obsDays{91, 182, 273, 365};
  std::vector<int16_t> payDays{94, 185, 276, 368};
  int16_t nObs = 4;
  int16_t kiWatch = 1, redeemedFlag = 0, knockedIn = 0;
  int16_t gridHalf = 20;
  double maxLoss = 1.0;

  // Drift rates equal to half the variance and no dividends: the transformed values then carry no
  // exponential factor in space (alpha = beta = 0).
  void driftFree() {
    dividendYield1 = dividendYield2 = 0.0;
    driftRates1 = {vols1[0] * vols1[0] / 2.0};
    driftRates2 = {vols2[0] * vols2[0] / 2.0};
  }

  // One observation at one year, paid then, with the tiers and the up barrier out of reach: the
  // knocked-in note pays max(worst, 1 - maxLoss).
  void knockedInAtOneYear() {
    nObs = 1;
    lowBarrier = midBarrier = highBarrier = {1e9};
    lowAmount = midAmount = highAmount = {1.0};
    upBarrier = {1e9};
    periodCoupon = {0.0, 0.0};
    obsDays = payDays = {365};
    kiWatch = knockedIn = 1;
  }
};

struct Result {
  int16_t code;
  double price = -1.0, delta1 = -1.0, delta2 = -1.0, gamma1 = -1.0, gamma2 = -1.0, vega1 = -1.0, vega2 = -1.0,
         cross = -1.0;
};

struct TesselFdm2dTest : ::testing::Test {
  notes::test::Library lib{"Tessel_FDM"};
  Tessel2D_FDM_fn price = lib.get<Tessel2D_FDM_fn>("Tessel2D_FDM");
  Tessel2D_FDM_Vega1_fn vega1 = lib.get<Tessel2D_FDM_Vega1_fn>("Tessel2D_FDM_Vega1");
  Tessel2D_FDM_Vega2_fn vega2 = lib.get<Tessel2D_FDM_Vega2_fn>("Tessel2D_FDM_Vega2");
  Tessel1D_FDM_fn price1d = lib.get<Tessel1D_FDM_fn>("Tessel1D_FDM");

  Result run(const Deal& d) const {
    Result r{};
    r.code = price(d.mode, d.level1, d.level2, d.curveTenors.data(), d.driftRates1.data(), d.driftRates2.data(),
                   d.discountRates.data(), d.nCurve, d.volTenors.data(), d.vols1.data(), d.vols2.data(), d.nVol,
                   d.correlation, d.dividendYield1, d.dividendYield2, d.lowBarrier.data(), d.midBarrier.data(),
                   d.highBarrier.data(), d.upBarrier.data(), d.kiBarrier, d.lowAmount.data(), d.midAmount.data(),
                   d.highAmount.data(), d.periodCoupon.data(), d.obsDays.data(), d.payDays.data(), d.nObs, d.kiWatch,
                   d.redeemedFlag, d.knockedIn, d.gridHalf, d.maxLoss, &r.price, &r.delta1, &r.delta2, &r.gamma1,
                   &r.gamma2, &r.vega1, &r.vega2, &r.cross);
    return r;
  }

  double runVega(int asset, const Deal& d) const {
    return (asset == 1 ? vega1 : vega2)(
        d.level1, d.level2, d.curveTenors.data(), d.driftRates1.data(), d.driftRates2.data(), d.discountRates.data(),
        d.nCurve, d.volTenors.data(), d.vols1.data(), d.vols2.data(), d.nVol, d.correlation, d.dividendYield1,
        d.dividendYield2, d.lowBarrier.data(), d.midBarrier.data(), d.highBarrier.data(), d.upBarrier.data(),
        d.kiBarrier, d.lowAmount.data(), d.midAmount.data(), d.highAmount.data(), d.periodCoupon.data(),
        d.obsDays.data(), d.payDays.data(), d.nObs, d.kiWatch, d.redeemedFlag, d.knockedIn, d.gridHalf, d.maxLoss);
  }

  // Prices `d` on the grids of `halves`, coarsest first: the distance to `target` must shrink from
  // each grid to the next. Returns the finest grid's result.
  Result convergingTo(Deal d, double target, std::initializer_list<int16_t> halves) const {
    Result r{};
    double previousError = std::numeric_limits<double>::infinity();
    for (const int16_t m : halves) {
      d.gridHalf = m;
      r = run(d);
      EXPECT_EQ(r.code, 1);
      const double error = std::abs(r.price - target);
      EXPECT_LT(error, previousError) << "M = " << m;
      previousError = error;
    }
    return r;
  }

  // The one-underlying note on underlying 1 of `d`, same terms.
  double price1dOf(const Deal& d) const {
    double p = 0, delta = 0, gamma = 0, vega = 0;
    const int16_t code =
        price1d(1, d.level1, d.curveTenors.data(), d.driftRates1.data(), d.discountRates.data(), d.nCurve,
                d.dividendYield1, d.volTenors.data(), d.vols1.data(), d.nVol, d.lowBarrier.data(), d.midBarrier.data(),
                d.highBarrier.data(), d.upBarrier.data(), d.kiBarrier, d.lowAmount.data(), d.midAmount.data(),
                d.highAmount.data(), d.periodCoupon.data(), d.obsDays.data(), d.payDays.data(), d.nObs, d.kiWatch,
                d.redeemedFlag, d.knockedIn, d.maxLoss, &p, &delta, &gamma, &vega);
    EXPECT_EQ(code, 1);
    return p;
  }
};

void expectNothingWritten(const Result& r, const char* what) {
  for (const double v : {r.price, r.delta1, r.delta2, r.gamma1, r.gamma2, r.vega1, r.vega2, r.cross})
    EXPECT_EQ(v, -1.0) << what;
}

TEST_F(TesselFdm2dTest, ChecksInOrder) {
  using Edit = std::function<void(Deal&)>;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // One breaking edit per check, in check order. Applied from the last to the first on one deal,
  // each newly broken check must take over from every later one already broken.
  const struct {
    int16_t code;
    Edit edit;
  } ordered[] = {
      {-108, [](Deal& d) { d.nCurve = 0; }},
      {-117, [](Deal& d) { d.nVol = 0; }},
      {-100, [](Deal& d) { d.level2 = 0.0; }},
      {-111, [](Deal& d) { d.nObs = 0; }},
      {-101, [](Deal& d) { d.curveTenors[0] = -1.0; }},
      {-102, [](Deal& d) { d.driftRates2[0] = 1.01; }},
      {-103, [](Deal& d) { d.discountRates[0] = 1.5; }},
      {-110, [](Deal& d) { d.correlation = 1.0; }},
      {-104, [](Deal& d) { d.vols2[0] = 0.0; }},
      {-105, [](Deal& d) { d.dividendYield2 = 1.2; }},
      {-106, [](Deal& d) { d.obsDays[1] = 91; }},
      {-107, [](Deal& d) { d.payDays[3] = 360; }},
      {-224, [](Deal& d) { d.gridHalf = 1; }},
      {-109, [](Deal& d) { d.volTenors[0] = 0.0; }},
      {-116, [](Deal& d) { d.lowBarrier[0] = 0.98; }},
      {-121, [](Deal& d) { d.midAmount[1] = 1.05; }},
      {-120, [](Deal& d) { d.kiBarrier = 1.0; }},
      {-125, [](Deal& d) { d.redeemedFlag = 2; }},
      {-126, [](Deal& d) { d.kiWatch = -1; }},
      {-128, [](Deal& d) { d.knockedIn = 3; }},
      {-113, [](Deal& d) { d.maxLoss = 1.5; }},
  };
  Deal deal;
  deal.mode = 2;
  for (auto it = std::rbegin(ordered); it != std::rend(ordered); ++it) {
    it->edit(deal);
    const Result r = run(deal);
    EXPECT_EQ(r.code, it->code);
    expectNothingWritten(r, "ordered");
  }

  // Single edits at the edges of the checks; the accepted ones are priced on a small grid.
  const struct {
    const char* what;
    Edit edit;
    int16_t code;
  } edges[] = {
      {"NaN level", [nan](Deal& d) { d.level1 = nan; }, -100},
      {"infinite level", [inf](Deal& d) { d.level2 = inf; }, -100},
      {"negative level", [](Deal& d) { d.level1 = -0.1; }, -100},
      {"level at the knock-in barrier", [](Deal& d) { d.level1 = 0.6; }, 1},
      {"drift rate of exactly 1", [](Deal& d) { d.driftRates1[0] = 1.0; }, 1},
      {"correlation -1", [](Deal& d) { d.correlation = -1.0; }, -110},
      {"NaN correlation", [nan](Deal& d) { d.correlation = nan; }, -110},
      {"correlation 0.999", [](Deal& d) { d.correlation = 0.999; }, 1},
      {"negative volatility", [](Deal& d) { d.vols1[0] = -0.2; }, -104},
      {"dividend yield of exactly 1", [](Deal& d) { d.dividendYield1 = 1.0; }, 1},
      {"grid half 2", [](Deal& d) { d.gridHalf = 2; }, 1},
      {"grid half 0", [](Deal& d) { d.gridHalf = 0; }, -224},
      {"grid half 1001", [](Deal& d) { d.gridHalf = 1001; }, -224},
      {"grid half 1 on a redeemed note", [](Deal& d) { d.gridHalf = 1, d.redeemedFlag = 1; }, -224},
      {"grid half 1000 on a redeemed note", [](Deal& d) { d.gridHalf = 1000, d.redeemedFlag = 1; }, 1},
      {"tiers unordered at maturity", [](Deal& d) { d.lowBarrier[3] = 0.9; }, 1},
      {"amounts unordered at maturity", [](Deal& d) { d.lowAmount[3] = 1.5; }, 1},
      {"up barrier below 1", [](Deal& d) { d.upBarrier = {0.5, 0.5, 0.5, 0.5}; }, 1},
      {"knock-in barrier of 0", [](Deal& d) { d.kiBarrier = 0.0; }, 1},
      {"negative knock-in barrier", [](Deal& d) { d.kiBarrier = -0.1; }, -120},
      {"negative maximum loss", [](Deal& d) { d.maxLoss = -0.5; }, 1},
      {"maximum loss 1", [](Deal& d) { d.maxLoss = 1.0; }, 1},
      {"NaN maximum loss", [nan](Deal& d) { d.maxLoss = nan; }, -113},
  };
  for (const auto& e : edges) {
    Deal d;
    d.gridHalf = 8;
    e.edit(d);
    const Result r = run(d);
    EXPECT_EQ(r.code, e.code) << e.what;
    if (r.code == 1) {
      EXPECT_TRUE(std::isfinite(r.price) && std::isfinite(r.delta1) && std::isfinite(r.cross)) << e.what;
      EXPECT_EQ(r.vega1, -1.0) << e.what;  // mode 1 never writes the vegas
    } else {
      expectNothingWritten(r, e.what);
    }
  }
}

TEST_F(TesselFdm2dTest, AlreadyRedeemedPaysTheFirstHighAmountWhateverTheMarket) {
  Deal d;
  d.mode = 2;
  d.redeemedFlag = 1;
  const double expected = 10000.0 * 1.02 * std::exp(-0.035 * 94 * kDay);
  for (const double level : {0.3, 1.0, 2.5}) {
    for (const double vol : {0.1, 0.4}) {
      d.level2 = level;
      d.vols1 = {vol};
      const Result r = run(d);
      ASSERT_EQ(r.code, 1);
      EXPECT_NEAR(r.price, expected, 1e-9);
      for (const double g : {r.delta1, r.delta2, r.gamma1, r.gamma2, r.vega1, r.vega2, r.cross}) EXPECT_EQ(g, 0.0);
    }
  }
}

// Without the exponential factor (drifts of half the variance) and with every node redeeming at
// the first observation, the stored values are one constant from that day back to today, which
// the heat steps keep: the price is the first amount discounted from its payment day, and no
// level moves it.
TEST_F(TesselFdm2dTest, DriftFreeNoteRedeemedEverywhereAtTheFirstObservation) {
  Deal d;
  d.vols1 = {0.25};
  d.vols2 = {0.5};
  d.correlation = 0.3;
  d.driftFree();
  d.lowBarrier[0] = d.midBarrier[0] = d.highBarrier[0] = 1e-4;
  d.lowAmount[0] = d.midAmount[0] = d.highAmount[0] = 1.05;
  const double expected = 10000.0 * 1.05 * std::exp(-0.035 * 94 * kDay);
  for (const auto& [level1, level2] : {std::pair{1.0, 1.0}, {0.8, 1.2}, {1.05, 0.7}}) {
    d.level1 = level1;
    d.level2 = level2;
    const Result r = run(d);
    ASSERT_EQ(r.code, 1);
    EXPECT_NEAR(r.price, expected, 1e-7);
    for (const double g : {r.delta1, r.delta2, r.gamma1, r.gamma2, r.cross}) EXPECT_NEAR(g, 0.0, 1e-8);
  }
}

// The knocked-in note with the tiers out of reach pays max(min(S1, S2), F) at one year. Its value
// is F plus the integral over x > F of P(S1 > x, S2 > x), a bivariate normal probability,
// integrated numerically here; its Greeks are central differences of that value. The cases cover
// the rotation: equal volatilities without correlation (theta = 0) and with (theta = pi/4),
// negative correlation, and the second volatility the larger. The grid's error falls with M: on
// the finest grid a price unit per 10,000, a few hundredths of a delta point.
TEST_F(TesselFdm2dTest, FlooredWorstOfMatchesTheBivariateNormalValue) {
  const double floor = 0.8;
  const double df = std::exp(-0.035);
  const struct {
    double vol1, vol2, rho, level1, level2;
  } cases[] = {
      {0.25, 0.25, 0.0, 1.0, 1.0},
      {0.25, 0.25, 0.5, 1.0, 1.0},
      {0.30, 0.20, -0.4, 1.05, 0.95},
      {0.20, 0.30, 0.7, 0.95, 1.1},
  };
  for (const auto& c : cases) {
    // Drift-free: S_i(1) = S_i exp(vol_i Z_i).
    const auto value = [&](double s1, double s2) {
      const double tail = simpson(
          [&](double x) { return upperOrthant(std::log(x / s1) / c.vol1, std::log(x / s2) / c.vol2, c.rho); }, floor,
          5.0, 800);
      return df * (floor + tail);
    };
    const double e = 1e-3;
    const double v = value(c.level1, c.level2);
    const double up1 = value(c.level1 + e, c.level2), down1 = value(c.level1 - e, c.level2);
    const double up2 = value(c.level1, c.level2 + e), down2 = value(c.level1, c.level2 - e);
    const double cross = (value(c.level1 + e, c.level2 + e) - value(c.level1 + e, c.level2 - e) -
                          value(c.level1 - e, c.level2 + e) + value(c.level1 - e, c.level2 - e)) /
                         (4 * e * e);

    Deal d;
    d.vols1 = {c.vol1};
    d.vols2 = {c.vol2};
    d.correlation = c.rho;
    d.level1 = c.level1;
    d.level2 = c.level2;
    d.driftFree();
    d.knockedInAtOneYear();
    d.maxLoss = 1.0 - floor;
    d.gridHalf = 20;
    const Result coarse = run(d);
    d.gridHalf = 80;
    const Result fine = run(d);
    ASSERT_EQ(coarse.code, 1);
    ASSERT_EQ(fine.code, 1);
    const std::string what = "rho " + std::to_string(c.rho);
    EXPECT_NEAR(fine.price, 10000.0 * v, 1.0) << what;
    EXPECT_LT(std::abs(fine.price - 10000.0 * v), std::abs(coarse.price - 10000.0 * v)) << what;
    EXPECT_NEAR(fine.delta1, 100.0 * (up1 - down1) / (2 * e), 0.06) << what;
    EXPECT_NEAR(fine.delta2, 100.0 * (up2 - down2) / (2 * e), 0.06) << what;
    EXPECT_NEAR(fine.gamma1, (up1 - 2 * v + down1) / (e * e), 0.005) << what;
    EXPECT_NEAR(fine.gamma2, (up2 - 2 * v + down2) / (e * e), 0.005) << what;
    EXPECT_NEAR(fine.cross, cross, 0.005) << what;
  }
}

// A knocked-in note paying min(max(S1, 1), 1.15) at one year, the second underlying far above every
// level that matters (its chance of ending below 1.15 is below 1e-6): cash plus a call spread on
// the first, against Black-Scholes.
TEST_F(TesselFdm2dTest, KnockedInCallSpreadOnTheFirstUnderlyingAgainstBlackScholes) {
  Deal d;
  d.correlation = 0.0;
  d.level2 = 2.5;
  d.vols2 = {0.15};
  d.driftFree();
  d.knockedInAtOneYear();
  d.lowBarrier = d.midBarrier = d.highBarrier = {1.15};
  d.lowAmount = d.midAmount = d.highAmount = {1.15};
  d.maxLoss = 0.0;

  const double df = std::exp(-0.035), sd = 0.25, forward = std::exp(0.25 * 0.25 / 2.0);
  const auto d1 = [&](double strike) { return (std::log(forward / strike) + 0.5 * sd * sd) / sd; };
  const auto call = [&](double k) { return df * (forward * normalCdf(d1(k)) - k * normalCdf(d1(k) - sd)); };
  const double value = 10000.0 * (df + call(1.0) - call(1.15));
  const double delta = 100.0 * df * forward * (normalCdf(d1(1.0)) - normalCdf(d1(1.15)));
  const double gamma = df * forward * (normalPdf(d1(1.0)) - normalPdf(d1(1.15))) / sd;

  const Result fine = convergingTo(d, value, {20, 40, 80});
  EXPECT_NEAR(fine.price, value, 1.5);
  EXPECT_NEAR(fine.delta1, delta, 0.03);
  EXPECT_NEAR(fine.gamma1, gamma, 0.005);
  EXPECT_NEAR(fine.delta2, 0.0, 1e-3);
}

// The second underlying far above every barrier, no correlation: the worst level is the first
// underlying's, and the note tends to the one-underlying grid note as M grows. The barriers sit
// midway between two nodes of every grid compared (xi = -0.25, -0.75, .. with xi = ln S1 / (vol1 /
// sqrt 2) and M = 20, 60, 100), where a grid places a jump with an error of second order.
TEST_F(TesselFdm2dTest, OneUnderlyingLimitApproachesTheOneAssetNote) {
  Deal d;
  d.correlation = 0.0;
  d.level2 = 2.5;
  d.vols2 = {0.15};
  d.driftFree();
  const double scale = 0.25 / std::sqrt(2.0);
  const auto at = [&](double xi) { return std::exp(xi * scale); };
  d.highBarrier = {at(-0.25), at(-0.25), at(-0.75), at(-0.75)};
  d.midBarrier = {at(-0.75), at(-0.75), at(-1.25), at(-1.25)};
  d.lowBarrier = {at(-1.25), at(-1.25), at(-1.75), at(-1.75)};
  d.upBarrier = std::vector<double>(4, at(0.75));
  d.kiBarrier = at(-3.25);
  const double oneAsset = price1dOf(d);

  EXPECT_NEAR(convergingTo(d, oneAsset, {20, 60, 100}).price, oneAsset, 0.5);
}

// Swapping the two underlyings (levels, curves, volatilities, dividends) transposes the grid: the
// price and cross gamma stay, the other Greeks swap. Term-structured curves and volatilities.
TEST_F(TesselFdm2dTest, SwappingTheUnderlyingsSwapsTheGreeks) {
  Deal d;
  d.mode = 2;
  d.level1 = 1.02;
  d.level2 = 0.93;
  d.curveTenors = {0.25, 0.5, 1.0};
  d.driftRates1 = {0.02, 0.025, 0.03};
  d.driftRates2 = {0.015, 0.02, 0.022};
  d.discountRates = {0.03, 0.032, 0.035};
  d.nCurve = 3;
  d.volTenors = {0.5, 1.0};
  d.vols1 = {0.28, 0.25};
  d.vols2 = {0.2, 0.22};
  d.nVol = 2;
  d.correlation = 0.35;
  Deal s = d;
  std::swap(s.level1, s.level2);
  std::swap(s.driftRates1, s.driftRates2);
  std::swap(s.vols1, s.vols2);
  std::swap(s.dividendYield1, s.dividendYield2);

  const Result r = run(d), w = run(s);
  ASSERT_EQ(r.code, 1);
  ASSERT_EQ(w.code, 1);
  const double tol = 1e-9;
  EXPECT_NEAR(w.price, r.price, tol * 1e4);
  EXPECT_NEAR(w.delta1, r.delta2, tol * 1e2);
  EXPECT_NEAR(w.delta2, r.delta1, tol * 1e2);
  EXPECT_NEAR(w.gamma1, r.gamma2, tol);
  EXPECT_NEAR(w.gamma2, r.gamma1, tol);
  EXPECT_NEAR(w.cross, r.cross, tol);
  EXPECT_NEAR(w.vega1, r.vega2, tol * 1e2);
  EXPECT_NEAR(w.vega2, r.vega1, tol * 1e2);
}

// At equal volatilities the rotation jumps from +pi/4 to -pi/4 (positive correlation): the grid
// turns by a quarter, onto itself, and the price does not jump. On a deal symmetric in its two
// underlyings each vega bump crosses the jump the other way, and the vegas still agree.
TEST_F(TesselFdm2dTest, PriceIsContinuousAcrossEqualVolatilities) {
  Deal d;
  d.correlation = 0.4;
  d.vols2 = {0.2};
  const auto priceAt = [&](double vol1) {
    Deal x = d;
    x.vols1 = {vol1};
    return run(x).price;
  };
  const double equal = priceAt(0.2);
  EXPECT_NEAR(priceAt(0.2 - 1e-12), equal, 1e-6);
  EXPECT_NEAR(priceAt(0.2 + 1e-12), equal, 1e-6);

  d.mode = 2;
  d.vols1 = d.vols2;
  d.driftRates2 = d.driftRates1;
  d.dividendYield2 = d.dividendYield1;
  const Result r = run(d);
  ASSERT_EQ(r.code, 1);
  EXPECT_NEAR(r.vega1, r.vega2, 1e-7);
  EXPECT_NEAR(r.delta1, r.delta2, 1e-7);
  EXPECT_NEAR(r.gamma1, r.gamma2, 1e-9);
}

TEST_F(TesselFdm2dTest, KnockInStateFollowsTheWatch) {
  Deal d;
  d.level1 = 0.8;
  // Without a watch the knocked-in flag changes nothing.
  d.kiWatch = 0;
  const Result free = run(d);
  d.knockedIn = 1;
  const Result flagged = run(d);
  ASSERT_EQ(free.code, 1);
  EXPECT_EQ(free.price, flagged.price);
  EXPECT_EQ(free.delta1, flagged.delta1);

  // Watched: either level at the barrier counts as knocked in.
  d.kiWatch = 1;
  d.level2 = d.kiBarrier;
  d.knockedIn = 0;
  const Result atBarrier = run(d);
  d.knockedIn = 1;
  const Result knocked = run(d);
  EXPECT_EQ(atBarrier.price, knocked.price);
  EXPECT_EQ(atBarrier.cross, knocked.cross);
  d.level2 = 1.0;
  d.knockedIn = 0;
  EXPECT_GT(run(d).price, knocked.price + 100.0);
}

TEST_F(TesselFdm2dTest, VegaEntriesMatchTheMainEntryAndLeaveTheHostArrays) {
  Deal d;
  d.mode = 2;
  const std::vector<double> vols1 = d.vols1, vols2 = d.vols2;
  const Result r = run(d);
  ASSERT_EQ(r.code, 1);
  EXPECT_EQ(runVega(1, d), r.vega1);
  EXPECT_EQ(runVega(2, d), r.vega2);
  EXPECT_EQ(d.vols1, vols1);
  EXPECT_EQ(d.vols2, vols2);
  // A higher volatility makes the worst level more likely to fall through the tiers: the note loses.
  EXPECT_LT(r.vega1, 0.0);
  EXPECT_LT(r.vega2, 0.0);
}

// The vega entries run no checks: outside the accepted inputs they stay inside their arrays and
// return finite numbers, 0 when there is no grid to price on.
TEST_F(TesselFdm2dTest, UncheckedVegaEntriesStayFinite) {
  using Edit = std::function<void(Deal&)>;
  const struct {
    const char* what;
    Edit edit;
    bool zero;
  } cases[] = {
      {"grid half 1", [](Deal& d) { d.gridHalf = 1; }, true},
      {"negative grid half", [](Deal& d) { d.gridHalf = -7; }, true},
      {"grid half too large to allocate", [](Deal& d) { d.gridHalf = 30000; }, true},
      {"no observation", [](Deal& d) { d.nObs = 0; }, true},
      {"volatility bumped down to 0", [](Deal& d) { d.vols1 = {0.01}; }, false},
      {"volatility 0", [](Deal& d) { d.vols2 = {0.0}; }, false},
      {"correlation 1", [](Deal& d) { d.correlation = 1.0; }, false},
      {"correlation -1 at equal volatilities", [](Deal& d) { d.correlation = -1.0, d.vols2 = d.vols1; }, false},
  };
  for (const auto& c : cases) {
    Deal d;
    d.gridHalf = 10;
    c.edit(d);
    for (const int asset : {1, 2}) {
      const double v = runVega(asset, d);
      EXPECT_TRUE(std::isfinite(v)) << c.what;
      if (c.zero) EXPECT_EQ(v, 0.0) << c.what;
    }
  }

  // A volatility curve whose total variance falls between its tenors has days of volatility 0;
  // the checks accept it (every volatility is positive) and the price stays finite.
  Deal falling;
  falling.mode = 2;
  falling.volTenors = {0.25, 1.0};
  falling.vols1 = {0.5, 0.1};
  falling.vols2 = {0.3, 0.2};
  falling.nVol = 2;
  const Result r = run(falling);
  ASSERT_EQ(r.code, 1);
  for (const double v : {r.price, r.delta1, r.delta2, r.gamma1, r.gamma2, r.vega1, r.vega2, r.cross})
    EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
