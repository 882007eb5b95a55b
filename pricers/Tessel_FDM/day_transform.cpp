#include "day_transform.h"

#include <cmath>

#include "common/notes_math.h"

namespace notes::fdm {
namespace {

constexpr double kQuarterPi = 0.78539816339744830962;

// Scale of a rotated axis from its half-variance, never below kMinAxisScale (also when rounding
// leaves the half-variance of a degenerate day slightly negative).
double axisScale(double halfVariance) {
  const double scale = std::sqrt(halfVariance);
  return scale > kMinAxisScale ? scale : kMinAxisScale;
}

}  // namespace

DayTransform dayTransform(const DayMarket& day) {
  const double a = day.vol1 * day.vol1 / 2.0;
  const double b = day.vol2 * day.vol2 / 2.0;
  const double c = day.correlation * day.vol1 * day.vol2 / 2.0;
  // Equal half-variances: any rotation leaves them equal, and a quarter turn toward the sign of the
  // covariance removes it.
  double theta = 0.0;
  if (a != b) theta = 0.5 * math::atan(2.0 * c / (a - b));
  else if (c > 0.0) theta = kQuarterPi;
  else if (c < 0.0) theta = -kQuarterPi;

  DayTransform t{};
  const double s = t.sinTheta = math::sin(theta);
  const double k = t.cosTheta = math::cos(theta);
  const double dXi = t.scaleXi = axisScale(k * k * a + 2.0 * s * k * c + s * s * b);
  const double dEta = t.scaleEta = axisScale(s * s * a - 2.0 * s * k * c + k * k * b);

  // Drifts of the log-levels and their rotated, scaled components.
  const double mu1 = day.carry1 - a;
  const double mu2 = day.carry2 - b;
  const double driftXi = k * mu1 + s * mu2;
  const double driftEta = k * mu2 - s * mu1;
  t.alpha = -0.5 * driftXi / dXi;
  t.beta = -0.5 * driftEta / dEta;
  t.gamma = 0.25 * (driftEta * driftEta / (dEta * dEta) + driftXi * driftXi / (dXi * dXi)) + day.rate;
  return t;
}

}  // namespace notes::fdm
