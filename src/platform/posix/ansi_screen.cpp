/*
 * Turns drawing on a PC-style text screen into ANSI escape sequences. Cell operations update a
 * grid of characters and colours and append the matching bytes to out_, which collects until
 * take_output() hands it over; nothing here writes to the terminal itself. The terminal's cursor
 * and colours are remembered too, so a move or colour sequence goes out only when it changes
 * something or the state is unknown. Steps that leave the cursor or colours uncertain clear what
 * is remembered. Streamed text goes out at the cursor and leaves the grid alone.
 */
#include "platform/posix/ansi_screen.h"

#include <algorithm>

#include "text/cp437_glyphs.h"
#include "text/pc_colours.h"

namespace daygem {

namespace {

void append_number(std::string& out, int value) { out += std::to_string(value); }

// Past every PC attribute: the terminal's own colours, 16 for its own foreground too.
constexpr int own_colours_key = 0x100;

// Colours 0 to 7 count from 30 and 8 to 15 from 90, the bright range; the table puts the low three
// bits in ANSI order. Colour 12 gives 90 plus the entry for 4.
int ansi_foreground(int pc_colour) { return (pc_colour < 8 ? 30 : 90) + ansi_of_pc_colour[pc_colour & 7]; }

// A number of at most five digits at `pos`; advances past it.
std::optional<int> read_number(std::string_view bytes, std::size_t& pos) {
  std::size_t start = pos;
  int value = 0;
  // Five digits keep the value at 99999 or less, so it can't overflow. A sixth digit stays unread,
  // and the caller then fails to find its separator.
  while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9' && pos - start < 5) {
    value = value * 10 + (bytes[pos] - '0');
    ++pos;
  }
  if (pos == start) return std::nullopt;
  return value;
}

}  // namespace

// At least one row and column, so the clamp in place_cursor() has a valid range. Members are
// initialised in the order they are declared, so size_ must be declared before cells_, and cells_
// before cell_colours_.
AnsiScreen::AnsiScreen(ScreenSize size, bool colour, bool true_colour)
    : size_{std::max(size.columns, 1), std::max(size.rows, 1)},
      colour_(colour),
      true_colour_(colour && true_colour),
      cells_(static_cast<std::size_t>(size_.columns) * static_cast<std::size_t>(size_.rows)),
      cell_colours_(cells_.size()) {}

bool AnsiScreen::on_screen(CellPosition at) const {
  return at.row >= 1 && at.row <= size_.rows && at.column >= 1 && at.column <= size_.columns;
}

// Row by row from 1-based positions: with 80 columns, row 2, column 3 is 80 + 2 = 82. Nothing is
// checked here, so callers must clip first.
std::size_t AnsiScreen::index(int row, int column) const {
  return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(size_.columns) +
         static_cast<std::size_t>(column - 1);
}

Cell AnsiScreen::cell(CellPosition where) const {
  if (!on_screen(where)) return {};
  return cells_[index(where.row, where.column)];
}

void AnsiScreen::move_to(CellPosition to) {
  if (terminal_cursor_ && terminal_cursor_->row == to.row && terminal_cursor_->column == to.column) return;
  out_ += "\x1b[";
  append_number(out_, to.row);
  out_ += ';';
  append_number(out_, to.column);
  out_ += 'H';
  terminal_cursor_ = to;
}

