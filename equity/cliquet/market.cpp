/*
 * Builds the cliquet market as spans over the host's arrays and runs its argument checks in a
 * fixed order, returning the first failing code. Every span is sized through length, so a negative
 * count gives an empty array, and the checks read arrays only up to those lengths.
 */
#include "market.h"

#include <cmath>

#include "common/result_codes.h"

namespace notes::cliquet {
namespace {

// Stops at the first entry bad flags; a count of 0 gives false.
template <class Bad>
bool any(const double* values, std::size_t count, Bad bad) {
  for (std::size_t i = 0; i < count; ++i)
    if (bad(values[i])) return true;
  return false;
}

// Finite values only: a NaN or an infinity is out of range whatever the bound.
bool nonNegative(double x) { return std::isfinite(x) && x >= 0.0; }
bool atMostOne(double x) { return std::isfinite(x) && x <= 1.0; }

}  // namespace

// Copies the whole view, then re-points only spots and vols at the bumped run's arrays, keeping
// this market's own sizes.
Market Market::on(const greeks::Market& m) const {
  Market bumped = *this;
  bumped.spots = {m.spots, length(nAssets)};
  bumped.vols = {m.vols, length(nAssets) * length(nVol)};
  return bumped;
}

Market viewOf(const MarketArgs& a) {
  const std::size_t assets = length(a.nAssets), curve = length(a.nCurve), vol = length(a.nVol);
  return Market{a.nAssets,
                a.nCurve,
                a.nVol,
                {a.spots, assets},
                {a.periodBase, assets},
                {a.curveTenors, curve},
                {a.driftRates, assets * curve},
                {a.discountRates, curve},
                {a.volTenors, vol},
                {a.vols, assets * vol},
                {a.correlation, assets * assets},
                {a.dividendYield, assets}};
}

int16_t checkMarketAndFixings(const MarketArgs& a, int16_t nDates, const int16_t* fixingDays, int16_t nFix) {
  // Negates an ok predicate, so each check flags the entries failing it.
  const auto bad = [](bool (*ok)(double)) { return [ok](double x) { return !ok(x); }; };
  const std::size_t assets = length(a.nAssets), curve = length(a.nCurve), vol = length(a.nVol);
  // nCurve and nVol are checked before their arrays; nAssets only at -115, since a nonpositive
  // nAssets already left its arrays empty.
  if (a.nCurve < 1) return CurveTooShort;
  if (a.nVol < 1) return VolCurveTooShort;
  if (any(a.spots, assets, bad(nonNegative))) return LevelOutOfRange;
  if (nDates < 1) return ObservationCountOutOfRange;
  if (any(a.curveTenors, curve, bad(nonNegative))) return CurveTenorOutOfRange;
  if (any(a.driftRates, assets * curve, bad(atMostOne))) return DriftRateOutOfRange;
  if (any(a.discountRates, curve, bad(atMostOne))) return DiscountRateOutOfRange;
  if (any(a.vols, assets * vol, bad(nonNegative))) return VolatilityOutOfRange;
  if (any(a.dividendYield, assets, bad(atMostOne))) return DividendOutOfRange;
  // Written as negated comparisons, so a NaN tenor or correlation entry fails too.
  if (any(a.volTenors, vol, [](double t) { return !(std::isfinite(t) && t > 0.0); })) return VolTenorOutOfRange;
  if (any(a.correlation, assets * assets, [](double c) { return !(c >= -1.0 && c <= 1.0); }))
    return CorrelationOutOfRange;
  if (a.nAssets < 1) return UnderlyingCountBelowOne;
  // The spots were checked above for every asset there is; the repeated spot check of the host's
  // table cannot fail here.
  if (any(a.periodBase, assets, bad(nonNegative))) return PeriodStartLevelNegative;
  if (nFix < 1) return FixingCountBelowOne;
  // Example: fixing days 0, 5, 5 fail at p = 2.
  for (int p = 0; p < nFix; ++p)
    if (fixingDays[p] < 0 || (p > 0 && fixingDays[p] <= fixingDays[p - 1])) return ObservationDaysOutOfRange;
  return Success;
}

int16_t checkPaymentDays(const int16_t* payDays, int16_t nPay, const int16_t* fixingDays, int16_t nFix) {
  for (int j = 0; j < nPay; ++j)
    if (payDays[j] < 1) return PaymentDaysOutOfRange;
  // Reads the last entries, so nPay and nFix must be at least 1.
  if (fixingDays[nFix - 1] > payDays[nPay - 1]) return PaymentDaysOutOfRange;
  return Success;
}

bool fixingIndicesValid(const int16_t* indices, int16_t count, int16_t nFix) {
  for (int i = 0; i < count; ++i)
    if (indices[i] < 0 || indices[i] >= nFix) return false;
  return true;
}

// A NaN fails the first comparison; an infinity passes it and fails isfinite.
bool pathCountValid(double nPaths) { return nPaths >= 1.0 && std::isfinite(nPaths); }

}  // namespace notes::cliquet
