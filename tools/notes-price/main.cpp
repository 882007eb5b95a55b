// notes-price: prices one deal file with the library and entry it names.
//
//   notes-price [--table] [--lib-dir DIR] deal.json
//   notes-price --list
//   notes-price --catalogue
//   notes-price --version
//
// Exit status: 0 priced, 1 the library refused the inputs (its result code is printed), 2 the deal
// could not be read or does not match the entry (nothing was called), 3 the library could not be
// loaded or does not export the entry.
#include <dlfcn.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "catalogue.h"
#include "deal.h"
#include "registry.h"

namespace fs = std::filesystem;
using notes::price::DealError;
using notes::price::Entry;

namespace {

// Libraries are looked up in --lib-dir, then $NOTES_LIB_DIR, then ../lib beside this program.
fs::path libraryDirectory(const std::string& option) {
  // An explicit --lib-dir wins even when NOTES_LIB_DIR is set.
  if (!option.empty()) return option;
  if (const char* env = std::getenv("NOTES_LIB_DIR")) return env;
  std::error_code ec;
  // For a program at DIR/bin/notes-price this gives DIR/lib. If /proc/self/exe cannot be read,
  // "lib" is taken relative to the working directory.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path("lib") : self.parent_path().parent_path() / "lib";
}

// The first matching catalogue entry wins. The scan records whether the library was seen at all,
// so the error names the field that is wrong.
const Entry& findEntry(const std::string& library, const std::string& entry) {
  bool libraryKnown = false;
  for (const Entry& e : notes::price::catalogue()) {
    if (e.library != library) continue;
    libraryKnown = true;
    if (e.entry == entry) return e;
  }
  if (!libraryKnown) throw DealError("field 'library': unknown library '" + library + "' (see --list)");
  throw DealError("field 'entry': '" + entry + "' is not an entry of " + library + " (see --list)");
}

std::string requireString(const nlohmann::json& deal, const char* field) {
  if (!deal.contains(field)) throw DealError(std::string("field '") + field + "' is missing");
  if (!deal.at(field).is_string()) throw DealError(std::string("field '") + field + "' must be a string");
  return deal.at(field).get<std::string>();
}

// Labels are left-aligned in 24 columns. A scalar output takes one row and an array takes one row
// per element, named like delta[2]. Integer array elements are printed as doubles.
void printTable(const nlohmann::ordered_json& result) {
  if (result.contains("description")) fmt::print("{}\n", result["description"].get<std::string>());
  fmt::print("{:<24} {}\n", "library", result["library"].get<std::string>());
  fmt::print("{:<24} {}\n", "entry", result["entry"].get<std::string>());
  if (result.contains("value")) {
    fmt::print("{:<24} {:.10g}\n", "value", result["value"].get<double>());
  } else {
    fmt::print("{:<24} {} ({})\n", "result", result["result"].get<int64_t>(), result["message"].get<std::string>());
  }
  if (!result.contains("outputs")) return;
  for (const auto& [name, v] : result["outputs"].items()) {
    if (!v.is_array()) {
      fmt::print("{:<24} {:>18.10g}\n", name, v.get<double>());
      continue;
    }
    for (std::size_t i = 0; i < v.size(); ++i)
      fmt::print("{:<24} {:>18.10g}\n", fmt::format("{}[{}]", name, i), v[i].get<double>());
  }
}

// Everything that can fail on the deal's content happens before dlopen, so exit 2 means no library
// was loaded and no export was called.
int price(const fs::path& dealPath, const std::string& libDirOption, bool table) {
  std::ifstream in(dealPath);
  if (!in) throw DealError("cannot open deal file " + dealPath.string());
  nlohmann::json deal;
  try {
    deal = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw DealError(std::string("deal file is not valid JSON: ") + e.what());
  }
  if (!deal.is_object()) throw DealError("deal file must hold a JSON object");
  // Only these four top-level keys are allowed. description is optional and is printed only with
  // --table.
  for (const auto& [key, v] : deal.items())
    if (key != "library" && key != "entry" && key != "arguments" && key != "description")
      throw DealError("field '" + key + "' is not part of a deal (library, entry, arguments, description)");
  const Entry& entry = findEntry(requireString(deal, "library"), requireString(deal, "entry"));
  if (!deal.contains("arguments")) throw DealError("field 'arguments' is missing");
  // Rejects the arguments with DealError before any library is touched.
  notes::price::CallArgs args(entry, deal.at("arguments"));

  // The library name comes from the catalogue, never from the file as a path.
  const fs::path library = libraryDirectory(libDirOption) / ("lib" + entry.library + ".so");
  // RTLD_NOW resolves every symbol at load time, so a library with unresolved dependencies fails
  // here rather than mid-call. RTLD_LOCAL keeps its symbols out of the global namespace.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::cerr << "notes-price: cannot load " << library << ": " << dlerror() << "\n";
    return 3;
  }
  // The set-up exports of a sequence, then the entry itself.
  const std::vector<std::string> names = notes::price::exportsCalled(entry);
  // The addresses are kept in exportsCalled's order, which is the order callEntry expects.
  std::vector<void*> exports;
  for (const std::string& name : names) {
    exports.push_back(dlsym(handle, name.c_str()));
    // Lookup stops at the first missing export, with exit 3, before anything is called.
    if (exports.back()) continue;
    std::cerr << "notes-price: " << library << " does not export " << name << "\n";
    return 3;
  }
  // callEntry can still throw DealError when an array does not fit a step's slots; main then exits
  // 2.
  const notes::price::Outcome outcome = notes::price::callEntry(entry, exports, args);

