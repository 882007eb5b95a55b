// The host's note terms and market data, wrapped once into named, sized views.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace notes::fdm {

template <typename T>
std::span<const T> view(const T* p, int count) {
  return {p, count > 0 ? static_cast<std::size_t>(count) : 0u};
}

// Redemption terms of the step-down note, one entry per remaining observation (the last one is
// maturity). Levels are fractions of the initial level; amounts include the principal.
struct NoteTerms {
  std::span<const double> lowBarrier, midBarrier, highBarrier;
  std::span<const double> upBarrier;  // daily early-redemption barrier of each observation period
  double kiBarrier;
  std::span<const double> lowAmount, midAmount, highAmount;
  std::span<const double> periodCoupon;  // nObs + 1 entries
  std::span<const int16_t> obsDays, payDays;
  int16_t kiWatch;       // 1: knock-in watched every day
  int16_t redeemedFlag;  // 1: due at the first observation with highAmount[0]
  int16_t knockedIn;     // 1: the knock-in has happened
  double maxLoss;

  int nObs() const { return static_cast<int>(obsDays.size()); }
  int maturityDay() const { return obsDays.back(); }
};

// Market data of one underlying: both zero curves share their tenors.
struct OneAssetMarket {
  double level;  // current level over the initial level
  std::span<const double> curveTenors, driftRates, discountRates;
  double dividendYield;
  std::span<const double> volTenors, vols;
};

// Market data of two underlyings: the three zero curves share their tenors, the two volatility
// curves theirs.
struct TwoAssetMarket {
  double level1, level2;  // current levels over the initial levels
  std::span<const double> curveTenors, driftRates1, driftRates2, discountRates;
  std::span<const double> volTenors, vols1, vols2;
  double correlation;  // of the two log-returns
  double dividendYield1, dividendYield2;
};

}  // namespace notes::fdm
