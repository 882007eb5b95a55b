// Black's model written out independently of the library, for the tests to compare against: an
// erfc-based normal distribution function and the closed form of a flat par curve's bootstrap.
#pragma once

#include <cmath>

namespace notes::rateoptions::test {

inline double normalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// A flat par curve with quarterly payments bootstraps to the flat continuous zero rate
// 4 ln(1 + s/4): every quarterly discount factor is (1 + s/4)^-k.
inline double flatZeroRate(double par) { return 4.0 * std::log1p(par / 4.0); }

inline double df(double zero, double t) { return std::exp(-zero * t); }

inline double forward(double zero, double t1, double t2) { return (df(zero, t1) / df(zero, t2) - 1.0) / (t2 - t1); }

inline double black(bool call, double F, double K, double vol, double T) {
  const double sd = vol * std::sqrt(T);
  const double d1 = std::log(F / K) / sd + 0.5 * sd;
  const double d2 = d1 - sd;
  return call ? F * normalCdf(d1) - K * normalCdf(d2) : K * normalCdf(-d2) - F * normalCdf(-d1);
}

inline double d2(double F, double K, double vol, double T) {
  const double sd = vol * std::sqrt(T);
  return std::log(F / K) / sd - 0.5 * sd;
}

}  // namespace notes::rateoptions::test
