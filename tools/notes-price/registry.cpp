#include "registry.h"

namespace notes::price {
namespace {

std::vector<Entry>& entries() {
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
    case Kind::OutF64: return "double*";
    case Kind::OutF64Array: return "double[]";
    case Kind::OutI32Array: return "int32[]";
  }
  return "?";
}

bool isOutput(Kind kind) {
  return kind == Kind::OutF64 || kind == Kind::OutF64Array || kind == Kind::OutI32Array || kind == Kind::F64InOut;
}

}  // namespace notes::price
