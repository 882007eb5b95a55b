// Curves and volatilities of the grid engines, read through notes_util.
#pragma once

#include <span>
#include <vector>

namespace notes::fdm {

inline constexpr double kDayFraction = 0.0027397260273972603;  // one calendar day in years, 1/365

// A zero curve prepared once from a private copy of the host's rates.
class ZeroCurve {
 public:
  ZeroCurve(std::span<const double> tenors, std::span<const double> rates);

  // Discount factor to `day` calendar days from the valuation day.
  double discountFactor(int day) const;
  // The annualised rate over day i -> i+1 for i = 0 .. days-1.
  std::vector<double> dailyRates(int days) const;

 private:
  std::span<const double> tenors_;
  std::vector<double> rates_;
};

// The annualised volatility over day i -> i+1 for i = 0 .. days-1.
std::vector<double> dailyVols(std::span<const double> volTenors, std::span<const double> vols, int days);

}  // namespace notes::fdm
