/*
 * Implements the coupon rules declared alongside: placing one fixing against its bounds, finding
 * the part of a period a straight-line index spends strictly inside them, and collecting past
 * fixings with gaps filled forward.
 */
#include "rates/short_rate/coupons.h"

#include <algorithm>

namespace notes::short_rate {
namespace {

double clampUnit(double s) { return std::clamp(s, 0.0, 1.0); }

}  // namespace

Zone zoneOf(double x, double lower, double upper) {
  if (x < lower) return Zone::Below;
  if (x < upper) return Zone::Inside;
  return Zone::Above;
}

Span insideSpan(double x1, double x2, double lower, double upper) {
  if (x1 == x2) return (lower < x1 && x1 < upper) ? Span{0.0, 1.0} : Span{};
  const double sLower = clampUnit((lower - x1) / (x2 - x1));
  const double sUpper = clampUnit((upper - x1) / (x2 - x1));
  // A falling line meets the upper bound first, so the ends swap: x1 = 3, x2 = 1, bounds 0 and 2
  // give Span{0.5, 1}.
  return x2 > x1 ? Span{sLower, sUpper} : Span{sUpper, sLower};
}

PastFixings pastFixings(std::span<const double> dates, std::span<const double> fixings, double origin) {
  PastFixings past;
  double firstKnown = 0.0;
  for (std::size_t i = 0; i < dates.size(); ++i) {
    if (!(dates[i] < origin)) continue;
    past.values.push_back(fixings[i]);
    if (!past.usable && knownFixing(fixings[i])) {
      past.usable = true;
      firstKnown = fixings[i];
    }
  }
  // Starting from the first known fixing fills leading gaps with it; with none known, every value
  // becomes 0.
  double last = firstKnown;
  for (double& v : past.values) {
    if (!knownFixing(v)) v = last;
    else last = v;
  }
  return past;
}

}  // namespace notes::short_rate
