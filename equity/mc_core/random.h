// Random numbers of the autocallable engines: the minimal standard generator (multiplier 16807,
// modulus 2^31 - 1) behind a 32-entry shuffle table, and polar-method normals with a reset switch.
//
// The normals are made in batches (the uniforms with the generator state held in registers, then
// the logarithms of a whole batch through the array form of notes::math::log) and handed out one
// by one: the stream is the same, draw for draw, as one pair at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace notes::mc {

// Minimal standard generator with a Bays-Durham shuffle. A state whose integer part is not
// positive (or whose table output is 0) is initialised on the next draw from max(-s, 1).
class ShuffledMinStd {
 public:
  static constexpr int32_t kModulus = 2147483647;  // 2^31 - 1
  static constexpr int32_t kMultiplier = 16807;

  // One step s -> 16807 s mod (2^31 - 1) for 0 <= s < 2^31 - 1: the 64-bit product folded twice
  // (2^31 = 1 modulo 2^31 - 1), the same values as Schrage's decomposition without its divisions.
  static int32_t step(int32_t s) { return fold(static_cast<uint64_t>(kMultiplier) * static_cast<uint32_t>(s)); }

  // Uniform in (0, 0.99999988].
  double uniform();

  // The next n uniforms, as n calls of uniform() would give them.
  void fill(double* out, std::size_t n);

  // Sets the integer state; a value <= 0 makes the next draw initialise from max(-s, 1).
  void setState(int32_t s) { s_ = s; }

 private:
  friend class PolarNormal;

  // p mod (2^31 - 1) for p < 2^62, as a value in [0, 2^31 - 1]; never 2^31 - 1 itself when p is
  // 16807 (or 16807^2) times a state, since the modulus is prime.
  static int32_t fold(uint64_t p) {
    uint64_t f = (p & static_cast<uint64_t>(kModulus)) + (p >> 31);
    f = (f & static_cast<uint64_t>(kModulus)) + (f >> 31);
    return static_cast<int32_t>(f);
  }
  void initialiseIfNeeded();

  int32_t s_ = -1;
  int32_t y_ = 0;
  std::array<int32_t, 32> v_{};
};

// Polar-method standard normals drawn from a ShuffledMinStd.
class PolarNormal {
 public:
  // Switch 0: forget the normals already made and restart the uniforms from state -1, then draw.
  // Any other switch: the next normal of the stream (the second of a pair first, then its first).
  double next(int32_t switchArg) {
    if (switchArg == 0) reset();
    if (position_ == ready_.size()) makeBatch();
    return ready_[position_++];
  }

  // Next normal of the stream (switch 1).
  double operator()() { return next(1); }

  // The next n normals of the stream, as n calls of operator() would give them.
  void fill(double* out, std::size_t n) {
    peek(out, n);
    position_ += n;
  }

  // The next n normals of the stream without taking them: the following calls return them again.
  // With skip, an engine can make a block of days ahead and take only the days its path used.
  void peek(double* out, std::size_t n);

  // Takes the next n normals of the stream without returning them.
  void skip(std::size_t n) {
    while (ready_.size() - position_ < n) makeBatch();
    position_ += n;
  }

  // Restarts the stream from an integer generator state (see ShuffledMinStd::setState).
  void restart(int32_t state) {
    uniforms_.setState(state);
    ready_.clear();
    position_ = 0;
  }

 private:
  static constexpr int kPairs = 64;  // pairs made per batch

  void reset() { restart(-1); }
  // Appends the next batch of 2 kPairs normals to those not yet taken.
  void makeBatch();

  ShuffledMinStd uniforms_;
  std::vector<double> ready_;  // normals made; ready_[position_ ..] are the next of the stream
  std::size_t position_ = 0;
};

}  // namespace notes::mc
