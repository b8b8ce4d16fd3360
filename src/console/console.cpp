/*
 * Keeps a print position and turns text into cells on a placed screen or into bytes in a stream.
 * Items pass the fit rule first and then go through put character by character; in a stream the
 * bytes are written whole and put only tracks the position, so both modes break lines alike. Rows
 * 1 to rows_ - 1 form the print window, and the last row is never printed on. A command's output
 * bypasses this bookkeeping, so before_command and after_command must bracket it to hand the
 * cursor over and take it back.
 */
#include "console/console.h"

#include <algorithm>

#include "console/number_text.h"

namespace daygem {

// The initialisers run in the order of the fields' declaration, and flowing_ reads on_console_, so
// on_console_ must stay declared first.
Console::Console(ConsoleDevice& device, Flow flow, LineEnd line_end)
    : device_(device),
      on_console_(device.stdout_is_console()),
      flowing_(!on_console_ || flow == Flow::stream || !device.places_cells()),
      line_end_(line_end == LineEnd::dos ? std::string_view("\r\n") : device.line_end()) {
  ScreenSize size = on_console_ ? device.size() : ScreenSize{};
  // The print window needs at least one row above the last.
  columns_ = std::max(size.columns, 1);
  rows_ = std::max(size.rows, 2);
  if (!flowing_) device_.show_cursor(false);
}

void Console::clear_screen() {
  row_ = 1;
  column_ = 1;
  if (flowing_) return;
  device_.fill({1, 1, rows_, columns_}, attribute_);
}

// Foreground 18 on 0 gives 18 & 15 = 2, and being 16 or more it sets the high bit: 0x82. The
// own-colour flags matter only to streams; cells use the 7 and 0 put in their place.
void Console::set_colour(int foreground, int background) {
  own_foreground_ = foreground == own_colour;
  own_background_ = background == own_colour;
  if (own_foreground_) foreground = 7;
  if (own_background_) background = 0;
  attribute_ = static_cast<std::uint8_t>(((background & 7) << 4) | (foreground & 15));
  if (foreground >= 16) attribute_ |= 0x80;
}

void Console::print_text(std::string_view text) { print_item(text); }

void Console::print_line(std::string_view text) {
  print_item(text);
  end_line();
}

void Console::print_single(float value) { print_item(single_text(value)); }

void Console::print_integer_line(std::int16_t value) { print_line(integer_text(value)); }

void Console::print_cells(std::span<const Cell> cells, std::span<const TrueColours> colours) {
  if (column_ != 1) end_line();
  std::uint8_t kept = attribute_;
  auto colours_at = [&](std::size_t i) { return i < colours.size() ? colours[i] : TrueColours{}; };
  for (std::size_t start = 0, end = 0; start < cells.size(); start = end) {
    std::string run;
    // The first cell matches itself, so each run holds at least one cell and the outer loop moves
    // on.
    for (end = start;
         end < cells.size() && cells[end].attribute == cells[start].attribute && colours_at(end) == colours_at(start);
         ++end)
      run += static_cast<char>(cells[end].ch);
    // put and write_text take the colour from here, hence the saved copy restored after the last
    // run.
    attribute_ = cells[start].attribute;
    TrueColours run_colours = colours_at(start);
    if (run_colours != TrueColours{}) device_.true_colours(run_colours);
    // Not an item: a row is drawn whole, never moved by the fit rule.
    if (flowing_) device_.write_text(run, attribute_);
    for (char ch : run) put(static_cast<unsigned char>(ch));
    if (run_colours != TrueColours{}) device_.true_colours({});
  }
  attribute_ = kept;
  end_line();
}

void Console::pause(int count) {
  // volatile keeps the count from being optimised away; nothing else is done.
  volatile int i = 1;
  while (i <= count) {
    int next = i + 1;
    i = next;
  }
}

void Console::print_item(std::string_view text) {
  int left = columns_ - (column_ - 1);
  // With 8 of 80 columns used, 72 characters stay and 73 move down. After a full line nothing is
  // left, so a non-empty item ends the line here.
  if (static_cast<int>(text.size()) > left && column_ != 1) end_line();
  // A stream takes the item in one piece: its wraps write nothing.
  if (flowing_ && !text.empty()) {
    if (!own_background_)
      device_.write_text(text, attribute_);
    else
      device_.write_own_text(text, own_foreground_ ? std::nullopt : std::optional<std::uint8_t>(attribute_ & 15));
  }
  for (char ch : text) put(static_cast<unsigned char>(ch));
}

// The wrap waits for the next character, so a line filled exactly and then ended advances one row,
// not two.
void Console::put(unsigned char ch) {
  if (column_ > columns_) {
    // The pending wrap: on screen a new line, in the byte stream nothing.
    column_ = 1;
    if (row_ == rows_ - 1) {
      scroll_window();
    } else {
      ++row_;
    }
  }
  if (!flowing_) device_.put_char({row_, column_}, ch, attribute_);
  ++column_;
}

void Console::end_line() {
  if (flowing_) device_.write_stdout(line_end_);
  column_ = 1;
  if (row_ >= rows_ - 1) {
    scroll_window();
  } else {
    ++row_;
  }
}

// The region stops above the last row, which keeps its contents.
void Console::scroll_window() {
  row_ = rows_ - 1;
  if (!flowing_) device_.scroll_up({1, 1, rows_ - 1, columns_}, attribute_);
}

// A pending wrap stands one past the last column, where no cell exists, so the cursor goes on the
// last one.
CellPosition Console::cursor_cell() const { return {row_, std::min(column_, columns_)}; }

void Console::before_command() {
  if (flowing_) return;
  device_.place_cursor(cursor_cell());
  device_.show_cursor(true);
  device_.flush();
}

void Console::after_command() {
  if (flowing_) {
    // What the command printed stands on lines of its own.
    column_ = 1;
    return;
  }
  std::optional<CellPosition> at = device_.cursor();
  if (at) {
    row_ = std::clamp(at->row, 1, rows_);
    column_ = std::clamp(at->column, 1, columns_);
  } else {
    // The screen can't say where the command left the cursor: assume it
    // ended its line.
    column_ = 1;
    row_ = std::min(row_ + 1, rows_);
  }
  // The last row lies outside the print window: a cursor left on row 25 of 25 scrolls the window
  // and printing resumes on row 24.
  if (row_ == rows_) {
    scroll_window();
    column_ = 1;
  }
  device_.show_cursor(false);
}

void Console::write_plain(std::string_view bytes) {
  before_command();
  device_.write_stdout(bytes);
  after_command();
}

bool Console::interactive() { return device_.stdin_is_console() && device_.stdout_is_console(); }

void Console::wait_for_key() {
  device_.flush();
  // Discarded after the flush and before the read, so that a key typed earlier can't end the wait.
  device_.discard_typeahead();
  device_.read_key();
}

void Console::finish() {
  if (!flowing_) {
    device_.place_cursor(cursor_cell());
    device_.show_cursor(true);
  }
  // Asks on_console_, not flowing_, because a stream on a terminal has coloured text to reset too.
  if (on_console_) device_.restore();
  device_.flush();
}

}  // namespace daygem
