#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

EntryKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::regular;
  if (S_ISDIR(mode)) return EntryKind::directory;
  if (S_ISFIFO(mode)) return EntryKind::fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return EntryKind::device;
  return EntryKind::other;
}

FileFault open_resolved(std::string_view name, int flags, FileHandle& handle) {
  ResolvedName real = resolve_name(name);
  if (real.fault != FileFault::none) return real.fault;
  return open_regular(real.path, flags, handle);
}

std::string directory_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string file_name_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// What create_beside names its files: the target's name and this mark.
std::string leftover_prefix(const std::string& target) { return file_name_of(target) + ".daygem-"; }

/// The end of `path`'s chain of symbolic links, which may not exist.
std::string follow_symlinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
    ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) break;
    std::string next(target.data(), static_cast<std::size_t>(length));
    path = next.front() == '/' ? next : directory_of(path) + "/" + next;
  }
  return path;
}

FileFault flush_directory(const std::string& path) {
  int fd = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    case ENXIO:  // a FIFO without a reader, a device without its driver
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

FileFault PosixFileSystem::target_facts(std::string_view name, TargetFacts& facts) {
  facts = {};
  ResolvedName real = resolve_name(name);
  if (real.fault != FileFault::none) return real.fault;
  facts.path = follow_symlinks(real.path);
  struct stat info;
  if (::stat(facts.path.c_str(), &info) != 0) {
    FileFault fault = fault_from_errno(errno, facts.path);
    return fault == FileFault::file_missing ? FileFault::none : fault;
  }
  facts.kind = kind_of(info.st_mode);
  facts.links = static_cast<unsigned>(info.st_nlink);
  facts.mode = info.st_mode & 07777;
  facts.owner = info.st_uid;
  facts.group = info.st_gid;
  return FileFault::none;
}

FileFault PosixFileSystem::create_beside(const TargetFacts& target, FileHandle& handle, std::string& name) {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // The process id reaches the low bits too, so runs under one frozen clock
  // (faketime) don't all try the same names.
  unsigned long long seed = static_cast<unsigned long long>(now.tv_nsec) +
                            static_cast<unsigned long long>(::getpid()) * 0x9E3779B97F4A7C15ull;
  const std::string prefix = directory_of(target.path) + "/" + leftover_prefix(target.path);
  // A new display file gets what open_write would give it; a replacement
  // starts private and takes the old file's mode once it has its owner.
  const bool existing = target.kind == EntryKind::regular;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%08llx", (seed + static_cast<unsigned long long>(attempt) * 0x9E3779B97F4A7C15ull) & 0xFFFFFFFFull);
    name = prefix + suffix;
    do fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, existing ? 0600 : 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno != EEXIST) return fault_from_errno(errno, name);
  }
  if (fd < 0) return FileFault::other;
  if (existing) {
    // The owner first: changing it would clear a set-id bit of the mode.
    struct stat info;
    bool owner_kept = ::fstat(fd, &info) == 0 && info.st_uid == target.owner && info.st_gid == target.group;
    if (!owner_kept) owner_kept = ::fchown(fd, target.owner, target.group) == 0;
    if (!owner_kept || ::fchmod(fd, static_cast<mode_t>(target.mode)) != 0) {
      ::unlink(name.c_str());
      ::close(fd);
      return FileFault::access_refused;
    }
  }
  handle = fd;
  return FileFault::none;
}

void PosixFileSystem::remove_leftovers(const TargetFacts& target) {
  const std::string dir = directory_of(target.path);
  const std::string prefix = leftover_prefix(target.path);
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return;
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(listing))
    if (std::string_view(entry->d_name).starts_with(prefix)) leftovers.emplace_back(entry->d_name);
  for (const std::string& leftover : leftovers) ::unlinkat(::dirfd(listing), leftover.c_str(), 0);
  ::closedir(listing);
}

FileFault PosixFileSystem::create_scratch(FileHandle& handle) {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string dir = tmpdir && *tmpdir ? tmpdir : "/tmp";
  int fd;
  do fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // A file system without unnamed files: a named one, unlinked at once.
    std::string pattern = dir + "/daygem-scratch.XXXXXX";
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return fault_from_errno(errno);
    ::unlink(pattern.c_str());
  }
  handle = fd;
  return FileFault::none;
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

FileFault PosixFileSystem::remove(std::string_view name) {
  return ::unlink(std::string(name).c_str()) == 0 ? FileFault::none : fault_from_errno(errno);
}

FileFault PosixFileSystem::lock(std::string_view name, FileHandle& handle) {
  FileHandle fd = 0;
  if (FileFault fault = open_resolved(name, O_RDONLY, fd); fault != FileFault::none) return fault;
  int result;
  do result = ::flock(fd, LOCK_EX);
  while (result < 0 && errno == EINTR);
  if (result != 0) {
    FileFault fault = fault_from_errno(errno);
    ::close(fd);
    return fault;
  }
  handle = fd;
  return FileFault::none;
}

}  // namespace daygem
