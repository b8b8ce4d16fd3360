#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "platform/posix/resolve_name.h"

namespace daygem {

namespace {

bool parent_is_directory(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  std::size_t slash = path.rfind('/');
  std::string parent = slash == std::string_view::npos ? "." : slash == 0 ? "/" : std::string(path.substr(0, slash));
  struct stat info;
  return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

FileFault open_resolved(std::string_view name, int flags, FileHandle& handle) {
  ResolvedName real = resolve_name(name);
  if (real.fault != FileFault::none) return real.fault;
  int fd;
  do fd = ::open(real.path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return fault_from_errno(errno, real.path);
  // Linux opens a directory for reading; DOS refuses its name.
  struct stat info;
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return FileFault::access_refused;
  }
  handle = fd;
  return FileFault::none;
}

EntryKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::regular;
  if (S_ISDIR(mode)) return EntryKind::directory;
  if (S_ISFIFO(mode)) return EntryKind::fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return EntryKind::device;
  return EntryKind::other;
}

}  // namespace

FileFault fault_from_errno(int error_number, std::string_view path) {
  switch (error_number) {
    case 0:
      return FileFault::none;
    case ENOENT:
      return path.empty() || parent_is_directory(path) ? FileFault::file_missing : FileFault::dir_missing;
    case ENOTDIR:
      return FileFault::dir_missing;
    case EACCES:
    case EROFS:
    case EISDIR:
    case EPERM:
      return FileFault::access_refused;
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
      return FileFault::lock_violation;
    case EMFILE:
    case ENFILE:
      return FileFault::no_handle;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileFault::disk_full;
    case ENAMETOOLONG:
    case EINVAL:  // a name the file system (vfat, say) can't hold
      return FileFault::bad_name;
    default:
      return FileFault::other;
  }
}

FileFault PosixFileSystem::open_read(std::string_view name, FileHandle& handle) {
  return open_resolved(name, O_RDONLY, handle);
}

FileFault PosixFileSystem::open_write(std::string_view name, FileHandle& handle) {
  return open_resolved(name, O_WRONLY | O_CREAT, handle);
}

FileFault PosixFileSystem::read(FileHandle handle, std::span<char> buffer, std::size_t& got) {
  got = 0;
  ssize_t count;
  do count = ::read(handle, buffer.data(), buffer.size());
  while (count < 0 && errno == EINTR);
  if (count < 0) return fault_from_errno(errno);
  got = static_cast<std::size_t>(count);
  return FileFault::none;
}

FileFault PosixFileSystem::write(FileHandle handle, std::span<const char> bytes, std::size_t& written) {
  written = 0;
  while (written < bytes.size()) {
    ssize_t count = ::write(handle, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return fault_from_errno(errno);
    if (count == 0) return FileFault::disk_full;  // nothing more fits
    written += static_cast<std::size_t>(count);
  }
  return FileFault::none;
}

FileFault PosixFileSystem::truncate(FileHandle handle) {
  int result;
  do result = ::ftruncate(handle, 0);
  while (result < 0 && errno == EINTR);
  if (result < 0) return fault_from_errno(errno);
  if (::lseek(handle, 0, SEEK_SET) < 0) return fault_from_errno(errno);
  return FileFault::none;
}

// Not retried on EINTR: Linux has released the descriptor either way.
void PosixFileSystem::close(FileHandle handle) { ::close(handle); }

EntryFacts PosixFileSystem::entry_facts(std::string_view name) {
  EntryFacts facts;
  ResolvedName real = resolve_name(name);
  if (real.fault != FileFault::none) return facts;
  struct stat info;
  if (::lstat(real.path.c_str(), &info) != 0) return facts;
  if (S_ISLNK(info.st_mode)) {
    char target[PATH_MAX];
    ssize_t size = ::readlink(real.path.c_str(), target, sizeof target);
    if (size > 0) facts.link_target.assign(target, static_cast<std::size_t>(size));
    if (::stat(real.path.c_str(), &info) != 0) return facts;  // a link to nothing
  }
  facts.kind = kind_of(info.st_mode);
  facts.identity = std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
  return facts;
}

FileFault PosixFileSystem::list_directory(std::string_view directory, std::vector<std::string>& names) {
  ResolvedName real = resolve_name(directory);
  if (real.fault != FileFault::none) return real.fault;
  DIR* listing = ::opendir(real.path.c_str());
  if (!listing) return fault_from_errno(errno, real.path);
  while (const dirent* entry = ::readdir(listing)) {
    std::string_view entry_name(entry->d_name);
    if (entry_name != "." && entry_name != "..") names.emplace_back(entry_name);
  }
  ::closedir(listing);
  return FileFault::none;
}

}  // namespace daygem
