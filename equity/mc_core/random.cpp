#include "equity/mc_core/random.h"

#include <algorithm>
#include <cmath>

#include "common/notes_math.h"

namespace notes::mc {
namespace {

constexpr int32_t kTableDivisorShift = 26;             // j = y div 67108864 = 1 + (2^31 - 2) / 32
constexpr double kScale = 1.0 / ShuffledMinStd::kModulus;  // 4.656612875245797e-10
constexpr double kLargest = 0.99999988;
constexpr int32_t kMultiplierSquared = 282475249;     // 16807^2 mod (2^31 - 1)

double toUniform(int32_t y) { return std::min(y * kScale, kLargest); }

}  // namespace

void ShuffledMinStd::initialiseIfNeeded() {
  if (s_ > 0 && y_ != 0) return;
  s_ = std::max(-s_, 1);
  // 40 warm-up steps; the last 32 fill the table from the top down.
  for (int j = 39; j >= 0; --j) {
    s_ = step(s_);
    if (j < 32) v_[j] = s_;
  }
  y_ = v_[0];
}

double ShuffledMinStd::uniform() {
  initialiseIfNeeded();
  s_ = step(s_);
  const int32_t j = y_ >> kTableDivisorShift;
  y_ = v_[j];
  v_[j] = s_;
  return toUniform(y_);
}

void ShuffledMinStd::fill(double* out, std::size_t n) {
  if (n == 0) return;
  initialiseIfNeeded();
  int32_t s = s_, y = y_;
  for (std::size_t i = 0; i < n; ++i) {
    s = step(s);
    const int32_t j = y >> kTableDivisorShift;
    y = v_[j];
    v_[j] = s;
    out[i] = toUniform(y);
  }
  s_ = s;
  y_ = y;
}

// A batch of kPairs accepted pairs. The two uniforms of an attempt take the states s 16807 and
// s 16807^2, both computed from s, so that the chain of products advances by one multiplication an
// attempt; the shuffle table then hands the outputs out in draw order. Rejected attempts are
// written and not counted. Then f = sqrt(-2 ln w / w) over the batch, the logarithms through the
// array form.
void PolarNormal::makeBatch() {
  ready_.erase(ready_.begin(), ready_.begin() + static_cast<std::ptrdiff_t>(position_));
  position_ = 0;
  const std::size_t first = ready_.size();
  ready_.resize(first + 2 * kPairs);
  double* out = ready_.data() + first;
  ShuffledMinStd& g = uniforms_;
  g.initialiseIfNeeded();
  double v1[kPairs], v2[kPairs], w[kPairs], logW[kPairs];
  int32_t s = g.s_, y = g.y_;
  int32_t* table = g.v_.data();
  int accepted = 0;
  while (accepted < kPairs) {
    const int32_t s1 = ShuffledMinStd::step(s);
    const int32_t s2 = ShuffledMinStd::fold(static_cast<uint64_t>(kMultiplierSquared) * static_cast<uint32_t>(s));
    int32_t j = y >> kTableDivisorShift;
    y = table[j];
    table[j] = s1;
    const double u1 = toUniform(y);
    j = y >> kTableDivisorShift;
    y = table[j];
    table[j] = s2;
    const double u2 = toUniform(y);
    s = s2;
    const double a = 2.0 * u1 - 1.0;
    const double b = 2.0 * u2 - 1.0;
    const double r = a * a + b * b;
    v1[accepted] = a;
    v2[accepted] = b;
    w[accepted] = r;
    accepted += (r < 1.0 && r != 0.0) ? 1 : 0;
  }
  g.s_ = s;
  g.y_ = y;
  math::logArray(w, logW, kPairs);
  for (int i = 0; i < kPairs; ++i) {
    const double f = std::sqrt(-2.0 * logW[i] / w[i]);
    out[2 * i] = v2[i] * f;
    out[2 * i + 1] = v1[i] * f;
  }
}

void PolarNormal::peek(double* out, std::size_t n) {
  while (ready_.size() - position_ < n) makeBatch();
  const double* next = ready_.data() + position_;
  for (std::size_t i = 0; i < n; ++i) out[i] = next[i];
}

}  // namespace notes::mc
