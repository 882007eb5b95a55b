// Inner kernels of exp and log, written once for one value (double) and for a vector of values
// (GCC vector types): the same operations in the same order, so that every lane of a vector gives
// the bits of the scalar function. IEEE addition, multiplication and the bit manipulations below
// round identically in both forms; the build forbids contracting a multiply and an add into one
// fused operation (-ffp-contract=off), which would round once instead of twice.
//
// Everything here has internal linkage: the vector translation unit is compiled for AVX2 and must
// never lend its code to the scalar one.
#pragma once

#include <cstdint>

#include "common/notes_math_tables.h"

namespace notes::math::kernels {
namespace {

// One value.
struct Scalar {
  using D = double;
  using U = uint64_t;
  static D value(U u) { return __builtin_bit_cast(double, u); }
  static U bits(D d) { return __builtin_bit_cast(uint64_t, d); }
  static D load(const double* table, U i) { return table[i]; }
  static U load(const uint64_t* table, U i) { return table[i]; }
};

// exp(x + xtail) = scale (1 + tmp) with scale = 2^(k/N) rounded (table) times 2^(k div N), for
// |x| < 512 (|xtail| tiny beside x). `ki` carries k in its low bits.
template <class L>
struct ExpParts {
  typename L::U scaleBits;
  typename L::D tmp;
  typename L::U ki;
};

template <class L, bool kWithTail>
inline ExpParts<L> expParts(typename L::D x, typename L::D xtail) {
  using namespace tables;
  using D = typename L::D;
  using U = typename L::U;
  constexpr double kShift = 0x1.8p52;  // adding it rounds a value below 2^51 to an integer
  constexpr int kN = 1 << kExpTableBits;
  const D z = x * kExpInvLn2N;
  D kd = z + kShift;
  const U ki = L::bits(kd);
  kd = kd - kShift;
  // r = x - k ln2/N = a + b: the product in a is exact and so is its difference with x; b carries
  // the low part of ln2/N (and the tail of the argument). r is rounded once, its error kept in
  // rerr, and only the last addition of tmp rounds at the size of r: the small terms are summed
  // first.
  const D a = x + kd * kExpNegLn2HiN;
  D b = kd * kExpNegLn2LoN;
  if constexpr (kWithTail) b = b + xtail;
  const D r = a + b;
  const D rerr = a - r + b;
  const U idx = ki & static_cast<uint64_t>(kN - 1);
  const D tail = L::value(L::load(kExpTail, idx));
  const U scaleBits = L::load(kExpScale, idx) + (ki << (52 - kExpTableBits));
  const D r2 = r * r;
  // (1 + tail) exp(r) - 1 = r + (tail + tail r + r^2/2 + ...).
  const D tmp = r + (rerr + tail + tail * r + r2 * (kExpC2 + r * kExpC3) + r2 * r2 * (kExpC4 + r * kExpC5));
  return {scaleBits, tmp, ki};
}

// exp(x) for |x| < 512 (any lane value there; no special case is needed, tiny x included).
template <class L>
inline typename L::D expInRange(typename L::D x) {
  const ExpParts<L> p = expParts<L, false>(x, x);
  const typename L::D scale = L::value(p.scaleBits);
  return scale + scale * p.tmp;
}

// log(x) as hi + lo, |lo| <= half an ulp of hi, relative error below 2^-68, from the bits ix of a
// positive normal double (or of a subnormal one scaled by 2^52 with 52 << 52 taken off its bits).
template <class L>
inline void logParts(typename L::U ix, typename L::D& hi, typename L::D& lo) {
  using namespace tables;
  using D = typename L::D;
  using U = typename L::U;
  // x = 2^k z, z in [kLogOffset, 2 kLogOffset).
  const U tmp = ix - kLogOffset;
  const U i = (tmp >> (52 - kLogTableBits)) & static_cast<uint64_t>((1 << kLogTableBits) - 1);
  const U top = tmp >> 52;  // k as a 12-bit two's complement number
  const U iz = ix - (top << 52);
  const D z = L::value(iz);
  // k + 2^52 + 2048 as a double, then k exactly (no integer conversion instruction needed).
  const D kd = L::value((top ^ static_cast<uint64_t>(0x800)) | static_cast<uint64_t>(0x4330000000000000)) -
               (0x1p52 + 2048.0);
  const D invc = L::load(kLogInvC, i);
  const D logc = L::load(kLogC, i);
  const D logcTail = L::load(kLogCTail, i);

  // r = z/c - 1 exactly, as rhi + rlo: zhi keeps 21 significant bits of z, so zhi invc is exact
  // and close to 1; zlo invc is exact too, and so is their sum.
  const D zhi = L::value((iz + (static_cast<uint64_t>(1) << 31)) & ~static_cast<uint64_t>(0xffffffff));
  const D zlo = z - zhi;
  const D rhi = zhi * invc - 1.0;
  const D rlo = zlo * invc;
  const D r = rhi + rlo;

  // k ln2 + log(c) + r, the first sum exact, the second with its rounding error in lo2.
  const D t1 = kd * kLn2Hi + logc;
  const D t2 = t1 + r;
  const D lo1 = kd * kLn2Lo + logcTail;
  const D lo2 = t1 - t2 + r;
  // - r^2 / 2 = - rhi^2 / 2 (exact) - rlo (rhi + rlo / 2).
  const D arhi = -0.5 * rhi;
  const D arhi2 = rhi * arhi;
  const D hi0 = t2 + arhi2;
  const D lo3 = rlo * (arhi - 0.5 * r);
  const D lo4 = t2 - hi0 + arhi2;
  const D r2 = r * r;
  const D p = r2 * r *
              (kLogL0 + r * kLogL1 + r2 * (kLogL2 + r * kLogL3) + r2 * r2 * (kLogL4 + r * kLogL5 + r2 * kLogL6));
  const D sum = lo1 + lo2 + lo3 + lo4 + p;
  hi = hi0 + sum;
  lo = hi0 - hi + sum;
}

}  // namespace
}  // namespace notes::math::kernels
