// The grid ANSI art draws on, and the control sequences it obeys: what
// draw_ansi() and ArtDrawing share, apart from how the bytes come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "preview/ansi_art.h"

namespace daygem::art {

inline constexpr unsigned char esc = 0x1B;
inline constexpr unsigned char ctrl_z = 0x1A;
// A CSI longer than this is no sequence a screen uses: it is shown instead.
inline constexpr std::size_t longest_sequence = 32;

/// A control sequence "ESC [ marker parameters final", when the bytes at
/// `at` hold one with nothing but digits and ';' between, after an optional
/// '?' or '=' that marks a private mode.
struct Csi {
  std::vector<int> parameters;  // an empty parameter is -1
  char marker = 0;
  char final = 0;
  std::size_t length = 0;  // from the ESC to the final byte, both included
};

std::optional<Csi> read_csi(std::string_view bytes, std::size_t at);

/// The cells, the cursor and the colours of a screen being drawn.
class Painter {
 public:
  explicit Painter(bool ice) : ice_(ice) {}

  ScreenArt finish();
  void past_line_one() { past_line_one_ = true; }

  /// Whether a cell kept so far took its colour from the iCE setting the
  /// painter started with (no ESC[?33h or l came before it).
  bool started_ice_mattered() const { return started_ice_mattered_; }
  /// The iCE setting the SAUCE record gives, learnt at the end: it holds
  /// where no mode sequence set one.
  void start_ice(bool ice) {
    if (!ice_set_) ice_ = ice;
  }

  void text(unsigned char ch);
  void control(unsigned char ch);
  /// False for a sequence that does not take effect.
  bool sequence(const Csi& csi);
  void save() { saved_ = {row_, column_}; }
  void restore() { move_to(saved_.first, saved_.second); }

 private:
  bool shows_something(std::size_t at) const;
  void line_feed();
  void tab();
  void move_to(int row, int column);
  void put(int row, int column, unsigned char ch);
  void blank(int row, int from, int to);
  void erase_line(int mode);
  void erase_display(int mode);
  void clear_screen();
  void set_modes(const Csi& csi, bool on);
  bool true_colour(const Csi& csi);
  void select_graphics(const Csi& csi);
  void select_one(int p);
  std::pair<std::uint8_t, TrueColours> colours_taken();
  std::pair<std::uint8_t, TrueColours> colours_now() const;

  ScreenArt art_;
  std::size_t page_top_ = 0;    // the grid row of the page's first row
  std::size_t drawn_rows_ = 0;  // the grid rows down to the last a character was drawn in
  std::size_t put_rows_ = 0;    // down to the last any cell was drawn in, kept or not
  int row_ = 0;                 // within the page
  int column_ = 0;
  std::pair<int, int> saved_{0, 0};
  int foreground_ = 7;
  int background_ = 0;
  std::optional<std::uint32_t> foreground24_;
  std::optional<std::uint32_t> background24_;
  bool bold_ = false;
  bool blink_ = false;
  bool reverse_ = false;
  bool ice_;
  bool wrap_ = true;
  bool past_line_one_ = false;
  bool ice_set_ = false;  // by ESC[?33h or l
  bool started_ice_mattered_ = false;
};

}  // namespace daygem::art
