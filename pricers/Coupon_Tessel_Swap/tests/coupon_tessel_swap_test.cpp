// Coupon_Tessel_Swap through its exports, as a host calls it.
//
// Most deals here have zero volatility and zero drift, so every path keeps the levels of today (or
// S0 exp(-q d / 365) with a dividend yield q). Their prices follow by hand from the payment rules
// and the funding leg's definition, with zero rates given directly to the valuation export:
// DF(d) = exp(-z d / 365).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "common/tests/scratch_directory.h"
#include "library.h"
#include "notes/Coupon_Tessel_Swap.h"

namespace {

namespace fs = std::filesystem;
using Reals = std::vector<double>;
using Ints = std::vector<int32_t>;

constexpr double kSentinel = -42.0;
constexpr double kYear = 365.0;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

double df(double zero, double days) { return std::exp(-zero * days / kYear); }

// One swap as a host holds it: one underlying at 1.0, two observations, three funding periods.
// `fit` sets the counts from the array sizes; tests may then override a count on purpose.
struct Swap {
  int32_t seed = 0;
  Reals S0 = {1.0}, t = {1.0}, rf = {0.0}, rd = {0.04}, t_vol = {1.0}, vol = {0.0}, rho = {1.0}, div = {0.0};
  Reals X1, X2, X3, X4, upBarrier;
  double downBarrier = 0.5;
  Reals a1, a2, a3, a4, b1, b2, b3, b4;
  Ints dates, pay_dates;
  int32_t upBarrierFlag = 0, downBarrierFlag = 1;
  Ints bUpHitted = {0};
  int32_t bDownHitted = 0;
  Reals coupon_Barrier;
  Ints coupon_dates, coupon_pay_dates;
  Reals coupon = {0.0};
  int32_t coupon_downBarrierFlag = 0, coupon_bDownHitted = 0;
  double nTrials = 3, max_loss = 1.0, max_profit = 10.0;
  Reals SC = {1.0};
  int32_t fixedFlag = 0, resultType = 1, textFlag = 0;
  Reals IR_t = {1.0}, IR_forecast = {0.02}, IR_discount = {0.01};
  Ints IR_Dates = {60, 150, 240};
  int32_t IR_TimePeriod = 90;
  double IR_Spread = 0.01;
  int32_t IR_Prev_Date = 30;
  double IR_Prev_r = 0.03;
  int32_t nt = 0, n_vol = 0, nStock = 0, nStrike = 0, n_coupon = 0, IR_nt = 0, IR_nDates = 0;

  Swap() { schedule({91, 182}, {100, 190}); }

  Swap& fit() {
    nt = static_cast<int32_t>(t.size());
    n_vol = static_cast<int32_t>(t_vol.size());
    nStock = static_cast<int32_t>(S0.size());
    nStrike = static_cast<int32_t>(dates.size());
    n_coupon = static_cast<int32_t>(coupon_dates.size());
    IR_nt = static_cast<int32_t>(IR_t.size());
    IR_nDates = static_cast<int32_t>(IR_Dates.size());
    return *this;
  }
  // Every tier level of every observation and underlying.
  Swap& tiers(double x) {
    const std::size_t n = dates.size() * S0.size();
    X1.assign(n, x), X2.assign(n, x), X3.assign(n, x), X4.assign(n, x);
    return *this;
  }
  // Tier levels of observation j only.
  Swap& tiersAt(int j, double x) {
    for (Reals* X : {&X1, &X2, &X3, &X4})
      for (std::size_t k = 0; k < S0.size(); ++k) (*X)[j * S0.size() + k] = x;
    return *this;
  }
  // Observation and payment days; tier coefficients 0, tiers out of reach, no up barrier.
  Swap& schedule(Ints days, Ints pays) {
    dates = days, pay_dates = pays;
    upBarrier.assign(days.size(), 3.0);
    for (Reals* v : {&a1, &a2, &a3, &a4, &b1, &b2, &b3, &b4}) v->assign(days.size() + 2, 0.0);
    return tiers(2.0).fit();
  }
  // Underlyings at the given levels, independent, zero volatility and drift.
  Swap& stocks(Reals levels) {
    const std::size_t n = levels.size();
    S0 = SC = levels;
    rf.assign(n * t.size(), 0.0);
    vol.assign(n * t_vol.size(), 0.0);
    div.assign(n, 0.0);
    rho.assign(n * n, 0.0);
    for (std::size_t k = 0; k < n; ++k) rho[k * n + k] = 1.0;
    bUpHitted.assign(n, 0);
    return tiers(X1.empty() ? 2.0 : X1[0]).fit();
  }
};

#define SWAP_DEAL_ARGS(s)                                                                                         \
  s.S0.data(), s.t.data(), s.rf.data(), s.rd.data(), s.nt, s.t_vol.data(), s.vol.data(), s.n_vol, s.rho.data(),   \
      s.div.data(), s.nStock, s.X1.data(), s.X2.data(), s.X3.data(), s.X4.data(), s.upBarrier.data(),              \
      s.downBarrier, s.a1.data(), s.a2.data(), s.a3.data(), s.a4.data(), s.b1.data(), s.b2.data(), s.b3.data(),   \
      s.b4.data(), s.dates.data(), s.pay_dates.data(), s.nStrike, s.upBarrierFlag, s.downBarrierFlag,               \
      s.bUpHitted.data(), s.bDownHitted, s.coupon_Barrier.data(), s.coupon_dates.data(), s.coupon_pay_dates.data(), \
      s.coupon.data(), s.n_coupon, s.coupon_downBarrierFlag, s.coupon_bDownHitted, s.nTrials, s.max_loss,          \
      s.max_profit, s.SC.data(), s.fixedFlag
#define SWAP_FUNDING_ARGS(s)                                                                                      \
  s.IR_t.data(), s.IR_forecast.data(), s.IR_discount.data(), s.IR_nt, s.IR_Dates.data(), s.IR_nDates,            \
      s.IR_TimePeriod, s.IR_Spread, s.IR_Prev_Date, s.IR_Prev_r

// Output arrays, larger than any deal here needs and prefilled, so stray writes show.
struct Outputs {
  Reals p = Reals(16, kSentinel), cf = p, coupon_p = p, coupon_cf = p, IR_p = p, IR_cf = p, result = p;
  double price = kSentinel;
};

Reals concat(std::initializer_list<const Reals*> parts) {
  Reals all;
  for (const Reals* p : parts) all.insert(all.end(), p->begin(), p->end());
  return all;
}

struct CouponTesselSwapTest : ::testing::Test {
  notes::test::Library lib{"Coupon_Tessel_Swap"};
  Coupon_Tessel_Swap_fn main = lib.get<Coupon_Tessel_Swap_fn>("Coupon_Tessel_Swap");
  Coupon_Tessel_Swap_Value_fn valueFn = lib.get<Coupon_Tessel_Swap_Value_fn>(COUPON_TESSEL_SWAP_VALUE_EXPORT);