void AnsiScreen::use_attribute(std::uint8_t attribute, const TrueColours& colours) {
  if (!colour_) return;
  if (terminal_attribute_ == attribute && terminal_colours_ == colours) return;
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  // The leading 0 drops bold, underline and such that another program may have left.
  out_ += "\x1b[0;";
  // The high bit blinks, as on a PC whose display has blinking on.
  bool bright = bright_backgrounds_ && (attribute & 0x80) != 0;
  // With blinking on, 0x9F gives blink, foreground 15 and background 1; with bright backgrounds
  // the same bit moves the background from 40 to 100 instead.
  if ((attribute & 0x80) && !bright) out_ += "5;";
  append_number(out_, ansi_foreground(foreground));
  out_ += ';';
  append_number(out_, (bright ? 100 : 40) + ansi_of_pc_colour[background]);
  // After the PC colours, so a terminal that knows no 24-bit colour keeps those.
  auto rgb = [&](int which, std::uint32_t value) {
    out_ += ';';
    append_number(out_, which);
    out_ += ";2;";
    append_number(out_, static_cast<int>(value >> 16));
    out_ += ';';
    append_number(out_, static_cast<int>((value >> 8) & 0xFF));
    out_ += ';';
    append_number(out_, static_cast<int>(value & 0xFF));
  };
  if (colours.foreground) rgb(38, *colours.foreground);
  if (colours.background) rgb(48, *colours.background);
  out_ += 'm';
  terminal_attribute_ = attribute;
  terminal_colours_ = colours;
}

void AnsiScreen::use_own_colours(std::optional<std::uint8_t> foreground) {
  if (!colour_) return;
  // Attributes end at 0xFF, so these keys can't match one: foreground 7 gives 0x107, none gives
  // 0x110.
  int key = own_colours_key + (foreground ? *foreground & 15 : 16);
  if (terminal_attribute_ == key && terminal_colours_ == TrueColours{}) return;
  // No background at all: the terminal's own shows, light or dark.
  out_ += "\x1b[0";
  if (foreground) {
    out_ += ';';
    append_number(out_, ansi_foreground(*foreground & 15));
  }
  out_ += 'm';
  terminal_attribute_ = key;
  terminal_colours_ = {};
}

void AnsiScreen::bright_backgrounds(bool on) {
  if (on == bright_backgrounds_) return;
  bright_backgrounds_ = on;
  terminal_attribute_.reset();  // the same attribute now asks for other colours
}

void AnsiScreen::true_colours(const TrueColours& colours) {
  if (true_colour_) true_colours_ = colours;
}

void AnsiScreen::stream_text(std::string_view bytes, std::uint8_t attribute) {
  use_attribute(attribute, true_colours_);
  for (unsigned char ch : bytes) out_ += cp437_glyph(ch);
  // Line ends, wrapping and scrolling in the text aren't followed, so the next move must be sent
  // in full.
  terminal_cursor_.reset();
}

void AnsiScreen::stream_own_text(std::string_view bytes, std::optional<std::uint8_t> foreground) {
  use_own_colours(foreground);
  for (unsigned char ch : bytes) out_ += cp437_glyph(ch);
  terminal_cursor_.reset();
}

// Sends the cell as the grid holds it, so the caller stores character and colours first.
void AnsiScreen::draw(CellPosition where) {
  const Cell& drawn = at(where.row, where.column);
  move_to(where);
  use_attribute(drawn.attribute, cell_colours_[index(where.row, where.column)]);
  out_ += cp437_glyph(drawn.ch);
  // After the last column terminals differ (a pending wrap or not): move afresh next time.
  if (where.column < size_.columns) {
    terminal_cursor_ = CellPosition{where.row, where.column + 1};
  } else {
    terminal_cursor_.reset();
  }
}

void AnsiScreen::put_char(CellPosition where, unsigned char ch, std::uint8_t attribute) {
  if (!on_screen(where)) return;
  at(where.row, where.column) = {ch, attribute};
  cell_colours_[index(where.row, where.column)] = true_colours_;
  draw(where);
}

void AnsiScreen::blank_row(int row, std::uint8_t attribute) {
  for (int column = 1; column <= size_.columns; ++column) {
    at(row, column) = {' ', attribute};
    cell_colours_[index(row, column)] = {};
  }
  move_to({row, 1});
  // The erased line takes the background of the attribute set.
  use_attribute(attribute);
  // Erases the whole line the cursor is on without moving it, so the remembered position stays
  // right.
  out_ += "\x1b[2K";
}

