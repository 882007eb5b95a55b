// The basket barrier option's inputs: the host's arguments as passed, and the sized view the engine
// reads once the counts are known to be usable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/greeks.h"

namespace notes::basket_knock {

// Arguments 2 to 23 of every entry, in export order, exactly as the host passed them.
struct HostArgs {
  const double* spots;
  const double* curveTenors;
  const double* driftRates;
  const double* discountRates;
  int16_t nCurve;
  const double* volTenors;
  const double* vols;
  int16_t nVol;
  const double* correlation;
  const double* dividendYield;
  int16_t nAssets;
  double strike;
  double barrierLevel;
  double participation;
  double rebate;
  int16_t monitorDays;
  int16_t maturityDays;
  int16_t basketKind;
  const double* weights;
  int16_t optionType;
  int16_t barrierHit;
  double nPaths;
};

// Basket kinds: the weighted sum, the best or the worst of the levels.
inline constexpr int16_t kWeighted = 0;
inline constexpr int16_t kBestOf = 1;
inline constexpr int16_t kWorstOf = 2;

// Option types 1 to 8: knock-in (1-4) or knock-out (5-8); in each group down call, up call,
// down put, up put.
inline constexpr int16_t kFirstType = 1;
inline constexpr int16_t kLastType = 8;
inline bool isKnockOut(int16_t type) { return type >= 5; }
inline bool isUpBarrier(int16_t type) { return type % 2 == 0; }
inline bool isCall(int16_t type) { return (type - 1) % 4 < 2; }

// The deal as sized views; matrices are row-major with one row per asset.
struct Deal {
  int nAssets, nCurve, nVol;
  std::span<const double> spots;          // nAssets levels
  std::span<const double> curveTenors;    // nCurve
  std::span<const double> driftRates;     // nAssets x nCurve
  std::span<const double> discountRates;  // nCurve
  std::span<const double> volTenors;      // nVol
  std::span<const double> vols;           // nAssets x nVol
  std::span<const double> correlation;    // nAssets x nAssets
  std::span<const double> dividendYield;  // nAssets
  double strike, barrierLevel, participation, rebate;
  int monitorDays, maturityDays;
  int16_t basketKind;
  std::span<const double> weights;  // nAssets
  int16_t optionType, barrierHit;
  double nPaths;

  // The same deal on another market: the spots and volatility matrix of a bumped run.
  Deal on(const greeks::Market& m) const {
    Deal d = *this;
    d.spots = {m.spots, static_cast<std::size_t>(nAssets)};
    d.vols = {m.vols, static_cast<std::size_t>(nAssets) * nVol};
    return d;
  }

  // The spots and volatilities the Greek family bumps.
  greeks::Market market() const { return {spots.data(), vols.data(), nAssets, nVol}; }
};

// Whether the engine can run on these arguments without reading outside an array or running
// forever: the counts at least 1, at least one monitoring day, a known option type and basket
// kind, and a finite path count of at least 1. The unchecked entries return 0 otherwise.
bool runnable(const HostArgs& a);

// The view of runnable arguments.
Deal viewOf(const HostArgs& a);

// First failing check of the main entry, in its fixed order, or Success.
int16_t checkInputs(const HostArgs& a);

// Price per 10,000 of notional. Restarts the normal generator with `seed` first, so every call
// with the same deal and seed returns the same number.
double value(int16_t seed, const Deal& deal);

}  // namespace notes::basket_knock
