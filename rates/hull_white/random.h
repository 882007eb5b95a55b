// Random numbers of the Hull-White notes: the C run-time's rand stream and polar-method normals.
//
// The notes draw from the linear congruential generator of the C library's srand and rand
// (state <- state x 214013 + 2531011 mod 2^32, output bits 16 to 30 of the state), but the state
// belongs to the valuation that owns the generator: the host's own rand stream is never touched,
// and two valuations running at once on two threads draw exactly what each draws alone.
#pragma once

#include <cstdint>

namespace notes::hw {

class RandStream {
 public:
  static constexpr int kMax = 32767;  // RAND_MAX of the stream

  // The state after srand(seed).
  explicit RandStream(uint32_t seed) : state_(seed) {}

  // The next rand(): 0 .. 32767.
  int next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7fffu);
  }

 private:
  uint32_t state_;
};

// The seed of a valuation from the host's double: its integer part modulo 2^32 (the unsigned
// argument of srand); a value that is not a number or has no integer part below 2^63 in
// magnitude seeds 0.
uint32_t seedOf(double seed);

// Standard normals by the polar method: u = 2 (rand / 32767) - 1 twice, s = u1^2 + u2^2, both
// redrawn while s >= 1 or s = 0, and u1 sqrt(-2 ln s / s) returned. The second normal of each
// accepted pair is discarded, so every normal starts a fresh pair.
class PolarNormal {
 public:
  explicit PolarNormal(uint32_t seed) : rand_(seed) {}

  double next();

 private:
  RandStream rand_;
};

}  // namespace notes::hw
