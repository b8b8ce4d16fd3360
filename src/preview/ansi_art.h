// A screen's bytes drawn as a caller's ANSI terminal draws them: an
// 80-column grid of PC character cells that grows downward as the screen
// scrolls. Only the sequences ANSI screens are made of take effect; every
// other control is drawn as visible text, so nothing in a screen can reach a
// terminal, a picture or a page as a control.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace daygem {

inline constexpr int art_columns = 80;
/// The caller's screen: cursor positions count within a page of this many rows.
inline constexpr int art_page_rows = 25;
/// The tallest drawing kept; a screen that runs on past it is cut there.
inline constexpr std::size_t art_max_rows = 1000;

using ArtRow = std::array<Cell, art_columns>;

struct ScreenArt {
  /// Top to bottom; trailing rows with nothing to see are left out.
  std::vector<ArtRow> rows;
  bool cut = false;  // the screen ran past art_max_rows
};

/// Draws `bytes` up to the first Ctrl-Z (a SAUCE record after it is not
/// drawn). CR, LF, BS and TAB move the cursor; SGR (0, 1, 5, 7 and their
/// resets, 30-37, 39, 40-47, 49), cursor up, down, forward and back, CUP and
/// HVP, ED, EL, ESC[s ESC[u ESC 7 ESC 8 take effect; NUL is dropped as
/// terminals drop it. ESC[2J starts a fresh page below what is drawn, its
/// cursor at the top left, so a preview keeps what the caller saw before
/// the clear. Any other ESC is drawn as "^[" followed by the bytes after it,
/// and any other control byte as its glyph.
ScreenArt draw_ansi(std::string_view bytes);

}  // namespace daygem
