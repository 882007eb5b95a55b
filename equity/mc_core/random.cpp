#include "equity/mc_core/random.h"

#include <algorithm>
#include <cmath>

#include "common/notes_math.h"

namespace notes::mc {

double ShuffledMinStd::uniform() {
  constexpr int32_t kTableDivisor = 1 + (kModulus - 1) / 32;  // 67108864
  constexpr double kScale = 1.0 / kModulus;                   // 4.656612875245797e-10
  constexpr double kLargest = 0.99999988;

  if (s_ <= 0 || y_ == 0) {
    s_ = std::max(-s_, 1);
    // 40 warm-up steps; the last 32 fill the table from the top down.
    for (int j = 39; j >= 0; --j) {
      s_ = step(s_);
      if (j < 32) v_[j] = s_;
    }
    y_ = v_[0];
  }
  s_ = step(s_);
  const int32_t j = y_ / kTableDivisor;
  y_ = v_[j];
  v_[j] = s_;
  return std::min(y_ * kScale, kLargest);
}

double PolarNormal::next(int32_t switchArg) {
  if (switchArg == 0) {
    cached_ = 0.0;
    hasCached_ = false;
    uniforms_.setState(-1);
  } else if (hasCached_) {
    hasCached_ = false;
    return cached_;
  }
  double v1, v2, w;
  do {
    v1 = 2.0 * uniforms_.uniform() - 1.0;
    v2 = 2.0 * uniforms_.uniform() - 1.0;
    w = v1 * v1 + v2 * v2;
  } while (w >= 1.0 || w == 0.0);
  const double f = std::sqrt(-2.0 * math::log(w) / w);
  cached_ = v1 * f;
  hasCached_ = true;
  return v2 * f;
}

}  // namespace notes::mc
