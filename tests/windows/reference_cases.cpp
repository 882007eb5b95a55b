// The registry of reference cases; the cases themselves live in cases/, one file per library.
#include "reference_cases.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace notes::crossbuild {
namespace {

std::vector<ReferenceCase>& registry() {
  static std::vector<ReferenceCase> cases;
  return cases;
}

}  // namespace

Register::Register(std::initializer_list<ReferenceCase> cases) {
  auto& all = registry();
  all.insert(all.end(), cases.begin(), cases.end());
  std::sort(all.begin(), all.end(),
            [](const ReferenceCase& a, const ReferenceCase& b) { return std::strcmp(a.name, b.name) < 0; });
}

std::span<const ReferenceCase> referenceCases() { return registry(); }

bool agrees(double windows, double linux, double scale) {
  if (windows == linux) return true;
  return std::fabs(windows - linux) <= 1e-12 * std::max({std::fabs(windows), std::fabs(linux), scale});
}

double scaleOf(const Results& results) {
  double scale = 0.0;
  for (double v : results) scale = std::max(scale, std::fabs(v));
  return scale;
}

}  // namespace notes::crossbuild
