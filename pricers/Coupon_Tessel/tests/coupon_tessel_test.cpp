// Coupon_Tessel through its exports, as a host calls it.
//
// Most deals here have zero volatility, so every path is the same deterministic curve: a constant
// level with zero drift, or S0 exp(-q d / 365) with a dividend yield q and zero rates. Their
// prices follow by hand from the payoff rules.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "common/tests/scratch_directory.h"
#include "library.h"
#include "notes/Coupon_Tessel.h"

namespace {

namespace fs = std::filesystem;
using Reals = std::vector<double>;
using Ints = std::vector<int32_t>;

constexpr double kSentinel = -42.0;

// One deal as a host holds it. `fit` sets the counts from the array sizes; tests may then
// override a count on purpose.
struct Note {
  int32_t seed = 0;
  Reals S0 = {1.0}, t = {1.0}, rf = {0.0}, rd = {0.0}, t_vol = {1.0}, vol = {0.0}, rho = {1.0}, div = {0.0};
  Reals X1 = {1.0}, X2 = {1.0}, X3 = {1.0}, X4 = {1.0}, upBarrier = {3.0};
  double downBarrier = 0.5;
  Reals a1 = {0, 0, 0}, a2 = {0, 0, 0}, a3 = {0, 0, 0}, a4 = {0, 0, 0};
  Reals b1 = {0, 0, 0}, b2 = {0, 0, 0}, b3 = {0, 0, 0}, b4 = {0, 0, 0};
  Ints dates = {100}, pay_dates = {100};
  int32_t upBarrierFlag = 0, downBarrierFlag = 0;
  Ints bUpHitted = {0};
  int32_t bDownHitted = 0;
  Reals coupon_Barrier;
  Ints coupon_dates, coupon_pay_dates;
  Reals coupon = {0.0};
  int32_t coupon_downBarrierFlag = 0, coupon_bDownHitted = 0;
  double nTrials = 4, max_loss = 1.0, max_profit = 10.0;
  Reals SC = {1.0};
  int32_t fixedFlag = 0;
  int32_t nt = 0, n_vol = 0, nStock = 0, nStrike = 0, n_coupon = 0;

  Note& fit() {
    nt = static_cast<int32_t>(t.size());
    n_vol = static_cast<int32_t>(t_vol.size());
    nStock = static_cast<int32_t>(S0.size());
    nStrike = static_cast<int32_t>(dates.size());
    n_coupon = static_cast<int32_t>(coupon_dates.size());
    return *this;
  }
  // Tier levels of every observation and underlying, X1 .. X4.
  Note& tiers(double x1, double x2, double x3, double x4) {
    const std::size_t n = dates.size() * S0.size();
    X1.assign(n, x1), X2.assign(n, x2), X3.assign(n, x3), X4.assign(n, x4);
    return *this;
  }
  // Observation days (paid on the same day), with tier coefficients all 0 and no early redemption.
  Note& schedule(Ints days) {
    dates = pay_dates = days;
    upBarrier.assign(days.size(), 3.0);
    for (Reals* v : {&a1, &a2, &a3, &a4, &b1, &b2, &b3, &b4}) v->assign(days.size() + 2, 0.0);
    return tiers(2.0, 2.0, 2.0, 2.0).fit();
  }
  // Underlyings at the same level, independent, with zero volatility and flat zero curves.
  Note& stocks(Reals levels) {
    const std::size_t n = levels.size();
    S0 = SC = levels;
    rf.assign(n * t.size(), 0.0);
    vol.assign(n * t_vol.size(), 0.0);
    div.assign(n, 0.0);
    rho.assign(n * n, 0.0);
    for (std::size_t k = 0; k < n; ++k) rho[k * n + k] = 1.0;
    bUpHitted.assign(n, 0);
    return tiers(X1[0], X2[0], X3[0], X4[0]).fit();
  }
  Note& coupons(Reals barrier, Ints days, Reals amounts, int32_t type) {
    coupon_Barrier = barrier;
    coupon_dates = coupon_pay_dates = days;
    coupon = amounts;
    coupon_downBarrierFlag = type;
    return fit();
  }
};

#define NOTE_ARGS(n)                                                                                              \
  n.S0.data(), n.t.data(), n.rf.data(), n.rd.data(), n.nt, n.t_vol.data(), n.vol.data(), n.n_vol, n.rho.data(),   \
      n.div.data(), n.nStock, n.X1.data(), n.X2.data(), n.X3.data(), n.X4.data(), n.upBarrier.data(),              \
      n.downBarrier, n.a1.data(), n.a2.data(), n.a3.data(), n.a4.data(), n.b1.data(), n.b2.data(), n.b3.data(),   \
      n.b4.data(), n.dates.data(), n.pay_dates.data(), n.nStrike, n.upBarrierFlag, n.downBarrierFlag,               \
      n.bUpHitted.data(), n.bDownHitted, n.coupon_Barrier.data(), n.coupon_dates.data(), n.coupon_pay_dates.data(), \
      n.coupon.data(), n.n_coupon, n.coupon_downBarrierFlag, n.coupon_bDownHitted, n.nTrials, n.max_loss,          \
      n.max_profit, n.SC.data(), n.fixedFlag

// Output arrays, larger than any deal here needs and prefilled, so stray writes show.
struct Outputs {
  Reals p = Reals(16, kSentinel), cf = p, coupon_p = p, coupon_cf = p, result = p;
  double price = kSentinel;
};

struct CouponTesselTest : ::testing::Test {
  notes::test::Library lib{"Coupon_Tessel"};
  Coupon_Tessel_fn main = lib.get<Coupon_Tessel_fn>("Coupon_Tessel");
  Coupon_Tessel_Value_fn valueFn = lib.get<Coupon_Tessel_Value_fn>(COUPON_TESSEL_VALUE_EXPORT);

