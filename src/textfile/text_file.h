// The program's one file channel: a 512-byte buffer over the platform's
// files, DOS text-line rules, numbered errors for every failure.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace daygem {

class TextFile {
 public:
  static constexpr std::size_t buffer_size = 512;

  explicit TextFile(FileSystem& files) : files_(files) {}
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  void open_read(std::string_view name);
  /// The file keeps its bytes until the first flush, which empties it first.
  void open_write(std::string_view name);
  std::string read_line();
  float read_number();
  bool at_end();
  /// The bytes, then CR LF.
  void write_line(std::string_view text);
  void close();
  /// close() if open; registered to run as the run ends.
  void close_all();
  bool is_open() const { return open_; }

 private:
  FileSystem& files_;
  bool open_ = false;
};

}  // namespace daygem
