// AVX2 forms of the array functions: four lanes through the kernels of notes_math_kernels.h, the
// same operations as the scalar functions and so the same bits. A block of four with a lane
// outside the kernels' range (|x| >= 512 for exp; zero, negative, subnormal, infinite or NaN for
// log) goes through the scalar functions lane by lane. A last block of one to three values is
// padded to four, so that short arrays (a day's values of a few underlyings) take the vector path
// too.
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

// Four values of x at a time into out; the last block of fewer than four is padded with `pad` (a
// value inside the kernel's range) and only its own lanes are stored.
template <class Block>
void inBlocks(const double* x, double* out, std::size_t n, double pad, Block block) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) block(x + i, out + i, loadFour(x + i), 4);
  if (i < n) {
    double four[4] = {pad, pad, pad, pad};
    for (std::size_t j = i; j < n; ++j) four[j - i] = x[j];
    block(x + i, out + i, loadFour(four), n - i);
  }
}

void storeLanes(double* out, V4D v, std::size_t lanes) {
  if (lanes == 4) return storeFour(out, v);
  for (std::size_t j = 0; j < lanes; ++j) out[j] = v[j];
}

}  // namespace

void expArray(const double* x, double* out, std::size_t n) {
  inBlocks(x, out, n, 0.0, [](const double* in, double* to, V4D v, std::size_t lanes) {
    const V4I field = __builtin_bit_cast(V4I, (Lanes::bits(v) >> 52) & 0x7ff);
    if (anyLane(field >= 0x408)) {
      for (std::size_t j = 0; j < lanes; ++j) to[j] = math::exp(in[j]);
      return;
    }
    storeLanes(to, kernels::expInRange<Lanes>(v), lanes);
  });
}

void logArray(const double* x, double* out, std::size_t n) {
  inBlocks(x, out, n, 1.0, [](const double* in, double* to, V4D v, std::size_t lanes) {
    // Positive normal: bits in [2^52, 0x7ff << 52), compared as signed after the offset.
    const V4I offset = __builtin_bit_cast(V4I, Lanes::bits(v) - 0x0010000000000000ull);
    if (anyLane((offset < 0) | (offset >= static_cast<int64_t>(0x7fe0000000000000ull)))) {
      for (std::size_t j = 0; j < lanes; ++j) to[j] = math::log(in[j]);
      return;
    }
    V4D hi, lo;
    kernels::logParts<Lanes>(Lanes::bits(v), hi, lo);
    storeLanes(to, hi, lanes);
  });
}

}  // namespace notes::math::avx2