  // The main entry: the curves of `s` taken as par rates.
  int32_t price(const Swap& s, Outputs& o) const {
    const Reals rStructure = concat({&s.t, &s.rd, &s.rf});
    const Reals irStructure = concat({&s.IR_t, &s.IR_forecast, &s.IR_discount});
    const Ints flag = {s.upBarrierFlag, s.downBarrierFlag, s.coupon_downBarrierFlag, s.fixedFlag, s.resultType,
                       s.textFlag};
    const Reals limits = {s.max_loss, s.max_profit};
    return main(s.seed, s.S0.data(), rStructure.data(), s.nt, s.t_vol.data(), s.vol.data(), s.n_vol, s.rho.data(),
                s.div.data(), s.nStock, s.X1.data(), s.X2.data(), s.X3.data(), s.X4.data(), s.upBarrier.data(),
                s.downBarrier, s.a1.data(), s.a2.data(), s.a3.data(), s.a4.data(), s.b1.data(), s.b2.data(),
                s.b3.data(), s.b4.data(), s.dates.data(), s.pay_dates.data(), s.nStrike, s.bUpHitted.data(),
                s.bDownHitted, s.coupon_Barrier.data(), s.coupon_dates.data(), s.coupon_pay_dates.data(),
                s.coupon.data(), s.n_coupon, s.coupon_bDownHitted, flag.data(), s.SC.data(), s.nTrials,
                limits.data(), irStructure.data(), s.IR_nt, s.IR_Dates.data(), s.IR_nDates, s.IR_TimePeriod,
                s.IR_Spread, s.IR_Prev_Date, s.IR_Prev_r, o.p.data(), o.cf.data(), o.coupon_p.data(),
                o.coupon_cf.data(), o.IR_p.data(), o.IR_cf.data(), o.result.data());
  }
  // The valuation export: the curves of `s` taken as zero rates.
  int32_t value(const Swap& s, Outputs& o) const {
    return valueFn(s.seed, SWAP_DEAL_ARGS(s), SWAP_FUNDING_ARGS(s), o.p.data(), o.cf.data(), o.coupon_p.data(),
                   o.coupon_cf.data(), o.IR_p.data(), o.IR_cf.data(), &o.price);
  }
  double valueOf(const Swap& s) const {
    Outputs o;
    value(s, o);
    return o.price;
  }
};

// The funding leg of the default swap by hand: forecasting zero rate 0.02 flat, so every forward
// is 0.02 and every later period pays 0.03 a year with the spread; funding discount 0.01.
struct Funding {
  double prevDays = 30, prevRate = 0.03, rate = 0.03;
  Ints days = {60, 150, 240};
  double amount(int i) const {
    return i == 0 ? (days[0] + prevDays) / kYear * prevRate : (days[i] - days[i - 1]) / kYear * rate;
  }
  double discounted(int i) const { return amount(i) * df(0.01, days[i]); }
};

// ---------------------------------------------------------------------------------------------
// Input checks

TEST_F(CouponTesselSwapTest, ChecksInOrder) {
  Swap good;
  good.stocks({1.0, 1.0}).schedule({30, 60}, {35, 65});
  good.coupon_Barrier = {0.5}, good.coupon_dates = good.coupon_pay_dates = {30}, good.coupon = {0.01, 0.0};
  good.coupon_downBarrierFlag = 1;
  good.fit();
  struct Case {
    const char* what;
    std::function<void(Swap&)> breakIt;
    int32_t code;
  } cases[] = {
      {"curve without points, every later check broken too",
       [](Swap& s) { s.nt = 0, s.IR_nt = 0, s.nStock = 0, s.nStrike = 0, s.IR_nDates = 0, s.IR_Prev_r = 2; }, -108},
      {"funding curve without points", [](Swap& s) { s.IR_nt = 0, s.nStock = 0; }, -137},
      {"no underlying", [](Swap& s) { s.nStock = 0, s.nStrike = 0; }, -115},
      {"no observation", [](Swap& s) { s.nStrike = 0, s.IR_nDates = 0; }, -111},
      {"no funding period", [](Swap& s) { s.IR_nDates = 0, s.S0[0] = 0; }, -141},
      {"level 0", [](Swap& s) { s.S0[1] = 0.0, s.t[0] = -1; }, -100},
      {"NaN level", [](Swap& s) { s.S0[0] = kNaN; }, -100},
      {"negative tenor", [](Swap& s) { s.t[0] = -0.5, s.rf[0] = 2; }, -101},
      {"drift rate above 1", [](Swap& s) { s.rf[1] = 1.01, s.rd[0] = 2; }, -102},
      {"discount rate above 1", [](Swap& s) { s.rd[0] = 1.01, s.rho[1] = 2; }, -103},
      {"correlation above 1", [](Swap& s) { s.rho[2] = 1.5, s.div[0] = 2; }, -110},
      {"dividend above 1", [](Swap& s) { s.div[1] = 1.5, s.X1[0] = 0; }, -105},
      {"tier level 0", [](Swap& s) { s.X1[3] = 0.0, s.b1[0] = -1; }, -116},
      {"tiers out of order", [](Swap& s) { s.X2[0] = 2.5; }, -116},
      {"negative fixed coupon", [](Swap& s) { s.b3[1] = -0.01, s.dates[1] = 30; }, -121},
      {"observation days not increasing", [](Swap& s) { s.dates[1] = 30, s.pay_dates[1] = 35; }, -106},
      {"last observation beyond a hundred years",
       [](Swap& s) { s.dates[1] = 36501, s.pay_dates[1] = 36501, s.upBarrierFlag = 2; }, -106},
      {"payment before its observation", [](Swap& s) { s.pay_dates[1] = 59, s.upBarrierFlag = 2; }, -107},
      {"up-barrier switch 2", [](Swap& s) { s.upBarrierFlag = 2, s.downBarrierFlag = 3; }, -125},
      {"knock-in type 3", [](Swap& s) { s.downBarrierFlag = 3, s.bUpHitted[1] = 2; }, -126},
      {"up-barrier touch flag 2", [](Swap& s) { s.bUpHitted[1] = 2, s.bDownHitted = -1; }, -127},
      {"knocked-in flag -1", [](Swap& s) { s.bDownHitted = -1, s.n_coupon = -1; }, -128},
      {"negative coupon count", [](Swap& s) { s.n_coupon = -1, s.nTrials = 0; }, -148},
      {"negative coupon barrier", [](Swap& s) { s.coupon_Barrier[0] = -0.5; }, -149},
      {"coupon days not increasing",
       [](Swap& s) {
         s.coupon_Barrier = {0.5, 0.5}, s.coupon_dates = {30, 30}, s.coupon_pay_dates = {30, 31};
         s.coupon = {0.0, 0.0, 0.0}, s.coupon_downBarrierFlag = 3;
         s.fit();
       },
       -150},
      {"coupon paid before its day", [](Swap& s) { s.coupon_pay_dates[0] = 29; }, -151},
      {"coupon type 3", [](Swap& s) { s.coupon_downBarrierFlag = 3, s.coupon_bDownHitted = 2; }, -152},
      {"coupon breach flag 2", [](Swap& s) { s.coupon_bDownHitted = 2, s.nTrials = 0; }, -153},
      {"no paths", [](Swap& s) { s.nTrials = 0, s.max_loss = 2; }, -112},
      {"infinitely many paths", [](Swap& s) { s.nTrials = std::numeric_limits<double>::infinity(); }, -112},
      {"maximum loss above 1", [](Swap& s) { s.max_loss = 1.01, s.max_profit = -1; }, -113},
      {"negative maximum profit", [](Swap& s) { s.max_profit = -0.01, s.IR_t[0] = -1; }, -114},
      {"negative funding tenor", [](Swap& s) { s.IR_t[0] = -1, s.IR_forecast[0] = 2; }, -136},
      {"forecasting rate above 1", [](Swap& s) { s.IR_forecast[0] = 1.5, s.IR_discount[0] = 2; }, -138},
      {"funding discount rate above 1", [](Swap& s) { s.IR_discount[0] = kNaN, s.IR_Dates[2] = 150; }, -139},
      {"funding days not increasing", [](Swap& s) { s.IR_Dates[2] = 150, s.IR_TimePeriod = 0; }, -140},
      {"index tenor 0 days", [](Swap& s) { s.IR_TimePeriod = 0, s.IR_Prev_Date = -1; }, -142},
      {"negative accrued days", [](Swap& s) { s.IR_Prev_Date = -1, s.IR_Prev_r = 1; }, -143},
      {"fixed funding rate of 1", [](Swap& s) { s.IR_Prev_r = 1.0, s.n_vol = 0; }, -147},
      {"fixed funding rate of -1", [](Swap& s) { s.IR_Prev_r = -1.0; }, -147},
      {"volatility curve without points", [](Swap& s) { s.n_vol = 0, s.resultType = 0; }, -117},
      {"result type 3", [](Swap& s) { s.resultType = 3; }, -300},
  };
  for (const Case& c : cases) {
    Swap s = good;
    c.breakIt(s);
    Outputs o;
    EXPECT_EQ(price(s, o), c.code) << c.what;
    EXPECT_EQ(o.p, Outputs().p) << c.what;
    EXPECT_EQ(o.IR_cf, Outputs().IR_cf) << c.what;
    EXPECT_EQ(o.result, Outputs().result) << c.what;
  }
  // Accepted edges: the tier order at the last flat index, a negative knock-in barrier (not
  // checked), rates of exactly 1, a fixed funding rate just inside (-1, 1), a schedule of exactly
  // a hundred years.
  struct Accepted {
    const char* what;
    std::function<void(Swap&)> edit;
  } accepted[] = {
      {"last flat index out of order", [](Swap& s) { s.X1[3] = 2.5; }},
      {"negative knock-in barrier", [](Swap& s) { s.downBarrier = -1.0; }},
      {"limits", [](Swap& s) { s.rf[0] = s.rd[0] = s.div[0] = s.IR_forecast[0] = s.IR_discount[0] = 1.0; }},
      {"fixed funding rate", [](Swap& s) { s.IR_Prev_r = -0.999999; }},
      {"hundred years", [](Swap& s) { s.dates[1] = s.pay_dates[1] = 36500, s.nTrials = 1; }},
  };
  for (const Accepted& a : accepted) {
    Swap s = good;
    a.edit(s);
    Outputs o;
    EXPECT_EQ(price(s, o), 0) << a.what;
  }
}

// ---------------------------------------------------------------------------------------------
// The swap at zero volatility, by hand

TEST_F(CouponTesselSwapTest, RedemptionNetsTheFundingAccruedToItsDay) {
  const Funding fund;
  struct Case {
    const char* what;
    std::function<void(Swap&)> edit;
    double price;
    Reals p, IR_p;
    Funding funding = {};
  } cases[] = {
      // Observation 0 meets X4 (payment 0.05, paid on day 100). Funding coupon 0 (day 60) is owed
      // before it; period 1 has accrued 40 days at 3 % by day 100: the net amount is positive and
      // discounted on the equity curve (4 %).
      {"inside a funding period", [](Swap& s) { s.tiersAt(0, 0.95).b4[0] = 0.05; },
       10000 * (df(0.04, 100) * (0.05 - 40 / kYear * 0.03) - fund.discounted(0)), {1, 0, 0, 0}, {1, 0, 0}},
      // The same with a smaller payment: the net amount is negative, discounted on the funding curve.
      {"negative net amount", [](Swap& s) { s.tiersAt(0, 0.95).b4[0] = 0.001; },
       10000 * (df(0.01, 100) * (0.001 - 40 / kYear * 0.03) - fund.discounted(0)), {1, 0, 0, 0}, {1, 0, 0}},
      // With nothing accrued yet, the first funding period accrues from today only: 40 days to the
      // payment on day 40, inside period 0.
      {"nothing accrued before today",
       [](Swap& s) { s.schedule({35, 91}, {40, 100}).tiersAt(0, 0.95).b4[0] = 0.05, s.IR_Prev_Date = 0; },
       10000 * df(0.04, 40) * (0.05 - 40 / kYear * 0.03), {1, 0, 0, 0}, {0, 0, 0}, Funding{0}},
      // Observation 0 does not redeem; its payment day is funding coupon 1's: that coupon is a net
      // amount of -amount_1 on day 150 (funding curve), coupon 0 is owed before. Maturity meets X4
      // (0.08 on day 190), netted against 40 days of period 2.
      {"funding coupon on a passed observation's day",
       [](Swap& s) { s.schedule({91, 182}, {150, 190}).tiersAt(1, 0.95).b4[1] = 0.08; },
       10000 * (-fund.discounted(0) - fund.discounted(1) + df(0.04, 190) * (0.08 - 40 / kYear * 0.03)),
       {0, 1, 0, 0}, {0, 0, 0}},
      // Knocked in from today (level 0.5 below the barrier 0.6), a full participation: -0.5, floored
      // at -max_loss = -0.3 and paid on day 300, after the funding leg ended (nothing accrues); all
      // three funding coupons are owed before it.
      {"loss floor after the funding leg",
       [](Swap& s) {
         s.stocks({0.5}).schedule({91}, {300}).a4 = {0, 0, 1.0};
         s.downBarrier = 0.6, s.max_loss = 0.3;
       },
       10000 * (df(0.01, 300) * -0.3 - fund.discounted(0) - fund.discounted(1) - fund.discounted(2)),
       {0, 0, 1}, {1, 1, 1}},
      // Knock-in type 0 compares the last day's worst level with the barrier and has no floor.
      {"European knock-in without floor",
       [](Swap& s) {
         s.stocks({0.5}).schedule({91}, {300}).a4 = {0, 0, 1.0};
         s.downBarrier = 0.6, s.max_loss = 0.3, s.downBarrierFlag = 0;
       },
       10000 * (df(0.01, 300) * -0.5 - fund.discounted(0) - fund.discounted(1) - fund.discounted(2)),
       {0, 0, 1}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    Swap s;
    c.edit(s);
    Outputs o;
    EXPECT_EQ(value(s, o), 0) << c.what;
    EXPECT_NEAR(o.price, c.price, 1e-9) << c.what;
    for (std::size_t j = 0; j < c.p.size(); ++j) EXPECT_EQ(o.p[j], c.p[j]) << c.what << " p " << j;
    for (std::size_t i = 0; i < c.IR_p.size(); ++i) {
      EXPECT_EQ(o.IR_p[i], c.IR_p[i]) << c.what << " IR_p " << i;
      EXPECT_NEAR(o.IR_cf[i], 10000 * c.funding.amount(i), 1e-9) << c.what << " IR_cf " << i;
    }
  }
}

TEST_F(CouponTesselSwapTest, UpBarrierWatchedOnEveryDayOfThePeriod) {
  // Levels fall from 1.2 by a dividend of 100 %: the up barrier 1.1 is reached on day 1 only, the
  // tiers (1.0) never. The swap redeems at observation 0 with the X4 amount on the level of its
  // day, 0.05 + (1.2 e^(-91/365) - 1) < 0: a negative net, against 91 days at the fixed 2 %.
  Swap s;
  s.stocks({1.2}).schedule({91, 182}, {91, 182}).tiers(1.0);
  s.div = {1.0}, s.upBarrier = {1.1, 1.1}, s.b4[0] = 0.05, s.a4[0] = 1.0;
  s.IR_Dates = {200, 300}, s.IR_Prev_Date = 0, s.IR_Prev_r = 0.02;
  s.fit();
  const double net = 0.05 + (1.2 * std::exp(-91 / kYear) - 1.0) - 91 / kYear * 0.02;
  Outputs o;
  EXPECT_EQ(value(s, o), 0);
  EXPECT_NEAR(o.price, 10000 * df(0.01, 91) * net, 1e-8);
  EXPECT_EQ(o.p[0], 1.0);

  // Every underlying must reach it: the first one counts from bUpHitted in the first period; the
  // second reaches it on day 1. The amount is taken on the underlying lowest relative to X4.
  s.stocks({1.0, 1.2}).tiers(1.0);
  s.div = {0.0, 1.0}, s.upBarrierFlag = 1, s.bUpHitted = {1, 0};
  s.fit();
  EXPECT_EQ(value(s, o), 0);
  EXPECT_NEAR(o.price, 10000 * df(0.01, 91) * net, 1e-8);
  EXPECT_EQ(o.p[0], 1.0);
  s.bUpHitted = {0, 0};
  EXPECT_EQ(value(s, o), 0);
  EXPECT_EQ(o.p[0], 0.0) << "the first underlying never reaches the barrier";
}

TEST_F(CouponTesselSwapTest, CouponsOfTheCouponLegAreAddedOnTheEquityCurve) {
  // A coupon of 1 % on day 30 (paid day 35) before the redemption at observation 0; a second
  // coupon on day 120 comes after it and is never paid.
  Swap s;
  s.tiersAt(0, 0.95).b4[0] = 0.05;
  s.coupon_Barrier = {0.5, 0.5}, s.coupon_dates = {30, 120}, s.coupon_pay_dates = {35, 125};
  s.coupon = {0.01, 0.01, 0.0};
  s.fit();
  const Funding fund;
  Outputs o;
  value(s, o);
  EXPECT_NEAR(o.price, 10000 * (df(0.04, 35) * 0.01 + df(0.04, 100) * (0.05 - 40 / kYear * 0.03) - fund.discounted(0)),
              1e-9);
  EXPECT_EQ(o.coupon_p[0], 1.0);
  EXPECT_EQ(o.coupon_p[1], 0.0);
  EXPECT_NEAR(o.coupon_cf[0], 100.0, 1e-12);
}

// ---------------------------------------------------------------------------------------------
// Settlement without simulation

TEST_F(CouponTesselSwapTest, SettlementWhileAFundingPeriodIsUnderWay) {
  // Observation 0 was fixed 3 days ago at SC = 1.0, meeting X4 (0.95): 0.05 paid on day 4.
  // Funding period 0 was paid 30 days ago, period 1 is under way with 33 days accrued at 3 %.
  Swap s;
  s.schedule({-3, 91}, {4, 100}).tiersAt(0, 0.95).b4[0] = 0.05;
  s.IR_Dates = {-30, 60, 150}, s.IR_Prev_Date = 33;
  s.fit();
  const double accrued = (33 + 4) / kYear * 0.03;
  Outputs o;
  EXPECT_EQ(value(s, o), 1);
  EXPECT_NEAR(o.price, 10000 * df(0.04, 4) * (0.05 - accrued), 1e-9);
  EXPECT_EQ(o.p[0], 1.0);
  EXPECT_NEAR(o.cf[0], 500.0, 1e-12);
  const Reals IR_p = {0, 1, 0};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(o.IR_p[i], IR_p[i]) << i;
  EXPECT_EQ(o.IR_cf[0], 0.0);
  EXPECT_NEAR(o.IR_cf[1], 10000 * accrued, 1e-12);
  EXPECT_EQ(o.IR_cf[2], 0.0);

  // A fixed maturity without a tier settles on the maturity pairs of a4, b4 (a3, b3 unread),
  // knocked in by bDownHitted for type 1: max(-0.4, -max_loss) on day 4, a negative net.
  s.schedule({-3}, {4}).tiers(1.5);
  s.SC = {0.6}, s.bDownHitted = 1, s.a4 = {0, 0, 1.0}, s.a3 = {9, 9, 9}, s.b3 = {9, 9, 9}, s.max_loss = 1.0;
  s.fit();
  EXPECT_EQ(value(s, o), 1);
  EXPECT_NEAR(o.price, 10000 * df(0.01, 4) * (-0.4 - accrued), 1e-9);
  EXPECT_EQ(o.p[2], 1.0);
}

TEST_F(CouponTesselSwapTest, EveryUpBarrierTouchedEndsTheSwapAtTheFirstObservation) {
  // No simulation: X4 amount on today's level, 0.05 + 0.5 (1.1 - 1) = 0.1 on day 100. Funding
  // coupons on days 30 and 60 are owed before it; period 2 has accrued 40 days by day 100.
  Swap s;
  s.stocks({1.1}).tiers(1.2);
  s.bUpHitted = {1}, s.b4[0] = 0.05, s.a4[0] = 0.5;
  s.IR_Dates = {30, 60, 150}, s.IR_Prev_Date = 10;
  s.fit();
  Funding fund;
  fund.days = s.IR_Dates, fund.prevDays = 10;
  Outputs o;
  EXPECT_EQ(value(s, o), 1);
  EXPECT_NEAR(o.price, 10000 * (df(0.04, 100) * (0.1 - 40 / kYear * 0.03) - fund.discounted(0) - fund.discounted(1)),
              1e-9);
  EXPECT_EQ(o.p[0], 1.0);
  EXPECT_NEAR(o.cf[0], 1000.0, 1e-9);
  const Reals IR_p = {1, 1, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(o.IR_p[i], IR_p[i]) << i;
    EXPECT_NEAR(o.IR_cf[i], 10000 * fund.amount(i), 1e-9) << i;
  }
}

// ---------------------------------------------------------------------------------------------
// Random numbers and sensitivities

// Two underlyings with volatility on par curves, a coupon leg and a funding leg.
Swap randomSwap() {
  Swap s;
  s.stocks({1.0, 0.95}).schedule({91, 182, 273}, {95, 186, 277}).tiers(1.0);
  s.tiersAt(2, 0.8);
  s.vol = {0.3, 0.25}, s.rho = {1.0, 0.5, 0.5, 1.0}, s.rf = {0.03, 0.02}, s.rd = {0.03};
  s.b4 = {0.02, 0.04, 0.06, 0.0, 0.0}, s.a4 = {0, 0, 0, 0, 1.0};
  s.downBarrier = 0.6, s.max_loss = 0.8;
  s.coupon_Barrier = {0.7, 0.7}, s.coupon_dates = {120, 240}, s.coupon_pay_dates = {124, 244};
  s.coupon = {0.01, 0.01, 0.0}, s.coupon_downBarrierFlag = 2;
  s.nTrials = 200;
  return s.fit();
}

TEST_F(CouponTesselSwapTest, SeedZeroRestartsTheStreamAndOtherSeedsContinueIt) {
  Swap s = randomSwap();
  const double first = valueOf(s);
  EXPECT_EQ(valueOf(s), first);
  s.seed = 1;
  const double continued = valueOf(s);
  EXPECT_NE(continued, first);
  s.seed = 0;
  EXPECT_EQ(valueOf(s), first);
  s.seed = 7;
  EXPECT_EQ(valueOf(s), continued) << "any nonzero seed continues the stream";
}

TEST_F(CouponTesselSwapTest, SensitivitiesOfTheMainEntryAreTheExportsOnTheZeroCurves) {
  Swap s = randomSwap();
  s.resultType = 2;
  Outputs o;
  EXPECT_EQ(price(s, o), 0);
  // The same swap with the curves converted by hand: flat quarterly par rates s bootstrap to the
  // flat zero rate 4 ln(1 + s / 4).
  Swap z = s;
  for (Reals* curve : {&z.rf, &z.rd, &z.IR_forecast, &z.IR_discount})
    for (double& r : *curve) r = 4.0 * std::log1p(r / 4.0);
  const auto delta = lib.get<Coupon_Tessel_Swap_Delta_fn>(COUPON_TESSEL_SWAP_DELTA_EXPORT);
  const auto gamma = lib.get<Coupon_Tessel_Swap_Gamma_fn>(COUPON_TESSEL_SWAP_GAMMA_EXPORT);
  const auto vega = lib.get<Coupon_Tessel_Swap_Vega_fn>(COUPON_TESSEL_SWAP_VEGA_EXPORT);
  const auto cross = lib.get<Coupon_Tessel_Swap_Cross_fn>(COUPON_TESSEL_SWAP_CROSS_EXPORT);
  const auto theta = lib.get<Coupon_Tessel_Swap_Theta_fn>(COUPON_TESSEL_SWAP_THETA_EXPORT);
  const auto rho = lib.get<Coupon_Tessel_Swap_Rho_fn>(COUPON_TESSEL_SWAP_RHO_EXPORT);
  const double tol = 1e-9 * std::abs(o.result[0]);
  EXPECT_NEAR(o.result[0], valueOf(z), tol);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_NEAR(o.result[i], delta(0, i, SWAP_DEAL_ARGS(z), SWAP_FUNDING_ARGS(z)), tol) << i;
    EXPECT_NEAR(o.result[2 + i], gamma(0, i, SWAP_DEAL_ARGS(z), SWAP_FUNDING_ARGS(z)), tol) << i;
    EXPECT_NEAR(o.result[4 + i], vega(0, i, SWAP_DEAL_ARGS(z), SWAP_FUNDING_ARGS(z)), tol) << i;
  }
  EXPECT_NE(o.result[1], 0.0);
  EXPECT_NEAR(o.result[7], theta(0, SWAP_DEAL_ARGS(z), SWAP_FUNDING_ARGS(z)), tol);
  EXPECT_NEAR(o.result[8], rho(0, SWAP_DEAL_ARGS(z), SWAP_FUNDING_ARGS(z)), tol);
  // Cross gamma of a pair is symmetric; of an underlying with itself, its gamma.
  const double c12 = cross(0, 1, 2, SWAP_DEAL_ARGS(z), SWAP_FUNDING_ARGS(z));
  EXPECT_NEAR(c12, cross(0, 2, 1, SWAP_DEAL_ARGS(z), SWAP_FUNDING_ARGS(z)), 1e-12);
  EXPECT_EQ(cross(0, 2, 2, SWAP_DEAL_ARGS(z), SWAP_FUNDING_ARGS(z)),
            gamma(0, 2, SWAP_DEAL_ARGS(z), SWAP_FUNDING_ARGS(z)));
  // An index outside 1 .. nStock values nothing.
  for (int32_t i : {0, 3, -1}) {
    EXPECT_EQ(delta(0, i, SWAP_DEAL_ARGS(z), SWAP_FUNDING_ARGS(z)), 0.0) << i;
    EXPECT_EQ(vega(0, i, SWAP_DEAL_ARGS(z), SWAP_FUNDING_ARGS(z)), 0.0) << i;
    EXPECT_EQ(cross(0, i, 1, SWAP_DEAL_ARGS(z), SWAP_FUNDING_ARGS(z)), 0.0) << i;
  }
}

TEST_F(CouponTesselSwapTest, ThetaAndRhoLeaveTheFundingLegAlone) {
  // Theta moves the equity and coupon schedules four days closer, not IR_Dates; rho moves the
  // drift and discount curves, not the funding curves.
  Swap s = randomSwap();
  const auto theta = lib.get<Coupon_Tessel_Swap_Theta_fn>(COUPON_TESSEL_SWAP_THETA_EXPORT);
  const auto rho = lib.get<Coupon_Tessel_Swap_Rho_fn>(COUPON_TESSEL_SWAP_RHO_EXPORT);
  Swap later = s;
  for (Ints* days : {&later.dates, &later.pay_dates, &later.coupon_dates, &later.coupon_pay_dates})
    for (int32_t& d : *days) d -= 4;
  EXPECT_NEAR(theta(0, SWAP_DEAL_ARGS(s), SWAP_FUNDING_ARGS(s)), (valueOf(later) - valueOf(s)) * 0.25, 1e-9);
  Swap up = s, down = s;
  for (Reals* curve : {&up.rf, &up.rd}) for (double& r : *curve) r += 0.01;
  for (Reals* curve : {&down.rf, &down.rd}) for (double& r : *curve) r -= 0.01;
  EXPECT_NEAR(rho(0, SWAP_DEAL_ARGS(s), SWAP_FUNDING_ARGS(s)), (valueOf(up) - valueOf(down)) * 0.5, 1e-9);
}

TEST_F(CouponTesselSwapTest, UncheckedValuationOfAnImpossibleDealValuesNothing) {
  struct Case {
    const char* what;
    std::function<void(Swap&)> edit;
  } cases[] = {
      {"no underlying", [](Swap& s) { s.nStock = 0; }},
      {"no curve point", [](Swap& s) { s.nt = 0; }},
      {"infinitely many paths", [](Swap& s) { s.nTrials = std::numeric_limits<double>::infinity(); }},
      {"a schedule of a million days", [](Swap& s) { s.dates[1] = s.pay_dates[1] = 1000000; }},
  };
  for (const Case& c : cases) {
    Swap s;
    c.edit(s);
    Outputs o;
    EXPECT_EQ(value(s, o), 0) << c.what;
    EXPECT_EQ(o.price, 0.0) << c.what;
    EXPECT_EQ(o.p[3], 0.0) << c.what;
    EXPECT_EQ(o.p[4], kSentinel) << c.what;
  }
  // A funding curve without points reads rates of 0.
  Swap s;
  s.tiersAt(0, 0.95).b4[0] = 0.05;
  s.IR_nt = 0;
  EXPECT_NEAR(valueOf(s), 10000 * (df(0.04, 100) * (0.05 - 40 / kYear * 0.01) - 90 / kYear * 0.03), 1e-9);
}

// ---------------------------------------------------------------------------------------------
// Dump log

struct CouponTesselSwapLogTest : CouponTesselSwapTest {
  notes::test::ScratchDirectory scratch{"coupon_tessel_swap_log_"};
  // The fixed file: its name in UTF-8 bytes.
  const fs::path file =
      fs::path(u8"Coupon_Tessel_Swap") / fs::path(u8"Coupon_Tessel_Swap_\uC778\uD48B\uBCC0\uC218.txt");

