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

}  // namespace notes::price
