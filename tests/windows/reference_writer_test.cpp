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
    for (double v : results) EXPECT_TRUE(std::isfinite(v)) << c.name;
    text += notes::crossbuild::resultLine(c.name, results);
  }
  std::FILE* out = std::fopen(NOTES_REFERENCE_OUTPUT, "w");
  ASSERT_NE(out, nullptr) << NOTES_REFERENCE_OUTPUT;
  EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), out), text.size());
  EXPECT_EQ(std::fclose(out), 0);
}

// The comparison is bit for bit: a last-bit difference, a zero of the other sign or a NaN against
// a number all disagree.
TEST(WindowsReference, AgreementIsBitForBit) {
  struct Pair {
    double a, b;
    bool agree;
  };
  const double nan = std::nan("");
  const Pair pairs[] = {
      {9512.345678901234, 9512.345678901234, true},
      {9512.345678901234, std::nextafter(9512.345678901234, 1e9), false},
      {0.0, 0.0, true},
      {0.0, -0.0, false},
      {0.0, 5e-324, false},
      {nan, nan, true},
      {nan, 1.0, false},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(notes::crossbuild::agrees(p.a, p.b), p.agree) << p.a << " " << p.b;
    EXPECT_EQ(notes::crossbuild::agrees(p.b, p.a), p.agree) << p.b << " " << p.a;
  }
}

// A results line reads back to the same bits, whatever the number.
TEST(WindowsReference, ResultLinesReadBackExactly) {
  const notes::crossbuild::Results values = {0.1, -0.0, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, -9284.94579212765,
                                             std::nextafter(1.0, 2.0)};
  const std::string line = notes::crossbuild::resultLine("case_name", values);
  EXPECT_EQ(line.substr(0, 12), "case_name 7 ");
  EXPECT_EQ(line.back(), '\n');
  std::string name;
  notes::crossbuild::Results back;
  ASSERT_TRUE(notes::crossbuild::readResultLine(line, name, back));
  EXPECT_EQ(name, "case_name");
  ASSERT_EQ(back.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_TRUE(notes::crossbuild::agrees(back[i], values[i])) << i;
  EXPECT_FALSE(notes::crossbuild::readResultLine("case_name 3 1.0 2.0", name, back));
}

}  // namespace
