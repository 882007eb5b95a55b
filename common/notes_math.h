// The suite's elementary functions. Every library computes exp, log, pow and the other
// transcendental functions through these, never through the C runtime's, so that a price does
// not depend on which maths library (or which code path of it) the host process carries: the
// functions use double arithmetic only (additions, multiplications, divisions and bit
// manipulations, never a fused multiply-add or the x87 unit), so every x86 CPU, the 64-bit Linux
// libraries and the 32-bit Windows DLLs give the same bits.
//
// sqrt, fabs, floor, ceil and trunc are exact in IEEE arithmetic and stay with the standard
// library.
//
// Accuracy in units in the last place (ulp) of the result, round to nearest; the bounds hold for
// every argument, measured against MPFR over millions of arguments (math_accuracy tests):
//   exp, log, log1p, expm1   below 0.502 ulp  (a double-double result rounded once)
//   pow                      below 0.52 ulp   (log in double-double, then exp with its tail)
//   sin, cos, atan, atan2    below 0.502 ulp  (table of double-double points and exact
//                                              products; any argument, huge ones included)
// Special values follow C99 Annex F: NaN in, NaN out (pow(x, 0) and pow(1, y) are 1 even for a
// NaN); exp overflows to +inf and underflows gradually through the subnormals to +0; log(0) is
// -inf, log of a negative number NaN; pow's signed zeros, infinities and negative bases with
// integer exponents as the C standard lists them. No function sets errno or raises an exception.
#pragma once

#include <cstddef>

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

// Array forms for the engines: out[i] = exp(x[i]) (log(x[i])) for i < n, bit for bit the scalar
// function, on the widest instructions of the CPU (four values at a time with AVX2 on x86-64 when
// the CPU has it, chosen at run time; one at a time otherwise). x and out may be the same array;
// otherwise they must not overlap.
void expArray(const double* x, double* out, std::size_t n);
void logArray(const double* x, double* out, std::size_t n);

namespace detail {

// True when the array forms use the AVX2 path (x86-64 CPU with AVX2, and not switched off).
bool vectorPathActive();

// Switches the AVX2 path of this library copy off (false) or back on where the CPU allows it
// (true); returns the previous state. For tests that compare both paths; not thread-safe.
bool useVectorPath(bool enable);

}  // namespace detail

}  // namespace notes::math
