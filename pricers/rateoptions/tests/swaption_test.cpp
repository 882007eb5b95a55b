// Swaptions through the exports, against Black's formula written out in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "black_model.h"
#include "library.h"
#include "notes/rateoptions.h"

namespace {

namespace bm = notes::rateoptions::test;

// A 2-year into 5-year swaption with semi-annual fixed payments on a flat 4.5 % par curve.
struct SwaptionDeal {
  // Type 1 is the payer (a call on the swap rate) and 2 the receiver, as expected() reads it.
  int32_t type = 1;
  std::vector<double> t{0.25, 1.0, 3.0, 10.0}, r{0.045, 0.045, 0.045, 0.045};
  std::vector<double> volT{1.0, 3.0}, vols{0.18, 0.22};
  double strike = 0.047;
  // 730 days is 2 years on basis 0, and 10 payments at 2 a year make the 5-year swap.
  int32_t expiryDays = 730, perYear = 2, count = 10;
  double notional = 1e6;
  int32_t basis = 0;

  int32_t call(void* f, double* out) const {
    return reinterpret_cast<Swaption_fn>(f)(type, t.data(), r.data(), (int32_t)t.size(), volT.data(), vols.data(),
                                            (int32_t)vols.size(), strike, expiryDays, perYear, count, notional,
                                            basis, out);
  }
  // Six leading figures, a key delta and key gamma for each of the 4 curve points, and a vega for
  // each of the 2 volatility points.
  std::size_t tableSize() const { return 6 + 2 * t.size() + vols.size(); }

  // The model written out: flat zero rate, annuity, forward swap rate, variance-read volatility.
  double annuity() const {
    // Payments fall at T + i/perYear years whatever the day basis. The annuity is their discount
    // factors summed, times 1/perYear.
    const double z = bm::flatZeroRate(0.045), T = expiry();
    double a = 0;
    for (int i = 1; i <= count; ++i) a += bm::df(z, T + double(i) / perYear);
    return a / perYear;
  }
  double expiry() const { return expiryDays / (basis == 1 ? 360.0 : 365.0); }
  double forward() const {
    const double z = bm::flatZeroRate(0.045), T = expiry();
    return (bm::df(z, T) - bm::df(z, T + double(count) / perYear)) / annuity();
  }
  // At the 2-year expiry on basis 0 the squared volatility is halfway between the points: 0.0324 +
  // 0.5 x 0.016 = 0.0404, a volatility of about 0.201.
  double vol() const {
    const double T = expiry();
    return T <= 1 ? 0.18 : T >= 3 ? 0.22 : std::sqrt(0.0324 + (T - 1) / 2 * (0.0484 - 0.0324));
  }
  double expected() const { return notional * annuity() * bm::black(type == 1, forward(), strike, vol(), expiry()); }
};

struct Swaptions : ::testing::Test {
  notes::test::Library lib{"rateoptions"};
  void* swaption = lib.get<void*>(SWAPTION_EXPORT);
  void* calcSwaption = lib.get<void*>("Calc_Swaption");

