// The down-barrier autocallable's inputs: the host's arguments as passed, and the sized view the
// engine reads once the counts, days and averaging window are known to be usable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/greeks.h"
#include "equity/util_paths/slots.h"

namespace notes::down_barrier {

inline constexpr int kAssets = 2;

// Arguments 2 to 25 of every entry (all but the two slot arrays of the value entry), in export
// order, exactly as the host passed them.
struct HostArgs {
  const double* spots;
  const double* pastLevels;
  int16_t avgWindow;
  int16_t nPastLevels;
  const double* curveTenors;
  const double* driftRates;
  const double* discountRates;
  int16_t nCurve;
  const double* volTenors;
  const double* vols;
  int16_t nVol;
  const double* correlation;
  const double* dividendYield;
  const double* autocallLevel;
  const double* dailyCallLevel;
  double kiBarrier;
  const double* redemptionAmount;
  const double* obsCoupon;
  const int16_t* obsDays;
  const int16_t* payDays;
  int16_t nObs;
  int16_t redeemedFlag;
  int16_t knockedIn;
  double nPaths;
};

// The deal as sized views; matrices row-major with one row per asset.
struct Deal {
  std::span<const double> spots;       // 2 levels
  std::span<const double> pastLevels;  // 2 x avgWindow, one row per asset
  int avgWindow, nPastLevels;
  int nCurve, nVol;
  std::span<const double> curveTenors;       // nCurve
  std::span<const double> driftRates;        // 2 x nCurve
  std::span<const double> discountRates;     // nCurve
  std::span<const double> volTenors;         // nVol
  std::span<const double> vols;              // 2 x nVol
  std::span<const double> correlation;       // 2 x 2
  std::span<const double> dividendYield;     // 2
  std::span<const double> autocallLevel;     // nObs
  std::span<const double> dailyCallLevel;    // nObs
  double kiBarrier;
  std::span<const double> redemptionAmount;  // nObs
  std::span<const double> obsCoupon;         // nObs + 1
  std::span<const int16_t> obsDays, payDays;  // nObs each
  int16_t redeemedFlag, knockedIn;
  double nPaths;

  // The past levels of asset k that enter its first average: the first nPastLevels entries of its
  // row (none when nPastLevels < 1).
  std::span<const double> pastRow(int k) const {
    return pastLevels.subspan(static_cast<std::size_t>(k) * avgWindow, nPastLevels >= 1 ? nPastLevels : 0);
  }

  // The same deal on another market: the spots and volatility matrix of a bumped run.
  Deal on(const greeks::Market& m) const {
    Deal d = *this;
    d.spots = {m.spots, kAssets};
    d.vols = {m.vols, vols.size()};
    return d;
  }

  // The spots and volatilities the Greek family bumps.
  greeks::Market market() const { return {spots.data(), vols.data(), kAssets, nVol}; }
};

// Per ending slot: l < nObs early redemption at observation l, nObs maturity with the coupon,
// nObs + 1 maturity with the principal only, nObs + 2 maturity after knock-in. The amounts are
// undiscounted but for the last slot's.
using util_paths::Slots;

// nObs + 3 slots.
inline std::size_t slotCount(const Deal& d) { return d.obsDays.size() + 3; }

// Whether the engine can run on these arguments without reading outside an array or running
// forever: the counts at least 1, observation days from day 1 on, strictly increasing, with
// averaging windows that fit them, and a finite positive path count. The unchecked entries return
// 0 otherwise.
bool runnable(const HostArgs& a);

// The view of runnable arguments.
Deal viewOf(const HostArgs& a);

// First failing check of the main entry, in its fixed order, or Success.
int16_t checkInputs(const HostArgs& a);

// Price per 10,000 of notional; fills both slot arrays (nObs + 3 entries each). Restarts the
// normal generator with `seed` first, so every call with the same deal and seed returns the same
// numbers.
double value(int16_t seed, const Deal& deal, const Slots& slots);

}  // namespace notes::down_barrier
