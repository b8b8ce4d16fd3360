#include "platform/posix/posix_process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace daygem {

PosixProcess::PosixProcess() {
  ::signal(SIGPIPE, SIG_IGN);
  // In order: an open takes the lowest free number, so each closed handle
  // gets its own /dev/null.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int opened;
    do opened = ::open("/dev/null", O_RDWR | O_NOCTTY);
    while (opened < 0 && errno == EINTR);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace daygem
