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
// Accuracy in units in the last place (ulp) of the exact result, round to nearest. The bounds are
// those the error analysis gives; the largest errors measured against MPFR (common/tests:
// math_accuracy_tests in every test run, math_sweep with 3 million arguments a range over the
// ranges the pricers use and the whole double range) are in brackets:
//   exp, expm1    below 0.503 ulp [0.5019]  table of 2^(j/256), the last two roundings at 2^-63
//   log, log1p    below 0.501 ulp [0.5000]  double-double result, relative error < 2^-68, rounded once
//   pow           below 0.52 ulp  [0.5019]  y log x in double-double, then exp with its tail
//   sin, cos      below 0.501 ulp [0.5001]  exact reduction (Cody-Waite, Payne-Hanek beyond 2^19),
//                                           double-double table points and exact products
//   atan, atan2   below 0.501 ulp [0.5000]  the same way, the quotient y/x in double-double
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
