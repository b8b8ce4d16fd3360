#include "platform/posix/posix_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace daygem {
namespace {

/// Whether `fd` is open on /dev/null.
bool on_dev_null(int fd) {
  struct stat handle;
  struct stat null;
  return ::fstat(fd, &handle) == 0 && ::stat("/dev/null", &null) == 0 && handle.st_rdev == null.st_rdev &&
         S_ISCHR(handle.st_mode);
}

// In a child of its own, whose standard handles may be closed at will. The
// exit code tells what it found: each bit a handle that was not on /dev/null
// when it had been closed, or moved when it had been open; 8 for SIGPIPE.
int child_finds(const std::vector<int>& closed) {
  pid_t child = ::fork();
  if (child == 0) {
    const int kept = ::open("/dev/zero", O_RDONLY);  // an open handle no guard must touch
    ::dup2(kept, 2);
    for (int fd : closed) ::close(fd);
    PosixProcess process;
    int found = 0;
    for (int fd = 0; fd <= 2; ++fd) {
      const bool was_closed = std::find(closed.begin(), closed.end(), fd) != closed.end();
      if (was_closed ? !on_dev_null(fd) : fd == 2 && on_dev_null(fd)) found |= 1 << fd;
    }
    struct sigaction pipe_action {};
    ::sigaction(SIGPIPE, nullptr, &pipe_action);
    if (pipe_action.sa_handler != SIG_IGN) found |= 8;
    ::_exit(found);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PosixProcess, ClosedStandardHandlesGetDevNullAndSigpipeIsIgnored) {
  const std::vector<std::vector<int>> cases = {{}, {0}, {1}, {2}, {1, 2}, {0, 1, 2}};
  for (const std::vector<int>& closed : cases) {
    std::string label;
    for (int fd : closed) label += std::to_string(fd) + " ";
    EXPECT_EQ(child_finds(closed), 0) << "closed: " << label;
  }
}

}  // namespace
}  // namespace daygem
