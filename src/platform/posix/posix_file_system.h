#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace daygem {

/// Files through open/read/write, names resolved as DOS would (resolve_name.h);
/// copies through copy_file_range, replacements through rename.
class PosixFileSystem : public FileSystem {
 public:
  FileFault open_read(std::string_view name, FileHandle& handle) override;
  FileFault open_write(std::string_view name, FileHandle& handle) override;
  FileFault read(FileHandle handle, std::span<char> buffer, std::size_t& got) override;
  FileFault write(FileHandle handle, std::span<const char> bytes, std::size_t& written) override;
  FileFault truncate(FileHandle handle) override;
  void close(FileHandle handle) override;
  FileFault open_identity(FileHandle handle, std::string& identity) override;
  FileFacts file_facts(std::string_view name) override;
  FileFacts file_facts_as_written(std::string_view path) override;
  std::string real_path(std::string_view name) override;
  FileFault list_directory(std::string_view directory, std::vector<std::string>& names) override;
  FileFault make_directory(std::string_view name) override;
  FileFault remove_directory(std::string_view name) override;
  /// TMPDIR when it names a directory from /, else /tmp/.
  std::string temporary_directory() override;
  bool has_drive_letters() override { return false; }
  std::string user_name(std::uint32_t user) override;
  bool runs_as_root() override;
  std::uint32_t running_user() override;
  /// openat() on a handle of the file's directory, O_NOFOLLOW, and the
  /// facts compared with fstat() of what opened.
  FileFault open_examined(const FileFacts& facts, bool for_writing, FileHandle& handle) override;
  FileFault create_beside(const FileFacts& target, FileHandle& handle, std::string& name) override;
  void remove_leftovers(const FileFacts& target) override;
  FileFault copy_from(FileHandle from, std::uint64_t offset, FileHandle to, std::uint64_t& copied) override;
  FileFault flush(FileHandle handle) override;
  /// `from` and `to` as file_facts() and create_beside() give them: real paths.
  FileFault replace(std::string_view from, std::string_view to, bool durable) override;
  FileFault remove(std::string_view name) override;
  /// A lock file beside the configuration, in the display directory, or
  /// for a display file's identity in /run/lock (posix_turns.cpp); flock on
  /// a handle open for writing, asked for again every 100 ms.
  FileFault take_turn(TurnOn on, const FileFacts& target, FileHandle& handle, std::chrono::milliseconds& wait,
                      std::optional<ForeignLock>& foreign) override;

 private:
  /// The lock files of display files' turns, by handle: removed as they are
  /// let go, so that /run/lock keeps none for files long gone.
  std::map<FileHandle, std::string> removed_at_close_;
};

/// The fault an errno stands for. `path`, the real path just opened, tells a
/// missing file (ENOENT with its directory present) from a missing directory.
FileFault fault_from_errno(int error_number, std::string_view path = {});

}  // namespace daygem
