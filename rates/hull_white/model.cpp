#include "rates/hull_white/model.h"

#include <algorithm>
#include <cmath>

#include "common/notes_math.h"
#include "common/par_curve.h"

namespace notes::hw {

double nearestWhole(double x) { return std::trunc(2.0 * x) - std::trunc(x); }

double ZeroCurve::discountFactor(double years) const {
  return curve::discountFactor(tenors, zeroRates, years);
}

Volatility::Volatility(std::span<const double> maturities, std::span<const double> sigmas) {
  const std::size_t n = std::min(maturities.size(), sigmas.size());
  // A maturity opens a new stretch only when it lies beyond every earlier one: a time then takes
  // the volatility of the first maturity at or after it.
  for (std::size_t k = 0; k < n; ++k) {
    if (k == 0 || maturities[k] > ends_.back()) {
      ends_.push_back(maturities[k]);
      sigmas_.push_back(sigmas[k]);
    }
  }
  if (n > 0) {
    ends_.push_back(0.0);  // not read: the last stretch is open
    sigmas_.push_back(sigmas[n - 1]);
  }
}

double Volatility::at(double t) const {
  for (std::size_t k = 0; k + 1 < sigmas_.size(); ++k)
    if (t <= ends_[k]) return sigmas_[k];
  return sigmas_.empty() ? 0.0 : sigmas_.back();
}

double bondB(double a, double t, double T) {
  if (a == 0.0) return T - t;
  return -math::expm1(-a * (T - t)) / a;
}

double factorVarianceFactor(double a, double T) {
  if (a == 0.0) return T;
  return -math::expm1(-2.0 * a * T) / (2.0 * a);
}

double integratedVariance(const Factor& factor, double t, double T) {
  if (!(T > t)) return 0.0;
  const double a = factor.meanReversion;
  // Each stretch [u0, u1] is integrated in the time to maturity s = T - u, which keeps the
  // exponentials below 1 however far out T lies.
  if (a == 0.0) {
    double v = 0.0;  // sum of sigma^2 ((T - u0)^3 - (T - u1)^3) / 3
    factor.volatility.forEachPiece(t, T, [&](double u0, double u1, double sigma) {
      const double s0 = T - u0, s1 = T - u1;
      v += sigma * sigma * (s0 * s0 * s0 - s1 * s1 * s1) / 3.0;
    });
    return v;
  }
  // sigma^2 B(u, T)^2 = sigma^2 (1 - 2 e^(-a s) + e^(-2 a s)) / a^2: the integrals of sigma^2,
  // sigma^2 e^(-a s) and sigma^2 e^(-2 a s) over the stretches.
  double i0 = 0.0, i1 = 0.0, i2 = 0.0;
  factor.volatility.forEachPiece(t, T, [&](double u0, double u1, double sigma) {
    const double s0 = T - u0, s1 = T - u1;
    const double var = sigma * sigma;
    i0 += var * (s0 - s1);
    i1 += var * (math::exp(-a * s1) - math::exp(-a * s0)) / a;
    i2 += var * (math::exp(-2.0 * a * s1) - math::exp(-2.0 * a * s0)) / (2.0 * a);
  });
  return (i0 - 2.0 * i1 + i2) / (a * a);
}

double bondA(const Factor& factor, const ZeroCurve& curve, double t, double T) {
  const double convexity =
      integratedVariance(factor, t, T) - integratedVariance(factor, 0.0, T) + integratedVariance(factor, 0.0, t);
  return curve.discountFactor(T) / curve.discountFactor(t) * math::exp(0.5 * convexity);
}

}  // namespace notes::hw
