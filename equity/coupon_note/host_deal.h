// The coupon autocallable's deal as the host passes it: raw pointers and counts in the order of
// the exports' deal arguments, turned once into the sized views of `Deal`.
#pragma once

#include <cstdint>
#include <vector>

#include "equity/coupon_note/deal.h"

namespace notes::coupon_tessel {

struct HostDeal {
  const double *S0, *t, *rf, *rd;
  int32_t nt;
  const double *t_vol, *vol;
  int32_t n_vol;
  const double *rho, *div;
  int32_t nStock;
  const double *X1, *X2, *X3, *X4, *upBarrier;
  double downBarrier;
  const double *a1, *a2, *a3, *a4, *b1, *b2, *b3, *b4;
  const int32_t *dates, *pay_dates;
  int32_t nStrike, upBarrierFlag, downBarrierFlag;
  const int32_t* bUpHitted;
  int32_t bDownHitted;
  const double* coupon_Barrier;
  const int32_t *coupon_dates, *coupon_pay_dates;
  const double* coupon;
  int32_t n_coupon, coupon_downBarrierFlag, coupon_bDownHitted;
  double nTrials, max_loss, max_profit;
  const double* SC;
  int32_t fixedFlag;
};

// Every array sized from its counts (a negative size is taken as empty; a matrix is the product of
// its counts, each taken as 0 when negative), so a view never claims more than the host promised.
Deal viewOf(const HostDeal& h);

// Where a valuation writes, from the host's output arrays: p, cf (nStrike + 2), coupon_p,
// coupon_cf (n_coupon + 1) and the price.
Results resultsOf(const Deal& d, double* p, double* cf, double* couponP, double* couponCf, double* price);

// Zero-rate copies of a deal's par curves (tenor-grid bootstrap): the discount curve and each
// underlying's drift curve.
struct ZeroCurves {
  std::vector<double> rf, rd;
  explicit ZeroCurves(const Deal& d);
  // The deal on these zero curves.
  Deal on(const Deal& d) const {
    Deal zero = d;
    zero.rf = rf;
    zero.rd = rd;
    return zero;
  }
};

}  // namespace notes::coupon_tessel
