// AVX2 forms of the array functions: four lanes through the kernels of notes_math_kernels.h, the
// same operations as the scalar functions and so the same bits. A block of four with a lane
// outside the kernels' range (|x| >= 512 for exp; zero, negative, subnormal, infinite or NaN for
// log) goes through the scalar functions lane by lane.
//
// Compiled with -mavx2 and without FMA; nothing here may be shared with code compiled for the
// plain x86-64 instruction set, hence no standard library templates.
#include <cstddef>
#include <cstdint>

#include "common/notes_math.h"
#include "common/notes_math_kernels.h"

namespace notes::math::avx2 {
namespace {

typedef double V4D __attribute__((vector_size(32)));
typedef uint64_t V4U __attribute__((vector_size(32)));
typedef int64_t V4I __attribute__((vector_size(32)));

struct Lanes {
  using D = V4D;
  using U = V4U;
  static D value(U u) { return __builtin_bit_cast(V4D, u); }
  static U bits(D d) { return __builtin_bit_cast(V4U, d); }
  static D load(const double* table, U i) { return D{table[i[0]], table[i[1]], table[i[2]], table[i[3]]}; }
  static U load(const uint64_t* table, U i) { return U{table[i[0]], table[i[1]], table[i[2]], table[i[3]]}; }
};

V4D loadFour(const double* p) {
  V4D v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}

void storeFour(double* p, V4D v) { __builtin_memcpy(p, &v, sizeof v); }

bool anyLane(V4I m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }

}  // namespace

void expArray(const double* x, double* out, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const V4D v = loadFour(x + i);
    const V4I field = __builtin_bit_cast(V4I, (Lanes::bits(v) >> 52) & 0x7ff);
    if (anyLane(field >= 0x408)) {
      for (std::size_t j = i; j < i + 4; ++j) out[j] = math::exp(x[j]);
      continue;
    }
    storeFour(out + i, kernels::expInRange<Lanes>(v));
  }
  for (; i < n; ++i) out[i] = math::exp(x[i]);
}

void logArray(const double* x, double* out, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const V4D v = loadFour(x + i);
    // Positive normal: bits in [2^52, 0x7ff << 52), compared as signed after the offset.
    const V4I offset = __builtin_bit_cast(V4I, Lanes::bits(v) - 0x0010000000000000ull);
    if (anyLane((offset < 0) | (offset >= static_cast<int64_t>(0x7fe0000000000000ull)))) {
      for (std::size_t j = i; j < i + 4; ++j) out[j] = math::log(x[j]);
      continue;
    }
    V4D hi, lo;
    kernels::logParts<Lanes>(Lanes::bits(v), hi, lo);
    storeFour(out + i, hi);
  }
  for (; i < n; ++i) out[i] = math::log(x[i]);
}

}  // namespace notes::math::avx2
