/*
 * Holds the catalogue that product files fill through static Register objects, and the helpers
 * that read an entry. These helpers give a kind's printed name, say whether the call writes a
 * kind, list the exports an entry calls, and turn a double result into a result code.
 */
#include "registry.h"

#include <cmath>

namespace notes::price {
namespace {

std::vector<Entry>& entries() {
  // A function-local static is built on first use, so it exists before any other translation
  // unit's static Register pushes into it, whatever the order of static initialisation.
  static std::vector<Entry> all;
  return all;
}

}  // namespace

Register::Register(std::vector<Entry> list) {
  for (Entry& e : list) entries().push_back(std::move(e));
}

const std::vector<Entry>& catalogue() { return entries(); }

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::I16: return "int16";
    case Kind::I32: return "int32";
    case Kind::F64: return "double";
    case Kind::F64Array: return "double[]";
    case Kind::I16Array: return "int16[]";
    case Kind::I32Array: return "int32[]";
    case Kind::F64InOut: return "double[] in/out";
    case Kind::OutF64: return "double out";
    case Kind::OutF64Array: return "double[] out";
    case Kind::OutI32Array: return "int32[] out";
    case Kind::Text: return "text";
  }
  return "?";
}

bool isOutput(Kind kind) {
  // F64InOut counts as written because its deal values are printed again after the call.
  return kind == Kind::OutF64 || kind == Kind::OutF64Array || kind == Kind::OutI32Array || kind == Kind::F64InOut;
}

std::vector<std::string> exportsCalled(const Entry& entry) {
  std::vector<std::string> names;
  // Declared steps replace setUpExports and the entry's own name entirely; the two lists are never
  // merged.
  if (!entry.steps.empty()) {
    for (const Step& s : entry.steps) names.push_back(s.exportName);
    return names;
  }
  names = entry.setUpExports;
  names.push_back(entry.entry);
  return names;
}

int64_t codeOfDouble(double result) {
  if (std::isnan(result)) return -1;
  // The value is clamped before the cast because converting a double outside int64_t's range is
  // undefined. For example, 1e20 gives 9.2e18 and -3.7 truncates to -3.
  constexpr double kLimit = 9.2e18;  // inside the range of int64_t
  return static_cast<int64_t>(std::fmax(-kLimit, std::fmin(kLimit, result)));
}

}  // namespace notes::price
