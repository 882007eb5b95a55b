// Coupon rules shared by the range-accrual engines: where a reference index lies against its
// bounds at one fixing and along a straight line across a period, and the fixings of the current
// period already known.
#pragma once

#include <cmath>
#include <span>
#include <vector>

namespace notes::short_rate {

// The zone of an index at one fixing: below when X < lower, inside when lower <= X < upper,
// above otherwise (with bounds the wrong way round, the below test comes first).
enum class Zone { Below = 0, Inside = 1, Above = 2 };
Zone zoneOf(double x, double lower, double upper);

// The part [from, to] of a period s in [0, 1] on which the line X(s) = x1 + (x2 - x1) s lies
// strictly between the bounds; empty when to <= from. A flat line is inside for the whole period
// when strictly between the bounds, else nowhere.
struct Span {
  double from = 0.0, to = 0.0;
  double length() const { return to > from ? to - from : 0.0; }
};
Span insideSpan(double x1, double x2, double lower, double upper);

// Shares of the period on which the line lies below, inside and above the zone; they sum to 1. A
// line flat at the lower bound counts as below, one flat at the upper bound as above.
struct ZoneShares {
  double below = 0.0, inside = 0.0, above = 0.0;
};

inline ZoneShares zoneShares(double x1, double x2, double lower, double upper) {
  ZoneShares shares;
  // A line that stays on one side of both bounds needs no crossing points (this is also every
  // flat line: one flat on the lower bound counts as below, on the upper bound as above).
  if (x1 <= lower && x2 <= lower) {
    shares.below = 1.0;
    return shares;
  }
  if (lower < x1 && x1 < upper && lower < x2 && x2 < upper) {
    shares.inside = 1.0;
    return shares;
  }
  if (x1 == x2 || (x1 >= upper && x2 >= upper && x1 >= lower && x2 >= lower)) {
    shares.above = 1.0;
    return shares;
  }
  // Where the line crosses each bound, as a share of the period in [0, 1].
  const auto unit = [](double s) {
    s = s > 0.0 ? s : 0.0;
    return s < 1.0 ? s : 1.0;
  };
  const double slope = 1.0 / (x2 - x1);
  const double sLower = unit((lower - x1) * slope), sUpper = unit((upper - x1) * slope);
  const bool rising = x2 > x1;
  shares.below = rising ? sLower : 1.0 - sLower;
  const double inside = rising ? sUpper - sLower : sLower - sUpper;
  shares.inside = inside > 0.0 ? inside : 0.0;
  const double above = 1.0 - shares.below - shares.inside;
  shares.above = above > 0.0 ? above : 0.0;
  return shares;
}

// Share of a period [start, end] already run at `date`, in [0, 1]: the accrued part of a coupon
// running over `date`. A period of no length, or one ending on or before `date`, counts as run.
inline double runShare(double start, double end, double date) {
  if (!(end > start) || date >= end) return 1.0;
  const double share = (date - start) / (end - start);
  return share < 0.0 ? 0.0 : (share > 1.0 ? 1.0 : share);
}

// Fixing value below which a fixing is missing (so is one that is not a number).
inline constexpr double kMissingFixing = -999.0;
inline bool knownFixing(double v) { return v >= kMissingFixing; }

// One column of past fixings, the entries dated before the time origin in their order. A missing
// fixing takes the last known one before it; missing fixings before the first known one take that
// first known one. `usable` when at least one of them is known (else every value is 0).
struct PastFixings {
  std::vector<double> values;
  bool usable = false;
};
PastFixings pastFixings(std::span<const double> dates, std::span<const double> fixings, double origin);

}  // namespace notes::short_rate
