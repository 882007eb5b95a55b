// The averaging basket option's inputs: the host's arguments as passed, and the sized view the
// engine reads once the counts have passed the checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/greeks.h"

namespace notes::basket {

// Arguments 2 to 22 of every entry, in export order, exactly as the host passed them.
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
  double participation;
  const int16_t* avgDays;
  int16_t nAvg;
  int16_t maturityDays;
  const double* weights;
  const double* pastFixings;
  int16_t nPast;
  int16_t callPut;
  double nPaths;
};

inline constexpr int16_t kCall = 1;
inline constexpr int16_t kPut = 2;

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
  double strike;
  double participation;
  std::span<const int16_t> avgDays;  // future averaging days, strictly increasing
  int maturityDays;
  std::span<const double> weights;      // nAssets
  std::span<const double> pastFixings;  // basket values already fixed
  int16_t callPut;
  double nPaths;

  std::span<const double> driftRow(int asset) const { return driftRates.subspan(row(asset, nCurve), nCurve); }
  std::span<const double> volRow(int asset) const { return vols.subspan(row(asset, nVol), nVol); }

  // The same deal on another market: the spots and volatility matrix of a bumped run.
  Deal on(const greeks::Market& m) const {
    Deal d = *this;
    d.spots = {m.spots, static_cast<std::size_t>(nAssets)};
    d.vols = {m.vols, static_cast<std::size_t>(nAssets) * nVol};
    return d;
  }

  // The spots and volatilities the Greek family bumps.
  greeks::Market market() const { return {spots.data(), vols.data(), nAssets, nVol}; }

 private:
  static std::size_t row(int asset, int width) { return static_cast<std::size_t>(asset) * width; }
};

// The view of arguments whose counts are at least 1 (nPast at least 0).
inline Deal viewOf(const HostArgs& a) {
  const auto n = [](int count) { return static_cast<std::size_t>(count); };
  const std::size_t assets = n(a.nAssets);
  return Deal{a.nAssets,
              a.nCurve,
              a.nVol,
              {a.spots, assets},
              {a.curveTenors, n(a.nCurve)},
              {a.driftRates, assets * n(a.nCurve)},
              {a.discountRates, n(a.nCurve)},
              {a.volTenors, n(a.nVol)},
              {a.vols, assets * n(a.nVol)},
              {a.correlation, assets * assets},
              {a.dividendYield, assets},
              a.strike,
              a.participation,
              {a.avgDays, n(a.nAvg)},
              a.maturityDays,
              {a.weights, assets},
              {a.pastFixings, n(a.nPast)},
              a.callPut,
              a.nPaths};
}

// First failing check of the main entry, in its fixed order, or Success.
int16_t checkInputs(const HostArgs& a);

// Price per 10,000 of notional. Restarts the normal generator with `seed` first, so every call
// with the same deal and seed returns the same number.
double value(int16_t seed, const Deal& deal);

}  // namespace notes::basket
