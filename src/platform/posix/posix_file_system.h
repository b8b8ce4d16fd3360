#pragma once

#include <string_view>

#include "platform/platform.h"

namespace daygem {

/// Files through open/read/write, names resolved as DOS would (resolve_name.h).
class PosixFileSystem : public FileSystem {
 public:
  FileFault open_read(std::string_view name, FileHandle& handle) override;
  FileFault open_write(std::string_view name, FileHandle& handle) override;
  FileFault read(FileHandle handle, std::span<char> buffer, std::size_t& got) override;
  FileFault write(FileHandle handle, std::span<const char> bytes, std::size_t& written) override;
  FileFault truncate(FileHandle handle) override;
  void close(FileHandle handle) override;
  EntryFacts entry_facts(std::string_view name) override;
  FileFault list_directory(std::string_view directory, std::vector<std::string>& names) override;
  bool has_drive_letters() override { return false; }
};

/// The fault an errno stands for. `path`, the real path just opened, tells a
/// missing file (ENOENT with its directory present) from a missing directory.
FileFault fault_from_errno(int error_number, std::string_view path = {});

}  // namespace daygem
