#include "preview/ansi_art.h"

#include <algorithm>
#include <optional>

#include "text/pc_colours.h"

namespace daygem {

namespace {

constexpr unsigned char esc = 0x1B;
constexpr unsigned char ctrl_z = 0x1A;
constexpr std::uint8_t plain = 0x07;
// A CSI longer than this is no sequence a screen uses: it is shown instead.
constexpr std::size_t longest_sequence = 32;

/// A control sequence "ESC [ parameters final", when the bytes at `at` hold
/// one with nothing but digits and ';' between.
struct Csi {
  std::vector<int> parameters;  // an empty parameter is -1
  char final = 0;
  std::size_t length = 0;  // from the ESC to the final byte, both included
};

std::optional<Csi> read_csi(std::string_view bytes, std::size_t at) {
  if (at + 1 >= bytes.size() || bytes[at + 1] != '[') return std::nullopt;
  Csi csi;
  int value = -1;
  for (std::size_t i = at + 2; i < bytes.size() && i - at < longest_sequence; ++i) {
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
      return std::nullopt;  // a private marker, an intermediate byte, a control
    }
  }
  return std::nullopt;
}

int parameter(const Csi& csi, std::size_t i, int missing) {
  if (i >= csi.parameters.size() || csi.parameters[i] < 0) return missing;
  return csi.parameters[i];
}

/// A count: missing or 0 both mean 1.
int count(const Csi& csi) { return std::max(parameter(csi, 0, 1), 1); }

class Painter {
 public:
  ScreenArt finish() {
    // A trailing row of blanks on black shows nothing.
    auto shows_something = [](const ArtRow& row) {
      return std::any_of(row.begin(), row.end(),
                         [](const Cell& cell) { return cell.ch != ' ' || (cell.attribute & 0x70) != 0; });
    };
    while (!art_.rows.empty() && !shows_something(art_.rows.back())) art_.rows.pop_back();
    return std::move(art_);
  }

  bool cut() const { return art_.cut; }

  void text(unsigned char ch) {
    if (column_ == art_columns) {
      column_ = 0;
      line_feed();
    }
    put(row_, column_, ch);
    ++column_;  // art_columns: the wrap is pending
  }

  void control(unsigned char ch) {
    switch (ch) {
      case '\r': column_ = 0; break;
      case '\n': line_feed(); break;
      case '\b': column_ = std::max(std::min(column_, art_columns - 1) - 1, 0); break;
      case '\t': column_ = std::min((std::min(column_, art_columns - 1) / 8 + 1) * 8, art_columns - 1); break;
      case '\0': break;
      default: text(ch);
    }
  }

  /// False for a sequence that does not take effect.
  bool sequence(const Csi& csi) {
    switch (csi.final) {
      case 'm': select_graphics(csi); return true;
      case 'A': move_to(row_ - count(csi), column_); return true;
      case 'B': move_to(row_ + count(csi), column_); return true;
      case 'C': move_to(row_, std::min(column_, art_columns - 1) + count(csi)); return true;
      case 'D': move_to(row_, std::min(column_, art_columns - 1) - count(csi)); return true;
      case 'H':
      case 'f': move_to(parameter(csi, 0, 1) - 1, parameter(csi, 1, 1) - 1); return true;
      case 'J': erase_display(parameter(csi, 0, 0)); return true;
      case 'K': erase_line(parameter(csi, 0, 0)); return true;
      case 's': save(); return true;
      case 'u': restore(); return true;
      default: return false;
    }
  }

  void save() { saved_ = {row_, column_}; }
  void restore() { move_to(saved_.first, saved_.second); }

 private:
  void line_feed() {
    if (row_ < art_page_rows - 1) {
      ++row_;
    } else {
      ++page_top_;  // the page scrolls; what left it stays above
    }
  }

  void move_to(int row, int column) {
    row_ = std::clamp(row, 0, art_page_rows - 1);
    column_ = std::clamp(column, 0, art_columns - 1);
  }

