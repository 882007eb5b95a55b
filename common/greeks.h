// Bump-and-revalue Greeks of the Monte Carlo basket and note pricers.
//
// Each member pricer supplies one value run: a callable `double run(const Market&)` that prices its
// own inputs with the spots and volatilities of the given market and restarts the normal generator
// with the call's seed, so that every run of one call uses the same normal draws. The Greeks here
// are differences of such runs; the bumped runs work on private copies of the spot array (and of
// the volatility matrix for vega), never on the host's memory.
//
// Units: prices per 10,000 of notional; spots are levels (1 = the initial price), so delta is the
// price change per 0.01 of level (dV/dS / 100), gamma and cross gamma are d2V/dS2 / 10000, and vega
// is the price change per volatility point (dV/dsigma / 100).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/result_codes.h"

namespace notes::greeks {

// A member's row of the family: spot bump of delta, spot bump of gamma and cross gamma, and
// whether its main entry fills a cross-gamma matrix.
struct Member {
  double deltaBump;
  double gammaBump;
  bool crossMatrix;
};

// The market data the bumps act on: nAssets spots and the volatility matrix (one row of nVol
// volatilities per asset, row-major; a one-asset pricer's whole volatility array is its row).
struct Market {
  const double* spots;
  const double* vols;
  int nAssets;
  int nVol;
};

inline constexpr double kVegaBump = 0.01;  // absolute volatility bump

namespace detail {

inline bool validAsset(const Market& m, int asset) { return asset >= 1 && asset <= m.nAssets; }

// Runs the engine with spot `i` scaled by fi and spot `j` by fj (0-based; fj ignored when j < 0),
// on a copy of the spot array.
template <class Run>
double bumpedSpots(const Run& run, const Market& m, int i, double fi, int j = -1, double fj = 1.0) {
  std::vector<double> spots(m.spots, m.spots + m.nAssets);
  spots[i] *= fi;
  if (j >= 0) spots[j] *= fj;
  Market bumped = m;
  bumped.spots = spots.data();
  return run(static_cast<const Market&>(bumped));
}

// Runs the engine with every volatility of asset i (0-based) shifted by `shift`, on a copy of the
// volatility matrix.
template <class Run>
double bumpedVols(const Run& run, const Market& m, int i, double shift) {
  const std::size_t row = static_cast<std::size_t>(m.nVol);
  std::vector<double> vols(m.vols, m.vols + row * static_cast<std::size_t>(m.nAssets));
  for (std::size_t v = 0; v < row; ++v) vols[i * row + v] += shift;
  Market bumped = m;
  bumped.vols = vols.data();
  return run(static_cast<const Market&>(bumped));
}

// The spot of asset `asset` (1-based) and the runs with it scaled by 1 + h and 1 - h. Empty for an
// asset number outside 1 .. nAssets or a spot of 0 (which no proportional bump moves): the
// engine is not run.
struct SpotPair {
  double spot, up, down;
};

template <class Run>
std::optional<SpotPair> spotPair(const Run& run, const Market& m, int asset, double h) {
  if (!validAsset(m, asset)) return std::nullopt;
  const int i = asset - 1;
  const double s = m.spots[i];
  if (s == 0.0) return std::nullopt;
  return SpotPair{s, bumpedSpots(run, m, i, 1.0 + h), bumpedSpots(run, m, i, 1.0 - h)};
}

}  // namespace detail

// Delta of asset `asset` (1-based): (V+ - V-) x 0.5 / (S h 100) with S scaled by 1 +- h.
// An asset number outside 1 .. nAssets, or a spot of 0, gives 0 without running the engine.
template <class Run>
double delta(const Run& run, const Market& m, int asset, double h) {
  const auto b = detail::spotPair(run, m, asset, h);
  if (!b) return 0.0;
  return (b->up - b->down) * 0.5 / (b->spot * h * 100.0);
}

// Gamma of asset `asset`: (V+ + V- - 2 V0) / (S^2 h^2 10000), V0 the unbumped price.
// Same guards as delta.
template <class Run>
double gamma(const Run& run, const Market& m, int asset, double h, double v0) {
  const auto b = detail::spotPair(run, m, asset, h);
  if (!b) return 0.0;
  return (b->up + b->down - 2.0 * v0) / (b->spot * b->spot * h * h * 10000.0);
}

// Cross gamma of assets i and j (1-based): (V++ + V-- - V-+ - V+-) x 0.25 / (Si Sj h^2 10000).
// For i = j it returns `gammaI` unchanged. Asset numbers outside 1 .. nAssets, or a spot of 0,
// give 0 without running the engine.
template <class Run>
double cross(const Run& run, const Market& m, int assetI, int assetJ, double h, double gammaI) {
  if (!detail::validAsset(m, assetI) || !detail::validAsset(m, assetJ)) return 0.0;
  if (assetI == assetJ) return gammaI;
  const int i = assetI - 1, j = assetJ - 1;
  const double si = m.spots[i], sj = m.spots[j];
  if (si == 0.0 || sj == 0.0) return 0.0;
  const double upUp = detail::bumpedSpots(run, m, i, 1.0 + h, j, 1.0 + h);
  const double downUp = detail::bumpedSpots(run, m, i, 1.0 - h, j, 1.0 + h);
  const double upDown = detail::bumpedSpots(run, m, i, 1.0 + h, j, 1.0 - h);
  const double downDown = detail::bumpedSpots(run, m, i, 1.0 - h, j, 1.0 - h);
  return (upUp + downDown - downUp - upDown) * 0.25 / (si * sj * h * h * 10000.0);
}

// Vega of asset `asset`: its whole volatility row raised, then lowered, by 0.01;
// (V+ - V-) / (0.01 x 200). An asset number outside 1 .. nAssets, or an empty row, gives 0.
template <class Run>
double vega(const Run& run, const Market& m, int asset) {
  if (!detail::validAsset(m, asset) || m.nVol < 1) return 0.0;
  const int i = asset - 1;
  const double up = detail::bumpedVols(run, m, i, kVegaBump);
  const double down = detail::bumpedVols(run, m, i, -kVegaBump);
  return (up - down) / (kVegaBump * 200.0);
}

// Where the main entry writes: the price, then delta, gamma and vega (nAssets each) and, for the
// members with a cross matrix, the nAssets x nAssets matrix.
struct Outputs {
  double* price;
  double* delta;
  double* gamma;
  double* vega;
  double* cross;  // unused when the member has no cross matrix
};

// The main entry of a member: runs `checks` (returns the first failing result code, or Success)
// and returns a failing code at once with nothing written. Otherwise writes the price from
// `priceRun` (the run that may fill the host's extra output arrays); mode 1 stops there. For any
// other mode, for each asset i: delta, gamma (around the price) and vega from bumped `run`s and,
// with a cross matrix, row i from the diagonal on: the gamma at (i, i), the cross gamma at (i, j)
// and its mirror (j, i). Returns Success.
template <class Checks, class PriceRun, class Run>
int16_t mainEntry(const Member& member, int16_t mode, const Market& m, const Outputs& out, const Checks& checks,
                  const PriceRun& priceRun, const Run& run) {
  const int16_t code = static_cast<int16_t>(checks());
  if (code != Success) return code;
  const double price = priceRun(m);
  *out.price = price;
  if (mode == 1) return Success;
  const int n = m.nAssets;
  for (int a = 1; a <= n; ++a) {
    const int i = a - 1;
    out.delta[i] = delta(run, m, a, member.deltaBump);
    out.gamma[i] = gamma(run, m, a, member.gammaBump, price);
    out.vega[i] = vega(run, m, a);
    if (!member.crossMatrix) continue;
    out.cross[i * n + i] = out.gamma[i];
    for (int b = a + 1; b <= n; ++b) {
      const int j = b - 1;
      const double c = cross(run, m, a, b, member.gammaBump, out.gamma[i]);
      out.cross[i * n + j] = c;
      out.cross[j * n + i] = c;
    }
  }
  return Success;
}

// The same for members whose price run is their bumped run (no extra output arrays).
template <class Checks, class Run>
int16_t mainEntry(const Member& member, int16_t mode, const Market& m, const Outputs& out, const Checks& checks,
                  const Run& run) {
  return mainEntry(member, mode, m, out, checks, run, run);
}

}  // namespace notes::greeks
