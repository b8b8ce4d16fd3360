// One file's bytes in memory, behind the FileSystem interface, so the
// channel can read them by its own rules without a disk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace daygem {

/// Holds `bytes` (not a copy: they must outlive it) as the one file `name`,
/// open to reading only; every other operation is refused.
class BytesFile : public FileSystem {
 public:
  static constexpr std::string_view name = "BYTES";
  explicit BytesFile(std::string_view bytes) : bytes_(bytes) {}

  FileFault open_read(std::string_view name, FileHandle& handle) override;
  FileFault open_write(std::string_view, FileHandle&) override { return FileFault::access_refused; }
  FileFault read(FileHandle handle, std::span<char> buffer, std::size_t& got) override;
  FileFault write(FileHandle, std::span<const char>, std::size_t& written) override;
  FileFault truncate(FileHandle) override { return FileFault::access_refused; }
  void close(FileHandle) override {}
  FileFacts file_facts(std::string_view name) override;
  FileFault list_directory(std::string_view, std::vector<std::string>&) override { return FileFault::access_refused; }
  FileFault make_directory(std::string_view) override { return FileFault::access_refused; }
  FileFault remove_directory(std::string_view) override { return FileFault::access_refused; }
  bool has_drive_letters() override { return false; }
  FileFault create_beside(const FileFacts&, FileHandle&, std::string&) override { return FileFault::access_refused; }
  void remove_leftovers(const FileFacts&) override {}
  FileFault create_scratch(FileHandle&) override { return FileFault::access_refused; }
  FileFault copy_from(FileHandle, std::uint64_t, FileHandle, std::uint64_t& copied) override;
  FileFault flush(FileHandle) override { return FileFault::access_refused; }
  FileFault replace(std::string_view, std::string_view, bool) override { return FileFault::access_refused; }
  FileFault remove(std::string_view) override { return FileFault::access_refused; }
  FileFault lock(std::string_view, FileHandle&) override { return FileFault::access_refused; }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

}  // namespace daygem