  void put(int row, int column, unsigned char ch) {
    std::size_t at = page_top_ + static_cast<std::size_t>(row);
    if (at >= art_max_rows) {
      art_.cut = true;
      return;
    }
    if (art_.rows.size() <= at) art_.rows.resize(at + 1);
    art_.rows[at][static_cast<std::size_t>(column)] = {ch, attribute()};
  }

  void blank(int row, int from, int to) {
    for (int column = from; column <= to; ++column) put(row, column, ' ');
  }

  void erase_line(int mode) {
    int column = std::min(column_, art_columns - 1);
    if (mode == 0) blank(row_, column, art_columns - 1);
    if (mode == 1) blank(row_, 0, column);
    if (mode == 2) blank(row_, 0, art_columns - 1);
  }

  void erase_display(int mode) {
    if (mode == 0) {
      erase_line(0);
      for (int row = row_ + 1; row < art_page_rows; ++row) blank(row, 0, art_columns - 1);
    } else if (mode == 1) {
      for (int row = 0; row < row_; ++row) blank(row, 0, art_columns - 1);
      erase_line(1);
    } else if (mode == 2) {
      // A fresh page below whatever the page holds, the cursor at its top
      // left as on a PC; a coloured clear colours the whole new page.
      page_top_ = std::max(page_top_, art_.rows.size());
      row_ = 0;
      column_ = 0;
      if ((attribute() & 0x70) != 0)
        for (int row = 0; row < art_page_rows; ++row) blank(row, 0, art_columns - 1);
    }
  }

  void select_graphics(const Csi& csi) {
    for (int parameter : csi.parameters) {
      int p = std::max(parameter, 0);
      if (p == 0) {
        foreground_ = 7;
        background_ = 0;
        bold_ = blink_ = reverse_ = false;
      } else if (p == 1) {
        bold_ = true;
      } else if (p == 5 || p == 6) {
        blink_ = true;
      } else if (p == 7) {
        reverse_ = true;
      } else if (p == 22) {
        bold_ = false;
      } else if (p == 25) {
        blink_ = false;
      } else if (p == 27) {
        reverse_ = false;
      } else if (p >= 30 && p <= 37) {
        foreground_ = ansi_of_pc_colour[p - 30];
      } else if (p == 39) {
        foreground_ = 7;
      } else if (p >= 40 && p <= 47) {
        background_ = ansi_of_pc_colour[p - 40];
      } else if (p == 49) {
        background_ = 0;
      } else if (p == 38 || p == 48) {
        return;  // the colour numbers after it are not attributes of their own
      }
    }
  }

  std::uint8_t attribute() const {
    int foreground = reverse_ ? background_ : foreground_;
    int background = reverse_ ? foreground_ : background_;
    return static_cast<std::uint8_t>((blink_ ? 0x80 : 0) | background << 4 | (bold_ ? 8 : 0) | foreground);
  }

  ScreenArt art_;
  std::size_t page_top_ = 0;  // the grid row of the page's first row
  int row_ = 0;               // within the page
  int column_ = 0;            // art_columns: a wrap is pending
  std::pair<int, int> saved_{0, 0};
  int foreground_ = 7;
  int background_ = 0;
  bool bold_ = false;
  bool blink_ = false;
  bool reverse_ = false;
};

}  // namespace

ScreenArt draw_ansi(std::string_view bytes) {
  Painter painter;
  for (std::size_t at = 0; at < bytes.size() && !painter.cut(); ++at) {
    auto ch = static_cast<unsigned char>(bytes[at]);
    if (ch == ctrl_z) break;
    if (ch != esc) {
      if (ch < 0x20 || ch == 0x7F)
        painter.control(ch);
      else
        painter.text(ch);
      continue;
    }
    if (at + 1 < bytes.size() && (bytes[at + 1] == '7' || bytes[at + 1] == '8')) {
      if (bytes[at + 1] == '7')
        painter.save();
      else
        painter.restore();
      ++at;
      continue;
    }
    std::optional<Csi> csi = read_csi(bytes, at);
    if (csi && painter.sequence(*csi)) {
      at += csi->length - 1;
      continue;
    }
    // Shown, not obeyed: the bytes after it are drawn as they come.
    painter.text('^');
    painter.text('[');
  }
  return painter.finish();
}

}  // namespace daygem
