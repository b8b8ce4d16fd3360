/*
 * Carries out file and directory work through the ANSI Win32 calls and turns Windows error codes
 * into FileFault. An opened file goes through adopt into the table open_, and the caller gets its
 * slot number; read, write, truncate and open_identity find the Windows handle again through
 * native, until close frees the slot. file_facts describes an entry and keeps nothing open;
 * open_examined takes those facts later and opens the file only if it is still the one described.
 */
#include "platform/win32/win32_file_system.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/ascii.h"

namespace daygem {

namespace {

/// Wild cards, or a NUL at which the A functions would stop and name some other file.
bool unfit_name(std::string_view name) {
  // The length is given because a view made from the bare literal would end at its NUL and leave
  // that character out of the search.
  return name.find_first_of(std::string_view("*?\0", 3)) != std::string_view::npos;
}

// Windows opens neither a directory nor a name ending in a separator as a
// file, but says so in ways that differ between versions; DOS refuses access.
std::optional<FileFault> directory_fault(const std::string& path) {
  // Callers must pass a path that is not empty, since back() is called on it below.
  DWORD attributes = GetFileAttributesA(path.c_str());
  // A failed call returns a value with every bit set, which would pass for a directory, so failure
  // is ruled out first.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return FileFault::access_refused;
  if (!is_path_separator(path.back())) return std::nullopt;
  // "X\" where X is missing or a file: the directory is missing.
  if (attributes != INVALID_FILE_ATTRIBUTES) return FileFault::dir_missing;
  // Still the error of the failed attribute call. With the separator at the end, even "file not
  // found" means that the directory isn't there.
  FileFault fault = fault_from_win32_error(GetLastError());
  return fault == FileFault::file_missing ? FileFault::dir_missing : fault;
}

/// Where an open file really is, links followed; empty when Windows can't tell.
std::string final_path_of(HANDLE file) {
  char path[MAX_PATH];
  DWORD size = GetFinalPathNameByHandleA(file, path, sizeof path, FILE_NAME_NORMALIZED);
  // When the buffer is too small, Windows returns the size it needs instead, so a result that
  // doesn't fit counts as no answer rather than as a cut path.
  if (size == 0 || size >= sizeof path) return "";
  std::string final_path(path, size);
  // Windows puts a four-character prefix before the path: "\\?\C:\BBS\F" becomes "C:\BBS\F".
  if (final_path.starts_with("\\\\?\\")) final_path.erase(0, 4);
  return final_path;
}

EntryKind kind_of(DWORD file_type, bool directory) {
  switch (file_type) {
    // An open directory counts as a disk file too, so the handle alone can't tell the two apart
    // and the caller brings the answer from the attributes.
    case FILE_TYPE_DISK: return directory ? EntryKind::directory : EntryKind::regular;
    case FILE_TYPE_CHAR: return EntryKind::device;
    case FILE_TYPE_PIPE: return EntryKind::fifo;
    default: return EntryKind::other;
  }
}

}  // namespace

// Call GetLastError straight after the call that failed and pass its result here, before another
// Windows call can replace it. A code without a case of its own becomes FileFault::other.
FileFault fault_from_win32_error(unsigned long error) {
  switch (error) {
    case ERROR_SUCCESS: return FileFault::none;
    case ERROR_FILE_NOT_FOUND: return FileFault::file_missing;
    case ERROR_PATH_NOT_FOUND: return FileFault::dir_missing;
    case ERROR_ACCESS_DENIED: return FileFault::access_refused;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileFault::lock_violation;
    case ERROR_TOO_MANY_OPEN_FILES: return FileFault::no_handle;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileFault::disk_full;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return FileFault::bad_name;
    default: return FileFault::other;
  }
}

// Opening for writing creates a missing file but keeps the contents of an existing one; truncate()
// is what empties it. A writer shares the file with readers only, so a second writer gets
// lock_violation, while readers let a writer in beside them.
FileFault Win32FileSystem::open(std::string_view name, bool for_writing, FileHandle& handle) {
  if (unfit_name(name)) return FileFault::bad_name;
  if (name.empty()) return FileFault::file_missing;
  std::string path(name);
  if (std::optional<FileFault> fault = directory_fault(path)) return *fault;
  HANDLE file = for_writing ? CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr)
                            : CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fault_from_win32_error(GetLastError());
  // A device (NUL, CON, COM1) or a pipe is nothing the program reads or replaces.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return FileFault::access_refused;
  }
  handle = adopt(file);
  return FileFault::none;
}

