/*
 * Builds a zero curve from tenor and rate pairs, fits one polynomial per segment (not-a-knot
 * spline or straight lines), and reads rates, discount factors and forwards at dates counted from
 * the valuation date in 365-day years. The constructor, setShifted and setScaled all copy points
 * and then call fit, so the coefficients always match the points. Assignment copies the points and
 * their coefficients without refitting.
 */
#include "pricers/swapval/zero_rate.h"

#include <algorithm>
#include <cmath>

#include "common/notes_math.h"

namespace notes::swapval {
namespace {

constexpr double kDaysPerYear = 365.0;

}  // namespace

CZeroRate::CZeroRate(const double* tenors, const double* rates, int points, bool spline, double valuationDate)
    : n_(std::clamp(points, 0, kSlots)), spline_(spline), valuationDate_(valuationDate) {
  std::copy(tenors, tenors + n_, t_.begin());
  std::copy(rates, rates + n_, z_.begin());
  fit();
}

CZeroRate CZeroRate::of(const ZeroCurveData& curve, double valuationDate) {
  return CZeroRate(curve.tenors, curve.rates, leadingPoints(curve.tenors), curve.splineFlag != 0, valuationDate);
}

void CZeroRate::fit() {
  // A failed spline (fewer than 3 points, tenors not strictly rising, non-finite slopes) falls
  // back to straight segments.
  if (!spline_ || !fitSpline()) fitLinear();
}

void CZeroRate::fitLinear() {
  for (int i = 1; i < n_; ++i) {
    const double dt = t_[i] - t_[i - 1];
    // A repeated tenor gets a flat segment instead of a division by zero.
    b_[i] = dt != 0.0 ? (z_[i] - z_[i - 1]) / dt : 0.0;
    c_[i] = 0.0;
    d_[i] = 0.0;
  }
}

// Not-a-knot cubic spline: the slopes s_i at the points solve a tridiagonal system whose first
// and last rows make the third derivative continuous at the second and the last-but-one point.
// Three points give the parabola through them, two the straight line. Tenors that do not rise
// strictly leave the curve linear (returns false).
bool CZeroRate::fitSpline() {
  const int n = n_;
  if (n < 3) return false;
  double dx[kSlots], slope[kSlots];
  for (int k = 0; k + 1 < n; ++k) {
    dx[k] = t_[k + 1] - t_[k];
    if (!(dx[k] > 0.0)) return false;
    slope[k] = (z_[k + 1] - z_[k]) / dx[k];
  }
  if (n == 3) {
    // Example: tenors 1, 2, 4 and rates 1, 2, 2 give slopes 1 and 0, a = -1/3, b1 = 4/3, b2 = 2/3,
    // and the curve meets 2 at tenor 2.
    const double a = (slope[1] - slope[0]) / (t_[2] - t_[0]);
    b_[1] = slope[0] - a * dx[0];
    b_[2] = slope[0] + a * dx[0];
    c_[1] = c_[2] = a;
    d_[1] = d_[2] = 0.0;
    return true;
  }

  double sub[kSlots], diag[kSlots], super[kSlots], rhs[kSlots];
  const double x31 = t_[2] - t_[0];
  diag[0] = dx[1];
  super[0] = x31;
  rhs[0] = ((dx[0] + 2.0 * x31) * dx[1] * slope[0] + dx[0] * dx[0] * slope[1]) / x31;
  for (int i = 1; i + 1 < n; ++i) {
    sub[i] = dx[i];
    diag[i] = 2.0 * (dx[i - 1] + dx[i]);
    super[i] = dx[i - 1];
    rhs[i] = 3.0 * (dx[i] * slope[i - 1] + dx[i - 1] * slope[i]);
  }
  const double xn = t_[n - 1] - t_[n - 3];
  sub[n - 1] = xn;
  diag[n - 1] = dx[n - 3];
  rhs[n - 1] = (dx[n - 2] * dx[n - 2] * slope[n - 3] + (2.0 * xn + dx[n - 2]) * dx[n - 3] * slope[n - 2]) / xn;

  // Elimination without pivoting: every pivot of this system is positive for rising tenors.
  for (int i = 1; i < n; ++i) {
    // Row i is reduced by row i-1; sub[0] is never read.
    const double m = sub[i] / diag[i - 1];
    diag[i] -= m * super[i - 1];
    rhs[i] -= m * rhs[i - 1];
  }
  double s[kSlots];
  s[n - 1] = rhs[n - 1] / diag[n - 1];
  for (int i = n - 2; i >= 0; --i) s[i] = (rhs[i] - super[i] * s[i + 1]) / diag[i];
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(s[i])) return false;

