// The two-underlying engine: the note on the worst of two levels, stepped back one calendar day
// at a time on a square grid of the coordinates of day_transform.h, with two tridiagonal
// half-steps a day (implicit along one axis, explicit along the other, then the other way round).
#pragma once

#include "note_terms.h"

namespace notes::fdm {

// Both transformed axes span -kGridHalfWidth .. kGridHalfWidth with 2M + 1 nodes, M = gridHalf.
inline constexpr double kGridHalfWidth = 10.0;
// The read-out interpolates inside a cell and takes differences over one more node on each side:
// two nodes on each side of the centre at least.
inline constexpr int kMinGridHalf = 2;
// Above this the three grids of (2M + 1)^2 doubles (two states and the half-step) would take more
// than 96 MB, and a one-year pricing more than half a minute.
inline constexpr int kMaxGridHalf = 1000;

struct TwoAssetResult {
  double price;   // per 10,000 of notional
  double delta1;  // price change per 0.01 move of level 1
  double delta2;
  double gamma1;  // second derivative of the value per 1 of notional in level 1
  double gamma2;
  double cross;   // mixed second derivative in level 1 and level 2
};

// Prices the note. With no observation, or gridHalf outside [kMinGridHalf, kMaxGridHalf], the
// result is all zero and nothing is allocated.
TwoAssetResult priceTwoAsset(const TwoAssetMarket& market, const NoteTerms& terms, int gridHalf);

// Price change per volatility point of underlying `asset` (1 or 2; any other value bumps the
// second): its volatilities raised, then lowered, by 0.01.
double vegaTwoAsset(const TwoAssetMarket& market, const NoteTerms& terms, int gridHalf, int asset);

}  // namespace notes::fdm
