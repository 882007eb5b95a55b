// Linux side of the cross-build check: runs every reference case on the Linux libraries, once each
// and in table order as the Windows host does, and writes the results for the host to compare.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "library.h"
#include "reference_cases.h"

namespace {

using notes::crossbuild::referenceCases;
using notes::crossbuild::Results;

TEST(WindowsReference, EveryCaseRunsAndIsWritten) {
  std::map<std::string, std::unique_ptr<notes::test::Library>> libraries;
  std::string text;
  for (const auto& c : referenceCases()) {
    auto& library = libraries[c.library];
    if (!library) library = std::make_unique<notes::test::Library>(c.library);
    const Results results = c.run(library->get<void*>(c.symbol));
    ASSERT_FALSE(results.empty()) << c.name;
    if (c.success != notes::crossbuild::kNoCode) EXPECT_EQ(results[0], c.success) << c.name << " was refused";
    text += c.name;
    text += ' ' + std::to_string(results.size());
    for (double v : results) {
      EXPECT_TRUE(std::isfinite(v)) << c.name;
      char number[32];
      std::snprintf(number, sizeof number, " %.17g", v);
      text += number;
    }
    text += '\n';
  }
  std::FILE* out = std::fopen(NOTES_REFERENCE_OUTPUT, "w");
  ASSERT_NE(out, nullptr) << NOTES_REFERENCE_OUTPUT;
  EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), out), text.size());
  EXPECT_EQ(std::fclose(out), 0);
}

// The tolerance of the comparison: 1e-12 of the larger of the two numbers and the call's scale.
TEST(WindowsReference, AgreementIsRelativeToTheNumbersOrTheirCall) {
  struct Pair {
    double a, b, scale;
    bool agree;
  };
  const Pair pairs[] = {
      {9512.345678901234, 9512.345678901234 * (1 + 5e-13), 0.0, true},
      {9512.345678901234, 9512.345678901234 * (1 + 5e-12), 0.0, false},
      {-3.0e-9, -3.0e-9 * (1 - 9e-13), 0.0, true},
      {0.0, 0.0, 0.0, true},
      {0.0, 1e-300, 0.0, false},
      {1.0, -1.0, 0.0, false},
      {0.18236299871352912, 0.18236299871398387, 1329.56, true},  // a gamma beside a price
      {0.18236299871352912, 0.18236299871398387, 0.0, false},
      {0.0, 5e-10, 1000.0, true},
      {0.0, 5e-9, 1000.0, false},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(notes::crossbuild::agrees(p.a, p.b, p.scale), p.agree) << p.a << " " << p.b << " " << p.scale;
    EXPECT_EQ(notes::crossbuild::agrees(p.b, p.a, p.scale), p.agree) << p.b << " " << p.a << " " << p.scale;
  }
  EXPECT_EQ(notes::crossbuild::scaleOf({1.0, -2500.5, 3.0}), 2500.5);
}

}  // namespace
