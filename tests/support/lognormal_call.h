// Closed forms of a call on a lognormal variable, the reference of Monte Carlo tests: the mean of
// max(X - K, 0) and its standard deviation, from E[X^2 1{X > K}] = F^2 exp(sd^2) N(d1 + sd).
#pragma once

#include <cmath>

namespace notes::test {

struct CallMoments {
  double mean;    // E[max(X - K, 0)]
  double stdDev;  // standard deviation of max(X - K, 0)
};

// X lognormal with mean `forward` and log standard deviation `sd` (sigma sqrt(T)).
inline CallMoments lognormalCall(double forward, double strike, double sd) {
  const auto cdf = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
  const double d1 = (std::log(forward / strike) + 0.5 * sd * sd) / sd, d2 = d1 - sd;
  const double mean = forward * cdf(d1) - strike * cdf(d2);
  const double second = forward * forward * std::exp(sd * sd) * cdf(d1 + sd) - 2.0 * strike * forward * cdf(d1) +
                        strike * strike * cdf(d2);
  return {mean, std::sqrt(second - mean * mean)};
}

}  // namespace notes::test
