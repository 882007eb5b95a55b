// The coupon autocallable's inputs as named, sized views of the host's arrays: the note of
// Coupon_Tessel and the equity leg of Coupon_Tessel_Swap.
//
// Built once at the export boundary; past it no code indexes a raw host pointer. Sizes come from
// the host's counts (a negative size is taken as empty), so a view never claims more than the host
// promised. Per-observation data can be cut to the observations still ahead (`fromObservation`) and
// the coupon leg to the periods still ahead (`fromCouponPeriod`).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace notes::coupon_tessel {

inline std::size_t sizeOf(int64_t count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

template <typename T>
std::span<const T> view(const T* data, int64_t count) {
  return {data, sizeOf(count)};
}

struct Deal {
  // Market. `rf` and `rd` hold continuously compounded zero rates once past the main entry.
  std::span<const double> S0;    // nStock, levels as fractions of the initial price
  std::span<const double> t;     // nt curve tenors, years
  std::span<const double> rf;    // nStock x nt drift curves, one row per underlying
  std::span<const double> rd;    // nt discount curve
  std::span<const double> t_vol; // n_vol volatility tenors, years
  std::span<const double> vol;   // nStock x n_vol, one row per underlying
  std::span<const double> rho;   // nStock x nStock correlations
  std::span<const double> div;   // nStock dividend yields
  int32_t nt = 0, n_vol = 0, nStock = 0;

  // Redemption schedule: tier levels X1 .. X4 (nStrike x nStock, one row per observation), the
  // participations a1 .. a4 and fixed coupons b1 .. b4 (nStrike + 2: the last two entries of a4 and
  // b4 are the maturity pairs without and with knock-in).
  std::array<std::span<const double>, 4> X;
  std::array<std::span<const double>, 4> a;
  std::array<std::span<const double>, 4> b;
  std::span<const double> upBarrier;    // nStrike
  std::span<const int32_t> dates;       // nStrike observation days
  std::span<const int32_t> pay_dates;   // nStrike payment days
  std::span<const int32_t> window;      // nStrike observation window lengths (days)
  int32_t nStrike = 0;
  double downBarrier = 0.0;
  int32_t upBarrierFlag = 0, downBarrierFlag = 0;
  std::span<const int32_t> bUpHitted;   // nStock
  int32_t bDownHitted = 0;

  // Conditional coupon leg.
  std::span<const double> coupon_Barrier;     // n_coupon
  std::span<const int32_t> coupon_dates;      // n_coupon
  std::span<const int32_t> coupon_pay_dates;  // n_coupon
  std::span<const double> coupon;             // n_coupon + 1: the last is the knock-in recovery coupon
  int32_t n_coupon = 0;
  int32_t coupon_downBarrierFlag = 0, coupon_bDownHitted = 0;

  double nTrials = 0.0, max_loss = 0.0, max_profit = 0.0;
  std::span<const double> SC;  // nStock fixings of the latest past observation
  int32_t fixedFlag = 0;

  // Tier level of observation j and underlying k; tier 0 is X1, tier 3 is X4.
  double level(int tier, int j, int k) const { return X[tier][static_cast<std::size_t>(j) * nStock + k]; }
  std::span<const double> driftRow(int k) const { return rf.subspan(static_cast<std::size_t>(k) * nt, nt); }
  std::span<const double> volRow(int k) const { return vol.subspan(static_cast<std::size_t>(k) * n_vol, n_vol); }

  // The schedule from observation y on: every per-observation array starts at y.
  Deal fromObservation(int32_t y) const {
    Deal d = *this;
    for (int i = 0; i < 4; ++i) {
      d.X[i] = X[i].subspan(static_cast<std::size_t>(y) * nStock);
      d.a[i] = a[i].subspan(y);
      d.b[i] = b[i].subspan(y);
    }
    d.upBarrier = upBarrier.subspan(y);
    d.dates = dates.subspan(y);
    d.pay_dates = pay_dates.subspan(y);
    if (!window.empty()) d.window = window.subspan(y);
    d.nStrike = nStrike - y;
    return d;
  }

  // The coupon leg from period z on.
  Deal fromCouponPeriod(int32_t z) const {
    Deal d = *this;
    d.coupon_Barrier = coupon_Barrier.subspan(z);
    d.coupon_dates = coupon_dates.subspan(z);
    d.coupon_pay_dates = coupon_pay_dates.subspan(z);
    d.coupon = coupon.subspan(z);
    d.n_coupon = n_coupon - z;
    return d;
  }
};

// Where a valuation writes. Outcome slots: one per observation, then maturity without and with
// knock-in (nStrike + 2); coupon slots: one per period, then the knock-in recovery coupon.
struct Results {
  std::span<double> p, cf;                // nStrike + 2
  std::span<double> obsDiscount;          // nStrike + 2 (simulation only)
  std::span<double> coupon_p, coupon_cf;  // n_coupon + 1
  std::span<double> couponDiscount;       // n_coupon (simulation only)
  double* price = nullptr;

  Results fromObservation(int32_t y) const {
    Results r = *this;
    r.p = p.subspan(y);
    r.cf = cf.subspan(y);
    if (!obsDiscount.empty()) r.obsDiscount = obsDiscount.subspan(y);
    return r;
  }
  Results fromCouponPeriod(int32_t z) const {
    Results r = *this;
    r.coupon_p = coupon_p.subspan(z);
    r.coupon_cf = coupon_cf.subspan(z);
    if (!couponDiscount.empty()) r.couponDiscount = couponDiscount.subspan(z);
    return r;
  }
};

}  // namespace notes::coupon_tessel
