// Reference cases run by both builds of the deliverables: the Linux build writes their results to
// a file, the 32-bit Windows host runs the same cases on the DLLs and compares.
//
// A case names a library, the export it calls and a function that calls that export (given its
// address) on fixed inputs and returns every number the call produces: the result code first for a
// checking entry, then the outputs. Each library keeps its cases in cases/<library>.cpp.
#pragma once

#include <initializer_list>
#include <span>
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

// Agreement of a Windows result with the Linux one: equal, or apart by at most 1e-12 of the larger
// of their magnitudes and `scale`, the largest magnitude among the Linux results of the same call.
// Sensitivities are differences of revaluations, so a last-bit difference between the two C
// libraries' exp and log shows at the size of the revaluations, not at the size of the difference.
bool agrees(double windows, double linux, double scale);

// The scale of a call's results: their largest magnitude.
double scaleOf(const Results& results);

}  // namespace notes::crossbuild
