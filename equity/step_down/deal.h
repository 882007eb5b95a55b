// The host's arguments of one step-down autocallable valuation, wrapped once into named, sized views:
// the note of Tessel_MC and the equity leg of TesselSwap. Past this point no code indexes a raw host
// pointer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace notes::tessel {

struct Deal {
  int16_t seed = 0;
  std::span<const double> s0;           // [nStock]
  std::span<const double> pastFixings;  // [nStock x nPastFixings]
  int nAverage = 0;
  int nPastFixings = 0;  // as passed; the view of pastFixings is empty when it is below 1
  std::span<const double> t;   // [nt]
  std::span<const double> rf;  // [nStock x nt] par drift curves
  std::span<const double> rd;  // [nt] par discount curve
  int nt = 0;
  std::span<const double> tVol;  // [n_vol]
  std::span<const double> vol;   // [nStock x n_vol]
  int nVol = 0;
  std::span<const double> rho;  // [nStock x nStock]
  std::span<const double> div;  // [nStock]
  int nStock = 0;
  std::span<const double> x1, x2, x3;  // [nStock x nStrike]
  std::span<const double> upBarrier;   // [nStrike]
  double downBarrier = 0.0;
  std::span<const double> lowAmount, midAmount, highAmount;  // [nStrike]
  std::span<const double> periodCoupon;                      // [nStrike + 1]
  std::span<const int16_t> dates, payDates;                  // [nStrike]
  int nStrike = 0;
  int upBarrierFlag = 0;
  int downBarrierFlag = 0;
  std::span<const int16_t> bUpHitted;  // [nStock]
  int bDownHitted = 0;
  double nTrials = 0.0;
  double maxLoss = 0.0;
  double lossGearing = 0.0;
  int upsideFlag = 0;

  std::span<const double> rfRow(int k) const { return rf.subspan(static_cast<std::size_t>(k) * nt, nt); }
  std::span<const double> volRow(int k) const { return vol.subspan(static_cast<std::size_t>(k) * nVol, nVol); }
  // Row k of pastFixings (empty when nPastFixings < 1).
  std::span<const double> fixingsRow(int k) const {
    const std::size_t n = static_cast<std::size_t>(std::max(0, nPastFixings));
    return pastFixings.subspan(static_cast<std::size_t>(k) * n, n);
  }
  // Redemption level of underlying k at observation j.
  static double level(std::span<const double> x, int nStrike, int k, int j) {
    return x[static_cast<std::size_t>(k) * nStrike + j];
  }
};

// The raw argument list of the two exports (arguments 1 and 3 .. 36).
struct RawDeal {
  int16_t seed;
  const double* S0;
  const double* pastFixings;
  int16_t nAverage, nPastFixings;
  const double *t, *rf, *rd;
  int16_t nt;
  const double *t_vol, *vol;
  int16_t n_vol;
  const double *rho, *div;
  int16_t nStock;
  const double *X1, *X2, *X3, *upBarrier;
  double downBarrier;
  const double *lowAmount, *midAmount, *highAmount, *periodCoupon;
  const int16_t *dates, *pay_dates;
  int16_t nStrike, upBarrierFlag, downBarrierFlag;
  const int16_t* bUpHitted;
  int16_t bDownHitted;
  double nTrials, max_loss, lossGearing;
  int16_t upsideFlag;
};

// Sizes every array from its counts; a count below 0 gives an empty view, so nothing is read.
inline Deal viewOf(const RawDeal& r) {
  auto sz = [](long long n) { return static_cast<std::size_t>(std::max(0LL, n)); };
  auto f64 = [](const double* p, std::size_t n) { return n ? std::span<const double>(p, n) : std::span<const double>(); };
  auto i16 = [](const int16_t* p, std::size_t n) {
    return n ? std::span<const int16_t>(p, n) : std::span<const int16_t>();
  };
  const std::size_t nStock = sz(r.nStock), nt = sz(r.nt), nVol = sz(r.n_vol), nStrike = sz(r.nStrike);
  Deal d;
  d.seed = r.seed;
  d.s0 = f64(r.S0, nStock);
  d.nAverage = r.nAverage;
  d.nPastFixings = r.nPastFixings;
  d.pastFixings = f64(r.pastFixings, nStock * sz(r.nPastFixings));
  d.t = f64(r.t, nt);
  d.rf = f64(r.rf, nStock * nt);
  d.rd = f64(r.rd, nt);
  d.nt = static_cast<int>(nt);
  d.tVol = f64(r.t_vol, nVol);
  d.vol = f64(r.vol, nStock * nVol);
  d.nVol = static_cast<int>(nVol);
  d.rho = f64(r.rho, nStock * nStock);
  d.div = f64(r.div, nStock);
  d.nStock = static_cast<int>(nStock);
  d.x1 = f64(r.X1, nStock * nStrike);
  d.x2 = f64(r.X2, nStock * nStrike);
  d.x3 = f64(r.X3, nStock * nStrike);
  d.upBarrier = f64(r.upBarrier, nStrike);
  d.downBarrier = r.downBarrier;
  d.lowAmount = f64(r.lowAmount, nStrike);
  d.midAmount = f64(r.midAmount, nStrike);
  d.highAmount = f64(r.highAmount, nStrike);
  d.periodCoupon = f64(r.periodCoupon, nStrike ? nStrike + 1 : 0);
  d.dates = i16(r.dates, nStrike);
  d.payDates = i16(r.pay_dates, nStrike);
  d.nStrike = static_cast<int>(nStrike);
  d.upBarrierFlag = r.upBarrierFlag;
  d.downBarrierFlag = r.downBarrierFlag;
  d.bUpHitted = i16(r.bUpHitted, nStock);
  d.bDownHitted = r.bDownHitted;
  d.nTrials = r.nTrials;
  d.maxLoss = r.max_loss;
  d.lossGearing = r.lossGearing;
  d.upsideFlag = r.upsideFlag;
  return d;
}

}  // namespace notes::tessel
