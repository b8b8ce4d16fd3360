// What the host tests share: a scratch directory, and the few things each
// platform supplies itself (host_test_support_posix.cpp, host_test_support_win32.cpp).
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace daygem {

/// A fresh temporary directory, current while it lives, then removed with all it holds.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& prefix) {
    std::random_device random;
    do path_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
    while (!std::filesystem::create_directory(path_));
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(previous_);  // Windows removes no current directory
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

/// What the file holds; empty when it can't be read.
inline std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// A program that starts when named in COMSPEC.
std::string system_command_interpreter();
std::optional<std::string> environment_variable(const std::string& name);
/// Sets the variable, spelt exactly as given, or removes it when there is no value.
void set_environment_variable(const std::string& name, const std::optional<std::string>& value);

}  // namespace daygem