  int32_t price(const Note& n, Outputs& o, int32_t resultType = 1, int32_t textFlag = 0) const {
    return main(n.seed, resultType, NOTE_ARGS(n), textFlag, o.p.data(), o.cf.data(), o.coupon_p.data(),
                o.coupon_cf.data(), o.result.data());
  }
  // The valuation export: rf and rd taken as zero rates.
  int32_t value(const Note& n, Outputs& o) const {
    return valueFn(n.seed, NOTE_ARGS(n), o.p.data(), o.cf.data(), o.coupon_p.data(), o.coupon_cf.data(), &o.price);
  }
  double valueOf(const Note& n) const {
    Outputs o;
    value(n, o);
    return o.price;
  }
};

// Quarterly par rate s, flat: the zero curve discounts by (1 + s/4)^(-4x).
double quarterlyDf(double s, double years) { return std::pow(1.0 + s / 4.0, -4.0 * years); }

// ---------------------------------------------------------------------------------------------
// Input checks

TEST_F(CouponTesselTest, ChecksInOrder) {
  Note good;
  good.stocks({1.0, 1.0}).schedule({30, 60}).coupons({0.5}, {30}, {0.01, 0.0}, 1);
  good.tiers(1.0, 1.1, 1.2, 1.3);
  struct Case {
    const char* what;
    void (*breakIt)(Note&);
    int32_t code;
  } cases[] = {
      {"curve without points, everything else broken too",
       [](Note& n) { n.nt = 0, n.S0[0] = -1, n.nStrike = 0, n.max_profit = -1; }, -108},
      {"negative level before the observation count", [](Note& n) { n.S0[1] = -0.1, n.nStrike = 0; }, -100},
      {"NaN level", [](Note& n) { n.S0[0] = std::numeric_limits<double>::quiet_NaN(); }, -100},
      {"no observation", [](Note& n) { n.nStrike = 0, n.t[0] = -1; }, -111},
      {"negative tenor", [](Note& n) { n.t[0] = -0.5, n.rf[0] = 2; }, -101},
      {"drift rate above 1", [](Note& n) { n.rf[1] = 1.01, n.rd[0] = 2; }, -102},
      {"discount rate above 1", [](Note& n) { n.rd[0] = 1.01, n.div[0] = 2; }, -103},
      {"dividend above 1", [](Note& n) { n.div[1] = 1.5, n.dates[1] = 30; }, -105},
      {"observation days not increasing", [](Note& n) { n.dates[1] = 30, n.rho[1] = 2; }, -106},
      {"payment before its observation", [](Note& n) { n.pay_dates[1] = 59; }, -107},
      {"payment days not increasing", [](Note& n) { n.pay_dates[0] = 60; }, -107},
      {"correlation above 1", [](Note& n) { n.rho[2] = 1.5, n.X1[0] = 0; }, -110},
      {"no underlying", [](Note& n) { n.nStock = 0; }, -115},
      {"tier level 0", [](Note& n) { n.X1[3] = 0.0, n.b1[0] = -1; }, -116},
      {"tiers out of order", [](Note& n) { n.X2[0] = 1.25; }, -116},
      {"negative fixed coupon", [](Note& n) { n.b3[1] = -0.01, n.downBarrier = -1; }, -121},
      {"negative knock-in barrier", [](Note& n) { n.downBarrier = -0.1, n.upBarrierFlag = 2; }, -120},
      {"up-barrier switch 2", [](Note& n) { n.upBarrierFlag = 2, n.downBarrierFlag = 4; }, -125},
      {"knock-in type 4", [](Note& n) { n.downBarrierFlag = 4, n.bUpHitted[1] = 2; }, -126},
      {"up-barrier touch flag 2", [](Note& n) { n.bUpHitted[1] = 2, n.bDownHitted = -1; }, -127},
      {"knocked-in flag -1", [](Note& n) { n.bDownHitted = -1, n.n_coupon = -1; }, -128},
      {"negative coupon count", [](Note& n) { n.n_coupon = -1, n.nTrials = 0; }, -148},
      {"negative coupon barrier", [](Note& n) { n.coupon_Barrier[0] = -0.5; }, -149},
      {"coupon days not increasing", [](Note& n) { n.coupons({0.5, 0.5}, {30, 30}, {0, 0, 0}, 1); }, -150},
      {"coupon paid before its day", [](Note& n) { n.coupon_pay_dates[0] = 29; }, -151},
      {"coupon type 4", [](Note& n) { n.coupon_downBarrierFlag = 4, n.coupon_bDownHitted = 2; }, -152},
      {"coupon breach flag 2", [](Note& n) { n.coupon_bDownHitted = 2, n.nTrials = 0; }, -153},
      {"no paths", [](Note& n) { n.nTrials = 0, n.max_loss = 2; }, -112},
      {"NaN paths", [](Note& n) { n.nTrials = std::numeric_limits<double>::quiet_NaN(); }, -112},
      {"infinitely many paths", [](Note& n) { n.nTrials = std::numeric_limits<double>::infinity(); }, -112},
      {"maximum loss above 1", [](Note& n) { n.max_loss = 1.01, n.max_profit = -1; }, -113},
      {"negative maximum profit", [](Note& n) { n.max_profit = -0.01, n.n_vol = 0; }, -114},
      {"volatility curve without points", [](Note& n) { n.n_vol = 0; }, -117},
  };
  for (const Case& c : cases) {
    Note n = good;
    c.breakIt(n);
    Outputs o;
    EXPECT_EQ(price(n, o), c.code) << c.what;
    EXPECT_EQ(o.p, Outputs().p) << c.what;
    EXPECT_EQ(o.result, Outputs().result) << c.what;
  }
  Outputs o;
  EXPECT_EQ(price(good, o, 3), -300) << "result type 3";
  EXPECT_EQ(price(good, o, 0), -300) << "result type 0";
  EXPECT_EQ(o.result, Outputs().result);

  // Accepted edges: tier order is not enforced at the last flat index, maturity entries of b may
  // be negative, a rate or dividend of exactly 1 and correlations of +-1 pass.
  struct Accepted {
    const char* what;
    void (*edit)(Note&);
  } accepted[] = {
      {"last flat index out of order", [](Note& n) { n.X1[3] = 1.5; }},
      {"negative maturity coefficient", [](Note& n) { n.b4[2] = -0.5, n.b4[3] = -0.5; }},
      {"limits", [](Note& n) { n.rf[0] = 1.0, n.div[0] = 1.0, n.rho[1] = n.rho[2] = -1.0, n.max_loss = 1.0; }},
      {"no coupon periods", [](Note& n) { n.coupons({}, {}, {0.0}, 0); }},
  };
  for (const Accepted& c : accepted) {
    Note n = good;
    c.edit(n);
    EXPECT_EQ(price(n, o), 0) << c.what;
  }
}

// ---------------------------------------------------------------------------------------------
// Dump log

struct CouponTesselLogTest : CouponTesselTest {
  notes::test::ScratchDirectory scratch{"coupon_tessel_log_"};

