// The pieces of a whole replacement: a new file beside the old one, bytes
// copied in large pieces, a flush, and the move that puts it in place.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/leftover_names.h"
#include "platform/win32/win32_file_system.h"
#include "text/ascii.h"

namespace daygem {

namespace {

/// The attributes a sysop gives a display file, which its new version keeps.
constexpr DWORD kept_attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;

/// Those of `attributes` that SetFileAttributes takes, NORMAL for none.
bool set_attributes(const std::string& name, DWORD attributes) {
  attributes &= FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE |
                FILE_ATTRIBUTE_TEMPORARY | kept_attributes;
  return SetFileAttributesA(name.c_str(), attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL);
}

/// A read-only file is neither removed nor replaced: the attribute goes first.
bool drop_read_only(const std::string& name, DWORD attributes) {
  return set_attributes(name, attributes & ~FILE_ATTRIBUTE_READONLY);
}

}  // namespace

std::string directory_of(const std::string& path) {
  std::size_t i = path.size();
  while (i > 0 && !is_path_separator(path[i - 1]) && path[i - 1] != ':') --i;
  return path.substr(0, i);
}

FileFault Win32FileSystem::create_beside(const FileFacts& target, FileHandle& handle, std::string& name) {
  const unsigned long long seed = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20);
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    char suffix[9];
    wsprintfA(suffix, "%08lx", static_cast<unsigned long>((seed + attempt * 0x9E3779B9ull) & 0xFFFFFFFFull));
    name = target.path + std::string(leftover_mark) + suffix;
    HANDLE file = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle = adopt(file);
      return FileFault::none;
    }
    DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return fault_from_win32_error(error);
  }
  return FileFault::other;
}

void Win32FileSystem::remove_leftovers(const FileFacts& target) {
  const std::string directory = directory_of(target.path);
  WIN32_FIND_DATAA found;
  const std::size_t name_size = target.path.size() - directory.size();
  HANDLE search = FindFirstFileA((target.path + std::string(leftover_mark) + "????????").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> leftovers;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && names_a_leftover(found.cFileName, name_size))
      leftovers.push_back(directory + found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  // One still open in another run's hands is refused, for want of
  // FILE_SHARE_DELETE; one killed while read-only loses the attribute first.
  for (const std::string& leftover : leftovers) {
    if (DeleteFileA(leftover.c_str()) || GetLastError() != ERROR_ACCESS_DENIED) continue;
    DWORD attributes = GetFileAttributesA(leftover.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        drop_read_only(leftover, attributes))
      DeleteFileA(leftover.c_str());
  }
}

FileFault Win32FileSystem::copy_from(FileHandle from, std::uint64_t offset, FileHandle to, std::uint64_t& copied) {
  copied = 0;
  HANDLE source = native(from);
  HANDLE target = native(to);
  if (!source || !target) return FileFault::other;
  LARGE_INTEGER start;
  start.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(source, start, nullptr, FILE_BEGIN)) return fault_from_win32_error(GetLastError());
  std::vector<char> piece(std::size_t{1} << 20);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(source, piece.data(), static_cast<DWORD>(piece.size()), &got, nullptr))
      return fault_from_win32_error(GetLastError());
    if (got == 0) return FileFault::none;
    std::size_t written = 0;
    FileFault fault = write(to, std::span<const char>(piece.data(), got), written);
    copied += written;
    if (fault != FileFault::none) return fault;
  }
}

FileFault Win32FileSystem::flush(FileHandle handle) {
  HANDLE file = native(handle);
  if (!file) return FileFault::other;
  return FlushFileBuffers(file) ? FileFault::none : fault_from_win32_error(GetLastError());
}

// The attributes go onto the new file before the move, so that no one finds
// the display file without them, and the write-through move takes them along.
FileFault Win32FileSystem::replace(std::string_view from, std::string_view to, bool durable) {
  const std::string source(from);
  const std::string target(to);
  DWORD old_attributes = GetFileAttributesA(target.c_str());
  DWORD kept = old_attributes == INVALID_FILE_ATTRIBUTES ? 0 : old_attributes & kept_attributes;
  DWORD new_attributes = GetFileAttributesA(source.c_str());
  if (new_attributes == INVALID_FILE_ATTRIBUTES) return fault_from_win32_error(GetLastError());
  if (kept != 0 && !set_attributes(source, new_attributes | kept)) return fault_from_win32_error(GetLastError());
  const bool was_read_only = kept & FILE_ATTRIBUTE_READONLY;
  DWORD flags = MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0);
  DWORD error = ERROR_SUCCESS;
  if (was_read_only && !drop_read_only(target, old_attributes))
    error = GetLastError();
  else if (!MoveFileExA(source.c_str(), target.c_str(), flags))
    error = GetLastError();
  if (error == ERROR_SUCCESS) return FileFault::none;
  // Both as they were, and the new file removable by the caller.
  if (was_read_only) {
    set_attributes(target, old_attributes);
    drop_read_only(source, new_attributes);
  }
  return fault_from_win32_error(error);
}

}  // namespace daygem
