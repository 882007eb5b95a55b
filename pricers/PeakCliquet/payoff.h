// The peak cliquet note's payoff rules, apart from path generation: the cumulative return and its
// running peak through the fixings, the knock-in tests read at the fixings, and the redemption at
// an observation or at maturity.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "deal.h"

namespace notes::peak_cliquet {

// The cumulative return c and its peak p (never below 0) of one path, fixing by fixing.
class ReturnTracker {
 public:
  explicit ReturnTracker(const Deal& deal);

  // Records fixing i (in order, from 0) with the period return r: a restart after an observation
  // (resetAfterObs 1) sets c = p = r; the first fixing adds r to cumStart and takes the peak over
  // peakStart; later fixings add r to c and raise the peak. The peak is then floored at 0.
  void fix(int i, double r);

  double cumulative(int i) const { return cum_[i]; }
  double peak(int i) const { return peak_[i]; }

 private:
  const Deal& deal_;
  std::vector<char> restart_;  // per fixing: the fixing right after an observation's
  std::vector<double> cum_, peak_;
};

// Whether the knock-in test of kiWatchKind 1 to 4 holds at a fixing with lowest level w and
// cumulative return c (`last` on the last fixing): 1 w <= kiBarrier at any fixing, 2 c <= kiBarrier
// at any fixing, 3 c <= kiBarrier at the last fixing, 4 w <= kiBarrier at the last fixing. Kind 5
// is watched daily by the engine; other kinds never knock in.
bool knockInAtFixing(int16_t kind, double barrier, double w, double c, bool last);

class Redemption {
 public:
  // `discount` holds DF(payDays[k]) x 10,000 for every observation.
  Redemption(const Deal& deal, std::span<const double> discount);

  // Settles a path: the first observation k whose cumulative return reaches autocallLevel[k]
  // redeems it in slot k, otherwise it matures in slot nObs (no knock-in) or nObs + 1. Adds the
  // discounted amount to pv and 1 to prob in that slot; returns the path value per 10,000.
  double settle(const ReturnTracker& returns, double lastLevel, bool knockedIn, std::span<double> pv,
                std::span<double> prob) const;

 private:
  const Deal& deal_;
  std::span<const double> discount_;
  std::vector<int> observed_;  // fixing read at each observation
  int lastFixing_;
};

}  // namespace notes::peak_cliquet