  // Seeded with NaN so that a price never written fails the comparisons.
  double price(const SwaptionDeal& d) {
    double out = std::nan("");
    EXPECT_EQ(d.call(swaption, &out), 1);
    return out;
  }
};

TEST_F(Swaptions, MatchBlackOnBothDayBasesAndSides) {
  for (int32_t type : {1, 2}) {
    for (int32_t basis : {0, 1}) {
      SwaptionDeal d;
      d.type = type;
      d.basis = basis;
      EXPECT_NEAR(price(d), d.expected(), 1e-8) << type << basis;
    }
  }
}

TEST_F(Swaptions, PayerMinusReceiverIsTheForwardSwap) {
  SwaptionDeal payer, receiver;
  receiver.type = 2;
  for (double K : {0.03, 0.047, 0.06}) {
    payer.strike = receiver.strike = K;
    // Parity holds below, at and above the money. The difference is the forward swap's value,
    // linear in K.
    EXPECT_NEAR(price(payer) - price(receiver), payer.notional * payer.annuity() * (payer.forward() - K), 1e-8) << K;
  }
}

TEST_F(Swaptions, EdgeCases) {
  SwaptionDeal d;
  d.count = 0;  // no underlying swap
  EXPECT_EQ(price(d), 0.0);
  d.count = -3;
  EXPECT_EQ(price(d), 0.0);
  // Expiry reached: the payoff on the forward swap rate.
  SwaptionDeal expired;
  expired.expiryDays = 0;
  expired.strike = 0.03;
  // The flat 4.5 % curve puts the forward above 0.03, so the payer's payoff is the whole
  // difference times the annuity.
  EXPECT_NEAR(price(expired), expired.notional * expired.annuity() * (expired.forward() - 0.03), 1e-8);
}

TEST_F(Swaptions, TableIsBuiltFromFullRevaluations) {
  SwaptionDeal d;
  const std::size_t size = d.tableSize();  // 6 + 8 + 2 = 16
  // The extra slot, seeded with -7, catches a write past the 16 figures.
  std::vector<double> table(size + 1, -7.0);
  ASSERT_EQ(d.call(calcSwaption, table.data()), 1);
  EXPECT_EQ(table[size], -7.0) << "written past the table";
  const double P = price(d);
  EXPECT_EQ(table[0], P);
  auto bumped = [&](auto change) {
    SwaptionDeal b = d;
    change(b);
    return price(b);
  };
  auto all = [](double h) {
    return [h](SwaptionDeal& b) {
      for (double& x : b.r) x += h;
    };
  };
  const double tol = 1e-9;
  // Bumps move the par rates of the one curve, and each figure is a full repricing through the
  // plain export.
  const double delta = (bumped(all(1e-4)) - bumped(all(-1e-4))) / 2;
  EXPECT_NEAR(table[1], delta, tol);
  EXPECT_NEAR(table[2], (bumped(all(2e-4)) - P) / 2 - delta, tol);
  // Parallel vega moves both points by 0.01 together.
  EXPECT_NEAR(table[3], (bumped([](SwaptionDeal& b) { b.vols = {0.19, 0.23}; }) -
                         bumped([](SwaptionDeal& b) { b.vols = {0.17, 0.21}; })) / 2, tol);
  // Theta moves only the expiry: the swap keeps its ten payments.
  EXPECT_NEAR(table[4], bumped([](SwaptionDeal& b) { b.expiryDays = 729; }) - P, tol);
  // The key rates on the four points fill entries 5..8 (delta) and 9..12 (gamma). The point vegas
  // follow at 13 and 14, and their weighted sum at 15.
  for (std::size_t j = 0; j < 4; ++j) {
    auto point = [j](double others, double at) {
      return [=](SwaptionDeal& b) {
        for (std::size_t m = 0; m < 4; ++m) b.r[m] += m == j ? at : others;
      };
    };
    const double keyDelta = (bumped(point(0, 1e-4)) - bumped(point(0, -1e-4))) / 2;
    EXPECT_NEAR(table[5 + j], keyDelta, tol) << j;
    // The other three points are held at +1bp, so the point's cross terms with them are counted.
    EXPECT_NEAR(table[9 + j], (bumped(point(1e-4, 2e-4)) - bumped(point(1e-4, 0))) / 2 - keyDelta, tol) << j;
  }
  const double vega0 = (bumped([](SwaptionDeal& b) { b.vols[0] += 0.01; }) -
                        bumped([](SwaptionDeal& b) { b.vols[0] -= 0.01; })) / 2;
  const double vega1 = (bumped([](SwaptionDeal& b) { b.vols[1] += 0.01; }) -
                        bumped([](SwaptionDeal& b) { b.vols[1] -= 0.01; })) / 2;
  EXPECT_NEAR(table[13], vega0, tol);
  EXPECT_NEAR(table[14], vega1, tol);
  // 0.25 times each quoted volatility times its own vega.
  EXPECT_NEAR(table[15], 0.25 * 0.18 * vega0 + 0.25 * 0.22 * vega1, tol);
  // Two years out the volatility sits halfway between the points: both carry vega.
  EXPECT_GT(vega0, 0.0);
  EXPECT_GT(vega1, 0.0);

  // The key figures split the parallel ones: to second order the key deltas add up to the delta,
  // the key gammas (cross terms of each point with its curve included) to the gamma, and the
  // point vegas to the vega.
  double keyDeltas = 0, keyGammas = 0;
  for (std::size_t j = 0; j < 4; ++j) {
    keyDeltas += table[5 + j];
    keyGammas += table[9 + j];
  }
  EXPECT_NEAR(keyDeltas, table[1], 1e-4 * std::fabs(table[1]));
  // The gamma sum is held only to 1e-2 of its size, and the vega sum to 1e-3.
  EXPECT_NEAR(keyGammas, table[2], 1e-2 * std::fabs(table[2]));
  EXPECT_NEAR(vega0 + vega1, table[3], 1e-3 * table[3]);
}

// Rows break their own check and later ones, so the codes fix the order: type, tenor, rate, curve,
// vol expiry, vol, vol count, notional, day basis, payments per year. No payments and a rate of
// exactly 1 are accepted. Both entries are tried, and a rejected call must leave the 20-entry
// buffer at -9.
TEST_F(Swaptions, ChecksInOrder) {
  struct Case {
    const char* what;
    int32_t code;
    void (*change)(SwaptionDeal&);
  } cases[] = {
      {"type", -135, [](SwaptionDeal& d) { d.type = 0; d.t[0] = -1; d.notional = -1; d.basis = 5; }},
      {"tenor", -101, [](SwaptionDeal& d) { d.t[2] = -1; d.r[0] = 2; d.vols[0] = -1; }},
      {"rate", -102, [](SwaptionDeal& d) { d.r[3] = 1.5; d.volT[0] = 0; d.perYear = 0; }},
      {"curve", -108, [](SwaptionDeal& d) { d.t.clear(); d.r.clear(); d.vols[0] = -1; }},
      {"vol expiry", -109, [](SwaptionDeal& d) { d.volT[1] = -2; d.vols[0] = -1; d.notional = -1; }},
      {"vol", -104, [](SwaptionDeal& d) { d.vols[1] = -0.01; d.notional = -1; }},
      {"vol count", -117, [](SwaptionDeal& d) { d.volT.clear(); d.vols.clear(); d.notional = -1; }},
      {"notional", -317, [](SwaptionDeal& d) { d.notional = -1; d.basis = 2; d.perYear = 0; }},
      {"day basis", -312, [](SwaptionDeal& d) { d.basis = 2; d.perYear = 0; }},
      {"payments per year", -328, [](SwaptionDeal& d) { d.perYear = 0; }},
      {"payments per year negative", -328, [](SwaptionDeal& d) { d.perYear = -4; }},
      {"no payments", 1, [](SwaptionDeal& d) { d.count = 0; }},
      {"rate of exactly 1", 1, [](SwaptionDeal& d) { d.r[0] = 1.0; }},
  };
  for (const Case& c : cases) {
    SwaptionDeal d;
    c.change(d);
    for (void* entry : {swaption, calcSwaption}) {
      std::vector<double> out(20, -9.0);
      EXPECT_EQ(d.call(entry, out.data()), c.code) << c.what;
      if (c.code != 1) {
        EXPECT_EQ(out, std::vector<double>(20, -9.0)) << c.what;
      }
    }
  }
}

}  // namespace