  std::string contents() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(CouponTesselSwapLogTest, InputsInOrderThenTheResultUnderTheKoreanName) {
  Swap s;
  s.schedule({91}, {100}).tiers(0.95);
  s.coupon_Barrier = {0.5}, s.coupon_dates = s.coupon_pay_dates = {30}, s.coupon = {0.01, 0.02};
  s.IR_Dates = {60, 150}, s.nTrials = 1, s.textFlag = 1;
  s.fit();
  Outputs o;
  ASSERT_EQ(price(s, o), 0);
  EXPECT_EQ(file.filename().string(), "Coupon_Tessel_Swap_\xEC\x9D\xB8\xED\x92\x8B\xEB\xB3\x80\xEC\x88\x98.txt");
  const std::string expected =
      "seed : 0\r\nS0 : 1.000000\r\nr_structure : 1.000000, 0.040000, 0.000000\r\nnt : 1\r\n"
      "t_vol : 1.000000\r\nvol : 0.000000\r\nn_vol : 1\r\nrho : 1.000000\r\ndiv : 0.000000\r\nnStock : 1\r\n"
      "X1 : 0.950000\r\nX2 : 0.950000\r\nX3 : 0.950000\r\nX4 : 0.950000\r\nupBarrier : 3.000000\r\n"
      "downBarrier : 0.500000\r\n"
      "a1 : 0.000000, 0.000000, 0.000000\r\na2 : 0.000000, 0.000000, 0.000000\r\n"
      "a3 : 0.000000, 0.000000, 0.000000\r\na4 : 0.000000, 0.000000, 0.000000\r\n"
      "b1 : 0.000000, 0.000000, 0.000000\r\nb2 : 0.000000, 0.000000, 0.000000\r\n"
      "b3 : 0.000000, 0.000000, 0.000000\r\nb4 : 0.000000, 0.000000, 0.000000\r\n"
      "dates : 91\r\npay_dates : 100\r\nnStrike : 1\r\nbUpHitted : 0\r\nbDownHitted : 0\r\n"
      "coupon_Barrier : 0.500000\r\ncoupon_dates : 30\r\ncoupon_pay_dates : 30\r\ncoupon : 0.010000\r\n"
      "n_coupon : 1\r\ncoupon_bDownHitted : 0\r\nflag : 0, 1, 0, 0, 1, 1\r\nSC : 1.000000\r\n"
      "nTrials : 1.000000\r\nmax_loss_profit : 1.000000, 10.000000\r\n"
      "IR_r_structure : 1.000000, 0.020000, 0.010000\r\nIR_nt : 1\r\nIR_Dates : 60, 150\r\nIR_nDates : 2\r\n"
      "IR_TimePeriod : 90\r\nIR_Spread : 0.010000\r\nIR_Prev_Date : 30\r\nIR_Prev_r : 0.030000\r\n";
  char result[64];
  std::snprintf(result, sizeof result, "ResultPrice : %f\r\n", o.result[0]);
  EXPECT_EQ(contents(), expected + result);

  // A refused call appends its inputs and no result; every call appends to the same file.
  s.IR_Prev_r = 1.0;
  ASSERT_EQ(price(s, o), -147);
  const std::string after = contents();
  EXPECT_EQ(after.size(), 2 * expected.size() + std::string(result).size());
  EXPECT_EQ(after.substr(after.size() - 22), "IR_Prev_r : 1.000000\r\n");
}

TEST_F(CouponTesselSwapLogTest, FlagZeroWritesNothing) {
  Swap s;
  Outputs o;
  ASSERT_EQ(price(s, o), 0);
  EXPECT_FALSE(fs::exists(u8"Coupon_Tessel_Swap"));
}

}  // namespace
