// The CMS spread note as the engine sees it: the host's terms copied once, the valuation and the
// sensitivities by revaluation.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace notes::cmsgap {

// The host's arguments as passed, before any copy.
struct HostTerms {
  double accrualStartDate, maturityDate, correlation;
  const double *cms1Terms, *cms2Terms, *inRangeCoupons, *outRangeCoupons;
  double capCount;
  const double *capMaturities, *capVols;
  double meanReversion;
  const double *gearing1, *gearing2, *indexShift;
  double seed, valuationDate;
  const double *indexTenors, *discountTenors, *indexRates, *discountRates;
  double indexCount, discountCount;
  const double* couponDates;
  double callCount;
  const double *callDates, *callPrices;
  double couponCount;
  const double* dayCountCodes;
};

// A swap-rate index as quoted: tenor in years and number of fixed periods.
struct CmsTerms {
  double tenor = 0.0;
  int periods = 0;  // below 1: the index has rate 0
  int dayCountCode = 0;
};

// Private copies of everything a valuation reads; the sensitivities bump copies of these.
struct Terms {
  double accrualStartDate = 0.0, maturityDate = 0.0, valuationDate = 0.0;
  double correlation = 0.0, meanReversion = 0.0, seed = 0.0;
  CmsTerms cms1, cms2;
  int couponDayCount = 0;
  std::vector<double> couponDates, inRange, outRange, gearing1, gearing2, shift;
  std::vector<double> capMaturities, capVols;
  std::vector<double> indexTenors, indexRates, discountTenors, discountRates;
  std::vector<double> callDates, callPrices;
};

// Reads the host's arrays at their counts: a count is truncated toward zero, and one below 1 (or
// not a number) reads nothing.
Terms readTerms(const HostTerms& host);

// The note per 10000 of notional: without the call, and the call's value.
struct Value {
  double straight = 0.0;
  double call = 0.0;
};

// 10000 S and 10000 C of one engine run of 10000 paths; {10000, 0} once the note has matured.
Value value(const Terms& terms);

// 10000 S - 10000 C.
double callableValue(const Terms& terms);

// Relative duration and convexity against the index curve, then the discount curve.
std::array<double, 4> curveSensitivities(const Terms& terms);

// Value change per volatility point: every cap volatility moved by +-0.01.
double vega(const Terms& terms);

// Value change over one calendar day.
double theta(const Terms& terms);

}  // namespace notes::cmsgap
