// Holding a file or a directory against other runs, for a bounded wait.
#include <windows.h>

#include <string>

#include "platform/win32/win32_file_system.h"

namespace daygem {

namespace {

constexpr DWORD pause_ms = 100;

/// Tries until `attempt` gives anything but lock_violation or `wait_seconds`
/// have gone by. The pauses are counted, not timed: a test may stop the clock.
template <typename Attempt>
FileFault waiting(int wait_seconds, Attempt attempt) {
  const long long pauses = wait_seconds > 0 ? static_cast<long long>(wait_seconds) * (1000 / pause_ms) : 0;
  for (long long paused = 0;; ++paused) {
    FileFault fault = attempt();
    if (fault != FileFault::lock_violation || paused >= pauses) return fault;
    Sleep(pause_ms);
  }
}

/// The mutex's name: the directory's identity, so that every spelling of
/// it (letter case, short names, links) meets the same mutex. Global, so
/// that a scheduled run and a sysop's own run meet too.
FileFault mutex_name(const std::string& directory, std::string& name) {
  HANDLE opened = CreateFileA((directory + ".").c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    FileFault fault = fault_from_win32_error(GetLastError());
    return fault == FileFault::file_missing ? FileFault::dir_missing : fault;
  }
  BY_HANDLE_FILE_INFORMATION information;
  const bool known = GetFileInformationByHandle(opened, &information);
  const DWORD error = GetLastError();
  CloseHandle(opened);
  if (!known) return fault_from_win32_error(error);
  if (!(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return FileFault::dir_missing;
  char text[64];
  wsprintfA(text, "Global\\DayGem-directory-%08lx-%08lx%08lx", information.dwVolumeSerialNumber,
            information.nFileIndexHigh, information.nFileIndexLow);
  name = text;
  return FileFault::none;
}

}  // namespace

FileFault Win32FileSystem::lock(std::string_view name, FileHandle& handle, int wait_seconds) {
  // A program that opened the file sharing nothing holds it too.
  return waiting(wait_seconds, [&] {
    FileHandle opened = 0;
    if (FileFault fault = open(name, false, opened); fault != FileFault::none) return fault;
    OVERLAPPED far_past_the_end{};
    far_past_the_end.Offset = 0xFFFFFFFE;
    far_past_the_end.OffsetHigh = 0x7FFFFFFF;
    if (!LockFileEx(native(opened), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &far_past_the_end)) {
      FileFault fault = fault_from_win32_error(GetLastError());
      close(opened);
      return fault;
    }
    handle = opened;
    return FileFault::none;
  });
}

FileFault Win32FileSystem::lock_directory(const FileFacts& target, FileHandle& handle, int wait_seconds) {
  std::string name;
  if (FileFault fault = mutex_name(directory_of(target.path), name); fault != FileFault::none) return fault;
  HANDLE mutex = nullptr;
  FileFault fault = waiting(wait_seconds, [&] {
    // A mutex owned twice by one thread would let a second hold through.
    for (const Slot& slot : open_)
      if (slot.directory == name) return FileFault::lock_violation;
    if (!mutex) mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    if (!mutex) {
      // Made by a run of another account, which has not let us in.
      DWORD error = GetLastError();
      return error == ERROR_ACCESS_DENIED ? FileFault::lock_violation : fault_from_win32_error(error);
    }
    switch (WaitForSingleObject(mutex, 0)) {
      case WAIT_OBJECT_0:
      case WAIT_ABANDONED: return FileFault::none;  // abandoned: its holder died
      case WAIT_TIMEOUT: return FileFault::lock_violation;
      default: return fault_from_win32_error(GetLastError());
    }
  });
  if (fault != FileFault::none) {
    if (mutex) CloseHandle(mutex);
    return fault;
  }
  handle = adopt(mutex, name);
  return FileFault::none;
}

}  // namespace daygem
