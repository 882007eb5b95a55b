// The one-factor Hull-White model of the callable rate notes: zero curves, the piecewise-constant
// volatility of a factor, and the closed-form functions B, V and A from which bond prices, swap
// rates and path discount factors are built.
//
// A factor x follows dx = -a x dt + sigma(t) dW with x(0) = 0. The zero bond maturing at T is worth
// P(t, T) = A(t, T) exp(-B(t, T) x) at time t, which reprices the factor's curve at x = 0, t = 0.
#pragma once

#include <span>
#include <vector>

namespace notes::hw {

inline constexpr double kDayFraction = 0.0027397260273972603;  // 1/365: days to years
inline constexpr double kActual360 = 1.0138888888888888;       // 365/360

// A year fraction under a day-count code: code 2 is actual/360 (x 365/360), every other code
// actual/365 (unchanged).
inline double dayCountAdjusted(double yearFraction, int code) {
  return code == 2 ? yearFraction * kActual360 : yearFraction;
}

// The nearest whole number of x >= 0 with halves going up, as trunc(2x) - trunc(x); held as a
// double so that no value (however large, or NaN) is converted to an integer type.
double nearestWhole(double x);

// A continuously compounded zero curve: tenors in years and zero rates, linear in time between
// tenors and flat outside. A curve without points has every discount factor 1.
struct ZeroCurve {
  std::span<const double> tenors;
  std::span<const double> zeroRates;

  double discountFactor(double years) const;
};

// Piecewise-constant volatility of one factor over n maturities T_0 .. T_(n-1): sigma_0 on
// [0, T_0], sigma_k on (T_(k-1), T_k], sigma_(n-1) beyond the last maturity. At a time t the
// volatility is sigma_k of the first k with t <= T_k (the last one past every maturity); with
// maturities out of order that rule still defines one function. Without maturities the factor
// has no volatility.
class Volatility {
 public:
  Volatility() = default;
  Volatility(std::span<const double> maturities, std::span<const double> sigmas);

  double at(double t) const;
  bool empty() const { return sigmas_.empty(); }

  // Calls piece(from, to, sigma) for each stretch of constant volatility inside [t, T], in time
  // order.
  template <class Piece>
  void forEachPiece(double t, double T, Piece&& piece) const;

 private:
  std::vector<double> ends_;    // right end of each stretch; the last stretch has no end
  std::vector<double> sigmas_;  // its volatility
};

// A factor as the engine and the closed forms see it.
struct Factor {
  double meanReversion = 0.0;  // a
  Volatility volatility;
};

// B(t, T) = (1 - e^(-a (T - t))) / a, and T - t when a = 0.
double bondB(double a, double t, double T);

// V(t, T): the variance of the integral of x over [t, T] seen from t, the integral over [t, T] of
// sigma(u)^2 B(u, T)^2 du, in closed form stretch by stretch; 0 when T <= t. With a = 0 it is the
// integral of sigma(u)^2 (T - u)^2.
double integratedVariance(const Factor& factor, double t, double T);

// A(t, T) = DF(T) / DF(t) exp((V(t, T) - V(0, T) + V(0, t)) / 2), DF from the factor's curve.
double bondA(const Factor& factor, const ZeroCurve& curve, double t, double T);

// (1 - e^(-2 a T)) / (2 a), the variance of x(T) per unit of a constant sigma^2; T when a = 0.
double factorVarianceFactor(double a, double T);

// ---- inline -----------------------------------------------------------------------------------

template <class Piece>
void Volatility::forEachPiece(double t, double T, Piece&& piece) const {
  double from = t;
  for (std::size_t k = 0; k < sigmas_.size() && from < T; ++k) {
    const bool last = k + 1 == sigmas_.size();
    const double to = last || ends_[k] > T ? T : ends_[k];
    if (to > from) {
      piece(from, to, sigmas_[k]);
      from = to;
    }
  }
}

}  // namespace notes::hw
