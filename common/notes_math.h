// The suite's elementary functions. Every library computes exp, log, pow and the other
// transcendental functions through these, never through the C runtime's, so that a price does
// not depend on which maths library (or which code path of it) the host process carries.
// sqrt, fabs, floor, ceil and trunc are exact in IEEE arithmetic and stay with the standard
// library.
#pragma once

namespace notes::math {

double exp(double x);
double log(double x);
double pow(double x, double y);
double log1p(double x);
double expm1(double x);
double sin(double x);
double cos(double x);
double atan(double x);
double atan2(double y, double x);

}  // namespace notes::math
