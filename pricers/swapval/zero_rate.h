// CZeroRate: a zero curve read by the valuation, linear or not-a-knot cubic spline between its
// points, with the discount factor and the forward rate between two dates.
#pragma once

#include <array>

#include "pricers/swapval/record.h"

namespace notes::swapval {

class CZeroRate {
 public:
  // A curve of no points: every rate 0, every discount factor to a live date 1.
  CZeroRate() noexcept {}
  // Copies carry the curve's points only: slots past them are never read.
  CZeroRate(const CZeroRate& other) noexcept { *this = other; }
  CZeroRate& operator=(const CZeroRate& other) noexcept;
  // The first `points` tenors (years) and rates; dates are measured from `valuationDate`.
  CZeroRate(const double* tenors, const double* rates, int points, bool spline, double valuationDate);
  // A stored zero curve up to its first negative tenor.
  static CZeroRate of(const ZeroCurveData& curve, double valuationDate);

  int points() const { return n_; }
  double tenor(int i) const { return t_[i]; }
  double rateAt(int i) const { return z_[i]; }

  // Rate at `years`: the polynomial of the segment ending at the first tenor t_i (i >= 1) with
  // years <= t_i, taken from t_(i-1). Below the second tenor (also below the first) the first
  // segment applies; beyond the last tenor the last segment's coefficients continue from the last
  // point. One point reads flat; no point reads 0.
  double rate(double years) const;
  // Rate at a date: years = (date - valuation date) / 365.
  double rateOn(double date) const;
  // 0 for a date before the valuation date, otherwise exp(-z T) with T in years.
  double discountFactor(double date) const;
  // (P1 / P2 - 1) / ((date2 - date1) / 365); the rate at date2 when the dates are equal or either
  // discount factor is 0 (a date before the valuation date).
  double forwardRate(double date1, double date2) const;

  // Refits this curve as a copy of `from` whose rate i (every rate for kEveryPoint) is moved by
  // `shift`, or whose rate i is multiplied by `factor`. An index past the curve copies it as it
  // is. Bumps reuse one curve object so that a pass copies only the points it needs.
  static constexpr int kEveryPoint = -1;
  void setShifted(const CZeroRate& from, int i, double shift);
  void setScaled(const CZeroRate& from, int i, double factor);

 private:
  void copyPoints(const CZeroRate& from);
  void fit();
  void fitLinear();
  bool fitSpline();

  int n_ = 0;
  bool spline_ = false;
  double valuationDate_ = 0.0;
  // Points, and for the segment ending at point i (1 <= i < n) the coefficients of
  // z = z_(i-1) + b h + c h^2 + d h^3, h = T - t_(i-1). Only the first n slots are ever set or
  // read: a curve object is built and copied at the cost of its points, not of 120.
  std::array<double, kSlots> t_, z_, b_, c_, d_;
};

}  // namespace notes::swapval
