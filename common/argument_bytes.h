// The bytes an export's arguments take on the 32-bit Windows host, where __stdcall decorates the
// name with that count and the callee pops them: pointers and 32-bit integers one slot of 4 bytes,
// doubles two. Exports whose names carry no decoration still owe the host the stated block size;
// a static_assert on argumentBytes ties each definition to it.
#pragma once

#include <cstddef>
#include <type_traits>

#include "notes/export.h"

namespace notes {

template <class T>
constexpr std::size_t slotBytes() {
  return std::is_pointer_v<T> ? 4 : (sizeof(T) + 3) / 4 * 4;
}

template <class R, class... A>
constexpr std::size_t argumentBytes(R(NOTES_CALL*)(A...)) {
  return (slotBytes<A>() + ... + 0);
}

}  // namespace notes
