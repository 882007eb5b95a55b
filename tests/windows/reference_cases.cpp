// The registry of reference cases; the cases themselves live in cases/, one file per library.
#include "reference_cases.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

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

void* exportBeside(void* entry, const char* name) {
#if defined(_WIN32)
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCSTR>(entry), &module))
    return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(module, name));
#else
  Dl_info info;
  if (dladdr(entry, &info) == 0 || info.dli_fname == nullptr) return nullptr;
  void* library = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return nullptr;
  void* symbol = dlsym(library, name);
  dlclose(library);
  return symbol;
#endif
}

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
