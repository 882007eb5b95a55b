// 32-bit Windows host of the cross-build check, run under Wine.
//
//   notes_windows_host <export manifest> <reference results> <DLL folder> <results file>
//
// The manifest has one line per export: `<library> <export name> <ordinal or ->`. The host loads
// every library of the manifest by its full path in the DLL folder, which is not the host's own
// folder (as a spreadsheet loads a declared library: the pricers must find notes_util.dll beside
// themselves), checks each DLL's version resource, looks up every export name and every ordinal
// (an ordinal must give the address of its name), then runs the reference cases on the loaded DLLs,
// writes every number it computes to the results file (in the format of the reference results) and
// compares each number with the result of the Linux build bit for bit. It prints the time of each
// case, one line per failure, and closes with the counts; the exit code is 0 only when nothing
// failed.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "reference_cases.h"

namespace {

using notes::crossbuild::Results;

int passed = 0;
int failed = 0;

void check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED: %s\n", what.c_str());
  }
}

// The file version of a DLL's version resource, "major.minor.patch", or "" when it has none.
std::string fileVersion(const std::string& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (size == 0) return "";
  std::vector<char> data(size);
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data()) ||
      !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length) || info == nullptr)
    return "";
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(info->dwFileVersionLS));
}

std::map<std::string, HMODULE> loadAndLookUp(const char* manifestPath, const std::string& folder) {
  std::map<std::string, HMODULE> modules;
  std::ifstream manifest(manifestPath);
  if (!manifest) {
    check(false, std::string("cannot read the export manifest ") + manifestPath);
    return modules;
  }
  std::string library, name, ordinal;
  while (manifest >> library >> name >> ordinal) {
    auto it = modules.find(library);
    if (it == modules.end()) {
      const std::string path = folder + "\\" + library + ".dll";
      HMODULE module = LoadLibraryA(path.c_str());
      check(module != nullptr, "LoadLibrary " + path + ", error " + std::to_string(GetLastError()));
      check(fileVersion(path) == NOTES_VERSION, library + ".dll: version resource " + fileVersion(path));
      it = modules.emplace(library, module).first;
    }
    if (!it->second) continue;
    const FARPROC byName = GetProcAddress(it->second, name.c_str());
    check(byName != nullptr, library + ": GetProcAddress " + name);
    if (ordinal != "-") {
      const WORD number = static_cast<WORD>(std::stoi(ordinal));
      const FARPROC byOrdinal = GetProcAddress(it->second, MAKEINTRESOURCEA(number));
      check(byOrdinal != nullptr && byOrdinal == byName, library + ": ordinal " + ordinal + " is " + name);
    }
  }
  return modules;
}

std::map<std::string, Results> readReference(const char* path) {
  std::map<std::string, Results> reference;
  std::ifstream in(path);
  check(static_cast<bool>(in), std::string("read the reference results ") + path);
  std::string line, name;
  Results values;
  while (std::getline(in, line))
    if (notes::crossbuild::readResultLine(line, name, values)) reference[name] = values;
  return reference;
}

void runCases(const std::map<std::string, HMODULE>& modules, const std::map<std::string, Results>& reference,
              const char* resultsPath) {
  std::ofstream results(resultsPath, std::ios::binary);
  check(static_cast<bool>(results), std::string("write the results file ") + resultsPath);
  for (const auto& c : notes::crossbuild::referenceCases()) {
    const auto module = modules.find(c.library);
    if (module == modules.end() || !module->second) {
      check(false, std::string(c.name) + ": library not loaded");
      continue;
    }
    const auto expected = reference.find(c.name);
    if (expected == reference.end()) {
      check(false, std::string(c.name) + ": no Linux result");
      continue;
    }
    FARPROC entry = GetProcAddress(module->second, c.symbol);
    if (!entry) {
      check(false, std::string(c.name) + ": no export " + c.symbol);
      continue;
    }
    const DWORD start = GetTickCount();
    const Results actual = c.run(reinterpret_cast<void*>(entry));
    std::printf("%-40s %6lu ms\n", c.name, static_cast<unsigned long>(GetTickCount() - start));
    std::fflush(stdout);
    results << notes::crossbuild::resultLine(c.name, actual);
    results.flush();
    if (actual.size() != expected->second.size()) {
      check(false, std::string(c.name) + ": " + std::to_string(actual.size()) + " results, Linux " +
                       std::to_string(expected->second.size()));
      continue;
    }
    int mismatches = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
      if (notes::crossbuild::agrees(actual[i], expected->second[i])) continue;
      if (++mismatches <= 5)
        std::printf("  %s[%u]: Windows %.17g, Linux %.17g\n", c.name, static_cast<unsigned>(i), actual[i],
                    expected->second[i]);
    }
    check(mismatches == 0, std::string(c.name) + ": " + std::to_string(mismatches) + " of " +
                               std::to_string(actual.size()) + " numbers differ from Linux");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <export manifest> <reference results> <DLL folder> <results file>\n", argv[0]);
    return 2;
  }
  const auto modules = loadAndLookUp(argv[1], argv[3]);
  runCases(modules, readReference(argv[2]), argv[4]);
  std::printf("%d passed, %d failed\n", passed, failed);
  std::fflush(stdout);
  return failed == 0 ? 0 : 1;
}
