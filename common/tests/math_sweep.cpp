// The long accuracy sweep of the suite's elementary functions against MPFR, outside the test run:
//
//   math_sweep [arguments per range, default 2000000] [function name]
//
// Prints the largest error in ulps of every function over every range of math_reference.h and
// exits with 1 when one passes its documented bound.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "math_reference.h"

int main(int argc, char** argv) {
  namespace ref = notes::math::reference;
  const long samples = argc > 1 ? std::atol(argv[1]) : 2000000;
  const std::string only = argc > 2 ? argv[2] : "";
  int failed = 0;
  const auto fs = ref::functions();
  for (std::size_t f = 0; f < fs.size(); ++f) {
    if (!only.empty() && fs[f].name != only) continue;
    for (std::size_t r = 0; r < fs[f].ranges.size(); ++r) {
      const ref::Worst w = ref::sweep(fs[f], fs[f].ranges[r], samples, 7777777 + 1000 * f + r);
      const bool ok = w.error < fs[f].bound;
      failed += !ok;
      std::printf("%-6s %-40s %.4f ulp (bound %.3f) at x = %a, y = %a%s\n", fs[f].name.c_str(),
                  fs[f].ranges[r].name.c_str(), w.error, fs[f].bound, w.x, w.y, ok ? "" : "  FAILED");
      std::fflush(stdout);
    }
  }
  return failed == 0 ? 0 : 1;
}
