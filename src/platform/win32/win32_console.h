#pragma once

#include "platform/platform.h"
#include "platform/terminal_manners.h"

namespace daygem {

/// The Win32 console: cells and attributes written straight into the screen
/// buffer, rows and columns counted within the visible window. Bytes go out
/// as they are, in whatever code page the console has.
class Win32Console : public ConsoleDevice {
 public:
  Win32Console();
  Win32Console(const Win32Console&) = delete;
  Win32Console& operator=(const Win32Console&) = delete;

  bool stdin_is_console() override { return input_is_console_; }
  bool stdout_is_console() override { return output_is_console_; }
  ScreenSize size() override { return size_; }
  void put_char(CellPosition at, unsigned char ch, std::uint8_t attribute) override;
  void fill(CellRect area, std::uint8_t attribute) override;
  void scroll_up(CellRect area, std::uint8_t attribute) override;
  void place_cursor(CellPosition at) override;
  void show_cursor(bool visible) override;
  // The console's high bit is a bright background already.
  void bright_backgrounds(bool) override {}
  // The console's cells take PC attributes only: the nearest PC colours show.
  void true_colours(const TrueColours&) override {}
  std::optional<CellPosition> cursor() override;
  void write_stdout(std::string_view bytes) override;
  void write_stderr(std::string_view bytes) override;
  bool places_cells() override { return output_is_console_; }
  void write_text(std::string_view bytes, std::uint8_t attribute) override;
  void write_own_text(std::string_view bytes, std::optional<std::uint8_t> foreground) override;
  std::string_view line_end() override { return "\r\n"; }
  /// Cells are written at once; text written through the console (ours, or
  /// a command's) takes the colour last drawn with, as on a terminal.
  void flush() override;
  void discard_typeahead() override;
  void read_key() override;
  void restore() override;

 private:
  /// Takes the window's place in the screen buffer afresh; false when the
  /// output is no console.
  bool read_window();
  /// The attribute a cell is given: without colours, the console's own.
  std::uint16_t shown(std::uint8_t attribute) const;
  /// Text as glyphs in the console attribute `colours`.
  void write_in(std::string_view bytes, std::uint16_t colours);

  const TerminalManners manners_;
  void* input_;
  void* output_;
  bool input_is_console_;
  bool output_is_console_;
  ScreenSize size_;
  int window_top_ = 0;  // the buffer row and column of the window's first cell
  int window_left_ = 0;
  std::uint16_t start_attribute_ = 0x07;
  std::uint16_t drawn_attribute_ = 0x07;  // the last attribute put on the screen
};

}  // namespace daygem
