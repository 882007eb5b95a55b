// The market arguments both cliquet pricers take, in the same places of their entries (arguments 2
// to 13 after the seed): current levels, levels at the start of the current fixing period, the
// curves, the volatilities, the correlation and the dividend yields of nAssets underlyings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/greeks.h"
#include "equity/util_paths/correlated_steps.h"

namespace notes::cliquet {

// Arguments 2 to 13 exactly as the host passed them.
struct MarketArgs {
  const double* spots;
  const double* periodBase;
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
};

// The parameter list of arguments 2 to 13 in the entries, and the MarketArgs it makes.
#define CLIQUET_MARKET_PARAMS                                                                                 \
  const double *spots, const double *periodBase, const double *curveTenors, const double *driftRates,         \
      const double *discountRates, int16_t nCurve, const double *volTenors, const double *vols, int16_t nVol, \
      const double *correlation, const double *dividendYield, int16_t nAssets
#define CLIQUET_MARKET_ARGS                                                                                \
  notes::cliquet::MarketArgs {                                                                             \
    spots, periodBase, curveTenors, driftRates, discountRates, nCurve, volTenors, vols, nVol, correlation, \
        dividendYield, nAssets                                                                             \
  }

// The market as sized views; a negative count sizes its arrays as empty. Matrices are row-major
// with one row per asset.
struct Market {
  int nAssets, nCurve, nVol;
  std::span<const double> spots;          // nAssets
  std::span<const double> periodBase;     // nAssets
  std::span<const double> curveTenors;    // nCurve
  std::span<const double> driftRates;     // nAssets x nCurve
  std::span<const double> discountRates;  // nCurve
  std::span<const double> volTenors;      // nVol
  std::span<const double> vols;           // nAssets x nVol
  std::span<const double> correlation;    // nAssets x nAssets
  std::span<const double> dividendYield;  // nAssets

  // Whether every count that sizes the simulation is at least 1.
  bool simulable() const { return nAssets >= 1 && nCurve >= 1 && nVol >= 1; }
  // The same market with the spots and volatility matrix of a bumped run.
  Market on(const greeks::Market& m) const;
  // The spots and volatilities the Greek family bumps.
  greeks::Market bumpable() const { return {spots.data(), vols.data(), nAssets, nVol}; }
  // What the correlated daily steps read.
  util_paths::BasketMarket basket() const {
    return {nAssets, nCurve, nVol, curveTenors, driftRates, volTenors, vols, correlation, dividendYield};
  }
};

Market viewOf(const MarketArgs& a);

// A host's count as an array length: negative counts give 0.
inline std::size_t length(int count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

// First failing check of the market arguments, the number of payment dates (nDates) and the fixing
// days, in the order both cliquets run them, or Success:
//   -108 nCurve < 1, -117 nVol < 1, -100 a spot not >= 0, -111 nDates < 1, -101 a curve tenor not
//   >= 0, -102 a drift rate not <= 1, -103 a discount rate not <= 1, -104 a volatility not >= 0,
//   -105 a dividend yield not <= 1, -109 a volatility tenor not > 0, -110 a correlation entry
//   outside [-1, 1], -115 nAssets < 1, -208 a period-start level not >= 0, -205 nFix < 1, -106 a
//   fixing day < 0 or the fixing days not strictly increasing.
// A NaN or an infinity fails the check of its own field. Arrays sized by nAssets are read only for
// the entries a positive nAssets gives: a negative count reads none of them.
int16_t checkMarketAndFixings(const MarketArgs& a, int16_t nDates, const int16_t* fixingDays, int16_t nFix);

// -107 when a payment day is below 1, or when the last fixing day lies after the last payment day
// (the daily grids of a deal run to its payment days); Success otherwise. nPay and nFix are at
// least 1.
int16_t checkPaymentDays(const int16_t* payDays, int16_t nPay, const int16_t* fixingDays, int16_t nFix);

// Whether every index lies in 0 .. nFix - 1 (-218 otherwise).
bool fixingIndicesValid(const int16_t* indices, int16_t count, int16_t nFix);

// Whether a path count can be run: at least 1 and finite (-112 otherwise).
bool pathCountValid(double nPaths);

}  // namespace notes::cliquet
