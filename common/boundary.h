// The last line of defence at an export: no C++ exception may cross into the host (a spreadsheet
// or a risk server would be ended by it). Each export runs its body through `guarded`, which
// returns the body's result, or `onFailure` when the body throws (in practice only an allocation
// that the checks did not foresee). Inputs that ask for absurd memory are refused by the checks
// with a documented code before anything is allocated; this guard only keeps the host alive if
// one slips through.
#pragma once

#include <utility>

namespace notes {

template <class R, class Body>
R guarded(R onFailure, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return onFailure;
  }
}

}  // namespace notes
