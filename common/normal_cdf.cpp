/*
 * Two approximations of the standard normal distribution function; each computes the lower tail
 * N(-|x|) and returns 1 minus it for positive x.
 */
#include "common/normal_cdf.h"

#include <cmath>

#include "common/notes_math.h"

namespace notes {

double hartNormalCdf(double x) {
  const double xAbs = std::fabs(x);
  double tail = 0.0;  // N(-|x|)
  // Beyond 37 the tail stays 0, so the result is exactly 0 or 1.
  if (xAbs <= 37.0) {
    const double e = math::exp(-xAbs * xAbs / 2.0);
    if (xAbs < 7.07106781186547) {
      double num = 3.52624965998911e-02 * xAbs + 0.700383064443688;
      num = num * xAbs + 6.37396220353165;
      num = num * xAbs + 33.912866078383;
      num = num * xAbs + 112.079291497871;
      num = num * xAbs + 221.213596169931;
      num = num * xAbs + 220.206867912376;
      double den = 8.83883476483184e-02 * xAbs + 1.75566716318264;
      den = den * xAbs + 16.064177579207;
      den = den * xAbs + 86.7807322029461;
      den = den * xAbs + 296.564248779674;
      den = den * xAbs + 637.333633378831;
      den = den * xAbs + 793.826512519948;
      den = den * xAbs + 440.413735824752;
      tail = e * num / den;
    } else {
      double cf = xAbs + 0.65;
      cf = xAbs + 4.0 / cf;
      cf = xAbs + 3.0 / cf;
      cf = xAbs + 2.0 / cf;
      cf = xAbs + 1.0 / cf;
      tail = e / cf / 2.506628274631;
    }
  }
  // At x = 0, e = 1 and the rational function is 220.206867912376 / 440.413735824752 = 0.5.
  return x > 0.0 ? 1.0 - tail : tail;
}

double polynomialNormalCdf(double x) {
  if (x > 6.0) return 1.0;
  if (x < -6.0) return 0.0;
  const double k = 1.0 / (1.0 + 0.2316419 * std::fabs(x));
  const double polynomial =
      k * (0.31938153 + k * (-0.356563782 + k * (1.781477937 + k * (-1.821255978 + k * 1.330274429))));
  const double tail = 0.3989423 * math::exp(-x * x / 2.0) * polynomial;  // N(-|x|)
  // At x = 0, k = 1, the polynomial sums to 1.253314136 and the tail to about 0.5.
  return x >= 0.0 ? 1.0 - tail : tail;
}

}  // namespace notes
