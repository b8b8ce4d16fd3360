#include "platform/posix/posix_console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

namespace daygem {

namespace {

constexpr auto cursor_report_wait = std::chrono::milliseconds(300);

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;  // nowhere left to show it
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

ScreenSize terminal_size() {
  ScreenSize size;
  winsize window{};
  if (::ioctl(1, TIOCGWINSZ, &window) == 0) {
    if (window.ws_col > 0) size.columns = window.ws_col;
    if (window.ws_row > 0) size.rows = window.ws_row;
  }
  return size;
}

// Keys one by one, unechoed, while it lives; the terminal's own settings come
// back however the scope is left.
class RawInput {
 public:
  RawInput(int fd, cc_t min_bytes) : fd_(fd) {
    if (::tcgetattr(fd, &saved_) != 0) return;
    termios raw = saved_;
    // ISIG too: an interrupt key is then just a key, and cannot end the
    // program with the terminal left in this mode.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    raw.c_cc[VMIN] = min_bytes;
    raw.c_cc[VTIME] = 0;
    active_ = ::tcsetattr(fd, TCSANOW, &raw) == 0;
  }
  ~RawInput() {
    if (active_) ::tcsetattr(fd_, TCSANOW, &saved_);
  }
  RawInput(const RawInput&) = delete;
  RawInput& operator=(const RawInput&) = delete;
  bool active() const { return active_; }

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

class OwnedFd {
 public:
  explicit OwnedFd(int fd) : fd_(fd) {}
  ~OwnedFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;

 private:
  int fd_;
};

// Collects the terminal's answer until it parses or the wait is over.
std::optional<CellPosition> read_cursor_report(int fd) {
  using std::chrono::steady_clock;
  auto deadline = steady_clock::now() + cursor_report_wait;
  std::string reply;
  while (reply.size() < 256) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd wait{fd, POLLIN, 0};
    int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char bytes[32];
    ssize_t got = ::read(fd, bytes, sizeof bytes);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return std::nullopt;
    reply.append(bytes, static_cast<std::size_t>(got));
    if (std::optional<CellPosition> at = parse_cursor_report(reply)) return at;
  }
  return std::nullopt;
}

}  // namespace

PosixConsole::PosixConsole()
    : manners_(terminal_manners(std::getenv("NO_COLOR"), std::getenv("TERM"), std::getenv("COLORTERM"))),
      screen_(terminal_size(), manners_.colour, manners_.true_colour),
      input_is_console_(::isatty(0) == 1),
      output_is_console_(::isatty(1) == 1) {}

PosixConsole::~PosixConsole() { flush(); }

bool PosixConsole::stdin_is_console() { return input_is_console_; }
bool PosixConsole::stdout_is_console() { return output_is_console_; }
ScreenSize PosixConsole::size() { return screen_.size(); }

void PosixConsole::put_char(CellPosition at, unsigned char ch, std::uint8_t attribute) {
  screen_.put_char(at, ch, attribute);
}
void PosixConsole::fill(CellRect area, std::uint8_t attribute) { screen_.fill(area, attribute); }
void PosixConsole::scroll_up(CellRect area, std::uint8_t attribute) { screen_.scroll_up(area, attribute); }
void PosixConsole::place_cursor(CellPosition at) { screen_.place_cursor(at); }
void PosixConsole::show_cursor(bool visible) { screen_.show_cursor(visible); }

std::optional<CellPosition> PosixConsole::cursor() {
  flush();
  // Asked after another program had the terminal, which may have moved the
  // cursor or changed the colours without passing through here.
  screen_.terminal_written();
  if (!stdout_is_console()) return std::nullopt;
  int fd = 0;
  int opened = -1;
  if (!stdin_is_console()) {
    opened = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) return std::nullopt;
    fd = opened;
  }
  OwnedFd closer(opened);
  std::optional<CellPosition> at;
  {
    RawInput raw(fd, 0);
    // With line editing on, the answer would show on the screen and never arrive.
    if (!raw.active()) return std::nullopt;
    write_all(1, "\x1b[6n");
    at = read_cursor_report(fd);
  }
  if (at) screen_.cursor_reported(*at);
  return at;
}

void PosixConsole::write_stdout(std::string_view bytes) {
  pending_ += screen_.take_output();
  if (pending_.size() + bytes.size() > max_pending) {
    flush();
    write_all(1, bytes);
  } else {
    pending_ += bytes;
  }
  screen_.terminal_written();
}

void PosixConsole::write_stderr(std::string_view bytes) {
  flush();
  write_all(2, bytes);
  screen_.terminal_written();
}

bool PosixConsole::places_cells() { return output_is_console_ && manners_.escapes; }

void PosixConsole::write_text(std::string_view bytes, std::uint8_t attribute) {
  if (stdout_is_console()) {
    screen_.stream_text(bytes, attribute);
  } else {
    write_stdout(bytes);
  }
}

void PosixConsole::write_own_text(std::string_view bytes, std::optional<std::uint8_t> foreground) {
  if (stdout_is_console()) {
    screen_.stream_own_text(bytes, foreground);
  } else {
    write_stdout(bytes);
  }
}

void PosixConsole::flush() {
  pending_ += screen_.take_output();
  write_all(1, pending_);
  pending_.clear();
}

void PosixConsole::discard_typeahead() {
  if (stdin_is_console()) ::tcflush(0, TCIFLUSH);
}

void PosixConsole::read_key() {
  flush();
  RawInput raw(0, 1);
  char key = 0;
  while (::read(0, &key, 1) < 0 && errno == EINTR) {
  }
}

void PosixConsole::restore() { screen_.reset_attributes(); }

}  // namespace daygem
