// The one-factor mean-reverting Gaussian short-rate model: dx = -kappa x dt + sigma(t) dW, x(0) = 0,
// with a piecewise-constant volatility, fitted to a curve through its bond-price formula
//
//   P(t, T | x) = Pc(0, T) / Pc(0, t) exp(-B(t, T) x - 1/2 sum_j sigma_j^2 int (B(u, T)^2 - B(u, t)^2) du)
//
// (the integral over the part of volatility bucket j inside [0, t]), B(t, T) = (1 - e^{-kappa (T - t)})
// / kappa (T - t when kappa = 0). Every integral of the model is in closed form; the forms below
// stay accurate for a kappa of any size, 0 included, and for negative kappa.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/notes_math.h"
#include "rates/short_rate/par_curve.h"

namespace notes::short_rate {

// A reference rate: the par rate of `count` periods of `period` years, each accruing
// period x 365 / dayBasis, read off the model's bond prices.
struct RateDefinition {
  double period = 0.0;    // years
  int32_t count = 0;      // periods; 0 makes the rate 0
  double dayBasis = 365;  // 360 or 365
};

// Day basis of a host day-count code: 2 gives 360 days, any other code 365.
inline double dayBasisOf(double code) { return code == 2.0 ? 360.0 : 365.0; }

// P(t, T | x) = A exp(-B x).
struct BondCoefficients {
  double A = 1.0;
  double B = 0.0;
};

class ShortRateModel {
 public:
  // No volatility at all: the factor stays 0 and bonds are read off the curve.
  ShortRateModel() = default;

  // Volatility j applies on [breakpoints[j], breakpoints[j + 1]); breakpoints[0] = 0, ascending,
  // one more than `vols`. No volatility beyond the last breakpoint. `volShift` is added to every
  // volatility.
  ShortRateModel(double kappa, std::vector<double> breakpoints, std::vector<double> vols, double volShift = 0.0);

  // The calibrated model of m volatility buckets ending at `bucketTimes` (m of them): breakpoints 0,
  // the first m - 1 bucket times and the (m - 1)-th plus 100 years (100 years when m = 1). The
  // volatilities start at `startVol`; no bucket gives a model without volatility.
  static ShortRateModel fromBuckets(double kappa, std::span<const double> bucketTimes, double startVol);

  double kappa() const { return kappa_; }
  void setKappa(double kappa) { kappa_ = kappa; }
  // The volatilities, one per bucket (without the shift); writable for a calibration.
  std::span<double> vols() { return vols_; }
  std::span<const double> vols() const { return vols_; }
  std::span<const double> breakpoints() const { return breakpoints_; }

  // B(t, T).
  double B(double t, double T) const;

  // Variance of x(t) given x(s): sum_j sigma_j^2 int e^{-2 kappa (t - u)} du over bucket j inside
  // [s, t]; 0 when t <= s.
  double variance(double s, double t) const;

  // Mean of x(t) under the forward measure to t: -sum_j sigma_j^2 int e^{-kappa (t - u)} B(u, t) du
  // over bucket j inside [0, t].
  double forwardDrift(double t) const;

  // 1/2 sum_j sigma_j^2 int (B(u, T)^2 - B(u, t)^2) du over bucket j inside [0, t].
  double bondVarianceTerm(double t, double T) const;

  // Coefficients of P(t, T | x) on `curve`.
  BondCoefficients bond(const ParCurve& curve, double t, double T) const;

  double bondPrice(const ParCurve& curve, double t, double T, double x) const;

  // (1 - P(t, t + n delta)) / (delta 365 / b sum_{j=1..n} P(t, t + j delta)) at time t and factor x;
  // 0 for a rate of no periods (or periods of no length) and for t < 0.
  double referenceRate(const ParCurve& curve, const RateDefinition& rate, double t, double x) const;

 private:
  double kappa_ = 0.0;
  std::vector<double> breakpoints_{0.0};
  std::vector<double> vols_;
  double volShift_ = 0.0;

  // sum_j sigma_j^2 (Bk(t - a_j)^2 - Bk(t - b_j)^2) and V(0, t) over the buckets inside [0, t].
  struct Accumulated {
    double phi = 0.0;
    double variance = 0.0;
  };
  Accumulated accumulated(double t) const;
};

// A reference rate read at one time for any factor value: the bond coefficients of its periods
// computed once, so that a reading costs one exponential per bond.
class RateReader {
 public:
  RateReader() = default;
  // `offset` is added to every factor value read: a reading at x is the rate at factor offset + x,
  // so that a factor simulated about a deterministic mean is read from its deviation alone (and an
  // antithetic pair from +-deviation).
  RateReader(const ShortRateModel& model, const ParCurve& curve, const RateDefinition& rate, double t,
             double offset = 0.0);

  double operator()(double x) const {
    if (single_) {
      // One period: (1 - P) / (a P) = e^{B x} / (a A) - 1 / a.
      return math::exp(singleB_ * x) * singleScale_ - singleShift_;
    }
    if (bonds_.empty()) return 0.0;
    double annuity = 0.0, last = 1.0;
    for (const BondCoefficients& b : bonds_) {
      last = b.A * math::exp(-b.B * x);
      annuity += last;
    }
    return (1.0 - last) / (accrual_ * annuity);
  }

  // The rate at x and at -x (an antithetic pair) for one exponential per bond: e^{-B x} and its
  // reciprocal.
  void readPair(double x, double& atX, double& atMinusX) const {
    if (single_) {
      const double e = math::exp(singleB_ * x);
      atX = e * singleScale_ - singleShift_;
      atMinusX = singleScale_ / e - singleShift_;
      return;
    }
    if (bonds_.empty()) {
      atX = atMinusX = 0.0;
      return;
    }
    double annuityUp = 0.0, annuityDown = 0.0, lastUp = 1.0, lastDown = 1.0;
    for (const BondCoefficients& b : bonds_) {
      const double e = math::exp(-b.B * x);
      lastUp = b.A * e;
      lastDown = b.A / e;
      annuityUp += lastUp;
      annuityDown += lastDown;
    }
    atX = (1.0 - lastUp) / (accrual_ * annuityUp);
    atMinusX = (1.0 - lastDown) / (accrual_ * annuityDown);
  }

 private:
  std::vector<BondCoefficients> bonds_;  // periods 1..n
  double accrual_ = 0.0;                 // delta 365 / b; 0: the rate is 0
  bool single_ = false;  // one period: read from the three numbers below
  double singleB_ = 0.0, singleScale_ = 0.0, singleShift_ = 0.0;  // B, 1 / (a A) and 1 / a
};

}  // namespace notes::short_rate
