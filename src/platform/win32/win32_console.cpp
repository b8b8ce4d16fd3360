#include "platform/win32/win32_console.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace daygem {

namespace {

// Older MinGW headers lack its name.
constexpr DWORD virtual_terminal_output = 0x0004;

bool is_console(HANDLE handle) {
  DWORD mode;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR &&
         GetConsoleMode(handle, &mode);
}

// Shift, Ctrl, Alt and the lock keys alone are no key press, as on DOS.
bool is_modifier(WORD virtual_key) {
  switch (virtual_key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN: return true;
    default: return false;
  }
}

void write_all(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD done = 0;
    DWORD asked = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 16));
    if (!WriteFile(handle, bytes.data(), asked, &done, nullptr) || done == 0) return;  // nowhere left to show it
    bytes.remove_prefix(done);
  }
}

}  // namespace

Win32Console::Win32Console()
    : manners_(terminal_manners(std::getenv("NO_COLOR"), nullptr)),
      input_(GetStdHandle(STD_INPUT_HANDLE)),
      output_(GetStdHandle(STD_OUTPUT_HANDLE)),
      input_is_console_(is_console(input_)),
      output_is_console_(is_console(output_)) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (output_is_console_ && GetConsoleScreenBufferInfo(output_, &info)) start_attribute_ = info.wAttributes;
  drawn_attribute_ = start_attribute_;
  read_window();
}

bool Win32Console::read_window() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!output_is_console_ || !GetConsoleScreenBufferInfo(output_, &info)) return false;
  const SMALL_RECT& window = info.srWindow;
  if (window.Right >= window.Left && window.Bottom >= window.Top) {
    window_top_ = window.Top;
    window_left_ = window.Left;
    size_ = {window.Right - window.Left + 1, window.Bottom - window.Top + 1};
  }
  return true;
}

void Win32Console::put_char(CellPosition at, unsigned char ch, std::uint8_t attribute) {
  if (!output_is_console_) return;
  COORD where{static_cast<SHORT>(window_left_ + at.column - 1), static_cast<SHORT>(window_top_ + at.row - 1)};
  // PC attributes are the console's own: colours and the high bit as a bright background.
  char byte = static_cast<char>(ch);
  WORD colour = shown(attribute);
  DWORD done;
  WriteConsoleOutputCharacterA(output_, &byte, 1, where, &done);
  WriteConsoleOutputAttribute(output_, &colour, 1, where, &done);
  drawn_attribute_ = colour;
}

void Win32Console::fill(CellRect area, std::uint8_t attribute) {
  if (!output_is_console_ || area.right < area.left) return;
  DWORD width = static_cast<DWORD>(area.right - area.left + 1);
  for (int row = area.top; row <= area.bottom; ++row) {
    COORD start{static_cast<SHORT>(window_left_ + area.left - 1), static_cast<SHORT>(window_top_ + row - 1)};
    DWORD done;
    FillConsoleOutputCharacterA(output_, ' ', width, start, &done);
    FillConsoleOutputAttribute(output_, shown(attribute), width, start, &done);
  }
  drawn_attribute_ = shown(attribute);
}

void Win32Console::scroll_up(CellRect area, std::uint8_t attribute) {
  if (!output_is_console_) return;
  if (area.bottom > area.top) {
    // The rows below the top one move up a row; no cell outside the area
    // moves. (A destination above the buffer, the usual idiom, is refused
    // by some consoles.)
    SMALL_RECT moved{static_cast<SHORT>(window_left_ + area.left - 1), static_cast<SHORT>(window_top_ + area.top),
                     static_cast<SHORT>(window_left_ + area.right - 1),
                     static_cast<SHORT>(window_top_ + area.bottom - 1)};
    COORD destination{moved.Left, static_cast<SHORT>(moved.Top - 1)};
    CHAR_INFO blank{};
    blank.Char.AsciiChar = ' ';
    blank.Attributes = shown(attribute);
    ScrollConsoleScreenBufferA(output_, &moved, nullptr, destination, &blank);
  }
  fill({area.bottom, area.left, area.bottom, area.right}, attribute);
}

void Win32Console::place_cursor(CellPosition at) {
  if (!output_is_console_) return;
  COORD where{static_cast<SHORT>(window_left_ + at.column - 1), static_cast<SHORT>(window_top_ + at.row - 1)};
  SetConsoleCursorPosition(output_, where);
}

void Win32Console::show_cursor(bool visible) {
  CONSOLE_CURSOR_INFO info;
  if (!output_is_console_ || !GetConsoleCursorInfo(output_, &info)) return;
  info.bVisible = visible;
  SetConsoleCursorInfo(output_, &info);
}

std::optional<CellPosition> Win32Console::cursor() {
  // The command may have moved the window along the buffer as it printed.
  if (!read_window()) return std::nullopt;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return std::nullopt;
  return CellPosition{info.dwCursorPosition.Y - window_top_ + 1, info.dwCursorPosition.X - window_left_ + 1};
}

void Win32Console::flush() {
  if (output_is_console_) SetConsoleTextAttribute(output_, drawn_attribute_);
}

void Win32Console::write_stdout(std::string_view bytes) {
  flush();
  write_all(output_, bytes);
}

void Win32Console::write_stderr(std::string_view bytes) {
  flush();
  write_all(GetStdHandle(STD_ERROR_HANDLE), bytes);
}

std::uint16_t Win32Console::shown(std::uint8_t attribute) const {
  return manners_.colour ? attribute : start_attribute_;
}

void Win32Console::write_text(std::string_view bytes, std::uint8_t attribute) { write_in(bytes, shown(attribute)); }

void Win32Console::write_own_text(std::string_view bytes, std::optional<std::uint8_t> foreground) {
  // The console's own background always; its own foreground unless one is asked for.
  std::uint16_t colours = start_attribute_;
  if (foreground && manners_.colour)
    colours = static_cast<std::uint16_t>((start_attribute_ & ~0x0F) | (*foreground & 0x0F));
  write_in(bytes, colours);
}

void Win32Console::write_in(std::string_view bytes, std::uint16_t colours) {
  if (!output_is_console_) {
    write_stdout(bytes);
    return;
  }
  drawn_attribute_ = colours;
  // Text, never controls: a bell, a backspace or an escape in a screen or a
  // name is shown as its glyph, as the screen shows it, and does nothing.
  DWORD mode = 0;
  bool plain = GetConsoleMode(output_, &mode) &&
               SetConsoleMode(output_, mode & ~static_cast<DWORD>(ENABLE_PROCESSED_OUTPUT | virtual_terminal_output));
  write_stdout(bytes);
  if (plain) SetConsoleMode(output_, mode);
}

void Win32Console::discard_typeahead() {
  if (input_is_console_) FlushConsoleInputBuffer(input_);
}

void Win32Console::read_key() {
  if (!input_is_console_) return;
  INPUT_RECORD record;
  DWORD got;
  while (ReadConsoleInputA(input_, &record, 1, &got)) {
    if (got == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
        !is_modifier(record.Event.KeyEvent.wVirtualKeyCode))
      return;
  }
}

void Win32Console::restore() {
  drawn_attribute_ = start_attribute_;
  flush();
}

}  // namespace daygem
