// Random numbers of the autocallable engines: the minimal standard generator (multiplier 16807,
// modulus 2^31 - 1) behind a 32-entry shuffle table, and polar-method normals with a reset switch.
#pragma once

#include <array>
#include <cstdint>

namespace notes::mc {

// Minimal standard generator with a Bays-Durham shuffle. A state whose integer part is not
// positive (or whose table output is 0) is initialised on the next draw from max(-s, 1).
class ShuffledMinStd {
 public:
  static constexpr int32_t kModulus = 2147483647;  // 2^31 - 1
  static constexpr int32_t kMultiplier = 16807;

  // One step s -> 16807 s mod (2^31 - 1), without overflow (Schrage: q = 127773, r = 2836).
  static int32_t step(int32_t s) {
    constexpr int32_t q = 127773, r = 2836;
    const int32_t k = s / q;
    s = kMultiplier * (s - k * q) - r * k;
    return s < 0 ? s + kModulus : s;
  }

  // Uniform in (0, 0.99999988].
  double uniform();

  // Sets the integer state; a value <= 0 makes the next draw initialise from max(-s, 1).
  void setState(int32_t s) { s_ = s; }

 private:
  int32_t s_ = -1;
  int32_t y_ = 0;
  std::array<int32_t, 32> v_{};
};

// Polar-method standard normals drawn from a ShuffledMinStd, one pair at a time.
class PolarNormal {
 public:
  // Switch 0: forget the cached half and restart the uniforms from state -1, then draw.
  // Any other switch: return the cached half when there is one, else draw a new pair.
  double next(int32_t switchArg);

  // Next normal of the stream (switch 1).
  double operator()() { return next(1); }

  // Restarts the stream from an integer generator state (see ShuffledMinStd::setState).
  void restart(int32_t state) {
    uniforms_.setState(state);
    hasCached_ = false;
    cached_ = 0.0;
  }

 private:
  ShuffledMinStd uniforms_;
  double cached_ = 0.0;
  bool hasCached_ = false;
};

}  // namespace notes::mc
