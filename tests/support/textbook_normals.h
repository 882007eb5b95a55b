// The engines' random numbers written the textbook way, one draw at a time: Park and Miller's
// minimal standard generator stepped with Schrage's decomposition, the Bays-Durham shuffle of 32
// entries, and the polar method one pair at a time, every state in memory. The tests hold the
// engines' batched generator to it draw for draw; the benchmarks time it as the plain floor.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/notes_math.h"

namespace notes::test {

class TextbookNormals {
 public:
  // A state <= 0 initialises the generator from max(-state, 1) on the next draw.
  explicit TextbookNormals(int32_t state = -1) : s_(state) {}

  double uniform() {
    constexpr int32_t m = 2147483647, a = 16807, q = 127773, r = 2836;
    if (s_ <= 0 || y_ == 0) {
      s_ = std::max(-s_, 1);
      for (int j = 39; j >= 0; --j) {
        const int32_t k = s_ / q;
        s_ = a * (s_ - k * q) - r * k;
        if (s_ < 0) s_ += m;
        if (j < 32) v_[j] = s_;
      }
      y_ = v_[0];
    }
    const int32_t k = s_ / q;
    s_ = a * (s_ - k * q) - r * k;
    if (s_ < 0) s_ += m;
    const int32_t j = y_ / 67108864;
    y_ = v_[j];
    v_[j] = s_;
    return std::min(y_ * 4.656612875245797e-10, 0.99999988);
  }

  double normal() {
    if (cached_) {
      cached_ = false;
      return second_;
    }
    double v1, v2, w;
    do {
      v1 = 2.0 * uniform() - 1.0;
      v2 = 2.0 * uniform() - 1.0;
      w = v1 * v1 + v2 * v2;
    } while (w >= 1.0 || w == 0.0);
    const double f = std::sqrt(-2.0 * math::log(w) / w);
    second_ = v1 * f;
    cached_ = true;
    return v2 * f;
  }

 private:
  int32_t s_;
  int32_t y_ = 0;
  int32_t v_[32] = {};
  double second_ = 0.0;
  bool cached_ = false;
};

}  // namespace notes::test