void AnsiScreen::fill(CellRect area, std::uint8_t attribute) {
  int top = std::max(area.top, 1);
  int bottom = std::min(area.bottom, size_.rows);
  int left = std::max(area.left, 1);
  int right = std::min(area.right, size_.columns);
  if (top > bottom || left > right) return;
  bool full_width = left == 1 && right == size_.columns;
  for (int row = top; row <= bottom; ++row) {
    if (full_width) {
      blank_row(row, attribute);
      continue;
    }
    for (int column = left; column <= right; ++column) {
      at(row, column) = {' ', attribute};
      cell_colours_[index(row, column)] = {};
      draw({row, column});
    }
  }
}

void AnsiScreen::scroll_up(CellRect area, std::uint8_t attribute) {
  int top = std::max(area.top, 1);
  int bottom = std::min(area.bottom, size_.rows);
  int left = std::max(area.left, 1);
  int right = std::min(area.right, size_.columns);
  if (top > bottom || left > right) return;
  // A terminal's scrolling region needs at least two lines, and a single row has nothing to move
  // up.
  if (top == bottom) {
    fill({top, left, bottom, right}, attribute);
    return;
  }
  // From the top down, so each row is copied before it is overwritten.
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      at(row, column) = at(row + 1, column);
      cell_colours_[index(row, column)] = cell_colours_[index(row + 1, column)];
    }
  }
  for (int column = left; column <= right; ++column) {
    at(bottom, column) = {' ', attribute};
    cell_colours_[index(bottom, column)] = {};
  }

  if (left != 1 || right != size_.columns) {
    // A terminal scrolls only whole lines: draw the part of the rectangle anew.
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) draw({row, column});
    }
    return;
  }
  // Rows 2 to 24 give "2;24r": only these lines scroll, and those outside stay put.
  out_ += "\x1b[";
  append_number(out_, top);
  out_ += ';';
  append_number(out_, bottom);
  out_ += 'r';
  terminal_cursor_.reset();  // setting the margins sends the cursor home
  move_to({bottom, 1});
  use_attribute(attribute);  // the line scrolled in takes this background
  // ESC D on the bottom margin scrolls the region up one line, then the margins go back to the
  // full screen, which sends the cursor home again. The literal is split because D is a hex digit
  // and would join the \x1b escape.
  out_ +=
      "\x1b"
      "D\x1b[r";
  terminal_cursor_.reset();
}

void AnsiScreen::place_cursor(CellPosition where) {
  move_to({std::clamp(where.row, 1, size_.rows), std::clamp(where.column, 1, size_.columns)});
}

void AnsiScreen::show_cursor(bool visible) { out_ += visible ? "\x1b[?25h" : "\x1b[?25l"; }

void AnsiScreen::reset_attributes() {
  if (!colour_) return;
  out_ += "\x1b[0m";
  terminal_attribute_.reset();
}

// For when something else has written to the terminal: the next move and colours are sent afresh.
// The grid is kept.
void AnsiScreen::terminal_written() {
  terminal_cursor_.reset();
  terminal_attribute_.reset();
}

void AnsiScreen::cursor_reported(CellPosition where) { terminal_cursor_ = where; }

// The remembered cursor and colours already count these bytes as sent, so they must reach the
// terminal complete and in order.
std::string AnsiScreen::take_output() {
  std::string taken;
  taken.swap(out_);
  return taken;
}

// Finds ESC [ row ; column R among other bytes, such as typed keys; the last complete report wins.
// "x", ESC, "[12;40R" gives row 12, column 40. Cut-off reports and zeros are passed over.
std::optional<CellPosition> parse_cursor_report(std::string_view bytes) {
  std::optional<CellPosition> found;
  for (std::size_t start = 0; start + 1 < bytes.size(); ++start) {
    if (bytes[start] != '\x1b' || bytes[start + 1] != '[') continue;
    std::size_t pos = start + 2;
    std::optional<int> row = read_number(bytes, pos);
    if (!row || pos >= bytes.size() || bytes[pos] != ';') continue;
    ++pos;
    std::optional<int> column = read_number(bytes, pos);
    if (!column || pos >= bytes.size() || bytes[pos] != 'R') continue;
    if (*row >= 1 && *column >= 1) found = CellPosition{*row, *column};
  }
  return found;
}

}  // namespace daygem
