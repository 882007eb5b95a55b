/*
 * Builds the Deal views over a host's raw arrays and counts, the Results views over its output
 * arrays, and the zero curves bootstrapped from par rates. Each view's length is a product of
 * counts clamped by sizeOf, so a negative count yields an empty view rather than a huge one.
 */
#include "equity/coupon_note/host_deal.h"

#include "common/par_curve.h"

namespace notes::coupon_tessel {

Deal viewOf(const HostDeal& h) {
  Deal d;
  // Counts are clamped and widened to 64 bits, so products such as strikes * stocks cannot
  // overflow 32-bit ints.
  const int64_t stocks = sizeOf(h.nStock), strikes = sizeOf(h.nStrike), coupons = sizeOf(h.n_coupon);
  const int64_t points = sizeOf(h.nt), volPoints = sizeOf(h.n_vol);
  // Raw counts plus the extra slots; view clamps the result, so nStrike = -5 gives -3 and an empty
  // span.
  const int64_t outcomes = static_cast<int64_t>(h.nStrike) + 2, couponSlots = static_cast<int64_t>(h.n_coupon) + 1;
  d.S0 = view(h.S0, stocks);
  d.t = view(h.t, points);
  d.rf = view(h.rf, stocks * points);
  d.rd = view(h.rd, points);
  d.t_vol = view(h.t_vol, volPoints);
  d.vol = view(h.vol, stocks * volPoints);
  d.rho = view(h.rho, stocks * stocks);
  d.div = view(h.div, stocks);
  d.nt = h.nt;
  d.n_vol = h.n_vol;
  d.nStock = h.nStock;
  d.X = {view(h.X1, strikes * stocks), view(h.X2, strikes * stocks), view(h.X3, strikes * stocks),
         view(h.X4, strikes * stocks)};
  d.a = {view(h.a1, outcomes), view(h.a2, outcomes), view(h.a3, outcomes), view(h.a4, outcomes)};
  d.b = {view(h.b1, outcomes), view(h.b2, outcomes), view(h.b3, outcomes), view(h.b4, outcomes)};
  d.upBarrier = view(h.upBarrier, strikes);
  d.dates = view(h.dates, strikes);
  d.pay_dates = view(h.pay_dates, strikes);
  d.nStrike = h.nStrike;
  d.downBarrier = h.downBarrier;
  d.upBarrierFlag = h.upBarrierFlag;
  d.downBarrierFlag = h.downBarrierFlag;
  d.bUpHitted = view(h.bUpHitted, stocks);
  d.bDownHitted = h.bDownHitted;
  d.coupon_Barrier = view(h.coupon_Barrier, coupons);
  d.coupon_dates = view(h.coupon_dates, coupons);
  d.coupon_pay_dates = view(h.coupon_pay_dates, coupons);
  d.coupon = view(h.coupon, couponSlots);
  d.n_coupon = h.n_coupon;
  d.coupon_downBarrierFlag = h.coupon_downBarrierFlag;
  d.coupon_bDownHitted = h.coupon_bDownHitted;
  d.nTrials = h.nTrials;
  d.max_loss = h.max_loss;
  d.max_profit = h.max_profit;
  d.SC = view(h.SC, stocks);
  d.fixedFlag = h.fixedFlag;
  return d;
}

Results resultsOf(const Deal& d, double* p, double* cf, double* couponP, double* couponCf, double* price) {
  // Adding the extra slots before clamping means nStrike = -1 still yields one slot.
  const std::size_t slots = sizeOf(d.nStrike + 2), couponSlots = sizeOf(d.n_coupon + 1);
  // obsDiscount and couponDiscount stay empty here.
  return Results{{p, slots}, {cf, slots}, {}, {couponP, couponSlots}, {couponCf, couponSlots}, {}, price};
}

// The zero curves take the views' sizes, so rf holds nStock x nt values when the host's counts are
// positive.
ZeroCurves::ZeroCurves(const Deal& d) : rf(d.rf.size()), rd(d.rd.size()) {
  using curve::Bootstrap;
  curve::parToZero(d.t, d.rd, rd, Bootstrap::TenorGrid);
  // Each underlying's drift row is bootstrapped into its own nt-long slice, the same layout
  // driftRow reads.
  for (int k = 0; k < d.nStock; ++k)
    curve::parToZero(d.t, d.driftRow(k), std::span<double>(rf).subspan(static_cast<std::size_t>(k) * d.nt, d.nt),
                     Bootstrap::TenorGrid);
}

}  // namespace notes::coupon_tessel
