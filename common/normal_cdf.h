// Cumulative standard normal distribution of the closed-form pricers.
#pragma once

namespace notes {

// Hart's double-precision rational approximation (1968) as published by West (2005): 0 for
// |x| > 37, a continued fraction for |x| >= 7.07106781186547, the rational function below that,
// and 1 - value for x > 0. Absolute error about 1e-15.
double hartNormalCdf(double x);

}  // namespace notes
