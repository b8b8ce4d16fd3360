// The text screen as the program prints on it: the print position, the
// colour, the fit rule for items, wrapping and scrolling. On a console the
// cells go to the device; with output redirected the printed bytes go to
// standard output as they are, each line end as CR LF (or, for a report of
// the program's own, as the system ends lines). A report that may run
// longer than the screen flows instead: the same layout, written as
// coloured text that the terminal scrolls into its history, as it does on a
// terminal that can't place cells.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "text/cell.h"

namespace daygem {

class Console {
 public:
  enum class Flow { screen, stream };
  /// CR LF, as the PC screen's text has it, or the system's own line end.
  enum class LineEnd { dos, system };
  /// In place of a PC colour: the terminal's own foreground or background,
  /// for words of the program's own rather than a PC screen's. Cells take
  /// light grey on black for it.
  static constexpr int own_colour = -1;

  explicit Console(ConsoleDevice& device, Flow flow = Flow::screen, LineEnd line_end = LineEnd::dos);

  void clear_screen();
  void set_colour(int foreground, int background);
  /// One item, without ending the line.
  void print_text(std::string_view text);
  /// One item, then the line end; the empty text gives a blank line.
  void print_line(std::string_view text);
  void print_single(float value);
  void print_integer_line(std::int16_t value);
  /// A row of a drawn screen on a line of its own, each cell in its own
  /// colour and every byte as its glyph; the colour set before is kept.
  /// `colours`, where given, are the cells' 24-bit colours, one for each.
  void print_cells(std::span<const Cell> cells, std::span<const TrueColours> colours = {});
  /// The high bit of the cells printed from now on brightens their
  /// background (iCE colours), or, as at the start, blinks.
  void bright_backgrounds(bool on) { device_.bright_backgrounds(on); }
  /// A short busy count: holds the screen still for a moment.
  static void pause(int count);

  /// Around a command that prints on the same screen: the cursor stands at
  /// the print position while it runs, and printing goes on where it left it.
  void before_command();
  void after_command();
  /// Bytes straight to standard output, outside the layout rules, at the
  /// print position; printing goes on where they left the cursor.
  void write_plain(std::string_view bytes);

  /// Puts what is printed so far on the screen, before the run waits.
  void flush() { device_.flush(); }

  /// Both standard input and output are the console, so a key can be awaited.
  bool interactive();
  /// Throws away type-ahead and waits for one key, without echo.
  void wait_for_key();
  /// At exit: the cursor shown at the print position, attributes reset.
  void finish();

  /// Standard output is the console, not a file or a pipe.
  bool on_console() const { return on_console_; }
  int row() const { return row_; }
  int column() const { return column_; }
  std::uint8_t attribute() const { return attribute_; }
  std::string_view line_end() const { return line_end_; }

 private:
  void print_item(std::string_view text);
  void put(unsigned char ch);
  void end_line();
  void scroll_window();
  CellPosition cursor_cell() const;

  ConsoleDevice& device_;
  bool on_console_;
  bool flowing_;  // redirected, or a stream: no cells, the bytes in order
  int columns_;
  int rows_;
  int row_ = 1;
  int column_ = 1;  // columns_ + 1: a wrap is pending
  std::uint8_t attribute_ = 0x07;
  bool own_foreground_ = false;
  bool own_background_ = false;
  std::string line_end_;
};

}  // namespace daygem
