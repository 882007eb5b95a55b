// The grid note against the Monte Carlo note (Tessel_MC) on the same one-underlying terms: both
// watch the up barrier and the knock-in barrier on every daily close and observe single closes
// (an averaging window of one day), so they value the same contract under the same model.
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

}  // namespace
