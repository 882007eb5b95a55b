/*
 * Builds each dump-log line in memory with std::to_chars and strftime, independent of the C
 * locale, then hands it to one write path that opens the file, appends and closes. The timestamped
 * factory fixes the file name once, so every later real, integer or array call of that log reaches
 * the same file.
 */
#include "common/dump_log.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <system_error>

namespace notes::log {
namespace {

// "%f": the largest finite double needs 309 digits before the point.
void appendReal(std::string& out, double value) {
  // 309 digits plus sign, point and six decimals fit in 400 characters, so to_chars never runs out
  // of room; infinities and NaN come out as to_chars spells them.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  out.append(buffer, result.ptr);
}

void appendInteger(std::string& out, int32_t value) {
  // An int32_t needs at most 11 characters ("-2147483648"), well inside 16.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

std::string lineStart(std::string_view field) {
  std::string line(field);
  line += " : ";
  return line;
}

template <typename T, typename Append>
std::string arrayLine(std::string_view field, const T* values, int64_t count, Append append) {
  std::string line = lineStart(field);
  // A null array still yields "field : " with an empty value, like a count of 0.
  if (values == nullptr) return line;
  for (int64_t i = 0; i < count; ++i) {
    if (i > 0) line += ", ";
    append(line, values[i]);
  }
  return line;
}

std::tm localTime(std::time_t seconds) {
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  return local;
}

}  // namespace

std::string timestampedFileName(std::string_view directory, const std::tm& local, int milliseconds) {
  char stamp[64];
  // strftime returns 0 when the stamp does not fit, and then nothing of it is appended.
  const std::size_t length = std::strftime(stamp, sizeof stamp, "_%Y%m%d__%H_%M_%S_", &local);
  std::string name(directory);
  name.append(stamp, length);
  appendInteger(name, milliseconds);
  name += ".txt";
  return name;
}

std::string timestampedFileName(std::string_view directory) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto sinceEpoch = duration_cast<milliseconds>(now.time_since_epoch());
  const auto wholeSeconds = duration_cast<seconds>(sinceEpoch);
  // Floor to the second so that the milliseconds are never negative.
  const auto second = wholeSeconds > sinceEpoch ? wholeSeconds - seconds(1) : wholeSeconds;
  const int millis = static_cast<int>((sinceEpoch - second).count());
  return timestampedFileName(directory, localTime(static_cast<std::time_t>(second.count())), millis);
}

DumpLog DumpLog::timestamped(const std::string& directory) {
  return DumpLog(directory, timestampedFileName(directory));
}

DumpLog DumpLog::fixed(std::filesystem::path directory, std::filesystem::path fileName) {
  return DumpLog(std::move(directory), std::move(fileName));
}

void DumpLog::real(std::string_view field, double value) const {
  write([&] {
    std::string line = lineStart(field);
    appendReal(line, value);
    return line;
  });
}

void DumpLog::integer(std::string_view field, int32_t value) const {
  write([&] {
    std::string line = lineStart(field);
    appendInteger(line, value);
    return line;
  });
}

void DumpLog::reals(std::string_view field, const double* values, int64_t count) const {
  write([&] { return arrayLine(field, values, count, appendReal); });
}

void DumpLog::integers(std::string_view field, const int32_t* values, int64_t count) const {
  write([&] { return arrayLine(field, values, count, appendInteger); });
}

template <typename BuildLine>
void DumpLog::write(BuildLine build) const {
  // A log that is off never calls the builder, so it pays no formatting cost.
  if (!on_) return;
  try {
    append(build());
  } catch (...) {
    // Out of memory for a line: the line is dropped like one that cannot be written.
  }
}

void DumpLog::append(std::string line) const {
  line += "\r\n";
  std::error_code ignored;
  // The error_code overload keeps a failed or existing directory from throwing; a failure only
  // shows up when the open below fails.
  std::filesystem::create_directory(directory_, ignored);
  // Opening and closing the file for each line leaves nothing open between lines.
  std::ofstream file(directory_ / file_, std::ios::binary | std::ios::app);
  if (!file) return;  // read-only or vanished working directory: the line is dropped
  file.write(line.data(), static_cast<std::streamsize>(line.size()));
}

}  // namespace notes::log
