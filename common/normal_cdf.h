// Cumulative standard normal distribution functions of the pricers.
#pragma once

namespace notes {

// Hart's double-precision rational approximation (1968) as published by West (2005): 0 for
// |x| > 37, a continued fraction for |x| >= 7.07106781186547, the rational function below that,
// and 1 - value for x > 0. Absolute error about 1e-15.
double hartNormalCdf(double x);

// The polynomial approximation of Abramowitz and Stegun 26.2.17 used by the calibrations of the
// short-rate and Hull-White models (their calibrated volatilities depend on it, so it is kept as
// published): with k = 1 / (1 + 0.2316419 |x|) and the density 0.3989423 e^(-x^2/2),
// N(x) = 1 - density * k (0.31938153 + k (-0.356563782 + k (1.781477937 + k (-1.821255978
// + k 1.330274429)))) for x >= 0 and density * (the same polynomial) for x < 0; exactly 1 above 6
// and 0 below -6. Absolute error below 1.5e-7 (7.5e-8 of the polynomial, the rest from the
// density factor's seven digits). NaN gives NaN.
double polynomialNormalCdf(double x);

}  // namespace notes
