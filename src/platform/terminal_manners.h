// What the user lets the program send to a terminal, decided once for
// every console: NO_COLOR (any value but the empty one) takes the colours
// away, TERM=dumb every escape sequence, and COLORTERM=truecolor or 24bit
// lets 24-bit colours through. Text and layout stay the same.
#pragma once

namespace daygem {

struct TerminalManners {
  bool colour = true;
  bool escapes = true;  // cursor placing, clearing, scrolling
  bool true_colour = false;
};

/// From the values of NO_COLOR, TERM and COLORTERM; nullptr for one that is
/// not set. The Windows console passes neither TERM nor COLORTERM: it takes
/// no escape sequences from us, only PC attributes.
TerminalManners terminal_manners(const char* no_color, const char* term, const char* colorterm = nullptr);

}  // namespace daygem
