// A fresh, empty working directory for tests of code that writes relative to the current
// directory (the dump log). The previous directory comes back and the scratch one is removed at
// the end of the scope.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace notes::test {

class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& prefix)
      : previous_(std::filesystem::current_path()),
        path_(std::filesystem::temp_directory_path() / (prefix + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace notes::test
