#include "platform/page_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace daygem {

namespace {

std::string why(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool write_new(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      int kept = errno;
      ::close(fd);
      errno = kept;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return ::close(fd) == 0;
}

}  // namespace

std::string write_files_whole(const std::string& dir, const std::vector<NamedFile>& files) {
  bool made = false;
  struct stat found {};
  if (::stat(dir.c_str(), &found) != 0) {
    if (errno != ENOENT || ::mkdir(dir.c_str(), 0777) != 0) return why("can't make the directory", dir);
    made = true;
  } else if (!S_ISDIR(found.st_mode)) {
    return dir + " is there but is no directory";
  }
  std::string hidden = dir + "/.daygem-page-XXXXXX";
  if (::mkdtemp(hidden.data()) == nullptr) {
    std::string error = why("can't write in", dir);
    if (made) ::rmdir(dir.c_str());
    return error;
  }
  std::size_t written = 0;
  std::string error;
  for (; written < files.size(); ++written) {
    if (!write_new(hidden + "/" + files[written].name, files[written].bytes)) {
      error = why("can't write", dir + "/" + files[written].name);
      break;
    }
  }
  std::size_t placed = 0;
  if (error.empty()) {
    for (; placed < files.size(); ++placed) {
      if (::rename((hidden + "/" + files[placed].name).c_str(), (dir + "/" + files[placed].name).c_str()) != 0) {
        error = why("can't put in place", dir + "/" + files[placed].name);
        break;
      }
    }
  }
  // What is still hidden goes; what was put in place is whole.
  for (std::size_t i = placed; i < files.size() && i <= written; ++i)
    ::unlink((hidden + "/" + files[i].name).c_str());
  ::rmdir(hidden.c_str());
  if (!error.empty() && made && placed == 0) ::rmdir(dir.c_str());
  return error;
}

}  // namespace daygem
