// The PC text screen on an ANSI terminal: a model of the cells, and each
// screen operation turned into the few escape sequences that make the
// terminal show the same. Other programs print on the same terminal between
// our operations, so only the cells an operation touches are ever drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "text/cell.h"

namespace daygem {

class AnsiScreen {
 public:
  /// Without `colour`, no colour sequence is ever sent: the terminal's own
  /// colours show everything. With `true_colour`, 24-bit colours set go out
  /// as they are; without it, as the attribute's PC colours.
  explicit AnsiScreen(ScreenSize size, bool colour = true, bool true_colour = false);

  ScreenSize size() const { return size_; }
  /// What the model holds at `at`; a blank for a cell off the screen.
  Cell cell(CellPosition at) const;

  void put_char(CellPosition at, unsigned char ch, std::uint8_t attribute);
  void fill(CellRect area, std::uint8_t attribute);
  void scroll_up(CellRect area, std::uint8_t attribute);
  void place_cursor(CellPosition at);
  void show_cursor(bool visible);
  /// The high bit as a bright background (100-107) from now on, not as blink.
  void bright_backgrounds(bool on);
  /// The 24-bit colours of what is put and streamed from now on.
  void true_colours(const TrueColours& colours);
  /// The terminal's own attributes back.
  void reset_attributes();
  /// Text where the terminal's cursor stands, in `attribute`, as glyphs;
  /// the terminal wraps and scrolls it itself, so the model is not touched.
  void stream_text(std::string_view bytes, std::uint8_t attribute);
  /// The same in the terminal's own colours, or with the PC colour
  /// `foreground` on the terminal's own background.
  void stream_own_text(std::string_view bytes, std::optional<std::uint8_t> foreground);

  /// Someone else wrote to the terminal: its cursor and attributes are no longer known.
  void terminal_written();
  /// The terminal told where its cursor stands.
  void cursor_reported(CellPosition where);

  /// The sequences built since the last call, for the caller to send.
  std::string take_output();
  const std::string& pending_output() const { return out_; }

 private:
  bool on_screen(CellPosition at) const;
  std::size_t index(int row, int column) const;
  Cell& at(int row, int column) { return cells_[index(row, column)]; }
  void move_to(CellPosition to);
  void use_attribute(std::uint8_t attribute, const TrueColours& colours = {});
  void use_own_colours(std::optional<std::uint8_t> foreground);
  void draw(CellPosition where);
  void blank_row(int row, std::uint8_t attribute);

  ScreenSize size_;
  bool colour_;
  bool true_colour_;
  bool bright_backgrounds_ = false;
  TrueColours true_colours_;  // set, for what comes
  std::vector<Cell> cells_;
  std::vector<TrueColours> cell_colours_;  // beside cells_
  std::string out_;
  std::optional<CellPosition> terminal_cursor_;
  /// A PC attribute, or own_colours_key plus the foreground over the terminal's own.
  std::optional<int> terminal_attribute_;
  TrueColours terminal_colours_;  // with terminal_attribute_
};

/// The position in a cursor report "ESC [ row ; column R"; other bytes
/// around it (keys typed meanwhile) are skipped.
std::optional<CellPosition> parse_cursor_report(std::string_view bytes);

}  // namespace daygem
