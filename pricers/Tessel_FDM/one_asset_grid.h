// The one-underlying engine: the Black-Scholes equation in the level, stepped back one calendar
// day at a time on the fixed grid of levels 0, 0.001, .., 3, fully implicit.
#pragma once

#include "note_terms.h"

namespace notes::fdm {

inline constexpr int kLastNode = 3000;        // nodes 0 .. 3000
inline constexpr double kNodeSpacing = 0.001;  // levels j * 0.001: 0 to 3 times the initial level

// Lowest and highest level whose grid node has both neighbours among the solved nodes 1 .. 3000
// with room to spare: levels in [kLowestLevel, kLevelCeiling) are read off directly.
inline constexpr double kLowestLevel = 0.002;
inline constexpr double kLevelCeiling = 2.999;

struct OneAssetResult {
  double price;  // per 10,000 of notional
  double delta;  // price change per 0.01 move of the level
  double gamma;  // second difference of the value per unit level squared
};

// Prices the note. Expects at least one observation; with none the result is all zero. A level
// outside [kLowestLevel, kLevelCeiling) (or NaN) is read at the nearest node that has neighbours.
OneAssetResult priceOneAsset(const OneAssetMarket& market, const NoteTerms& terms);

// Price change per volatility point: every volatility raised, then lowered, by 0.01.
double vegaOneAsset(const OneAssetMarket& market, const NoteTerms& terms);

}  // namespace notes::fdm
