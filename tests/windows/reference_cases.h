// Reference cases run by both builds of the deliverables: the Linux build writes their results to
// a file, the 32-bit Windows host runs the same cases on the DLLs and compares.
//
// A case names a library, the export it calls and a function that calls that export (given its
// address) on fixed inputs and returns every number the call produces: the result code first for a
// checking entry, then the outputs. Each library keeps its cases in cases/<library>.cpp.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace notes::crossbuild {

using Results = std::vector<double>;

// Marks an export that returns no result code.
inline constexpr int kNoCode = -1000000;

struct ReferenceCase {
  const char* name;     // unique key in the reference file
  const char* library;  // deliverable, without prefix or suffix
  const char* symbol;   // export name looked up in the library
  Results (*run)(void* entry);
  int success;          // the result code of the call (its first result), or kNoCode
};

// Every registered case, ordered by name.
std::span<const ReferenceCase> referenceCases();

// Registers a library's cases; each file of cases/ holds one static Register object.
struct Register {
  explicit Register(std::initializer_list<ReferenceCase> cases);
};

// Another export of the library that holds `entry`, looked up by name (null when there is none),
// for cases that call several exports of one library in sequence.
void* exportBeside(void* entry, const char* name);

// Agreement of a Windows result with the Linux one: the same bits. Both builds compute every
// elementary function with notes::math in plain double arithmetic, so no tolerance is needed.
bool agrees(double windows, double linux);

// One line of a results file: `<name> <count> <number> ...`, each number with 17 significant
// digits (exact for a double), ending in a newline.
std::string resultLine(const char* name, const Results& results);

// Reads a line written by resultLine; false when it is not one. Exact for every finite number.
bool readResultLine(const std::string& line, std::string& name, Results& results);

}  // namespace notes::crossbuild
