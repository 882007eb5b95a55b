/*
 * Derives the generator seed from the host's double and draws polar-method normals from the stream
 * it seeds.
 */
#include "rates/hull_white/random.h"

#include <cmath>

#include "common/notes_math.h"

namespace notes::hw {

uint32_t seedOf(double seed) {
  const double whole = std::trunc(seed);
  // NaN and magnitudes from 9.2e18 up seed 0, which keeps the int64_t conversion below defined.
  if (!(std::fabs(whole) < 9.2e18)) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(whole)));
}

double PolarNormal::next() {
  double u1, u2, s;
  do {
    u1 = 2.0 * (rand_.next() / static_cast<double>(RandStream::kMax)) - 1.0;
    u2 = 2.0 * (rand_.next() / static_cast<double>(RandStream::kMax)) - 1.0;
    s = u1 * u1 + u2 * u2;
  } while (s >= 1.0 || s == 0.0);
  return u1 * std::sqrt(-2.0 * math::log(s) / s);
}

}  // namespace notes::hw
