/*
 * Bootstraps the par rates into zero rates once, on construction, then reads each zero rate by
 * interpolation with the shift added, and each discount as exp(-z t).
 */
#include "rates/short_rate/par_curve.h"

#include "common/notes_math.h"
#include "common/par_curve.h"

namespace notes::short_rate {

ParCurve::ParCurve(std::span<const double> tenors, std::span<const double> parRates, double shift)
    : tenors_(tenors.begin(), tenors.end()), zeros_(tenors.size()), shift_(shift) {
  curve::parToZero(tenors_, parRates, zeros_, curve::Bootstrap::FixedGrid);
}

double ParCurve::zeroRate(double t) const { return curve::interpolate(tenors_, zeros_, t) + shift_; }

double ParCurve::discount(double t) const {
  if (t == 0.0) return 1.0;
  return math::exp(-zeroRate(t) * t);
}

}  // namespace notes::short_rate