// The facts come from an earlier file_facts() call, and the name may lead elsewhere by now. So the
// file is opened first and then compared through its handle, which stays on one file whatever
// happens to the name. OPEN_EXISTING is used for writing too: a file that has vanished is
// reported, not created anew.
FileFault Win32FileSystem::open_examined(const FileFacts& facts, bool for_writing, FileHandle& handle) {
  if (facts.fault != FileFault::none) return facts.fault;
  if (facts.kind == EntryKind::missing) return FileFault::file_missing;
  if (facts.kind != EntryKind::regular || unfit_name(facts.path) || facts.path.empty())
    return FileFault::access_refused;
  // OPEN_REPARSE_POINT: a link put in the file's place opens as itself, and is refused below.
  HANDLE file = CreateFileA(facts.path.c_str(), for_writing ? GENERIC_WRITE : GENERIC_READ,
                            for_writing ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fault_from_win32_error(GetLastError());
  BY_HANDLE_FILE_INFORMATION information;
  // Volume serial and file index must spell the same text as in file_facts(), and the link count
  // must not have changed: a hard link added since then is enough to refuse the file.
  const bool same = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
                    !(information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) &&
                    std::to_string(information.dwVolumeSerialNumber) + ":" +
                            std::to_string(information.nFileIndexHigh) + ":" +
                            std::to_string(information.nFileIndexLow) ==
                        facts.identity &&
                    information.nNumberOfLinks == facts.link_count;
  if (!same) {
    CloseHandle(file);
    return FileFault::access_refused;
  }
  handle = adopt(file);
  return FileFault::none;
}

// Takes ownership of the Windows handle, which close() gives back. The lowest free slot is used
// again, so with slots 0 and 2 taken the next file gets 1; a number must not be used after its
// close(), as it may then mean another file. A directory that isn't empty marks the handle as a
// mutex for close().
FileHandle Win32FileSystem::adopt(void* file, std::string directory) {
  std::size_t slot = 0;
  while (slot < open_.size() && open_[slot].handle != nullptr) ++slot;
  if (slot == open_.size()) open_.emplace_back();
  open_[slot] = Slot{file, std::move(directory)};
  return static_cast<FileHandle>(slot);
}

// Null for a number outside the table and for a closed slot alike, so one test in each caller
// covers both.
void* Win32FileSystem::native(FileHandle handle) const {
  if (handle < 0 || static_cast<std::size_t>(handle) >= open_.size()) return nullptr;
  return open_[static_cast<std::size_t>(handle)].handle;
}

FileFault Win32FileSystem::open_read(std::string_view name, FileHandle& handle) { return open(name, false, handle); }

FileFault Win32FileSystem::open_write(std::string_view name, FileHandle& handle) { return open(name, true, handle); }

FileFault Win32FileSystem::open_identity(FileHandle handle, std::string& identity) {
  HANDLE file = native(handle);
  if (!file) return FileFault::other;
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(file, &information)) return fault_from_win32_error(GetLastError());
  // As file_facts() gives it.
  identity = std::to_string(information.dwVolumeSerialNumber) + ":" + std::to_string(information.nFileIndexHigh) + ":" +
             std::to_string(information.nFileIndexLow);
  return FileFault::none;
}

// No fault with got at 0 is the end of the file, given a buffer that isn't empty. A buffer larger
// than a DWORD can count is filled only in part, so callers read on until then.
FileFault Win32FileSystem::read(FileHandle handle, std::span<char> buffer, std::size_t& got) {
  got = 0;
  HANDLE file = native(handle);
  if (!file) return FileFault::other;
  DWORD count = 0;
  DWORD asked = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
  if (!ReadFile(file, buffer.data(), asked, &count, nullptr)) return fault_from_win32_error(GetLastError());
  got = count;
  return FileFault::none;
}

// Goes on until all bytes are out, as one WriteFile may take fewer than asked. After a fault,
// written still tells how many went out before it.
FileFault Win32FileSystem::write(FileHandle handle, std::span<const char> bytes, std::size_t& written) {
  written = 0;
  HANDLE file = native(handle);
  if (!file) return FileFault::other;
  while (written < bytes.size()) {
    DWORD count = 0;
    DWORD asked = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, MAXDWORD));
    if (!WriteFile(file, bytes.data() + written, asked, &count, nullptr)) return fault_from_win32_error(GetLastError());
    if (count == 0) return FileFault::disk_full;  // nothing more fits
    written += count;
  }
  return FileFault::none;
}

FileFault Win32FileSystem::truncate(FileHandle handle) {
  HANDLE file = native(handle);
  if (!file) return FileFault::other;
  // SetEndOfFile cuts at the current position, so the position goes to the start first; the next
  // write then begins at byte 0.
  if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
    return fault_from_win32_error(GetLastError());
  if (!SetEndOfFile(file)) return fault_from_win32_error(GetLastError());
  return FileFault::none;
}

// A number that is not open is ignored, so closing twice in a row does no harm.
void Win32FileSystem::close(FileHandle handle) {
  HANDLE file = native(handle);
  if (!file) return;
  Slot& slot = open_[static_cast<std::size_t>(handle)];
  // Closing its handle leaves a mutex owned until the thread ends.
  if (!slot.directory.empty()) ReleaseMutex(file);
  CloseHandle(file);
  // An empty slot is what adopt() looks for and what native() answers with null.
  slot = Slot{};
}

