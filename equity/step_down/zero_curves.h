// The step-down note's curves as the engines read them: the host's par rates converted to
// continuously compounded zero rates (tenor-grid bootstrap), in private copies.
#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "common/par_curve.h"
#include "equity/step_down/deal.h"

namespace notes::tessel {

inline std::vector<double> zeroCurve(std::span<const double> tenors, std::span<const double> parRates) {
  std::vector<double> zeros(parRates.size());
  curve::parToZero(tenors, parRates, zeros, curve::Bootstrap::TenorGrid);
  return zeros;
}

// Every underlying's drift curve, one row per underlying as in `rf`.
inline std::vector<double> zeroDriftCurves(const Deal& d) {
  std::vector<double> zeros(d.rf.size());
  for (int k = 0; k < d.nStock; ++k)
    curve::parToZero(d.t, d.rfRow(k), std::span(zeros).subspan(static_cast<std::size_t>(k) * d.nt, d.nt),
                     curve::Bootstrap::TenorGrid);
  return zeros;
}

// Whether an engine can run on the deal: curve, volatility, underlying and observation counts of
// at least 1 and a positive, finite number of paths.
inline bool simulable(const Deal& d) {
  return d.nt >= 1 && d.nVol >= 1 && d.nStock >= 1 && d.nStrike >= 1 && d.nTrials > 0.0 && std::isfinite(d.nTrials);
}

}  // namespace notes::tessel
