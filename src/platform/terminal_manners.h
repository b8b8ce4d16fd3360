// What the user lets the program send to a terminal, decided once for
// every console: NO_COLOR (any value but the empty one) takes the colours
// away, TERM=dumb every escape sequence. Text and layout stay the same.
#pragma once

namespace daygem {

struct TerminalManners {
  bool colour = true;
  bool escapes = true;  // cursor placing, clearing, scrolling
};

/// From the values of NO_COLOR and TERM; nullptr for one that is not set.
/// The Windows console passes no TERM: it takes no escape sequences from us.
TerminalManners terminal_manners(const char* no_color, const char* term);

}  // namespace daygem