  nlohmann::ordered_json result;
  if (table && deal.contains("description") && deal.at("description").is_string())
    result["description"] = deal.at("description").get<std::string>();
  result["library"] = entry.library;
  result["entry"] = entry.entry;
  // A Value outcome has no result code, so it always counts as priced.
  bool ok = true;
  if (outcome.type == notes::price::Outcome::Type::Value) {
    result["value"] = outcome.value;
  } else {
    result["result"] = outcome.code;
    result["message"] = entry.describe ? entry.describe(outcome.code)
                                       : notes::resultMessage(static_cast<int32_t>(outcome.code), entry.family);
    // Without the entry's own rule, a code is a success when it is zero or positive, the same
    // default the catalogue reports.
    ok = entry.succeeded ? entry.succeeded(outcome.code) : outcome.code >= 0;
  }
  // Outputs are reported only on success; after a refusal the buffers are left out.
  if (ok) result["outputs"] = args.outputs();
  if (table) printTable(result);
  else std::cout << result.dump(2) << "\n";
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Prices a deal file with the library and entry it names; prints the result as JSON."};
  app.footer(
      "Exit status:\n"
      "  0  priced (the library accepted the inputs; outputs printed)\n"
      "  1  the library refused the inputs (its result code and meaning printed)\n"
      "  2  the deal could not be read or does not match the entry (nothing was called)\n"
      "  3  the library could not be loaded or does not export the entry");
  std::string dealFile, libDir;
  // The local catalogueJson flag hides the function of the same name, which is why the call below
  // is qualified.
  bool table = false, list = false, catalogueJson = false;
  app.add_option("deal", dealFile, "deal file (JSON: library, entry, arguments)");
  app.add_flag("--table", table, "print a readable table (with the deal's description) instead of JSON");
  app.add_option("--lib-dir", libDir, "directory of the built libraries (default: ../lib beside this program)");
  app.add_flag("--list", list, "list every library and entry with each argument's kind; outputs are marked");
  app.add_flag("--catalogue", catalogueJson,
               "print the catalogue of entries as JSON (the build adds the export signatures from the headers "
               "and writes it to lib/notes-catalogue.json)");
  app.set_version_flag("--version", std::string("notes-price ") + NOTES_VERSION);
  // On a parse error, --help or --version, CLI11_PARSE returns from main without reaching the code
  // below.
  CLI11_PARSE(app, argc, argv);

  // --catalogue is checked before --list, and both ignore any deal file.
  if (catalogueJson) {
    std::cout << notes::price::catalogueJson(NOTES_VERSION).dump(1) << "\n";
    return 0;
  }
  if (list) {
    for (const Entry& e : notes::price::catalogue()) {
      std::string sequence;
      const std::vector<std::string> names = notes::price::exportsCalled(e);
      // Every name except the last is a set-up export; the last is the entry itself. The names
      // {init, run} print as "  (after init)".
      for (std::size_t i = 0; i + 1 < names.size(); ++i) sequence += (sequence.empty() ? "  (after " : ", ") + names[i];
      fmt::print("{} {}{}\n", e.library, e.entry, sequence.empty() ? "" : sequence + ")");
      for (const auto& a : e.args) {
        // The count is shown in brackets, as in spots[nAssets].
        const std::string count = a.count.empty() ? "" : "[" + a.count + "]";
        fmt::print("    {:<24} {}\n", a.name + count, notes::price::kindName(a.kind));
      }
    }
    return 0;
  }
  if (dealFile.empty()) {
    std::cerr << "notes-price: a deal file is required (see --help)\n";
    return 2;
  }
  try {
    return price(dealFile, libDir, table);
  } catch (const DealError& e) {
    std::cerr << "notes-price: " << dealFile << ": " << e.what() << "\n";
    return 2;
  }
}
