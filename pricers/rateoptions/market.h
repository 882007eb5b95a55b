// Market data of the rate options: zero curves, Black volatilities and the day basis.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace notes::rateoptions {

// Days in the year of a day basis code: 0 gives 365, 1 gives 360. Only those two codes are valid.
inline bool validDayBasis(int32_t code) { return code == 0 || code == 1; }
inline double daysInYear(int32_t code) { return code == 1 ? 360.0 : 365.0; }

// Continuously compounded zero rates at a curve's own tenors, read linearly in time and flat
// outside. An empty curve discounts nothing (every discount factor is 1).
class ZeroCurve {
 public:
  // Par swap rates with quarterly fixed payments, bootstrapped on the 80-quarter grid with the stop
  // test (a curve too steep to bootstrap carries its last good spread over par forward).
  static ZeroCurve fromParRates(std::span<const double> tenors, std::span<const double> parRates);
  // Zero rates used as they stand.
  static ZeroCurve fromZeroRates(std::span<const double> tenors, std::span<const double> zeroRates);

  double discountFactor(double years) const;
  // Simply compounded forward rate over [t1, t2] (years, t1 != t2).
  double forwardRate(double t1, double t2) const;

 private:
  std::span<const double> tenors_;  // the host's tenors: a bump never moves them
  std::vector<double> zeros_;
};

// Black volatilities by expiry: flat before the first and after the last point, and in between
// the square root of the variance sigma^2 interpolated linearly in time. A volatility enters only
// through its variance, so a volatility bumped below zero counts with its magnitude.
class VolCurve {
 public:
  VolCurve(std::span<const double> tenors, std::span<const double> vols);
  double at(double years) const;
  std::size_t size() const { return variances_.size(); }

 private:
  std::span<const double> tenors_;
  std::vector<double> variances_;
};

}  // namespace notes::rateoptions
