// Opening, reading and writing files, and the one map from errno to faults.
// What a name stands for is in posix_file_facts.cpp; the pieces of a whole
// replacement are in posix_replacement.cpp.
#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix/posix_paths.h"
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

// O_NONBLOCK: a FIFO opens at once instead of waiting for a writer, and is
// then refused with every other file that is not a regular one (DOS
// refuses a directory's name the same way). On a regular file the flag
// changes nothing.
FileFault open_regular(const std::string& path, int flags, FileHandle& handle) {
  int fd;
  do fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return fault_from_errno(errno, path);
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return FileFault::access_refused;
  }
  handle = fd;
  return FileFault::none;
}

FileFault open_resolved(std::string_view name, int flags, FileHandle& handle) {
  ResolvedName real = resolve_name(name);
  if (real.fault != FileFault::none) return real.fault;
  // Nothing of that name in any letter case: only a new file could open.
  if (real.absent && (flags & O_CREAT) == 0) return FileFault::file_missing;
  return open_regular(real.path, flags, handle);
}

}  // namespace

FileFault fault_from_errno(int error_number, std::string_view path) {
  switch (error_number) {
    case 0: return FileFault::none;
    case ENOENT: return path.empty() || parent_is_directory(path) ? FileFault::file_missing : FileFault::dir_missing;
    case ENOTDIR: return FileFault::dir_missing;
    case EACCES:
    case EROFS:
    case EISDIR:
    case EPERM:
    case ENXIO:  // a FIFO without a reader, a device without its driver
      return FileFault::access_refused;
    case ETXTBSY:
    case EBUSY:
    case EAGAIN: return FileFault::lock_violation;
    case EMFILE:
    case ENFILE: return FileFault::no_handle;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileFault::disk_full;
    case ENAMETOOLONG:
    case EINVAL:  // a name the file system (vfat, say) can't hold
      return FileFault::bad_name;
    default: return FileFault::other;
  }
}

FileFault PosixFileSystem::open_read(std::string_view name, FileHandle& handle) {
  return open_resolved(name, O_RDONLY, handle);
}

FileFault PosixFileSystem::open_write(std::string_view name, FileHandle& handle) {
  return open_resolved(name, O_WRONLY | O_CREAT, handle);
}

FileFault PosixFileSystem::open_identity(FileHandle handle, std::string& identity) {
  struct stat info;
  if (::fstat(handle, &info) != 0) return fault_from_errno(errno);
  // As file_facts() gives it.
  identity = std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
  return FileFault::none;
}

FileFault PosixFileSystem::open_examined(const FileFacts& facts, bool for_writing, FileHandle& handle) {
  if (facts.fault != FileFault::none) return facts.fault;
  if (facts.kind == EntryKind::missing) return FileFault::file_missing;
  if (facts.kind != EntryKind::regular) return FileFault::access_refused;
  // By a handle on the directory, so the name's last step is the only one
  // taken afresh, and that one follows no link.
  int directory;
  do directory = ::open(posix::directory_of(facts.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
  while (directory < 0 && errno == EINTR);
  if (directory < 0) return fault_from_errno(errno, facts.path);
  const std::string name = posix::file_name_of(facts.path);
  const int flags = (for_writing ? O_WRONLY : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int fd;
  do fd = ::openat(directory, name.c_str(), flags);
  while (fd < 0 && errno == EINTR);
  const int error = errno;
  ::close(directory);
  // ELOOP: a symbolic link now stands in the file's place.
  if (fd < 0) return error == ELOOP ? FileFault::access_refused : fault_from_errno(error, facts.path);
  struct stat info;
  const bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                    std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) == facts.identity &&
                    info.st_nlink == facts.link_count && info.st_uid == facts.owner;
  if (!same) {
    ::close(fd);
    return FileFault::access_refused;
  }
  handle = fd;
  return FileFault::none;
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
void PosixFileSystem::close(FileHandle handle) {
  if (auto lock = removed_at_close_.find(handle); lock != removed_at_close_.end()) {
    // Only while it is still held, and still the file at the name: a run
    // that waits on it finds the name gone and makes its own.
    struct stat held, named;
    if (::fstat(handle, &held) == 0 && ::lstat(lock->second.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      ::unlink(lock->second.c_str());
    removed_at_close_.erase(lock);
  }
  ::close(handle);
}

FileFault PosixFileSystem::remove(std::string_view name) {
  return ::unlink(std::string(name).c_str()) == 0 ? FileFault::none : fault_from_errno(errno);
}

}  // namespace daygem