  for (int i = 1; i < n; ++i) {
    const double h = dx[i - 1], dd = slope[i - 1];
    b_[i] = s[i - 1];
    // These Hermite terms make the segment hit z_i at t_i with slope s[i] there, so neighbouring
    // segments share value and slope.
    c_[i] = (3.0 * dd - 2.0 * s[i - 1] - s[i]) / h;
    d_[i] = (s[i - 1] + s[i] - 2.0 * dd) / (h * h);
  }
  return true;
}

double CZeroRate::rate(double years) const {
  if (n_ == 0) return 0.0;
  if (n_ == 1) return z_[0];
  // Example: tenors 1, 2, 5; years 3 stops at i=2 (from 1, h=2); years 7 runs past to i=3 (from 2,
  // h=2); years 0.5 gives i=1 and h=-0.5.
  int i = 1;
  while (i < n_ && years > t_[i]) ++i;
  // Beyond the last tenor the last segment's coefficients run on from the last point.
  const int from = i < n_ ? i - 1 : n_ - 1;
  const int segment = i < n_ ? i : n_ - 1;
  const double h = years - t_[from];
  return z_[from] + h * (b_[segment] + h * (c_[segment] + h * d_[segment]));
}

double CZeroRate::rateOn(double date) const { return rate((date - valuationDate_) / kDaysPerYear); }

double CZeroRate::discountFactor(double date) const {
  // forwardRate relies on this 0 to detect a date before valuation.
  if (date < valuationDate_) return 0.0;
  const double years = (date - valuationDate_) / kDaysPerYear;
  return notes::math::exp(-rate(years) * years);
}

double CZeroRate::forwardRate(double date1, double date2) const {
  if (date1 == date2) return rateOn(date2);
  const double p1 = discountFactor(date1), p2 = discountFactor(date2);
  if (p1 == 0.0 || p2 == 0.0) return rateOn(date2);
  // Simple forward over the actual/365 period between the dates.
  return (p1 / p2 - 1.0) / ((date2 - date1) / kDaysPerYear);
}

CZeroRate& CZeroRate::operator=(const CZeroRate& other) noexcept {
  if (this == &other) return *this;
  // copyPoints runs first because the loop below needs the new n_.
  copyPoints(other);
  // Segment coefficients sit at 1 .. n-1.
  for (int i = 1; i < n_; ++i) {
    b_[i] = other.b_[i];
    c_[i] = other.c_[i];
    d_[i] = other.d_[i];
  }
  return *this;
}

void CZeroRate::copyPoints(const CZeroRate& from) {
  n_ = from.n_;
  spline_ = from.spline_;
  valuationDate_ = from.valuationDate_;
  std::copy(from.t_.begin(), from.t_.begin() + n_, t_.begin());
  std::copy(from.z_.begin(), from.z_.begin() + n_, z_.begin());
}

void CZeroRate::setShifted(const CZeroRate& from, int i, double shift) {
  copyPoints(from);
  // kEveryPoint is -1, so it is tested before the range check.
  if (i == kEveryPoint) {
    for (int k = 0; k < n_; ++k) z_[k] += shift;
  } else if (i >= 0 && i < n_) {
    z_[i] += shift;
  }
  fit();
}

void CZeroRate::setScaled(const CZeroRate& from, int i, double factor) {
  copyPoints(from);
  // An index of kEveryPoint fails this check, so the curve is copied unchanged.
  if (i >= 0 && i < n_) z_[i] *= factor;
  fit();
}

}  // namespace notes::swapval
