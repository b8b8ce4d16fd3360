#pragma once

#include "platform/platform.h"

namespace daygem {

/// Files through open/read/write, names resolved case-insensitively.
class PosixFileSystem : public FileSystem {
 public:
  FileFault open_read(std::string_view name, FileHandle& handle) override;
  FileFault open_write(std::string_view name, FileHandle& handle) override;
  FileFault read(FileHandle handle, std::span<char> buffer, std::size_t& got) override;
  FileFault write(FileHandle handle, std::span<const char> bytes, std::size_t& written) override;
  FileFault truncate(FileHandle handle) override;
  void close(FileHandle handle) override;
};

}  // namespace daygem
