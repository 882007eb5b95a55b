/*
 * Checks the call log that writes one "name : values" line per call, ending in CR LF, into a file
 * under a directory named by its first argument. The tests cover a fixed file name, a timestamped
 * file name built from a broken-down local time, a default log that is off, and a path that cannot
 * be created. Each fixture test runs in its own scratch working directory, so the relative paths
 * the log creates can be inspected and leave nothing behind.
 */
#include "common/dump_log.h"
#include "common/tests/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using notes::log::DumpLog;

// Runs each test in a fresh empty working directory.
struct DumpLogTest : ::testing::Test {
  // Constructed before each test body and destroyed after it, so every test starts in an empty
  // directory.
  notes::test::ScratchDirectory scratch{"dump_log_test_"};

  // Reads in binary so the CR LF line ends are compared as written, not translated.
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// Formats like the log's "%f", so expected lines need no hard-coded rendering of tiny or huge
// values. A first call with a null buffer returns the length n. The buffer gets n + 1 bytes for
// the terminator, which the resize then drops.
std::string printfFixed(double x) {
  const int n = std::snprintf(nullptr, 0, "%f", x);
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(s.data(), s.size(), "%f", x);
  s.resize(static_cast<std::size_t>(n));
  return s;
}

// `tm_mon` counts from 0 and `tm_year` from 1900, so 10 appears as month 11 and the year as
// written in the name. The third argument follows the seconds unpadded (7, 999).
TEST(DumpLogName, TimestampedNameOfAKnownMoment) {
  std::tm local{};
  local.tm_year = 2012 - 1900;
  local.tm_mon = 10;
  local.tm_mday = 30;
  local.tm_hour = 14;
  local.tm_min = 5;
  local.tm_sec = 33;
  EXPECT_EQ(notes::log::timestampedFileName("Coupon_Tessel", local, 7), "Coupon_Tessel_20121130__14_05_33_7.txt");
  EXPECT_EQ(notes::log::timestampedFileName("X", local, 999), "X_20121130__14_05_33_999.txt");
}

// Each call appends one line: reals use six decimals, integers are printed plain, and several
// values are joined by ", ".
TEST_F(DumpLogTest, LinesAsWrittenByHand) {
  const DumpLog log = DumpLog::fixed("Product", "calls.txt");
  const int32_t dates[] = {3, 5};
  const double levels[] = {1.0, -0.25, 0.0000005};
  log.real("downBarrier", 1.0);
  log.integer("nStock", -2);
  log.integers("dates", dates, 2);
  log.reals("S0", levels, 3);
  log.reals("empty", levels, 0);
  // A count of zero or below writes the name with an empty value list instead of reading the
  // array.
  log.integers("negative count", dates, -4);
  const std::string expected = "downBarrier : 1.000000\r\n"
                               "nStock : -2\r\n"
                               "dates : 3, 5\r\n"
                               "S0 : 1.000000, -0.250000, " + printfFixed(0.0000005) + "\r\n"
                               "empty : \r\n"
                               "negative count : \r\n";
  // The file lands at "Product/calls.txt": the first argument names the directory, the second the
  // file.
  EXPECT_EQ(contents(fs::path("Product") / "calls.txt"), expected);
  // Appends on the next call.
  log.integer("again", 1);
  // Repeated calls add to the same file rather than replacing it.
  EXPECT_EQ(contents(fs::path("Product") / "calls.txt"), expected + "again : 1\r\n");
}

// 1e300 in "%f" is over 300 digits and the largest double over 300 more. The line must exceed 600
// characters and still match in full.
TEST_F(DumpLogTest, HugeValuesAreWrittenWhole) {
  const DumpLog log = DumpLog::fixed("Product", "calls.txt");
  const double huge[] = {1e300, -1.7976931348623157e308};
  log.reals("x", huge, 2);
  const std::string line = "x : " + printfFixed(huge[0]) + ", " + printfFixed(huge[1]) + "\r\n";
  // Guards the test itself: if the formatted line were short, the comparison below would prove
  // nothing about long lines.
  ASSERT_GT(line.size(), 600u);
  EXPECT_EQ(contents(fs::path("Product") / "calls.txt"), line);
}

// A default-constructed log is off, and its writes do nothing.
TEST_F(DumpLogTest, OffLogCreatesNothing) {
  const DumpLog log;
  EXPECT_FALSE(log.on());
  log.real("x", 1.0);
  log.integer("n", 1);
  // The scratch directory is still empty: no directory or file was created.
  EXPECT_TRUE(fs::is_empty(fs::current_path()));
}

TEST_F(DumpLogTest, UnwritableFileDropsTheLineQuietly) {
  // A regular file where the directory should be: neither the directory nor the log can be made.
  std::ofstream("Product") << "in the way";
  // Creating the log and writing to it must not throw, although "Product" cannot be made a
  // directory.
  const DumpLog log = DumpLog::fixed("Product", "calls.txt");
  log.real("x", 1.0);
  // The blocking file is left as it was, neither replaced nor appended to.
  EXPECT_TRUE(fs::is_regular_file("Product"));
  EXPECT_EQ(contents("Product"), "in the way");
}

// The timestamped form puts a file named prefix_… .txt inside a directory named by the prefix.
TEST_F(DumpLogTest, TimestampedFileLiesInsideItsDirectory) {
  const DumpLog log = DumpLog::timestamped("Coupon_Tessel");
  ASSERT_TRUE(log.on());
  EXPECT_EQ(log.path().parent_path(), fs::path("Coupon_Tessel"));
  const std::string name = log.path().filename().string();
  // `rfind` from position 0 returns 0 only when the name begins with the prefix.
  EXPECT_EQ(name.rfind("Coupon_Tessel_", 0), 0u);
  EXPECT_EQ(name.substr(name.size() - 4), ".txt");
  log.integer("seed", 0);
  // One file, inside the directory, and nothing else in the working directory.
  EXPECT_EQ(contents(log.path()), "seed : 0\r\n");
  // Exactly one entry in the working directory: the log's directory, with the file inside it.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

}  // namespace
