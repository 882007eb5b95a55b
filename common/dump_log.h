// Input and result dump log of the pricers that can record their calls.
//
// A log is a text file in a directory named after the product (or entry), under the host
// process's current directory. Each line is a field name, " : ", the value text and "\r\n":
// reals as printf "%f" (fixed, six decimals), integers as "%d", arrays as their elements joined by
// ", " (an empty or negative count leaves the value text empty). Lines are built whole in memory,
// whatever their length.
//
// Every line creates the directory if needed, opens the file for appending, writes the line and
// closes the file. Nothing about the log ever reaches the caller: a directory that cannot be
// created or a file that cannot be opened drops the line silently, and the pricing goes on.
//
// The directory and the file are joined with the platform's separator (a backslash on Windows, a
// slash elsewhere), so the file always lands inside the directory. The file is written in binary
// mode so that the line end is exactly "\r\n" on every platform. Numbers are formatted
// independently of the host's C locale.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace notes::log {

// The timestamped file name of a call made at the local time `local` plus `milliseconds`:
// directory name, strftime "_%Y%m%d__%H_%M_%S_", the milliseconds as "%d", ".txt".
// 30 November 2012 14:05:33.007 under "Coupon_Tessel" gives "Coupon_Tessel_20121130__14_05_33_7.txt".
std::string timestampedFileName(std::string_view directory, const std::tm& local, int milliseconds);

// The same for the current local time.
std::string timestampedFileName(std::string_view directory);

// One log file of one call. A default-constructed log is off and writes nothing.
class DumpLog {
 public:
  DumpLog() = default;

  // A log whose file name carries the local time of this moment, computed once, so that every
  // line of the call lands in one file.
  static DumpLog timestamped(const std::string& directory);

  // A log that every call appends to under the same file name.
  static DumpLog fixed(std::filesystem::path directory, std::filesystem::path fileName);

  bool on() const { return on_; }
  // Directory-joined path of the file, relative to the current directory.
  std::filesystem::path path() const { return directory_ / file_; }

  void real(std::string_view field, double value) const;
  void integer(std::string_view field, int32_t value) const;
  // `count` elements of `values`; a count of 0 or less (or a null pointer) gives an empty value.
  void reals(std::string_view field, const double* values, int64_t count) const;
  void integers(std::string_view field, const int32_t* values, int64_t count) const;

 private:
  DumpLog(std::filesystem::path directory, std::filesystem::path file)
      : on_(true), directory_(std::move(directory)), file_(std::move(file)) {}

  template <typename BuildLine>
  void write(BuildLine build) const;
  void append(std::string line) const;

  bool on_ = false;
  std::filesystem::path directory_;
  std::filesystem::path file_;
};

}  // namespace notes::log
