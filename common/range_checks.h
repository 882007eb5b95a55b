// Range tests of the checking entries over the host's arrays. Each predicate names the condition
// that fails a check; a NaN fails it too, so that no NaN passes into an engine.
#pragma once

namespace notes::checks {

// Whether any of the `count` values fails (`bad` returns true); reads nothing for count < 1.
template <class T, class Bad>
bool any(const T* values, int count, Bad bad) {
  for (int i = 0; i < count; ++i)
    if (bad(values[i])) return true;
  return false;
}

inline bool notPositive(double x) { return !(x > 0.0); }
inline bool negative(double x) { return !(x >= 0.0); }
inline bool aboveOne(double x) { return !(x <= 1.0); }
inline bool outsideUnitRange(double x) { return !(x >= -1.0 && x <= 1.0); }

}  // namespace notes::checks
