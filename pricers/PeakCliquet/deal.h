// The peak cliquet note's inputs: the host's arguments as passed, and the sized view the engine
// reads.
#pragma once

#include <cstdint>
#include <span>

#include "common/greeks.h"
#include "equity/cliquet/market.h"
#include "equity/cliquet/valuation.h"

namespace notes::peak_cliquet {

// Arguments 2 to 30 of every entry, in export order, exactly as the host passed them.
struct HostArgs {
  cliquet::MarketArgs market;  // arguments 2 to 13
  const double* autocallLevel;
  double kiBarrier;
  const double* coupon;
  const int16_t* fixingDays;
  int16_t nFix;
  const int16_t* obsFixing;
  const int16_t* payDays;
  int16_t nObs;
  double cumStart;
  double peakStart;
  int16_t knockedIn;
  double nPaths;
  int16_t redeemType;
  int16_t maturityStyle;
  int16_t kiWatchKind;
  int16_t kiPayoff;
  int16_t resetAfterObs;
};

struct Deal {
  cliquet::Market market;
  std::span<const double> autocallLevel;  // nObs levels of the cumulative return
  double kiBarrier;
  std::span<const double> coupon;       // nObs + 2: redemption coupons, maturity without, with knock-in
  std::span<const int16_t> fixingDays;  // nFix
  std::span<const int16_t> obsFixing;   // nObs: fixing period read at each observation
  std::span<const int16_t> payDays;     // nObs
  double cumStart;
  double peakStart;
  int16_t knockedIn;
  double nPaths;
  int16_t redeemType;
  int16_t maturityStyle;
  int16_t kiWatchKind;
  int16_t kiPayoff;
  int16_t resetAfterObs;

  // Entries of the date arrays: each observation, then maturity without and with knock-in.
  std::size_t slots() const { return payDays.empty() ? 0 : payDays.size() + 2; }

  Deal on(const greeks::Market& m) const {
    Deal d = *this;
    d.market = market.on(m);
    return d;
  }
};

// The view of the host's arguments; negative counts give empty arrays.
Deal viewOf(const HostArgs& a);

// First failing check of the main entry, in its fixed order, or Success.
int16_t checkInputs(const HostArgs& a);

// Price per 10,000 of notional, with the fraction of paths ending in each slot and the mean
// discounted amount paid there. Restarts the normal stream with `seed` first.
cliquet::Valuation value(int16_t seed, const Deal& deal);

// The product as the entry family sees it.
struct Product {
  using Args = HostArgs;
  using Deal = peak_cliquet::Deal;
  static Deal viewOf(const Args& a) { return peak_cliquet::viewOf(a); }
  static int16_t check(const Args& a) { return checkInputs(a); }
  static cliquet::Valuation value(int16_t seed, const Deal& d) { return peak_cliquet::value(seed, d); }
};

}  // namespace notes::peak_cliquet
