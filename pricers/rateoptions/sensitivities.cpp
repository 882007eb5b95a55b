/*
 * Fills the sensitivity table by revaluing a product through the caller's Revaluation on bumped
 * curves and volatilities. The rows are the base value, parallel delta, parallel gamma, parallel
 * vega and one-day change. They are followed by one key delta per curve point across all curves,
 * the matching key gammas, one vega per volatility point and their weighted sum, giving 6 + 2 x
 * points + volCount entries. Curve bumps move par rates and bootstrap again.
 */
#include "pricers/rateoptions/sensitivities.h"

#include <vector>

namespace notes::rateoptions {
namespace {

constexpr double kRateBump = 0.0001;
constexpr double kVolBump = 0.01;

// Bootstraps par curves with bumps; curves not named keep their base zero rates.
class CurveBumper {
 public:
  explicit CurveBumper(std::span<const ParCurve> curves) : par_(curves) {
    for (const ParCurve& c : curves) base_.push_back(ZeroCurve::fromParRates(c.tenors, c.parRates));
  }

  const std::vector<ZeroCurve>& base() const { return base_; }

  // Every rate of every curve shifted by `shift`.
  std::vector<ZeroCurve> allShifted(double shift) const {
    std::vector<ZeroCurve> out;
    // Passing the rate count as point matches no index, so every rate receives shift.
    for (const ParCurve& c : par_) out.push_back(bootstrap(c, shift, c.parRates.size(), 0.0));
    return out;
  }

  // Curve `curve` shifted by `shift` everywhere except `point`, which is shifted by `pointShift`.
  std::vector<ZeroCurve> pointShifted(std::size_t curve, double shift, std::size_t point, double pointShift) const {
    // The other curves keep their base zero rates, and only the named curve is bootstrapped again.
    std::vector<ZeroCurve> out = base_;
    out[curve] = bootstrap(par_[curve], shift, point, pointShift);
    return out;
  }

 private:
  static ZeroCurve bootstrap(const ParCurve& c, double shift, std::size_t point, double pointShift) {
    std::vector<double> rates(c.parRates.begin(), c.parRates.end());
    for (std::size_t j = 0; j < rates.size(); ++j) rates[j] += j == point ? pointShift : shift;
    return ZeroCurve::fromParRates(c.tenors, rates);
  }

  // A view of the caller's curves, which must outlive the bumper.
  std::span<const ParCurve> par_;
  std::vector<ZeroCurve> base_;
};

VolCurve volsShifted(std::span<const double> tenors, std::span<const double> vols, std::size_t point, double shift) {
  std::vector<double> bumped(vols.begin(), vols.end());
  for (std::size_t j = 0; j < bumped.size(); ++j)
    if (point == bumped.size() || j == point) bumped[j] += shift;
  return VolCurve(tenors, bumped);
}

std::size_t curvePoints(std::span<const ParCurve> curves) {
  std::size_t points = 0;
  for (const ParCurve& c : curves) points += c.parRates.size();
  return points;
}

}  // namespace

std::size_t sensitivityTableSize(std::span<const ParCurve> curves, std::size_t volCount) {
  return 6 + 2 * curvePoints(curves) + volCount;
}

void sensitivityTable(std::span<const ParCurve> curves, std::span<const double> volTenors,
                      std::span<const double> vols, const Revaluation& value, std::span<double> table) {
  const CurveBumper bumper(curves);
  const std::vector<ZeroCurve>& zeros = bumper.base();
  const VolCurve baseVols(volTenors, vols);
  const std::size_t allVols = vols.size();

  const double P = value(zeros, baseVols, false);
  table[0] = P;
  table[1] = (value(bumper.allShifted(kRateBump), baseVols, false) -
              value(bumper.allShifted(-kRateBump), baseVols, false)) / 2.0;
  // Gamma subtracts delta from half the change for a two-bump shift. With V(+1) = P + 3, V(-1) = P
  // - 1 and V(+2) = P + 8, delta is 2 and gamma is 4 - 2 = 2.
  table[2] = (value(bumper.allShifted(2.0 * kRateBump), baseVols, false) - P) / 2.0 - table[1];
  table[3] = (value(zeros, volsShifted(volTenors, vols, allVols, kVolBump), false) -
              value(zeros, volsShifted(volTenors, vols, allVols, -kVolBump), false)) / 2.0;
  table[4] = value(zeros, baseVols, true) - P;

  const std::size_t points = curvePoints(curves);
  std::size_t row = 5;
  for (std::size_t c = 0; c < curves.size(); ++c) {
    for (std::size_t j = 0; j < curves[c].parRates.size(); ++j, ++row) {
      const double keyDelta = (value(bumper.pointShifted(c, 0.0, j, kRateBump), baseVols, false) -
                               value(bumper.pointShifted(c, 0.0, j, -kRateBump), baseVols, false)) / 2.0;
      // Both curves carry one bump everywhere except point j, which is at two bumps in the first
      // and unshifted in the second. Half their difference minus keyDelta gives the key gamma.
      const double keyGamma = (value(bumper.pointShifted(c, kRateBump, j, 2.0 * kRateBump), baseVols, false) -
                               value(bumper.pointShifted(c, kRateBump, j, 0.0), baseVols, false)) / 2.0 -
                              keyDelta;
      table[row] = keyDelta;
      table[row + points] = keyGamma;
    }
  }

  row = 5 + 2 * points;
  double weighted = 0.0;
  for (std::size_t j = 0; j < allVols; ++j, ++row) {
    table[row] = (value(zeros, volsShifted(volTenors, vols, j, kVolBump), false) -
                  value(zeros, volsShifted(volTenors, vols, j, -kVolBump), false)) / 2.0;
    // Each key vega is weighted by 0.25 times its volatility, and the sum fills the last row.
    weighted += 0.25 * vols[j] * table[row];
  }
  table[row] = weighted;
}

}  // namespace notes::rateoptions
