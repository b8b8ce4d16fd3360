// The pieces of a whole replacement: a new file beside the old one, bytes
// copied in the kernel, a flush, and the rename that puts it in place.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/leftover_names.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_paths.h"

namespace daygem {

namespace {

/// What create_beside names its files: the target's name and this mark.
std::string leftover_prefix(const std::string& target) {
  return posix::file_name_of(target) + std::string(leftover_mark);
}

FileFault flush_directory(const std::string& path) {
  int fd = ::open(posix::directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fault_from_errno(errno);
  int result;
  do result = ::fsync(fd);
  while (result < 0 && errno == EINTR);
  int error = errno;
  ::close(fd);
  // Some file systems can't flush a directory; the rename itself stands.
  return result == 0 || error == EINVAL ? FileFault::none : fault_from_errno(error);
}

FileFault write_all(int fd, const char* bytes, std::size_t size, std::uint64_t& written) {
  while (size > 0) {
    ssize_t count = ::write(fd, bytes, size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return fault_from_errno(errno);
    if (count == 0) return FileFault::disk_full;
    bytes += count;
    size -= static_cast<std::size_t>(count);
    written += static_cast<std::uint64_t>(count);
  }
  return FileFault::none;
}

/// Gives the new version the old one's owner, group and mode. Where the
/// owner can't be kept (the file is another user's), the group and mode
/// still can, as long as the running user may write the old file: the file
/// then belongs to whoever runs the program, and those who could read or
/// write it through the group still can. Otherwise false.
bool take_over(int fd, const FileFacts& target) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return false;
  // The owner first: changing it would clear a set-id bit of the mode.
  bool owner_kept = info.st_uid == target.owner && info.st_gid == target.group;
  if (!owner_kept) owner_kept = ::fchown(fd, target.owner, target.group) == 0;
  mode_t mode = static_cast<mode_t>(target.mode);
  if (!owner_kept) {
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    if (info.st_gid != target.group && ::fchown(fd, static_cast<uid_t>(-1), target.group) != 0) return false;
    mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);  // another user's set-id bits are not ours to take
  }
  return ::fchmod(fd, mode) == 0;
}

}  // namespace

FileFault PosixFileSystem::create_beside(const FileFacts& target, FileHandle& handle, std::string& name) {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // The process id reaches the low bits too, so runs under one frozen clock
  // (faketime) don't all try the same names.
  unsigned long long seed = static_cast<unsigned long long>(now.tv_nsec) +
                            static_cast<unsigned long long>(::getpid()) * 0x9E3779B97F4A7C15ull;
  const std::string prefix = posix::directory_of(target.path) + "/" + leftover_prefix(target.path);
  // A new display file gets what open_write would give it; a replacement
  // starts private and takes the old file's mode once it has its owner.
  const bool existing = target.kind == EntryKind::regular;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%08llx",
                  (seed + static_cast<unsigned long long>(attempt) * 0x9E3779B97F4A7C15ull) & 0xFFFFFFFFull);
    name = prefix + suffix;
    do fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, existing ? 0600 : 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno != EEXIST) return fault_from_errno(errno, name);
  }
  if (fd < 0) return FileFault::other;
  // Held while the file is in use, so that no other run takes it for a leftover.
  ::flock(fd, LOCK_EX | LOCK_NB);
  if (existing && !take_over(fd, target)) {
    ::unlink(name.c_str());
    ::close(fd);
    return FileFault::access_refused;
  }
  handle = fd;
  return FileFault::none;
}

void PosixFileSystem::remove_leftovers(const FileFacts& target) {
  const std::string dir = posix::directory_of(target.path);
  const std::string prefix = leftover_prefix(target.path);
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return;
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(listing))
    if (std::string_view(entry->d_name).starts_with(prefix) &&
        names_a_leftover(entry->d_name, prefix.size() - leftover_mark.size()))
      leftovers.emplace_back(entry->d_name);
  for (const std::string& leftover : leftovers) {
    // Only what no live run holds: a run that is still writing keeps its lock.
    int fd = ::openat(::dirfd(listing), leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(::dirfd(listing), leftover.c_str(), 0);
    ::close(fd);
  }
  ::closedir(listing);
}

FileFault PosixFileSystem::copy_from(FileHandle from, std::uint64_t offset, FileHandle to, std::uint64_t& copied) {
  copied = 0;
  loff_t in = static_cast<loff_t>(offset);
  for (;;) {
    ssize_t count = ::copy_file_range(from, &in, to, nullptr, std::size_t{1} << 30, 0);
    if (count > 0) {
      copied += static_cast<std::uint64_t>(count);
      continue;
    }
    if (count == 0) return FileFault::none;
    if (errno == EINTR) continue;
    // Across file systems, and where the kernel can't: large pieces.
    if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF) break;
    return fault_from_errno(errno);
  }
  std::vector<char> piece(std::size_t{1} << 20);
  for (;;) {
    ssize_t count = ::pread(from, piece.data(), piece.size(), in);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return fault_from_errno(errno);
    if (count == 0) return FileFault::none;
    in += count;
    if (FileFault fault = write_all(to, piece.data(), static_cast<std::size_t>(count), copied);
        fault != FileFault::none)
      return fault;
  }
}

FileFault PosixFileSystem::flush(FileHandle handle) {
  int result;
  do result = ::fdatasync(handle);
  while (result < 0 && errno == EINTR);
  return result == 0 ? FileFault::none : fault_from_errno(errno);
}

FileFault PosixFileSystem::replace(std::string_view from, std::string_view to, bool durable) {
  const std::string target(to);
  if (::rename(std::string(from).c_str(), target.c_str()) != 0) return fault_from_errno(errno);
  return durable ? flush_directory(target) : FileFault::none;
}

}  // namespace daygem
