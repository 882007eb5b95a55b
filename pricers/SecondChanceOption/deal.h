// The second-chance option's inputs: the host's arguments as passed, and the sized view the engine
// reads once the counts, days and window are known to be usable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/greeks.h"
#include "equity/util_paths/slots.h"

namespace notes::second_chance {

// Arguments 2 to 20 of every entry (all but the two slot arrays of the value entry), in export
// order, exactly as the host passed them.
struct HostArgs {
  double level;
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
  double dividendYield;
  double firstChanceLevel;
  double earlyCap;
  const int16_t* obsDays;
  const int16_t* payDays;
  int16_t nObs;
  const double* participations;
  double nPaths;
};

// The deal as sized views.
struct Deal {
  double level;
  std::span<const double> pastLevels;  // the fixed levels of the first window (nPastLevels, or none)
  int avgWindow, nPastLevels;
  std::span<const double> curveTenors, driftRates, discountRates;  // nCurve each
  std::span<const double> volTenors, vols;                         // nVol each
  double dividendYield, firstChanceLevel, earlyCap;
  std::span<const int16_t> obsDays, payDays;  // nObs each, 1 or 2
  std::span<const double> participations;     // nObs + 1
  double nPaths;

  // The same deal on another market: the level and volatilities of a bumped run.
  Deal on(const greeks::Market& m) const {
    Deal d = *this;
    d.level = m.spots[0];
    d.vols = {m.vols, vols.size()};
    return d;
  }

  // The level and volatilities the Greek family bumps: one asset.
  greeks::Market market() const { return {&level, vols.data(), 1, static_cast<int>(vols.size())}; }
};

// Per ending slot: k < nObs - 1 early payment at observation k, nObs - 1 maturity with the
// average above 1, nObs maturity with the average at or below 1. The amounts are undiscounted.
using util_paths::Slots;

// nObs + 1 slots.
inline std::size_t slotCount(const Deal& d) { return d.obsDays.size() + 1; }

// Whether the engine can run on these arguments without reading outside an array or running
// forever: the counts at least 1, one or two observations on strictly increasing days from day 1
// on, an averaging window that fits them, and a finite positive path count. The unchecked entries
// return 0 otherwise.
bool runnable(const HostArgs& a);

// The view of runnable arguments.
Deal viewOf(const HostArgs& a);

// First failing check of the main entry, in its fixed order, or Success.
int16_t checkInputs(const HostArgs& a);

// Price per 10,000 of notional; fills both slot arrays (nObs + 1 entries each). Restarts the
// normal generator with `seed` first, so every call with the same deal and seed returns the same
// numbers.
double value(int16_t seed, const Deal& deal, const Slots& slots);

}  // namespace notes::second_chance
