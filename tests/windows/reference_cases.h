// Reference cases run by both builds of the deliverables: the Linux build writes their results to
// a file, the 32-bit Windows host runs the same cases on the DLLs and compares.
//
// A case names a library, the export it calls and a function that calls that export (given its
// address) on fixed inputs and returns every number the call produces: the result code first for a
// checking entry, then the outputs.
#pragma once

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

std::span<const ReferenceCase> referenceCases();

// Agreement of two results: equal, or within 1e-12 of the larger magnitude.
bool agrees(double a, double b);

}  // namespace notes::crossbuild
