// What names stand for, and the directories that hold them.
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_paths.h"
#include "platform/posix/resolve_name.h"

namespace daygem {

namespace {

EntryKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::regular;
  if (S_ISDIR(mode)) return EntryKind::directory;
  if (S_ISFIFO(mode)) return EntryKind::fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return EntryKind::device;
  return EntryKind::other;
}

/// Who owns what `path` names, or for a file yet to be made, its directory;
/// nothing when neither is there.
std::optional<uid_t> owner_of_target(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) return info.st_uid;
  if (errno == ENOENT && ::stat(posix::directory_of(path).c_str(), &info) == 0) return info.st_uid;
  return std::nullopt;
}

/// Follows the chain of symbolic links from `facts.path` to its end, which
/// may not exist, as far as the kernel would (40 links), and keeps what the
/// first link holds as it is written. A link another user could have planted
/// to steer the run into a file that user doesn't own stops the walk: the
/// run replaces files as whoever runs it, root too. True when the walk ends
/// on a file that is there, `info` then telling what it is; `missing` when
/// it ends on nothing.
bool follow_links(FileFacts& facts, struct stat& info, bool& missing) {
  missing = false;
  for (int hops = 0; hops < 40; ++hops) {
    if (::lstat(facts.path.c_str(), &info) != 0) {
      missing = errno == ENOENT;
      return false;
    }
    if (!S_ISLNK(info.st_mode)) return true;
    std::vector<char> held(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
    ssize_t length = ::readlink(facts.path.c_str(), held.data(), held.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= held.size()) return false;
    std::string next(held.data(), static_cast<std::size_t>(length));
    if (hops == 0) {
      facts.link_target = next;
      facts.link_owner = info.st_uid;
    }
    std::string target = next.front() == '/' ? next : posix::directory_of(facts.path) + "/" + next;
    if (info.st_uid != ::geteuid() && info.st_uid != 0) {
      std::optional<uid_t> target_owner = owner_of_target(target);
      if (target_owner && *target_owner != info.st_uid) {
        facts.refused_link = FileFacts::RefusedLink{facts.path, info.st_uid, target, *target_owner};
        facts.fault = FileFault::access_refused;
        return false;
      }
    }
    facts.path = target;
  }
  return false;
}

/// What the file at the real `facts.path` is, its links followed.
FileFacts facts_of_path(FileFacts facts) {
  struct stat info;
  bool missing = false;
  const bool there = follow_links(facts, info, missing);
  if (facts.refused_link) return facts;
  if (!there && (missing || ::stat(facts.path.c_str(), &info) != 0)) {
    FileFault fault = fault_from_errno(missing ? ENOENT : errno, facts.path);
    if (fault != FileFault::file_missing) facts.fault = fault;
    return facts;
  }
  facts.kind = kind_of(info.st_mode);
  facts.identity = std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
  facts.link_count = static_cast<unsigned>(info.st_nlink);
  facts.mode = info.st_mode & 07777;
  facts.owner = info.st_uid;
  facts.group = info.st_gid;
  if (facts.kind == EntryKind::regular) facts.size = static_cast<std::uint64_t>(info.st_size);
  return facts;
}

}  // namespace

FileFacts PosixFileSystem::file_facts(std::string_view name) {
  FileFacts facts;
  ResolvedName real = resolve_name(name);
  if (real.fault != FileFault::none) {
    facts.fault = real.fault;
    return facts;
  }
  facts.path = real.path;
  // Nothing of that name in any letter case: there is nothing to look at.
  if (real.absent) return facts;
  return facts_of_path(std::move(facts));
}

FileFacts PosixFileSystem::file_facts_as_written(std::string_view path) {
  FileFacts facts;
  facts.path = path;
  return facts_of_path(std::move(facts));
}

std::string PosixFileSystem::real_path(std::string_view name) {
  ResolvedName resolved = resolve_name(name);
  if (resolved.fault != FileFault::none) return {};
  char* real = ::realpath(resolved.path.c_str(), nullptr);
  if (!real) return {};
  std::string path(real);
  std::free(real);
  return path;
}

std::string PosixFileSystem::user_name(std::uint32_t user) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(static_cast<uid_t>(user), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return found->pw_name;
  return std::to_string(user);
}

bool PosixFileSystem::runs_as_root() { return ::geteuid() == 0; }

std::uint32_t PosixFileSystem::running_user() { return ::geteuid(); }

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

FileFault PosixFileSystem::make_directory(std::string_view name) {
  ResolvedName real = resolve_name(name);
  if (real.fault != FileFault::none) return real.fault;
  return ::mkdir(real.path.c_str(), 0777) == 0 ? FileFault::none : fault_from_errno(errno, real.path);
}

std::string PosixFileSystem::temporary_directory() {
  const char* tmpdir = std::getenv("TMPDIR");
  // A relative TMPDIR would put scratch files into the board itself.
  std::string directory = tmpdir && tmpdir[0] == '/' ? tmpdir : "/tmp";
  if (directory.back() != '/') directory += '/';
  return directory;
}

FileFault PosixFileSystem::remove_directory(std::string_view name) {
  ResolvedName real = resolve_name(name);
  if (real.fault != FileFault::none) return real.fault;
  return ::rmdir(real.path.c_str()) == 0 ? FileFault::none : fault_from_errno(errno, real.path);
}

}  // namespace daygem
