/*
 * Turns the host's four par curves into zero curves on the legs. The number of points is set by
 * leg 1's discount tenors. Each curve with both arrays is bootstrapped over the shorter of that
 * count and its own leading non-negative tenors. The zero rates then go back to the host's par
 * array and into the record.
 */
#include "pricers/swapval/setup.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "common/par_curve.h"

namespace notes::swapval {
namespace {

// Leading non-negative entries, terminated or not.
int leadingNonNegative(const Slots& values) {
  int n = 0;
  while (n < kSlots && values[n] >= 0.0) ++n;
  return n;
}

ZeroCurveData& curveOf(SwapRecord& record, std::size_t i) {
  LegData& leg = record.legs[i / 2];
  return i % 2 == 0 ? leg.discount : leg.forward;
}

}  // namespace

void pullZeroCurves(SwapRecord& record, const std::array<ZeroCurveInput, 4>& curves) {
  // Every curve is read before anything is written back.
  struct Curve {
    Slots tenors;
    Slots rates;
  };
  std::array<Curve, 4> in;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    if (curves[i].tenors != nullptr) std::copy(curves[i].tenors, curves[i].tenors + kSlots, in[i].tenors);
    if (curves[i].parRates != nullptr) std::copy(curves[i].parRates, curves[i].parRates + kSlots, in[i].rates);
  }
  // A null or unterminated leg 1 discount tenor array gives 0 points, so no curve is bootstrapped,
  // though names and spline flags are still stored.
  const int points = curves[0].tenors != nullptr ? leadingPoints(in[0].tenors) : 0;

  for (std::size_t i = 0; i < curves.size(); ++i) {
    const ZeroCurveInput& host = curves[i];
    ZeroCurveData& stored = curveOf(record, i);
    copyName(stored.name, host.name);
    copyValue(stored.splineFlag, host.splineFlag);
    // Without both arrays the stored tenors and rates stay as they were.
    if (host.tenors == nullptr || host.parRates == nullptr) continue;
    Curve& c = in[i];
    const auto n = static_cast<std::size_t>(std::min(points, leadingNonNegative(c.tenors)));
    const std::span<double> rates(c.rates, n);
    curve::parToZero(std::span<const double>(c.tenors, n), rates, rates, curve::Bootstrap::FixedGrid);
    std::copy(c.rates, c.rates + n, host.parRates);
    // All 120 tenors are stored, terminator included; stored rates past n keep the host's par
    // values.
    std::copy(std::begin(c.tenors), std::end(c.tenors), stored.tenors);
    std::copy(std::begin(c.rates), std::end(c.rates), stored.rates);
  }
}

}  // namespace notes::swapval
