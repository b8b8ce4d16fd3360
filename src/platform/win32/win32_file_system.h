#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace daygem {

/// Files through CreateFileA and its kin. The names go to Windows as bytes;
/// it matches them without regard to letter case and takes '\' and '/'.
class Win32FileSystem : public FileSystem {
 public:
  FileFault open_read(std::string_view name, FileHandle& handle) override;
  FileFault open_write(std::string_view name, FileHandle& handle) override;
  FileFault read(FileHandle handle, std::span<char> buffer, std::size_t& got) override;
  FileFault write(FileHandle handle, std::span<const char> bytes, std::size_t& written) override;
  FileFault truncate(FileHandle handle) override;
  void close(FileHandle handle) override;
  FileFault open_identity(FileHandle handle, std::string& identity) override;
  FileFacts file_facts(std::string_view name) override;
  std::string real_path(std::string_view name) override;
  FileFault list_directory(std::string_view directory, std::vector<std::string>& names) override;
  FileFault make_directory(std::string_view name) override;
  FileFault remove_directory(std::string_view name) override;
  /// GetTempPathA's directory (TMP, TEMP, the user's own).
  std::string temporary_directory() override;
  bool has_drive_letters() override { return true; }
  /// Files there have no owner numbers.
  std::string user_name(std::uint32_t user) override { return std::to_string(user); }
  bool runs_as_root() override { return false; }
  std::uint32_t running_user() override { return 0; }
  /// The name opened as itself (a reparse point is refused, not followed),
  /// and its volume, file index and number of names compared.
  FileFault open_examined(const FileFacts& facts, bool for_writing, FileHandle& handle) override;
  FileFault create_beside(const FileFacts& target, FileHandle& handle, std::string& name) override;
  void remove_leftovers(const FileFacts& target) override;
  /// Large pieces: Windows has no kernel copy between open handles.
  FileFault copy_from(FileHandle from, std::uint64_t offset, FileHandle to, std::uint64_t& copied) override;
  FileFault flush(FileHandle handle) override;
  /// MoveFileEx with replace; write-through when durable. The new file takes
  /// the old one's hidden, system and read-only attributes before the move.
  FileFault replace(std::string_view from, std::string_view to, bool durable) override;
  FileFault remove(std::string_view name) override;
  /// A hidden lock file beside the configuration or in the display
  /// directory, made so that only its maker, Administrators and SYSTEM can
  /// open it, held by LockFileEx on a byte far past the end; for a display
  /// file's identity, a named mutex, which Windows lets go of when the run
  /// dies (a second hold from this process is refused as another run's is).
  /// A lock file another account made is opened only where it lets this
  /// one write: elsewhere the run goes on without it.
  FileFault take_turn(TurnOn on, const FileFacts& target, FileHandle& handle, std::chrono::milliseconds& wait,
                      std::optional<ForeignLock>& foreign) override;

 private:
  struct Slot {
    void* handle = nullptr;  // nullptr: free
    std::string directory;   // the mutex's name, for a take_turn() hold on an identity
  };

  FileFault open(std::string_view name, bool for_writing, FileHandle& handle);
  FileHandle adopt(void* file, std::string directory = "");
  /// The Windows handle behind `handle`, or nullptr when it is not open.
  void* native(FileHandle handle) const;

  std::vector<Slot> open_;  // indexed by FileHandle
};

/// The fault a GetLastError code stands for.
FileFault fault_from_win32_error(unsigned long error);

/// The directory part of `path`, with its separator; empty for the current directory.
std::string directory_of(const std::string& path);

}  // namespace daygem