// The directory must end in its separator or be empty: "X\" searches "X\*", and "" searches the
// current directory. Names are added to what the vector already holds.
FileFault Win32FileSystem::list_directory(std::string_view directory, std::vector<std::string>& names) {
  if (unfit_name(directory)) return FileFault::bad_name;
  std::string pattern = std::string(directory) + "*";
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    FileFault fault = fault_from_win32_error(GetLastError());
    return fault == FileFault::file_missing ? FileFault::none : fault;  // an empty directory
  }
  do {
    std::string_view entry(found.cFileName);
    if (entry != "." && entry != "..") names.emplace_back(entry);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return FileFault::none;
}

// Opens without asking for access, just to learn where the name leads, and follows links on the
// way. Backup semantics are needed for a directory to open. Empty when the name is unfit or can't
// be opened.
std::string Win32FileSystem::real_path(std::string_view name) {
  if (unfit_name(name) || name.empty()) return {};
  HANDLE file = CreateFileA(std::string(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string path = final_path_of(file);
  CloseHandle(file);
  return path;
}

// A missing file is no fault here: the facts come back without one. Identity, size and link count
// are read through one open handle, so they belong to the same file.
FileFacts Win32FileSystem::file_facts(std::string_view name) {
  FileFacts facts;
  if (unfit_name(name)) {
    facts.fault = FileFault::bad_name;
    return facts;
  }
  facts.path = std::string(name);
  if (name.empty()) return facts;
  DWORD attributes = GetFileAttributesA(facts.path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    FileFault fault = fault_from_win32_error(GetLastError());
    // A missing directory or a bad name ends here with its fault, while the two vaguer faults
    // leave the decision to the open below.
    if (fault == FileFault::file_missing) return facts;
    // A device name has no attributes on some versions; opening tells.
    if (fault != FileFault::other && fault != FileFault::access_refused) {
      facts.fault = fault;
      return facts;
    }
  }
  const bool directory = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  // Opened for no access at all, which neither waits nor disturbs; backup
  // semantics let a directory open too.
  HANDLE file = CreateFileA(facts.path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // The attributes have already shown a directory, so one that refuses to open is still reported
    // as such, only without an identity.
    if (directory) {
      facts.kind = EntryKind::directory;
      return facts;
    }
    FileFault fault = fault_from_win32_error(GetLastError());
    if (fault != FileFault::file_missing) facts.fault = fault;
    return facts;
  }
  facts.kind = kind_of(GetFileType(file), directory);
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileInformationByHandle(file, &information)) {
    facts.identity = std::to_string(information.dwVolumeSerialNumber) + ":" +
                     std::to_string(information.nFileIndexHigh) + ":" + std::to_string(information.nFileIndexLow);
    if (facts.kind == EntryKind::regular) {
      facts.link_count = information.nNumberOfLinks;
      // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301.
      facts.size = std::uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow;
    }
  }
  // A symbolic link: the file it leads to is the one replaced, so the link stays.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    // Must come before CloseHandle, as the target is asked of the open file. If Windows can't name
    // it, path stays that of the link, which open_examined() then refuses.
    facts.link_target = final_path_of(file);
    if (facts.kind == EntryKind::regular && !facts.link_target.empty()) facts.path = facts.link_target;
  }
  CloseHandle(file);
  return facts;
}

// Makes one level only: a missing parent gives dir_missing. A name already taken has no case in
// the error table and comes back as FileFault::other.
FileFault Win32FileSystem::make_directory(std::string_view name) {
  if (unfit_name(name)) return FileFault::bad_name;
  if (CreateDirectoryA(std::string(name).c_str(), nullptr)) return FileFault::none;
  return fault_from_win32_error(GetLastError());
}

// Windows removes only an empty directory; one with entries left gives FileFault::other.
FileFault Win32FileSystem::remove_directory(std::string_view name) {
  if (unfit_name(name)) return FileFault::bad_name;
  if (RemoveDirectoryA(std::string(name).c_str())) return FileFault::none;
  return fault_from_win32_error(GetLastError());
}

std::string Win32FileSystem::temporary_directory() {
  char path[MAX_PATH + 1];
  DWORD length = GetTempPathA(sizeof path, path);
  // On success the length leaves out the closing NUL, so MAX_PATH characters just fit; a larger
  // number is the size Windows would have needed.
  if (length == 0 || length > MAX_PATH) return "";
  std::string directory(path, length);
  // The separator is assured so that a file name can be put straight after it.
  if (directory.back() != '\\') directory += '\\';
  return directory;
}

FileFault Win32FileSystem::remove(std::string_view name) {
  return DeleteFileA(std::string(name).c_str()) ? FileFault::none : fault_from_win32_error(GetLastError());
}

}  // namespace daygem
