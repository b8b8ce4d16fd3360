#include "preview/art_painter.h"

#include <algorithm>

#include "text/pc_colours.h"

namespace daygem::art {

namespace {

int parameter(const Csi& csi, std::size_t i, int missing) {
  if (i >= csi.parameters.size() || csi.parameters[i] < 0) return missing;
  return csi.parameters[i];
}

/// A count: missing or 0 both mean 1.
int count(const Csi& csi) { return std::max(parameter(csi, 0, 1), 1); }

}  // namespace

std::optional<Csi> read_csi(std::string_view bytes, std::size_t at) {
  if (at + 1 >= bytes.size() || bytes[at + 1] != '[') return std::nullopt;
  Csi csi;
  std::size_t first = at + 2;
  if (first < bytes.size() && (bytes[first] == '?' || bytes[first] == '=')) csi.marker = bytes[first++];
  int value = -1;
  for (std::size_t i = first; i < bytes.size() && i - at < longest_sequence; ++i) {
    char c = bytes[i];
    if (c >= '0' && c <= '9') {
      value = std::min((value < 0 ? 0 : value) * 10 + (c - '0'), 9999);
    } else if (c == ';') {
      csi.parameters.push_back(value);
      value = -1;
    } else if (c >= 0x40 && c <= 0x7E) {
      csi.parameters.push_back(value);
      csi.final = c;
      csi.length = i - at + 1;
      return csi;
    } else {
      return std::nullopt;  // an intermediate byte, a control
    }
  }
  return std::nullopt;
}

ScreenArt Painter::finish() {
  while (art_.rows.size() > drawn_rows_ && !shows_something(art_.rows.size() - 1)) art_.rows.pop_back();
  if (!art_.true_colours.empty()) art_.true_colours.resize(art_.rows.size());
  art_.ice = ice_;
  art_.screen_rows = art_.cut ? std::max(drawn_rows_, put_rows_) : std::max(art_.rows.size(), drawn_rows_);
  return std::move(art_);
}

void Painter::text(unsigned char ch) {
  put(row_, column_, ch);
  drawn_rows_ = std::max(drawn_rows_, page_top_ + static_cast<std::size_t>(row_) + 1);
  if (column_ < art_columns - 1) {
    ++column_;
  } else if (wrap_) {
    // As on a PC: the last column moves the cursor on at once, so a CR LF after it adds a row.
    column_ = 0;
    line_feed();
  }
}

void Painter::control(unsigned char ch) {
  switch (ch) {
    case '\r': column_ = 0; break;
    case '\n': line_feed(); break;
    case '\b': column_ = std::max(column_ - 1, 0); break;
    case '\t': tab(); break;
    case '\a': break;  // a terminal beeps
    case '\0': text(' '); break;
    default: text(ch);
  }
}

bool Painter::sequence(const Csi& csi) {
  if (csi.final == 'h' || csi.final == 'l') {
    set_modes(csi, csi.final == 'h');
    return true;
  }
  if (csi.marker != 0) return false;
  switch (csi.final) {
    case 'm': select_graphics(csi); return true;
    case 't': return true_colour(csi);
    case 'A': move_to(row_ - count(csi), column_); return true;
    case 'B': move_to(row_ + count(csi), column_); return true;
    case 'C': move_to(row_, column_ + count(csi)); return true;
    case 'D': move_to(row_, column_ - count(csi)); return true;
    case 'H':
    case 'f': move_to(parameter(csi, 0, 1) - 1, parameter(csi, 1, 1) - 1); return true;
    case 'J': erase_display(parameter(csi, 0, 0)); return true;
    case 'K': erase_line(parameter(csi, 0, 0)); return true;
    case 's': save(); return true;
    case 'u': restore(); return true;
    default: return false;
  }
}

void Painter::tab() {
  int stop = (column_ / 8 + 1) * 8;
  if (stop < art_columns) {
    column_ = stop;
  } else if (wrap_) {
    // Past the row's last stop: on to the next row, as ANSI.SYS and SyncTERM go.
    column_ = 0;
    line_feed();
  } else {
    column_ = art_columns - 1;
  }
}

bool Painter::shows_something(std::size_t at) const {
  const ArtRow& row = art_.rows[at];
  for (std::size_t column = 0; column < row.size(); ++column) {
    const Cell& cell = row[column];
    if (cell.ch != ' ' || (cell.attribute & 0x70) != 0 || (ice_ && (cell.attribute & 0x80) != 0)) return true;
    if (!art_.true_colours.empty() && art_.true_colours[at][column].background.value_or(0) != 0) return true;
  }
  return false;
}

void Painter::line_feed() {
  if (row_ < art_page_rows - 1) {
    ++row_;
  } else {
    ++page_top_;  // the page scrolls; what left it stays above
  }
}

void Painter::move_to(int row, int column) {
  row_ = std::clamp(row, 0, art_page_rows - 1);
  column_ = std::clamp(column, 0, art_columns - 1);
}

void Painter::put(int row, int column, unsigned char ch) {
  std::size_t at = page_top_ + static_cast<std::size_t>(row);
  put_rows_ = std::max(put_rows_, at + 1);
  if (at >= art_max_rows) {
    art_.cut = true;
    return;
  }
  if (art_.rows.size() <= at) art_.rows.resize(at + 1);
  auto [attribute, colours] = colours_taken();
  art_.rows[at][static_cast<std::size_t>(column)] = {ch, attribute};
  if (colours == TrueColours{} && art_.true_colours.empty()) return;
  if (art_.true_colours.size() < art_.rows.size()) art_.true_colours.resize(art_.rows.size());
  art_.true_colours[at][static_cast<std::size_t>(column)] = colours;
}

void Painter::blank(int row, int from, int to) {
  for (int column = from; column <= to; ++column) put(row, column, ' ');
}

void Painter::erase_line(int mode) {
  if (mode == 0) blank(row_, column_, art_columns - 1);
  if (mode == 1) blank(row_, 0, column_);
  if (mode == 2) blank(row_, 0, art_columns - 1);
}

void Painter::erase_display(int mode) {
  if (mode == 0) {
    erase_line(0);
    for (int row = row_ + 1; row < art_page_rows; ++row) blank(row, 0, art_columns - 1);
  } else if (mode == 1) {
    for (int row = 0; row < row_; ++row) blank(row, 0, art_columns - 1);
    erase_line(1);
  } else if (mode == 2) {
    clear_screen();
  }
}

void Painter::clear_screen() {
  // What the caller saw before is gone, the cursor at the top left; a
  // coloured clear colours the whole screen.
  if (past_line_one_ && !art_.rows.empty()) art_.line_one_cleared = true;
  art_.rows.clear();
  art_.true_colours.clear();
  art_.cut = false;
  page_top_ = 0;
  drawn_rows_ = 0;
  put_rows_ = 0;
  row_ = 0;
  column_ = 0;
  if ((colours_taken().first & 0x70) != 0 || background24_)
    for (int row = 0; row < art_page_rows; ++row) blank(row, 0, art_columns - 1);
}

void Painter::set_modes(const Csi& csi, bool on) {
  for (int p : csi.parameters) {
    if (p == 33 && csi.marker == '?') {
      ice_ = on;
      ice_set_ = true;
    }
    if (p == 7) wrap_ = on;
  }
}

bool Painter::true_colour(const Csi& csi) {
  int which = parameter(csi, 0, 0);
  if (which != 0 && which != 1) return false;
  std::uint32_t rgb = 0;
  for (std::size_t i = 1; i <= 3; ++i) rgb = rgb << 8 | static_cast<std::uint32_t>(std::min(parameter(csi, i, 0), 255));
  (which == 0 ? background24_ : foreground24_) = rgb;
  return true;
}

void Painter::select_graphics(const Csi& csi) {
  for (int parameter : csi.parameters) {
    int p = std::max(parameter, 0);
    if (p == 38 || p == 48) return;  // the colour numbers after it are not attributes of their own
    select_one(p);
  }
}

void Painter::select_one(int p) {
  // A palette colour (and bold, blink: the bright palette) takes the place of a 24-bit one.
  if (p == 0) {
    foreground_ = 7;
    background_ = 0;
    bold_ = blink_ = reverse_ = false;
    foreground24_.reset();
    background24_.reset();
  } else if (p == 1) {
    bold_ = true;
    foreground24_.reset();
  } else if (p == 5 || p == 6) {
    blink_ = true;
    background24_.reset();
  } else if (p == 7 || p == 27) {
    reverse_ = p == 7;
  } else if (p == 22) {
    bold_ = false;
  } else if (p == 25) {
    blink_ = false;
  } else if ((p >= 30 && p <= 37) || p == 39) {
    foreground_ = p == 39 ? 7 : ansi_of_pc_colour[p - 30];
    foreground24_.reset();
  } else if ((p >= 40 && p <= 47) || p == 49) {
    background_ = p == 49 ? 0 : ansi_of_pc_colour[p - 40];
    background24_.reset();
  }
}

/// colours_now() for what is drawn: a 24-bit background takes its PC
/// colour by the iCE setting, which the SAUCE record may yet change.
std::pair<std::uint8_t, TrueColours> Painter::colours_taken() {
  std::pair<std::uint8_t, TrueColours> colours = colours_now();
  if (colours.second.background && !ice_set_) started_ice_mattered_ = true;
  return colours;
}

/// The attribute of a cell drawn now, its PC colours the nearest to any
/// 24-bit ones, and those 24-bit colours.
std::pair<std::uint8_t, TrueColours> Painter::colours_now() const {
  int foreground = (reverse_ ? background_ : foreground_) | (bold_ ? 8 : 0);
  int background = reverse_ ? foreground_ : background_;
  bool high_bit = blink_;
  TrueColours colours{reverse_ ? background24_ : foreground24_, reverse_ ? foreground24_ : background24_};
  if (colours.foreground) foreground = nearest_pc_colour(*colours.foreground, 16);
  if (colours.background) {
    // Only iCE colours give a bright background; otherwise the high bit still blinks.
    int nearest = nearest_pc_colour(*colours.background, ice_ ? 16 : 8);
    background = nearest & 7;
    if (ice_) high_bit = nearest >= 8;
  }
  return {static_cast<std::uint8_t>((high_bit ? 0x80 : 0) | background << 4 | foreground), colours};
}

}  // namespace daygem::art
