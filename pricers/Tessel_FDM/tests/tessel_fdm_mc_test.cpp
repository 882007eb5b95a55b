// The grid note against the Monte Carlo note (Tessel_MC) on the same terms, on one underlying and on
// the worst of two: both watch the up barrier and the knock-in barrier on every daily close and
// observe single closes (an averaging window of one day), so they value the same contract under the
// same model.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "library.h"
#include "notes/Tessel_FDM.h"
#include "notes/Tessel_MC.h"

namespace {

TEST(TesselFdmAgainstMonteCarlo, OneYearQuarterlyNoteWithDailyKnockIn) {
  const notes::test::Library fdmLib{"Tessel_FDM"};
  const notes::test::Library mcLib{"Tessel_MC"};
  const auto fdm = fdmLib.get<Tessel1D_FDM_fn>("Tessel1D_FDM");
  const auto mc = mcLib.get<Tessel_MC_fn>("Tessel_MC");

  // Market. The Monte Carlo note takes par rates with quarterly fixed payments; a flat par curve s
  // is the flat zero curve 4 ln(1 + s/4) continuously compounded, which the grid note takes.
  const std::vector<double> tenors{1.0, 2.0};
  const double driftPar = 0.03, discountPar = 0.035;
  const std::vector<double> driftParCurve(2, driftPar), discountParCurve(2, discountPar);
  const std::vector<double> driftZero(2, 4.0 * std::log1p(driftPar / 4.0));
  const std::vector<double> discountZero(2, 4.0 * std::log1p(discountPar / 4.0));
  const std::vector<double> dividend{0.01};
  const std::vector<double> volTenors{0.5, 1.0}, vols{0.25, 0.22};
  const std::vector<double> correlation{1.0};

  // Terms: four quarterly observations, stepping down, daily up barrier 1.08, daily knock-in at 0.7.
  // The knocked-in coupon is 0 and the loss is taken one for one (no floor): both notes then repay
  // the final level after a knock-in.
  const std::vector<double> high{1.00, 0.95, 0.90, 0.85}, mid{0.95, 0.90, 0.85, 0.80}, low{0.90, 0.85, 0.80, 0.75};
  const std::vector<double> up(4, 1.08);
  const std::vector<double> highAmount{1.02, 1.04, 1.06, 1.08}, midAmount{1.015, 1.03, 1.045, 1.06},
      lowAmount{1.01, 1.02, 1.03, 1.04};
  const std::vector<double> coupon{0.002, 0.002, 0.002, 0.08, 0.0};
  const std::vector<int16_t> obsDays{91, 182, 273, 365}, payDays{94, 185, 276, 368};
  const double kiBarrier = 0.7, maxLoss = 1.0;

  double fdmPrice = 0, delta = 0, gamma = 0, vega = 0;
  ASSERT_EQ(fdm(1, 1.0, tenors.data(), driftZero.data(), discountZero.data(), 2, dividend[0], volTenors.data(),
                vols.data(), 2, low.data(), mid.data(), high.data(), up.data(), kiBarrier, lowAmount.data(),
                midAmount.data(), highAmount.data(), coupon.data(), obsDays.data(), payDays.data(), 4, 1, 0, 0,
                maxLoss, &fdmPrice, &delta, &gamma, &vega),
            1);

  const std::vector<double> level{1.0}, noFixings{0.0};
  const std::vector<int16_t> upHit{0};
  const double paths = 200000;
  std::vector<double> p(6), cf(6), out(4);
  double mcPrice = 0;
  ASSERT_EQ(mc(1, 1, level.data(), noFixings.data(), 1, 0, tenors.data(), driftParCurve.data(),
               discountParCurve.data(), 2, volTenors.data(), vols.data(), 2, correlation.data(), dividend.data(), 1,
               low.data(), mid.data(), high.data(), up.data(), kiBarrier, lowAmount.data(), midAmount.data(),
               highAmount.data(), coupon.data(), obsDays.data(), payDays.data(), 4, 0, 1, upHit.data(), 0, paths,
               maxLoss, 1.0, 0, p.data(), cf.data(), &mcPrice, &out[0], &out[1], &out[2], &out[3]),
            1);

  // Tolerance: the standard deviation of this note's antithetic pair average is about 0.053 of
  // notional (estimated once by an independent simulation of 400,000 pairs, which put the price at
  // 9940.3 +- 0.8), so 100,000 pairs leave a standard error of about 1.7 per 10,000. Four standard
  // errors, plus about 2 for the grid's own error from its daily time step and its barriers falling
  // between nodes, give 9 per 10,000.
  EXPECT_NEAR(fdmPrice, mcPrice, 9.0);
}

// Two correlated underlyings on flat curves and volatilities (where the grid's daily transform is
// exact), with the quarterly step-down terms above: the worst of the two levels decides.
TEST(TesselFdmAgainstMonteCarlo, WorstOfTwoOneYearQuarterlyNoteWithDailyKnockIn) {
  const notes::test::Library fdmLib{"Tessel_FDM"};
  const notes::test::Library mcLib{"Tessel_MC"};
  const auto fdm = fdmLib.get<Tessel2D_FDM_fn>("Tessel2D_FDM");
  const auto mc = mcLib.get<Tessel_MC_fn>("Tessel_MC");

  // Flat par curves with quarterly fixed payments for the Monte Carlo note, the same curves as flat
  // continuously compounded zero curves for the grid note.
  const std::vector<double> tenors{1.0, 2.0};
  const auto zero = [](double par) { return 4.0 * std::log1p(par / 4.0); };
  const double driftPar1 = 0.03, driftPar2 = 0.025, discountPar = 0.035;
  const std::vector<double> driftParCurves{driftPar1, driftPar1, driftPar2, driftPar2};
  const std::vector<double> discountParCurve(2, discountPar);
  const std::vector<double> driftZero1(2, zero(driftPar1)), driftZero2(2, zero(driftPar2)),
      discountZero(2, zero(discountPar));
  const std::vector<double> dividends{0.01, 0.015};
  const std::vector<double> volTenors{1.0}, vols{0.25, 0.2};
  const double rho = 0.5;
  const std::vector<double> correlation{1.0, rho, rho, 1.0};

  const std::vector<double> high{1.00, 0.95, 0.90, 0.85}, mid{0.95, 0.90, 0.85, 0.80}, low{0.90, 0.85, 0.80, 0.75};
  const std::vector<double> up(4, 1.08);
  const std::vector<double> highAmount{1.02, 1.04, 1.06, 1.08}, midAmount{1.015, 1.03, 1.045, 1.06},
      lowAmount{1.01, 1.02, 1.03, 1.04};
  const std::vector<double> coupon{0.002, 0.002, 0.002, 0.08, 0.0};
  const std::vector<int16_t> obsDays{91, 182, 273, 365}, payDays{94, 185, 276, 368};
  const double kiBarrier = 0.7, maxLoss = 1.0;

  double fdmPrice = 0, d1 = 0, d2 = 0, g1 = 0, g2 = 0, v1 = 0, v2 = 0, cross = 0;
  ASSERT_EQ(fdm(1, 1.0, 1.0, tenors.data(), driftZero1.data(), driftZero2.data(), discountZero.data(), 2,
                volTenors.data(), &vols[0], &vols[1], 1, rho, dividends[0], dividends[1], low.data(), mid.data(),
                high.data(), up.data(), kiBarrier, lowAmount.data(), midAmount.data(), highAmount.data(),
                coupon.data(), obsDays.data(), payDays.data(), 4, 1, 0, 0, 80, maxLoss, &fdmPrice, &d1, &d2, &g1, &g2,
                &v1, &v2, &cross),
            1);

  // The Monte Carlo note's redemption levels are one row per underlying; the worst-of note has the
  // same levels on both.
  std::vector<double> x1 = low, x2 = mid, x3 = high;
  x1.insert(x1.end(), low.begin(), low.end());
  x2.insert(x2.end(), mid.begin(), mid.end());
  x3.insert(x3.end(), high.begin(), high.end());
  const std::vector<double> levels{1.0, 1.0}, noFixings{0.0, 0.0};
  const std::vector<int16_t> upHit{0, 0};
  const double paths = 100000;
  std::vector<double> p(6), cf(6), delta(2), gamma(2), vega(2), crossGamma(4);
  double mcPrice = 0;
  ASSERT_EQ(mc(1, 1, levels.data(), noFixings.data(), 1, 0, tenors.data(), driftParCurves.data(),
               discountParCurve.data(), 2, volTenors.data(), vols.data(), 1, correlation.data(), dividends.data(), 2,
               x1.data(), x2.data(), x3.data(), up.data(), kiBarrier, lowAmount.data(), midAmount.data(),
               highAmount.data(), coupon.data(), obsDays.data(), payDays.data(), 4, 0, 1, upHit.data(), 0, paths,
               maxLoss, 1.0, 0, p.data(), cf.data(), &mcPrice, delta.data(), gamma.data(), vega.data(),
               crossGamma.data()),
            1);

  // Tolerance: about 7 % of the paths end knocked in, paying the worst level (about 0.64 on
  // average) instead of about 1.03, which puts the standard deviation of one path's discounted
  // amount near 0.1 of notional (from the Monte Carlo note's own outcome split, ignoring the
  // antithetic pairing, which only lowers it); 100,000 paths leave a standard error of about 3 per
  // 10,000. Four standard errors, plus about 2 for the grid's own error at M = 80 (its daily step
  // and its barriers between nodes), give 14 per 10,000.
  EXPECT_NEAR(fdmPrice, mcPrice, 14.0);
}

}  // namespace
