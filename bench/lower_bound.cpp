// The least a run can do with the same guarantee: line 1 of the screen read,
// the stamped line 1 and the rest of the screen (copied in the kernel)
// written to a file beside the display file, flushed, renamed over it, the
// directory flushed. No configuration, no console, no line rules.
// Usage: lower_bound SCREEN DISPLAY
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string display = argv[2];
  const std::string temporary = display + ".lower-bound";
  const std::string directory = display.rfind('/') == std::string::npos ? "." : display.substr(0, display.rfind('/'));
  int screen = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (screen < 0 || out < 0) return 1;

  char head[512];
  ssize_t got = ::read(screen, head, sizeof head);
  if (got <= 0) return 1;
  const char* end = static_cast<const char*>(std::memchr(head, '\r', static_cast<std::size_t>(got)));
  const std::size_t line = end ? static_cast<std::size_t>(end - head) : static_cast<std::size_t>(got);
  static const char credit[] = "DayGem Ver1.2 Holiday Screen Swapper by Quenlor";
  std::string stamped(head, line < 9 ? line : 9);
  stamped += credit;
  if (::write(out, stamped.data(), stamped.size()) != static_cast<ssize_t>(stamped.size())) return 1;

  loff_t from = static_cast<loff_t>(line);
  ssize_t copied;
  while ((copied = ::copy_file_range(screen, &from, out, nullptr, std::size_t{1} << 30, 0)) > 0) {
  }
  if (copied < 0) return 1;
  if (::fdatasync(out) != 0 || ::close(out) != 0) return 1;
  if (::rename(temporary.c_str(), display.c_str()) != 0) return 1;
  int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0) return 1;
  return 0;
}
