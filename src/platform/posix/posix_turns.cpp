// Runs' turns on a board: lock files only the board's writers can open.
// Anyone who can open a file at all can flock it (or take a read lock on
// it) and so keep an exclusive lock from being granted; a lock file that
// readers can't open is one that only writers can hold.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_paths.h"

namespace daygem {

namespace {

using std::chrono::milliseconds;

constexpr const char* lock_suffix = ".daygem-lock";
constexpr milliseconds poll{100};

// Straight to the kernel: libfaketime, which stops a test's clock, would
// stop this one too, and a wait would never end.
milliseconds monotonic_now() {
  timespec now{};
  ::syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &now);
  return milliseconds(static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000);
}

void pause_for(milliseconds span) {
  timespec left{static_cast<time_t>(span.count() / 1000), static_cast<long>(span.count() % 1000) * 1'000'000};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

/// Who may write what a lock guards: its owner, and its group or everyone
/// where the mode lets them.
struct Guarded {
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;
};

/// A lock file's mode: only those who may write what it guards can open it.
mode_t lock_mode(const Guarded& guarded) {
  mode_t mode = S_IRUSR | S_IWUSR;
  if (guarded.mode & S_IWGRP) mode |= S_IRGRP | S_IWGRP;
  if (guarded.mode & S_IWOTH) mode |= S_IROTH | S_IWOTH;
  return mode;
}

bool in_group(uid_t user, gid_t group) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return false;
  if (found->pw_gid == group) return true;
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) return false;
  }
  groups.resize(static_cast<std::size_t>(count));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

/// Whether a run may hold `lock` as the board's: a plain file of one name
/// that nobody but the guarded file's writers can open, made by this user,
/// root, the guarded file's owner, or one of the group it is shared with.
bool trusted(const struct stat& lock, const Guarded& guarded) {
  if (!S_ISREG(lock.st_mode) || lock.st_nlink != 1) return false;
  const mode_t allowed = lock_mode(guarded) | S_ISGID;
  if ((lock.st_mode & 07777 & ~allowed) != 0) return false;
  const bool shared = (lock.st_mode & S_IRWXG) != 0;
  if (shared && lock.st_gid != guarded.group) return false;
  if (lock.st_uid == ::geteuid() || lock.st_uid == 0 || lock.st_uid == guarded.owner) return true;
  return shared && in_group(lock.st_uid, guarded.group);
}

enum class Attempt { held, busy, again, failed };

struct Try {
  std::string path;
  Guarded guarded;
  int fd = -1;
  FileFault fault = FileFault::none;
  std::optional<ForeignLock>& foreign;
  int refused_opens = 0;
};

/// A lock file that can't be trusted: root removes it for a new one; any
/// other run leaves it and goes on unheld.
Attempt refuse(Try& attempt, uid_t owner) {
  attempt.foreign = ForeignLock{attempt.path, owner};
  if (::geteuid() == 0 && (::unlink(attempt.path.c_str()) == 0 || ::rmdir(attempt.path.c_str()) == 0))
    return Attempt::again;
  attempt.fault = FileFault::access_refused;
  return Attempt::failed;
}

/// Makes the lock file; another run's that appears first is opened instead.
Attempt make(Try& attempt) {
  const mode_t mode = lock_mode(attempt.guarded);
  int fd = ::open(attempt.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode & 0600);
  if (fd < 0 && errno == EEXIST) return Attempt::again;
  if (fd < 0) {
    attempt.fault = fault_from_errno(errno, attempt.path);
    return Attempt::failed;
  }
  // Root makes it the board's, so that the board's own user can take it too.
  if (::geteuid() == 0) {
    if (::fchown(fd, attempt.guarded.owner, attempt.guarded.group) != 0) {
      // Kept root's alone: no other user can open it.
    }
  } else if ((mode & S_IRWXG) != 0 && ::fchown(fd, static_cast<uid_t>(-1), attempt.guarded.group) != 0) {
    ::close(fd);
    ::unlink(attempt.path.c_str());
    attempt.fault = FileFault::access_refused;
    return Attempt::failed;
  }
  if (::fchmod(fd, mode) != 0) {
    // Still its owner's alone, as made.
  }
  attempt.fd = fd;
  return Attempt::held;
}

