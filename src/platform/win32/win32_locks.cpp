// Runs' turns on a board, for a bounded wait: lock files that only their
// maker, Administrators and SYSTEM can open, and a named mutex for a
// display file by its identity.
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

#include <algorithm>
#include <string>

#include "platform/win32/win32_file_system.h"

namespace daygem {

namespace {

using std::chrono::milliseconds;

constexpr DWORD pause_ms = 100;

/// Tries until `attempt` gives anything but lock_violation or `wait` has
/// gone by, measured; `wait` loses what was waited.
template <typename Attempt>
FileFault waiting(milliseconds& wait, Attempt attempt) {
  const ULONGLONG started = GetTickCount64();
  for (;;) {
    FileFault fault = attempt();
    const milliseconds waited(static_cast<long long>(GetTickCount64() - started));
    if (fault != FileFault::lock_violation || waited >= wait) {
      wait = fault == FileFault::lock_violation ? milliseconds(0) : wait - std::min(wait, waited);
      return fault;
    }
    Sleep(static_cast<DWORD>(std::min<long long>(pause_ms, (wait - waited).count())));
  }
}

/// The mutex's name: the file's identity, so that every name of it (letter
/// case, short names, hard links in other directories) meets the same mutex.
/// Global, so that a scheduled run and a sysop's own run meet too.
FileFault mutex_name(const FileFacts& target, std::string& name) {
  if (target.identity.empty()) return FileFault::file_missing;
  name = "Global\\DayGem-file-" + target.identity;
  std::replace(name.begin() + 7, name.end(), '\\', '-');
  return FileFault::none;
}

/// Made with a DACL of its own, protected from the directory's: readers of
/// the board can't open it, so they can't hold it either.
HANDLE open_lock_file(const std::string& path) {
  SECURITY_ATTRIBUTES security{};
  security.nLength = sizeof security;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;FA;;;OW)(A;;FA;;;SY)(A;;FA;;;BA)", SDDL_REVISION_1,
                                                           &descriptor, nullptr))
    security.lpSecurityDescriptor = descriptor;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            &security, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  const DWORD error = GetLastError();
  if (descriptor) LocalFree(descriptor);
  SetLastError(error);
  return file;
}

}  // namespace

FileFault Win32FileSystem::take_turn(TurnOn on, const FileFacts& target, FileHandle& handle, milliseconds& wait,
                                     std::optional<ForeignLock>&) {
  if (target.fault != FileFault::none) return target.fault;
  // A lock made beside a name that is no file would be a file of its own.
  if (on != TurnOn::directory && target.kind != EntryKind::regular)
    return target.kind == EntryKind::missing ? FileFault::file_missing : FileFault::access_refused;
  if (on != TurnOn::identity) {
    const std::string path = (on == TurnOn::file ? target.path : directory_of(target.path)) + ".daygem-lock";
    return waiting(wait, [&] {
      HANDLE file = open_lock_file(path);
      if (file == INVALID_HANDLE_VALUE) {
        FileFault fault = fault_from_win32_error(GetLastError());
        return fault == FileFault::lock_violation ? FileFault::other : fault;
      }
      OVERLAPPED far_past_the_end{};
      far_past_the_end.Offset = 0xFFFFFFFE;
      far_past_the_end.OffsetHigh = 0x7FFFFFFF;
      if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &far_past_the_end)) {
        FileFault fault = fault_from_win32_error(GetLastError());
        CloseHandle(file);
        return fault;
      }
      handle = adopt(file);
      return FileFault::none;
    });
  }
  std::string name;
  if (FileFault fault = mutex_name(target, name); fault != FileFault::none) return fault;
  HANDLE mutex = nullptr;
  FileFault fault = waiting(wait, [&] {
    // A mutex owned twice by one thread would let a second hold through.
    for (const Slot& slot : open_)
      if (slot.directory == name) return FileFault::lock_violation;
    if (!mutex) mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    // Made by a run of another account, which has not let us in: the
    // directory's lock file is all this run holds.
    if (!mutex) return GetLastError() == ERROR_ACCESS_DENIED ? FileFault::access_refused : FileFault::other;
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
