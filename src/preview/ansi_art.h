// A screen's bytes drawn as a caller's ANSI terminal draws them: an
// 80-column grid of PC character cells that grows downward as the screen
// scrolls. Only the sequences ANSI screens are made of take effect; every
// other control is drawn as visible text, so nothing in a screen can reach a
// terminal, a picture or a page as a control.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "preview/sauce_record.h"

namespace daygem {

inline constexpr int art_columns = 80;
/// The caller's screen: cursor positions count within a page of this many rows.
inline constexpr int art_page_rows = 25;
/// The tallest drawing kept; a screen that runs on past it is cut there.
inline constexpr std::size_t art_max_rows = 1000;

using ArtRow = std::array<Cell, art_columns>;

using ArtColours = std::array<TrueColours, art_columns>;

struct ScreenArt {
  /// Top to bottom, from the last clear of the screen to the last row
  /// drawn; trailing rows that were only erased and show nothing are left out.
  std::vector<ArtRow> rows;
  /// Row for row beside `rows` once a 24-bit colour is drawn; empty before.
  std::vector<ArtColours> true_colours;
  /// The blink bit is a bright background: the SAUCE record's iCE flag, or
  /// ESC[?33h in force at the end (the display's mode, for all its cells).
  bool ice = false;
  /// An ESC[2J after line 1 cleared what line 1 drew.
  bool line_one_cleared = false;
  bool cut = false;  // the screen ran past art_max_rows
  std::optional<SauceRecord> sauce;
  /// The rows the screen draws from its last clear: more than rows.size() where it is cut.
  std::size_t screen_rows = 0;
};

/// Draws `bytes` up to the first Ctrl-Z (a SAUCE record after it is not
/// drawn, but read). CR, LF, BS and TAB move the cursor (a TAB past the
/// row's last stop to the next row); a character in the last column moves it
/// to the next row at once, unless ESC[?7l turned wrapping off; NUL is a
/// blank cell and BEL takes none. SGR (0, 1, 5, 7 and their resets, 30-37,
/// 39, 40-47, 49), PabloDraw's ESC[0;R;G;Bt and ESC[1;R;G;Bt, cursor up,
/// down, forward and back, CUP and HVP, ED, EL, ESC[s ESC[u ESC 7 ESC 8
/// take effect, and the modes ESC[...h and ESC[...l (?33 iCE colours, 7
/// wrapping; others are let be). ESC[2J clears the screen and homes the
/// cursor. Any other ESC[ is drawn as "^[" followed by the bytes after it;
/// an ESC before anything but '[' is dropped, and any other control byte is
/// drawn as its glyph.
ScreenArt draw_ansi(std::string_view bytes);

/// draw_ansi() of bytes that come piece by piece, holding only the cells
/// it keeps: a screen of any size in little memory.
class ArtDrawing {
 public:
  /// `ice`: the SAUCE record's iCE flag, where it is known before the bytes come.
  explicit ArtDrawing(bool ice = false);
  ArtDrawing(const ArtDrawing&) = delete;
  ArtDrawing& operator=(const ArtDrawing&) = delete;
  ~ArtDrawing();

  void feed(std::string_view bytes);
  /// The drawing of all the bytes fed, as draw_ansi() draws them; nullopt
  /// where the SAUCE record at their end gives iCE colours other than
  /// `ice` and cells already drawn depend on it: feed them again to an
  /// ArtDrawing(!ice).
  std::optional<ScreenArt> finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace daygem
