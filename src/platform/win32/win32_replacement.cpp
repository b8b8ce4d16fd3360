// The pieces of a whole replacement: a new file beside the old one, bytes
// copied in large pieces, a flush, and the move that puts it in place.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/win32_file_system.h"
#include "text/ascii.h"

namespace daygem {

namespace {

/// What create_beside adds to the target's name.
constexpr const char* leftover_mark = ".daygem-";

std::string directory_of(const std::string& path) {
  std::size_t i = path.size();
  while (i > 0 && !is_path_separator(path[i - 1]) && path[i - 1] != ':') --i;
  return path.substr(0, i);
}

}  // namespace

FileFault Win32FileSystem::create_beside(const FileFacts& target, FileHandle& handle, std::string& name) {
  const unsigned long long seed = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20);
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    char suffix[9];
    wsprintfA(suffix, "%08lx", static_cast<unsigned long>((seed + attempt * 0x9E3779B9ull) & 0xFFFFFFFFull));
    name = target.path + leftover_mark + suffix;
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
  HANDLE search = FindFirstFileA((target.path + leftover_mark + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> leftovers;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) leftovers.push_back(directory + found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  for (const std::string& leftover : leftovers) DeleteFileA(leftover.c_str());
}

FileFault Win32FileSystem::create_scratch(FileHandle& handle) {
  char directory[MAX_PATH + 1];
  char path[MAX_PATH + 1];
  DWORD length = GetTempPathA(sizeof directory, directory);
  if (length == 0 || length > MAX_PATH) return fault_from_win32_error(GetLastError());
  if (GetTempFileNameA(directory, "dgm", 0, path) == 0) return fault_from_win32_error(GetLastError());
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    FileFault fault = fault_from_win32_error(GetLastError());
    DeleteFileA(path);
    return fault;
  }
  handle = adopt(file);
  return FileFault::none;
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

FileFault Win32FileSystem::replace(std::string_view from, std::string_view to, bool durable) {
  DWORD flags = MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0);
  if (MoveFileExA(std::string(from).c_str(), std::string(to).c_str(), flags)) return FileFault::none;
  return fault_from_win32_error(GetLastError());
}

}  // namespace daygem
