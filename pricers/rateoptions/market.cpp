/*
 * Builds the curves the rate-option pricers read. Par rates are bootstrapped into zero rates, or
 * zero rates are taken as given. Both keep a view of the caller's tenors, which must outlive the
 * curve, and the shared curve routines do the discounting and interpolation.
 */
#include "pricers/rateoptions/market.h"

#include <cmath>

#include "common/par_curve.h"

namespace notes::rateoptions {

ZeroCurve ZeroCurve::fromParRates(std::span<const double> tenors, std::span<const double> parRates) {
  ZeroCurve curve;
  curve.tenors_ = tenors;
  curve.zeros_.resize(tenors.size());
  curve::parToZero(tenors, parRates, curve.zeros_, curve::Bootstrap::FixedGridStopTest);
  return curve;
}

ZeroCurve ZeroCurve::fromZeroRates(std::span<const double> tenors, std::span<const double> zeroRates) {
  ZeroCurve curve;
  curve.tenors_ = tenors;
  curve.zeros_.assign(zeroRates.begin(), zeroRates.end());
  return curve;
}

double ZeroCurve::discountFactor(double years) const { return curve::discountFactor(tenors_, zeros_, years); }

// Example: discount factors of 0.99 at 0.25 and 0.98 at 0.5 give (0.99 / 0.98 - 1) / 0.25, about
// 0.0408.
double ZeroCurve::forwardRate(double t1, double t2) const {
  return (discountFactor(t1) / discountFactor(t2) - 1.0) / (t2 - t1);
}

VolCurve::VolCurve(std::span<const double> tenors, std::span<const double> vols) : tenors_(tenors) {
  variances_.reserve(vols.size());
  for (double v : vols) variances_.push_back(v * v);
}

double VolCurve::at(double years) const {
  // sqrt(v * v) == v for v >= 0, so the flat ends return the quoted volatility itself.
  return std::sqrt(curve::interpolate(tenors_, variances_, years));
}

}  // namespace notes::rateoptions
