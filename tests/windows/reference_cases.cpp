// The registry of reference cases; the cases themselves live in cases/, one file per library.
#include "reference_cases.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace notes::crossbuild {
namespace {

// A function-local static is built on first use, so Register objects in other files can append
// during static initialization whatever order those files initialize in.
std::vector<ReferenceCase>& registry() {
  static std::vector<ReferenceCase> cases;
  return cases;
}

}  // namespace

Register::Register(std::initializer_list<ReferenceCase> cases) {
  auto& all = registry();
  all.insert(all.end(), cases.begin(), cases.end());
  // Sorting after every append keeps the table ordered by name however the files register, so the
  // Linux writer and the Windows host run the cases in one order.
  std::sort(all.begin(), all.end(),
            [](const ReferenceCase& a, const ReferenceCase& b) { return std::strcmp(a.name, b.name) < 0; });
}

std::span<const ReferenceCase> referenceCases() { return registry(); }

void* exportBeside(void* entry, const char* name) {
#if defined(_WIN32)
  HMODULE module = nullptr;
  // With UNCHANGED_REFCOUNT the module handle needs no FreeLibrary afterwards.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCSTR>(entry), &module))
    return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(module, name));
#else
  Dl_info info;
  if (dladdr(entry, &info) == 0 || info.dli_fname == nullptr) return nullptr;
  // RTLD_NOLOAD only returns a handle when the library is already loaded; dlclose then drops just
  // that extra reference, and the symbol stays usable through the original load.
  void* library = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return nullptr;
  void* symbol = dlsym(library, name);
  dlclose(library);
  return symbol;
#endif
}

// Bytes are compared, not values: 0.0 and -0.0 differ, and two NaNs agree only with identical
// bits.
bool agrees(double windows, double linux) { return std::memcmp(&windows, &linux, sizeof windows) == 0; }

std::string resultLine(const char* name, const Results& results) {
  std::string line = name;
  line += ' ' + std::to_string(results.size());
  for (double v : results) {
    char number[40];
    // Forty chars hold the longest 17-digit form, such as -1.7976931348623157e+308 (24 chars).
    const auto end = std::to_chars(number, number + sizeof number, v, std::chars_format::general, 17).ptr;
    line += ' ';
    line.append(number, end);
  }
  line += '\n';
  return line;
}

// Words after the last counted number are ignored; with "case_name 3 1.0 2.0" the third number
// reads as empty, so the call returns false.
bool readResultLine(const std::string& line, std::string& name, Results& results) {
  const char* p = line.data();
  const char* end = p + line.size();
  auto word = [&]() {
    while (p < end && *p == ' ') ++p;
    const char* start = p;
    while (p < end && *p != ' ' && *p != '\n' && *p != '\r') ++p;
    return std::string_view(start, static_cast<std::size_t>(p - start));
  };
  name = std::string(word());
  const std::string_view countText = word();
  std::size_t count = 0;
  if (name.empty() || std::from_chars(countText.data(), countText.data() + countText.size(), count).ec != std::errc())
    return false;
  results.assign(count, 0.0);
  for (double& v : results) {
    const std::string_view number = word();
    if (number.empty() || std::from_chars(number.data(), number.data() + number.size(), v).ec != std::errc())
      return false;
  }
  return true;
}

}  // namespace notes::crossbuild
