// Tridiagonal solves of the finite-difference pricers (Thomas algorithm, 1-based).
#pragma once

#include <cstdint>

namespace notes::util {

// Solves a[i] x[i-1] + b[i] x[i] + c[i] x[i+1] = r[i], i = 1 .. n, into r. a[1] and c[n] are never
// read. Returns false, leaving r unchanged, when a pivot is zero.
bool solveTridiagonal(const double* a, const double* b, const double* c, double* r, int32_t n);

// The same system solved for every column q = 1 .. m of the grid rows[0 .. m+1][0 .. m+1], the
// unknowns of column q being rows[1][q] .. rows[m][q]. Returns false, leaving the grid unchanged,
// when a pivot is zero.
bool solveTridiagonalColumns(const double* a, const double* b, const double* c, double** rows, int32_t m);

}  // namespace notes::util