  // The log files written so far, which must all lie in the product's directory.
  std::vector<fs::path> logFiles() const {
    std::vector<fs::path> files;
    if (!fs::exists("Coupon_Tessel")) return files;
    for (const auto& e : fs::directory_iterator("Coupon_Tessel")) files.push_back(e.path());
    return files;
  }
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// A one-stock note settled from its fixings at a past observation: 1 + 0.1 paid on day 10.
Note settledNote() {
  Note n;
  n.stocks({1.2}).schedule({0}).coupons({0.8}, {50}, {0.02, 0.03}, 2);
  n.pay_dates = {10};
  n.tiers(0.6, 0.8, 0.9, 1.0);
  n.b4[0] = 0.1;
  n.SC = {1.2};
  return n;
}

const char* const kSettledInputLines =
    "seed : 0\r\n"
    "ResultType : 1\r\n"
    "S0 : 1.200000\r\n"
    "t : 1.000000\r\n"
    "rf : 0.000000\r\n"
    "rd : 0.000000\r\n"
    "nt : 1\r\n"
    "t_vol : 1.000000\r\n"
    "vol : 0.000000\r\n"
    "n_vol : 1\r\n"
    "rho : 1.000000\r\n"
    "div : 0.000000\r\n"
    "nStock : 1\r\n"
    "X1 : 0.600000\r\n"
    "X2 : 0.800000\r\n"
    "X3 : 0.900000\r\n"
    "X4 : 1.000000\r\n"
    "upBarrier : 3.000000\r\n"
    "downBarrier : 0.500000\r\n"
    "a1 : 0.000000, 0.000000, 0.000000\r\n"
    "a2 : 0.000000, 0.000000, 0.000000\r\n"
    "a3 : 0.000000, 0.000000, 0.000000\r\n"
    "a4 : 0.000000, 0.000000, 0.000000\r\n"
    "b1 : 0.000000, 0.000000, 0.000000\r\n"
    "b2 : 0.000000, 0.000000, 0.000000\r\n"
    "b3 : 0.000000, 0.000000, 0.000000\r\n"
    "b4 : 0.100000, 0.000000, 0.000000\r\n"
    "dates : 0\r\n"
    "pay_dates : 10\r\n"
    "nStrike : 1\r\n"
    "upBarrierFlag : 0\r\n"
    "downBarrierFlag : 0\r\n"
    "bUpHitted : 0\r\n"
    "bDownHitted : 0\r\n"
    "coupon_Barrier : 0.800000\r\n"
    "coupon_dates : 50\r\n"
    "coupon_pay_dates : 50\r\n"
    "coupon : 0.020000\r\n"
    "n_coupon : 1\r\n"
    "coupon_downBarrierFlag : 2\r\n"
    "coupon_bDownHitted : 0\r\n"
    "nTrials : 4.000000\r\n"
    "max_loss : 1.000000\r\n"
    "max_profit : 10.000000\r\n"
    "SC : 1.200000\r\n"
    "fixedFlag : 0\r\n"
    "text_flag : 1\r\n";

TEST_F(CouponTesselLogTest, InputAndResultLinesAsWrittenByHand) {
  Outputs o;
  ASSERT_EQ(price(settledNote(), o, 1, 1), 1);
  const auto files = logFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(std::regex_match(files[0].filename().string(),
                               std::regex(R"(Coupon_Tessel_\d{8}__\d{2}_\d{2}_\d{2}_(0|[1-9]\d{0,2})\.txt)")));
  EXPECT_EQ(contents(files[0]), std::string(kSettledInputLines) +
                                    "ResultPrice : 11000.000000\r\n"
                                    "p : 1.000000, 0.000000, 0.000000\r\n"
                                    "cf : 11000.000000, 0.000000, 0.000000\r\n"
                                    "coupon_p : 0.000000, 0.000000\r\n"
                                    "coupon_cf : 0.000000, 0.000000\r\n");
}

TEST_F(CouponTesselLogTest, FailedCheckLeavesOnlyItsInputLines) {
  Note n = settledNote();
  n.nt = 0;
  Outputs o;
  ASSERT_EQ(price(n, o, 1, 1), -108);
  const auto files = logFiles();
  ASSERT_EQ(files.size(), 1u);
  std::string expected = kSettledInputLines;
  expected.replace(expected.find("t : 1.000000\r\n"), 14, "t : \r\n");
  expected.replace(expected.find("rf : 0.000000\r\n"), 15, "rf : \r\n");
  expected.replace(expected.find("rd : 0.000000\r\n"), 15, "rd : \r\n");
  expected.replace(expected.find("nt : 1"), 6, "nt : 0");
  EXPECT_EQ(contents(files[0]), expected);
}

TEST_F(CouponTesselLogTest, UnwritableLogLeavesThePricingAlone) {
  std::ofstream("Coupon_Tessel") << "a file where the log directory should be";
  Outputs o;
  ASSERT_EQ(price(settledNote(), o, 1, 1), 1);
  EXPECT_DOUBLE_EQ(o.result[0], 11000.0);
  EXPECT_TRUE(fs::is_regular_file("Coupon_Tessel"));
}

TEST_F(CouponTesselLogTest, FlagOtherThanOneWritesNothing) {
  Outputs o;
  for (int32_t flag : {0, 2, -1}) ASSERT_EQ(price(settledNote(), o, 1, flag), 1);
  EXPECT_TRUE(fs::is_empty(fs::current_path()));
}

// ---------------------------------------------------------------------------------------------
// Settlement from the fixings

TEST_F(CouponTesselTest, PastObservationSettlesFromTheFixings) {
  // Two stocks; the second observation is past and paid on day 20, the last is ahead.
  const double s = 0.04;  // flat par curve
  struct Case {
    const char* what;
    Reals SC;
    int32_t code;
    double payment;  // of the tier met, on the worst fixing
  } cases[] = {
      {"X4 met up to 1e-11 below", {1.0 - 5e-12, 1.3}, 1, 1 + 0.4 + 0.5 * (1.0 - 5e-12 - 1)},
      {"X4 missed beyond the tolerance, X3 met", {1.0 - 3e-11, 1.3}, 1, 1 + 0.3 + 0.25 * (1.0 - 3e-11 - 1)},
      {"X1 met", {0.75, 0.7}, 1, 1 + 0.1},
      {"no tier met: the simulation follows", {0.69, 1.3}, 0, 0},
  };
  for (const Case& c : cases) {
    Note n;
    n.stocks({0.9, 0.9}).schedule({-30, -5, 100});
    n.pay_dates = {-20, 20, 110};
    n.t = {0.5, 1.0};
    n.rf.assign(4, s), n.rd.assign(2, s);
    n.fit().tiers(0.7, 0.8, 0.9, 1.0);
    n.a3[1] = 0.25, n.a4[1] = 0.5;
    n.b1[1] = 0.1, n.b3[1] = 0.3, n.b4[1] = 0.4;
    n.SC = c.SC;
    n.nTrials = 1e15;  // a settled note simulates no path, or this would not end
    if (c.code == 0) n.nTrials = 2;
    Outputs o;
    ASSERT_EQ(price(n, o), c.code) << c.what;
    if (c.code != 1) continue;
    EXPECT_NEAR(o.result[0], c.payment * 10000 * quarterlyDf(s, 20 / 365.0), 1e-8) << c.what;
    EXPECT_EQ(o.p[1], 1.0) << c.what;
    EXPECT_DOUBLE_EQ(o.cf[1], 10000 * c.payment) << c.what;
    EXPECT_EQ(o.p[0] + o.p[2] + o.p[3] + o.p[4], 0.0) << c.what;
    EXPECT_EQ(o.p[5], kSentinel) << c.what;
  }
}

TEST_F(CouponTesselTest, FixedMaturityUsesTheMaturityPairsOfA4B4) {
  // Maturity fixed (day 0) and paid on day 30 at zero rates; worst fixing 0.6, below every tier.
  // a3, b3 hold other values at the same entries: they must not be read.
  struct Case {
    const char* what;
    int32_t type, bDownHitted;
    double downBarrier;
    int outcome;
    double payment;
  } cases[] = {
      {"type 0 above the barrier", 0, 1, 0.5, 1, 1 + 0.02 + 0.5 * (0.6 - 1)},
      {"type 0 at the barrier", 0, 0, 0.6, 2, 1 - 0.4},  // 1 + 0 + 1 x (0.6 - 1), floor 0.3
      {"type 3 below the barrier", 3, 0, 0.65, 2, 1 - 0.4},
      {"type 1 knocked in by the flag", 1, 1, 0.1, 2, 1 - 0.4},
      {"type 2 not knocked in", 2, 0, 0.9, 1, 1 + 0.02 + 0.5 * (0.6 - 1)},
  };
  for (const Case& c : cases) {
    Note n;
    n.stocks({0.6, 0.8}).schedule({-10, 0});
    n.pay_dates = {-5, 30};
    n.tiers(0.7, 0.8, 0.9, 1.0);
    n.a4 = {0, 0, 0.5, 1.0}, n.b4 = {0, 0, 0.02, 0};
    n.a3 = {0, 9, 9, 9}, n.b3 = {0, 9, 9, 9};
    n.SC = {0.6, 0.8};
    n.max_loss = 0.7;
    n.downBarrierFlag = c.type, n.bDownHitted = c.bDownHitted, n.downBarrier = c.downBarrier;
    Outputs o;
    ASSERT_EQ(price(n, o), 1) << c.what;
    EXPECT_DOUBLE_EQ(o.result[0], 10000 * c.payment) << c.what;
    EXPECT_EQ(o.p[1 + c.outcome], 1.0) << c.what;
    EXPECT_DOUBLE_EQ(o.cf[1 + c.outcome], 10000 * c.payment) << c.what;
  }
  // The loss floor applies when the knocked-in amount is below it.
  Note n;
  n.stocks({0.2}).schedule({0});
  n.pay_dates = {30};
  n.a4 = {0, 1.0, 1.0}, n.SC = {0.2}, n.max_loss = 0.7, n.downBarrier = 0.5;
  Outputs o;
  ASSERT_EQ(price(n, o), 1);
  EXPECT_DOUBLE_EQ(o.result[0], 10000 * 0.3);
  EXPECT_EQ(o.p[2], 1.0);
}

TEST_F(CouponTesselTest, PastCouponIsRecordedAndTheRestSimulated) {
  // One observation ahead (day 40, also maturity); the coupon of day -5 is fixed but paid on day 10.
  // The maturity observation lies ahead, so nothing is settled; the coupon leg records the fixed
  // coupon without adding it to the price. Constant level 1.1 above X4 = 1: redemption at 1.
  struct Case {
    int32_t type, breached;
    double sc;
    bool paid;
  } cases[] = {{0, 1, 0.1, true},  {1, 0, 0.1, true},  {1, 1, 0.9, false}, {2, 0, 0.81, true},
               {2, 0, 0.8, false}, {3, 0, 0.1, true},  {3, 1, 0.9, false}};
  for (const Case& c : cases) {
    Note n;
    n.stocks({1.1}).schedule({40}).coupons({0.8}, {-5}, {0.02, 0.05}, c.type);
    n.tiers(1.0, 1.0, 1.0, 1.0);
    n.coupon_pay_dates = {10};
    n.coupon_bDownHitted = c.breached, n.SC = {c.sc};
    Outputs o;
    ASSERT_EQ(price(n, o), 0) << c.type << " " << c.sc;
    EXPECT_DOUBLE_EQ(o.result[0], 10000.0);
    EXPECT_EQ(o.coupon_p[0], c.paid ? 1.0 : 0.0) << c.type << " " << c.sc;
    EXPECT_DOUBLE_EQ(o.coupon_cf[0], c.paid ? 200.0 : 0.0) << c.type << " " << c.sc;
    EXPECT_EQ(o.p[0], 1.0);
  }
}

TEST_F(CouponTesselTest, FixingsSettleNothingWhenNoObservationIsFixed) {
  // Every day ahead: no settlement even with fixings that meet every tier.
  Note n;
  n.stocks({1.1}).schedule({10, 20});
  n.tiers(1.0, 1.0, 1.0, 1.0);
  n.b4 = {0.05, 0.1, 0, 0};
  n.SC = {5.0};
  Outputs o;
  ASSERT_EQ(price(n, o), 0);
  EXPECT_NEAR(o.result[0], 10500.0, 1e-9);  // the first observation redeems on the path
}

// ---------------------------------------------------------------------------------------------
// Deterministic paths

TEST_F(CouponTesselTest, EveryUnderlyingAboveTheBarrierRedeemsOnTodaysLevelsWithoutDrawing) {
  Note n;
  n.stocks({0.9, 1.2}).schedule({30, 60});
  n.pay_dates = {35, 60};
  n.vol.assign(2, 0.3);
  n.rd = {0.05};
  n.bUpHitted = {1, 1};
  n.tiers(0.5, 0.6, 0.7, 1.0);
  n.a4[0] = 2.0, n.b4[0] = 0.1;
  // Underlying 0 is the worst against X4: 1 + 0.1 + 2 x (0.9 - 1) = 0.9, discounted 35 days.
  Note simulated = n;
  simulated.bUpHitted = {1, 0};

  // The stream after [seed 0 run, seed 1 run] is the same with or without this call in between.
  simulated.seed = 0;
  valueOf(simulated);
  n.seed = 1;
  Outputs o;
  ASSERT_EQ(value(n, o), 0);
  simulated.seed = 1;
  const double afterRedeemed = valueOf(simulated);
  simulated.seed = 0;
  valueOf(simulated);
  simulated.seed = 1;
  EXPECT_EQ(valueOf(simulated), afterRedeemed);

  EXPECT_DOUBLE_EQ(o.price, 0.9 * 10000 * std::exp(-0.05 * 35 / 365.0));
  EXPECT_EQ(o.p[0], 1.0);
  EXPECT_DOUBLE_EQ(o.cf[0], 9000.0);
  EXPECT_EQ(o.p[1] + o.p[2] + o.p[3], 0.0);
}

TEST_F(CouponTesselTest, CouponBarrierTypesOnARisingPath) {
  // One stock from 0.8 rising as 0.8 exp(0.5 d / 365) (dividend yield -0.5, zero rates): it
  // crosses the coupon barrier 0.85 between days 44 and 45. Coupon days 30, 60 and 90.
  //   type 0 pays all three; type 2 pays where the day's level is above 0.85 (days 60, 90);
  //   type 1 pays where no day of the period touched 0.85 (period 61-90 only);
  //   type 3 never pays after the first breach (day 1).
  ASSERT_LT(0.8 * std::exp(0.5 * 44 / 365), 0.85);
  ASSERT_GT(0.8 * std::exp(0.5 * 45 / 365), 0.85);
  struct Case {
    int32_t type;
    Reals paid;
  } cases[] = {{0, {1, 1, 1}}, {1, {0, 0, 1}}, {2, {0, 1, 1}}, {3, {0, 0, 0}}};
  for (const Case& c : cases) {
    Note n;
    n.stocks({0.8}).schedule({100}).coupons({0.85, 0.85, 0.85}, {30, 60, 90}, {0.01, 0.02, 0.04, 0.08}, c.type);
    n.div = {-0.5};
    Outputs o;
    ASSERT_EQ(price(n, o), 0);
    const double coupons = 0.01 * c.paid[0] + 0.02 * c.paid[1] + 0.04 * c.paid[2];
    EXPECT_NEAR(o.result[0], 10000 * (1 + coupons), 1e-9) << "type " << c.type;
    for (int b = 0; b < 3; ++b) EXPECT_EQ(o.coupon_p[b], c.paid[b]) << "type " << c.type << " coupon " << b;
    EXPECT_EQ(o.coupon_p[3], 0.0);
    EXPECT_EQ(o.p[1], 1.0);  // maturity without knock-in
  }
}

TEST_F(CouponTesselTest, LevelsExactlyAtTheirBarriers) {
  // Zero drift and volatility: the level stays exactly at S0 = 0.8 on every day.
  Note base;
  base.stocks({0.8}).schedule({10, 20}).coupons({0.8}, {5}, {0.01, 0.0}, 0);
  base.a4 = {0, 0, 1, 1};  // maturity pays the level either way
  struct Case {
    const char* what;
    void (*edit)(Note&);
    double price;
  } cases[] = {
      {"tier level equal: met", [](Note& n) { n.tiers(0.8, 0.9, 0.9, 0.9), n.b1[0] = 0.5; }, 10000 * (1.5 + 0.01)},
      {"up barrier equal: X4 tier met", [](Note& n) { n.upBarrier = {0.8, 0.8}, n.b4[0] = 0.3; }, 10000 * (1.3 + 0.01)},
      {"knock-in barrier equal: knocked in", [](Note& n) { n.downBarrierFlag = 1, n.downBarrier = 0.8, n.max_loss = 0.1; },
       10000 * (0.9 + 0.01)},
      {"knock-in type 3 equal, daily: knocked in and recovered at the barrier",
       [](Note& n) { n.downBarrierFlag = 3, n.downBarrier = 0.8, n.coupon[1] = 0.2; }, 10000 * (1.2 + 0.01)},
      {"coupon type 1 barrier equal: breached", [](Note& n) { n.coupon_downBarrierFlag = 1; }, 10000 * 0.8},
      {"coupon type 2 barrier equal: not paid", [](Note& n) { n.coupon_downBarrierFlag = 2; }, 10000 * 0.8},
  };
  for (const Case& c : cases) {
    Note n = base;
    c.edit(n);
    Outputs o;
    ASSERT_EQ(price(n, o), 0) << c.what;
    EXPECT_NEAR(o.result[0], c.price, 1e-9) << c.what;
  }
}

TEST_F(CouponTesselTest, MaturityPaymentsByKnockInType) {
  // Constant worst level W over the whole life; maturity pays 1 + b4 + a4 (W - 1) with the
  // coefficients (0.5, 0.02) without and (1, 0) with knock-in, the latter floored at 1 - 0.3.
  struct Case {
    const char* what;
    int32_t type;
    double W;
    int32_t bDownHitted;
    int outcome;  // 0: without, 1: with knock-in
    double payment;
  } cases[] = {
      {"type 0 above: no knock-in", 0, 0.65, 0, 0, 1.02 + 0.5 * (0.65 - 1)},
      {"type 0 below: no floor", 0, 0.5, 0, 1, 0.5},
      {"type 1 below from the start: floored", 1, 0.5, 0, 1, 0.7},
      {"type 1 knocked in earlier: W above the floor", 1, 0.8, 1, 1, 0.8},
      {"type 2 below at the last observation", 2, 0.5, 0, 1, 0.7},
      {"type 3 below: no recovery", 3, 0.5, 0, 1, 0.7},
      {"type 1 above", 1, 0.9, 0, 0, 1.02 + 0.5 * (0.9 - 1)},
  };
  for (const Case& c : cases) {
    Note n;
    n.stocks({c.W, 1.5}).schedule({10, 20});
    n.a4 = {0, 0, 0.5, 1.0}, n.b4 = {0, 0, 0.02, 0.0};
    n.downBarrierFlag = c.type, n.downBarrier = 0.6, n.bDownHitted = c.bDownHitted, n.max_loss = 0.3;
    Outputs o;
    ASSERT_EQ(price(n, o), 0) << c.what;
    EXPECT_NEAR(o.result[0], 10000 * c.payment, 1e-9) << c.what;
    EXPECT_EQ(o.p[2 + c.outcome], 1.0) << c.what;
    EXPECT_NEAR(o.cf[2 + c.outcome], 10000 * c.payment, 1e-9) << c.what;
  }
}

TEST_F(CouponTesselTest, KnockInType3RecoveredPaysTheRecoveryCoupon) {
  // From 0.55 rising as 0.55 exp(0.5 d / 365): below the barrier 0.6 on day 1, 0.605 by day 70.
  ASSERT_GT(0.55 * std::exp(0.5 * 70 / 365), 0.6);
  Note n;
  n.stocks({0.55}).schedule({70}).coupons({}, {}, {0.07}, 0);
  n.div = {-0.5};
  n.downBarrierFlag = 3, n.downBarrier = 0.6, n.max_loss = 1.0;
  n.a4 = {0, 0, 1};
  Outputs o;
  ASSERT_EQ(price(n, o), 0);
  EXPECT_NEAR(o.result[0], 10000 * 1.07, 1e-9);
  EXPECT_EQ(o.p[1], 1.0);
  EXPECT_EQ(o.coupon_p[0], 1.0);
  EXPECT_NEAR(o.coupon_cf[0], 700.0, 1e-9);
}

TEST_F(CouponTesselTest, ProfitCapOnlyAtTheLastObservation) {
  // Level 1.5 constant above X4 = 1: the X4 tier pays 1 + 1 x (1.5 - 1) = 1.5; cap 1 + 0.2.
  for (const Ints& days : {Ints{10}, Ints{10, 20}}) {
    Note n;
    n.stocks({1.5}).schedule(days);
    n.tiers(1.0, 1.0, 1.0, 1.0);
    n.a4[0] = 1.0;
    n.max_profit = 0.2;
    Outputs o;
    ASSERT_EQ(price(n, o), 0);
    EXPECT_DOUBLE_EQ(o.result[0], days.size() == 1 ? 12000.0 : 15000.0);
    EXPECT_DOUBLE_EQ(o.cf[0], days.size() == 1 ? 12000.0 : 15000.0);
  }
}

TEST_F(CouponTesselTest, RedemptionOnACouponDayEndsTheNoteBeforeItsCoupon) {
  Note n;
  n.stocks({1.1}).schedule({20, 40}).coupons({0.5, 0.5}, {10, 20}, {0.01, 0.02, 0}, 0);
  n.tiers(1.0, 1.0, 1.0, 1.0);
  Outputs o;
  ASSERT_EQ(price(n, o), 0);
  EXPECT_NEAR(o.result[0], 10000 * (1 + 0.01), 1e-9);
  EXPECT_EQ(o.coupon_p[0], 1.0);
  EXPECT_EQ(o.coupon_p[1], 0.0);
}

TEST_F(CouponTesselTest, ObservationWindowOfTheSimulationExport) {
  // Falling as 1.02 exp(-0.5 d / 365): above X4 = 1 up to day 14, below from day 15 on. The
  // observation of day 16 meets X4 only when its window reaches back to day 14.
  auto cont = lib.get<Coupon_Tessel_Continue_fn>(COUPON_TESSEL_CONTINUE_EXPORT);
  ASSERT_GT(1.02 * std::exp(-0.5 * 14 / 365), 1.0);
  ASSERT_LT(1.02 * std::exp(-0.5 * 15 / 365), 1.0);
  Note n;
  n.stocks({1.02}).schedule({16});
  n.pay_dates = {30};
  n.div = {0.5};
  n.rd = {0.03};
  n.tiers(1.0, 1.0, 1.0, 1.0);
  n.b4 = {0.2, 0, 0};
  for (int32_t window : {1, 2, 3, 0}) {
    const Ints windows = {window};
    Outputs o;
    Reals obsDf(4, kSentinel), couponDf(1, kSentinel);
    Reals zeroed(16, 0.0);
    o.p = o.cf = o.coupon_p = o.coupon_cf = zeroed;
    ASSERT_EQ(cont(n.seed, n.S0.data(), n.t.data(), n.rf.data(), n.rd.data(), n.nt, n.t_vol.data(), n.vol.data(),
                   n.n_vol, n.rho.data(), n.div.data(), n.nStock, n.X1.data(), n.X2.data(), n.X3.data(),
                   n.X4.data(), n.upBarrier.data(), n.downBarrier, n.a1.data(), n.a2.data(), n.a3.data(),
                   n.a4.data(), n.b1.data(), n.b2.data(), n.b3.data(), n.b4.data(), n.dates.data(),
                   n.pay_dates.data(), windows.data(), n.nStrike, n.upBarrierFlag, n.downBarrierFlag,
                   n.bUpHitted.data(), n.bDownHitted, n.coupon_Barrier.data(), n.coupon_dates.data(),
                   n.coupon_pay_dates.data(), n.coupon.data(), n.n_coupon, n.coupon_downBarrierFlag,
                   n.coupon_bDownHitted, n.nTrials, n.max_loss, n.max_profit, o.p.data(), o.cf.data(),
                   obsDf.data(), o.coupon_p.data(), o.coupon_cf.data(), couponDf.data(), &o.price),
              0);
    const double df = std::exp(-0.03 * 30 / 365.0);
    const bool early = window == 3;
    EXPECT_NEAR(o.price, 10000 * (early ? 1.2 : 1.0) * df, 1e-9) << window;
    EXPECT_EQ(o.p[early ? 0 : 1], 1.0) << window;
    EXPECT_DOUBLE_EQ(obsDf[0], df) << window;
    EXPECT_DOUBLE_EQ(obsDf[1], early ? kSentinel : df) << window;  // maturity reached only without redemption
  }
}

// ---------------------------------------------------------------------------------------------
// Simulation against closed forms

TEST_F(CouponTesselTest, DigitalAtMaturityMatchesBlackScholes) {
  // One year, sigma 0.2, zero rates: the X4 tier at 1 pays 1.1 with probability N(d2), d2 = -0.1;
  // otherwise the maturity pays 1. With rho = 1 two identical underlyings make the same note.
  const double N = 20000;
  const double expected = 0.5 * std::erfc(0.1 / std::sqrt(2.0));  // N(-0.1)
  const double tolerance = 4 * std::sqrt(expected * (1 - expected) / N);
  for (int stocks : {1, 2}) {
    Note n;
    n.stocks(Reals(stocks, 1.0)).schedule({365});
    n.rho.assign(stocks * stocks, 1.0);
    n.vol.assign(stocks, 0.2);
    n.tiers(1.0, 1.0, 1.0, 1.0);
    n.b4 = {0.1, 0, 0};
    n.downBarrier = 0.0;
    n.nTrials = N;
    Outputs o;
    ASSERT_EQ(price(n, o), 0);
    EXPECT_NEAR(o.p[0], expected, tolerance) << stocks;
    EXPECT_NEAR(o.p[0] + o.p[1], 1.0, 1e-12) << stocks;
    EXPECT_NEAR(o.result[0], 10000 * (1 + 0.1 * o.p[0]), 1e-7) << stocks;
  }
}

TEST_F(CouponTesselTest, ForwardOfTheWorstLevelAtMaturity) {
  // Maturity pays the level (a4 = 1, b4 = 0, no knock-in below 0): the price is 10000 x the
  // discounted forward S0 exp((z_f - q) T) exp(-z_d T), for zero drift curve z_f, discount z_d.
  Note n;
  n.stocks({1.0}).schedule({730});
  n.vol = {0.25}, n.rf = {0.03}, n.rd = {0.05}, n.div = {0.01};
  n.tiers(1e6, 1e6, 1e6, 1e6);
  n.a4 = {0, 1, 1}, n.downBarrier = 0.0, n.nTrials = 20000;
  const double T = 2.0;
  const double forward = std::exp((0.03 - 0.01) * T) * std::exp(-0.05 * T);
  const double sd = forward * std::sqrt(std::exp(0.25 * 0.25 * T) - 1) / std::sqrt(n.nTrials);
  EXPECT_NEAR(valueOf(n) / 10000, forward, 4 * sd);
}

// ---------------------------------------------------------------------------------------------
// Random stream

TEST_F(CouponTesselTest, SeedZeroRestartsAndOtherSeedsContinue) {
  Note n;
  n.stocks({1.0, 1.0}).schedule({60, 120});
  n.vol.assign(2, 0.3);
  n.tiers(0.8, 0.9, 1.0, 1.05);
  n.a1 = n.a2 = n.a3 = n.a4 = {0.5, 0.5, 1, 1};
  n.nTrials = 50;
  n.seed = 0;
  const double first = valueOf(n);
  n.seed = 7;
  const double continued = valueOf(n);
  n.seed = 0;
  EXPECT_EQ(valueOf(n), first);
  n.seed = 1;
  EXPECT_EQ(valueOf(n), continued);  // any nonzero seed continues the same stream
  EXPECT_NE(continued, first);

  // A fresh thread starts its own stream: its first call continues from the start, like seed 0.
  double inThread = 0;
  std::thread([&] {
    Note m = n;
    m.seed = 1;
    inThread = valueOf(m);
  }).join();
  EXPECT_EQ(inThread, first);
}

// ---------------------------------------------------------------------------------------------
// Sensitivities

TEST_F(CouponTesselTest, SensitivitiesOfALinearNote) {
  // Zero volatility and zero rates; maturity pays 1 + 0.6 (W - 1) on the worst level W = S0[0] =
  // 0.9 (the other stays at 1.4 under every bump), T = 200 days.
  Note n;
  n.stocks({0.9, 1.4}).schedule({100, 200});
  n.a4 = {0, 0, 0.6, 0.6};
  n.downBarrier = 0.0;
  Outputs o;
  ASSERT_EQ(price(n, o, 2), 0);
  const double T = 200 / 365.0;
  // With zero rates r on both curves the level grows as exp(r T) and is discounted by exp(-r T).
  const auto V = [&](double r) { return 10000 * (1 + 0.6 * (0.9 * std::exp(r * T) - 1)) * std::exp(-r * T); };
  EXPECT_NEAR(o.result[0], V(0), 1e-9);  // price
  // delta of the worst: 10000 x 0.6 x 0.02 S x 0.5 / (S 0.01 100) = 60; the other is never the worst
  EXPECT_NEAR(o.result[1], 60.0, 1e-9);
  EXPECT_EQ(o.result[2], 0.0);
  EXPECT_NEAR(o.result[3], 0.0, 1e-9);  // linear: no gamma
  EXPECT_NEAR(o.result[4], 0.0, 1e-9);
  // Volatility bumps of +-0.01 from 0 give the same daily volatility 0.01: no vega, no vanna.
  EXPECT_EQ(o.result[5], 0.0);
  EXPECT_EQ(o.result[6], 0.0);
  EXPECT_NEAR(o.result[7], 0.0, 1e-9);  // theta: nothing to discount at zero rates
  EXPECT_NEAR(o.result[8], (V(0.01) - V(-0.01)) * 0.5, 1e-8);  // rho
  EXPECT_NEAR(o.result[9], 0.0, 1e-9);
  EXPECT_NEAR(o.result[10], 0.0, 1e-9);
  EXPECT_EQ(o.result[13], kSentinel);  // 5 x 2 + 3 entries only

  Outputs priceOnly;
  ASSERT_EQ(price(n, priceOnly, 1), 0);
  EXPECT_EQ(priceOnly.result[0], o.result[0]);
  EXPECT_EQ(priceOnly.result[1], kSentinel);

  // The exports give the same numbers as the main entry (zero par rates are zero zero rates).
  const auto deltaFn = lib.get<Coupon_Tessel_Delta_fn>(COUPON_TESSEL_DELTA_EXPORT);
  const auto gammaFn = lib.get<Coupon_Tessel_Gamma_fn>(COUPON_TESSEL_GAMMA_EXPORT);
  const auto crossFn = lib.get<Coupon_Tessel_Cross_fn>(COUPON_TESSEL_CROSS_EXPORT);
  EXPECT_EQ(deltaFn(0, 1, NOTE_ARGS(n)), o.result[1]);
  EXPECT_EQ(crossFn(0, 2, 2, NOTE_ARGS(n)), gammaFn(0, 2, NOTE_ARGS(n)));
  EXPECT_EQ(deltaFn(0, 3, NOTE_ARGS(n)), 0.0);  // no third underlying
  EXPECT_EQ(deltaFn(0, 0, NOTE_ARGS(n)), 0.0);
  // Worst of two at 1.1 and 0.9 bumps: the cross term of min(S0, S1) is 0 away from the kink.
  EXPECT_NEAR(crossFn(0, 1, 2, NOTE_ARGS(n)), 0.0, 1e-9);
}

TEST_F(CouponTesselTest, ThetaMovesEveryDateFourDays) {
  // Redemption of 1 paid 30 days after the observation; zero drift, discount zero rate 5 %:
  // V(days) = 10000 exp(-0.05 (pay) / 365). Backward when dates[0] - 4 > 0, forward otherwise.
  const auto thetaFn = lib.get<Coupon_Tessel_Theta_fn>(COUPON_TESSEL_THETA_EXPORT);
  const auto V = [](double pay) { return 10000 * std::exp(-0.05 * pay / 365); };
  for (int32_t first : {5, 4, 1}) {
    Note n;
    n.stocks({1.0}).schedule({first, 50});
    n.pay_dates = {first + 30, 80};
    n.tiers(1.0, 1.0, 1.0, 1.0);
    n.rd = {0.05};
    const double pay = first + 30;
    const double expected = first > 4 ? (V(pay - 4) - V(pay)) * 0.25 : (V(pay) - V(pay + 4)) * 0.25;
    EXPECT_NEAR(thetaFn(0, NOTE_ARGS(n)), expected, 1e-9) << first;
  }
}

TEST_F(CouponTesselTest, RhoAndVegaExports) {
  // Rho shifts drift and discount zero rates together. The tier at 0.5 redeems every path at 1 on
  // day 73, so V(r) = 10000 exp(-r T) with T = 0.2.
  const auto rhoFn = lib.get<Coupon_Tessel_Rho_fn>(COUPON_TESSEL_RHO_EXPORT);
  const auto vegaFn = lib.get<Coupon_Tessel_Vega_fn>(COUPON_TESSEL_VEGA_EXPORT);
  Note n;
  n.stocks({1.0}).schedule({73});
  n.tiers(0.5, 0.5, 0.5, 0.5);
  n.rd = {0.03}, n.rf = {0.03};
  const double T = 0.2;
  EXPECT_NEAR(rhoFn(0, NOTE_ARGS(n)), (std::exp(-0.04 * T) - std::exp(-0.02 * T)) * 0.5 * 10000, 1e-9);
  // Far from every level, volatility does not matter: the tier at 0.5 is met on every path.
  n.vol = {0.2};
  EXPECT_NEAR(vegaFn(0, 1, NOTE_ARGS(n)), 0.0, 1e-9);
}

}  // namespace
