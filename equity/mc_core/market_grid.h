// Daily market grids of the autocallable engines: drift or short rates and volatilities per
// calendar day, and the Cholesky factor of a correlation matrix.
#pragma once

#include <span>
#include <vector>

namespace notes::mc {

inline constexpr double kDayFraction = 0.0027397260273972603;  // one day in years, 1/365
inline constexpr double kSqrtDay = 0.05234239225902137;        // sqrt(1/365)

// out[i], i = 0 .. out.size()-1: the annualised forward rate over day i -> i+1 of a zero curve
// (rate linear in time between tenors, flat outside): R(dt) for day 0, then
// R((i+1) dt)(i+1) - R(i dt) i.
void dailyRates(std::span<const double> tenors, std::span<const double> zeros, std::span<double> out);

// out[i]: the annualised volatility over day i -> i+1 of a volatility term structure interpolated
// in variance (flat outside): sigma(dt) for day 0, then sqrt(sigma^2((i+1) dt)(i+1) - sigma^2(i dt) i).
// A total variance that falls from one day to the next would need the root of a negative number;
// such a day gets volatility 0, so no grid ever holds NaN.
void dailyVols(std::span<const double> volTenors, std::span<const double> vols, std::span<double> out);

// Volatility at x years, interpolated in variance, flat outside the tenor range.
double volatilityAt(std::span<const double> volTenors, std::span<const double> vols, double x);

// Lower Cholesky factor L (row-major n x n, upper triangle 0) of the row-major correlation matrix
// rho, column by column. A pivot that is not positive (perfectly dependent underlyings) is taken
// as 1e-10, giving a diagonal entry of 1e-5 instead of failing.
std::vector<double> cholesky(std::span<const double> rho, int n);

// Time-consistency of a volatility curve: true when the total variance sigma^2(x) x never falls
// from one day to the next over `days` days (every daily variance is non-negative).
bool varianceIncreasing(std::span<const double> volTenors, std::span<const double> vols, int days);

}  // namespace notes::mc