/// One try: open the lock file (made when missing), judge it, flock it.
Attempt try_once(Try& attempt) {
  int fd = ::open(attempt.path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0 && errno == ENOENT) {
    Attempt made = make(attempt);
    if (made != Attempt::held) return made;
    fd = attempt.fd;
  } else if (fd < 0) {
    const int error = errno;
    struct stat seen;
    if (::lstat(attempt.path.c_str(), &seen) != 0) return Attempt::again;
    if (!trusted(seen, attempt.guarded)) return refuse(attempt, seen.st_uid);
    // The board's, and yet this user can't open it: root's, a moment before
    // it is made the board's, or made when the board was another user's.
    attempt.fault = fault_from_errno(error, attempt.path);
    // A second's tries, then the run goes on as one that can't make it.
    return error == EACCES && ++attempt.refused_opens <= 10 ? Attempt::busy : Attempt::failed;
  }
  attempt.fd = -1;
  struct stat info {};
  // The holder let go and removed it between the open and now: not a lock
  // to judge, only a name to try again.
  if (::fstat(fd, &info) == 0 && info.st_nlink == 0) {
    ::close(fd);
    return Attempt::again;
  }
  if (::fstat(fd, &info) != 0 || !trusted(info, attempt.guarded)) {
    ::close(fd);
    return refuse(attempt, info.st_uid);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK || error == EINTR) return Attempt::busy;
    attempt.fault = fault_from_errno(error);
    return Attempt::failed;
  }
  // Root may have removed the one opened as another user's: only the file
  // at the name is the turn.
  struct stat named;
  if (::lstat(attempt.path.c_str(), &named) != 0 || named.st_dev != info.st_dev || named.st_ino != info.st_ino) {
    ::close(fd);
    return Attempt::again;
  }
  attempt.fd = fd;
  return Attempt::held;
}

/// Where the locks of display files by identity are: a directory of the
/// system's that only root owns, or none.
std::optional<std::string> system_lock_directory() {
  for (const char* directory : {"/run/lock", "/var/lock"}) {
    struct stat info;
    if (::stat(directory, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != 0) continue;
    if ((info.st_mode & S_IWOTH) != 0 && (info.st_mode & S_ISVTX) == 0) continue;
    return directory;
  }
  return std::nullopt;
}

/// When the file at `path` was made, where its file system keeps that: a
/// lock a killed run left for a file long gone then never meets a new file
/// that was given the old one's inode number.
std::string birth_of(const std::string& path) {
  struct statx info {};
  if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &info) != 0 ||
      (info.stx_mask & STATX_BTIME) == 0)
    return "";
  return "-" + std::to_string(info.stx_btime.tv_sec) + "." + std::to_string(info.stx_btime.tv_nsec);
}

Guarded guarded_by(const FileFacts& facts) {
  return {static_cast<uid_t>(facts.owner), static_cast<gid_t>(facts.group), static_cast<mode_t>(facts.mode)};
}

/// The lock file of a turn, and whose writers may take it.
FileFault place_of(TurnOn on, const FileFacts& target, std::string& path, Guarded& guarded) {
  switch (on) {
    case TurnOn::file:
      path = target.path + lock_suffix;
      guarded = guarded_by(target);
      return FileFault::none;
    case TurnOn::directory: {
      const std::string directory = posix::directory_of(target.path);
      struct stat info;
      if (::stat(directory.c_str(), &info) != 0)
        return errno == ENOENT ? FileFault::dir_missing : fault_from_errno(errno);
      if (!S_ISDIR(info.st_mode)) return FileFault::dir_missing;
      path = directory + "/" + lock_suffix;
      guarded = {info.st_uid, info.st_gid, info.st_mode};
      return FileFault::none;
    }
    case TurnOn::identity: {
      // Every name of the file, in any directory, meets here; the board's
      // directories would each keep a lock of their own.
      std::optional<std::string> directory = system_lock_directory();
      if (!directory || target.identity.empty()) return FileFault::dir_missing;
      std::string name = target.identity;
      std::replace(name.begin(), name.end(), ':', '-');
      path = *directory + "/daygem-" + name + birth_of(target.path) + lock_suffix;
      guarded = guarded_by(target);
      return FileFault::none;
    }
  }
  return FileFault::other;
}

}  // namespace

FileFault PosixFileSystem::take_turn(TurnOn on, const FileFacts& target, FileHandle& handle, milliseconds& wait,
                                     std::optional<ForeignLock>& foreign) {
  // Facts that could not be told name no place: "." is not the one meant.
  if (target.fault != FileFault::none) return target.fault;
  // A lock made beside a name that is no file would be a file of its own.
  if (on != TurnOn::directory && target.kind != EntryKind::regular)
    return target.kind == EntryKind::missing ? FileFault::file_missing : FileFault::access_refused;
  Try attempt{{}, {}, -1, FileFault::none, foreign, 0};
  if (FileFault fault = place_of(on, target, attempt.path, attempt.guarded); fault != FileFault::none) return fault;
  const milliseconds started = monotonic_now();
  auto spent = [&] { return std::min(wait, std::max(monotonic_now() - started, milliseconds(0))); };
  int retries = 0;
  for (;;) {
    switch (try_once(attempt)) {
      case Attempt::held:
        wait -= spent();
        handle = attempt.fd;
        if (on == TurnOn::identity) removed_at_close_[handle] = attempt.path;
        return FileFault::none;
      case Attempt::failed: wait -= spent(); return attempt.fault;
      // Another run made or removed it just then; a name that keeps
      // changing under the run, with no run holding it, is not waited on.
      case Attempt::again:
        if (++retries > 16) {
          wait -= spent();
          return FileFault::other;
        }
        continue;
      case Attempt::busy: retries = 0; break;
    }
    const milliseconds waited = spent();
    if (waited >= wait) {
      wait = milliseconds(0);
      return FileFault::lock_violation;
    }
    pause_for(std::min(poll, wait - waited));
  }
}

}  // namespace daygem
