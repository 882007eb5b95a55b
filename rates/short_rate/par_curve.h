// A rate curve of the short-rate layer: the host's par swap rates (quarterly fixed payments)
// bootstrapped once into continuously compounded zero rates on the fixed 80-quarter grid, read
// linearly in time between tenors and flat outside.
#pragma once

#include <span>
#include <vector>

namespace notes::short_rate {

class ParCurve {
 public:
  // A curve of no points: every zero rate is `shift`.
  ParCurve() = default;

  // `tenors` in years (ascending) with their par rates; `shift` is added to every zero rate.
  ParCurve(std::span<const double> tenors, std::span<const double> parRates, double shift = 0.0);

  // Zero rate at t years, shift included.
  double zeroRate(double t) const;

  // P(0, t) = exp(-z(t) t); 1 at t = 0.
  double discount(double t) const;

  std::span<const double> tenors() const { return tenors_; }
  // Zero rates at the tenors, without the shift.
  std::span<const double> zeroRates() const { return zeros_; }

 private:
  std::vector<double> tenors_, zeros_;
  double shift_ = 0.0;
};

}  // namespace notes::short_rate
