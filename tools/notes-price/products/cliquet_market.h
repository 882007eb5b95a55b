// The market arguments both cliquet pricers take after the seed (and the Greek indices).
#pragma once

#include <vector>

#include "registry.h"

namespace notes::price {

inline std::vector<Arg> cliquetMarketArgs() {
  return {f64s("spots", "nAssets"),
          f64s("periodBase", "nAssets"),
          f64s("curveTenors", "nCurve"),
          f64s("driftRates", "nAssets*nCurve"),
          f64s("discountRates", "nCurve"),
          i16("nCurve"),
          f64s("volTenors", "nVol"),
          f64s("vols", "nAssets*nVol"),
          i16("nVol"),
          f64s("correlation", "nAssets*nAssets"),
          f64s("dividendYield", "nAssets"),
          i16("nAssets")};
}

// The Greek outputs of a cliquet main entry.
inline std::vector<Arg> cliquetGreekOutputs() {
  return {out("price"), outs("delta", "nAssets"), outs("gamma", "nAssets"), outs("vega", "nAssets"),
          outs("cross", "nAssets*nAssets")};
}

}  // namespace notes::price
