#include "platform/posix/posix_console.h"

#include <unistd.h>

namespace daygem {

// Placeholder until the terminal lands: plain standard output only.
PosixConsole::PosixConsole() = default;
PosixConsole::~PosixConsole() = default;
bool PosixConsole::stdin_is_console() { return false; }
bool PosixConsole::stdout_is_console() { return false; }
ScreenSize PosixConsole::size() { return {}; }
void PosixConsole::put_char(CellPosition, unsigned char, std::uint8_t) {}
void PosixConsole::fill(CellRect, std::uint8_t) {}
void PosixConsole::scroll_up(CellRect, std::uint8_t) {}
void PosixConsole::place_cursor(CellPosition) {}
void PosixConsole::show_cursor(bool) {}
std::optional<CellPosition> PosixConsole::cursor() { return std::nullopt; }
void PosixConsole::write_stdout(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(1, bytes.data(), bytes.size());
    if (put <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}
void PosixConsole::flush() {}
void PosixConsole::discard_typeahead() {}
void PosixConsole::read_key() {}
void PosixConsole::restore() {}

}  // namespace daygem
