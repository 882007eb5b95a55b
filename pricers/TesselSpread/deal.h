// The spread autocallable's inputs: the host's arguments as passed, and the deal the engine reads
// once they have passed the checks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/greeks.h"
#include "equity/util_paths/slots.h"

namespace notes::spread {

inline constexpr int kAssets = 2;

// Spread types: knock-in and maturity payment on the worse level, or on the spread.
inline constexpr int16_t kWorseLevel = 1;
inline constexpr int16_t kSpread = 2;

// Arguments 3 to 27 of the entry (all after seed and mode, before the outputs), in export order,
// exactly as the host passed them.
struct HostArgs {
  double level1, level2;
  const double* curveTenors;
  const double* driftRates1;
  const double* driftRates2;
  const double* discountRates;
  int16_t nCurve;
  const double* volTenors;
  const double* vols1;
  const double* vols2;
  int16_t nVol;
  double correlation;
  double dividendYield1, dividendYield2;
  const double* autocallLevel;
  double kiBarrier;
  const double* redemptionAmount;
  const double* obsCoupon;
  const int16_t* obsDays;
  const int16_t* payDays;
  int16_t nObs;
  int16_t spreadType;
  int16_t knockedIn;
  double nPaths;
  double maxLoss;
};

// The deal: both assets' curves and volatilities joined into one row per asset, as the Greek
// family and the daily steps read them.
struct Deal {
  std::array<double, kAssets> levels;
  int nCurve, nVol;
  std::span<const double> curveTenors;    // nCurve
  std::vector<double> driftRates;         // 2 x nCurve
  std::span<const double> discountRates;  // nCurve
  std::span<const double> volTenors;      // nVol
  std::vector<double> vols;               // 2 x nVol
  double correlation;
  std::array<double, kAssets> dividendYield;
  std::span<const double> autocallLevel;     // nObs
  double kiBarrier;
  std::span<const double> redemptionAmount;  // nObs
  std::span<const double> obsCoupon;         // nObs + 1
  std::span<const int16_t> obsDays, payDays;  // nObs each
  int16_t spreadType, knockedIn;
  double nPaths, maxLoss;

  // The same deal on another market: the levels and volatility rows of a bumped run.
  Deal on(const greeks::Market& m) const {
    Deal d = *this;
    d.levels = {m.spots[0], m.spots[1]};
    d.vols.assign(m.vols, m.vols + vols.size());
    return d;
  }

  // The levels and volatilities the Greek family bumps.
  greeks::Market market() const { return {levels.data(), vols.data(), kAssets, nVol}; }
};

// Per ending slot: j < nObs early redemption at observation j (with the coupons paid there on
// other paths), nObs maturity without knock-in, nObs + 1 maturity after knock-in. The amounts are
// discounted.
using util_paths::Slots;

// nObs + 2 slots.
inline std::size_t slotCount(const Deal& d) { return d.obsDays.size() + 2; }

// The deal of arguments that passed the checks.
Deal dealOf(const HostArgs& a);

// First failing check of the entry, in its fixed order, or Success.
int16_t checkInputs(const HostArgs& a);

// Price per 10,000 of notional; fills both slot arrays (nObs + 2 entries each). Restarts the
// normal generator with `seed` first, so every call with the same deal and seed returns the same
// numbers.
double value(int16_t seed, const Deal& deal, const Slots& slots);

}  // namespace notes::spread
