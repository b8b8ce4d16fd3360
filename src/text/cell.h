// One character cell of a PC text screen, as the console, the previews and
// the in-memory screen all hold it.
#pragma once

#include <cstdint>
#include <optional>

namespace daygem {

/// A code page 437 byte and its PC colour attribute (background in bits
/// 4-6, foreground in 0-3, blink or a bright background in bit 7).
struct Cell {
  unsigned char ch = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

/// A cell's 24-bit colours (0xRRGGBB), where a screen gave them (PabloDraw's
/// sequences); its attribute then holds the PC colours nearest them.
struct TrueColours {
  std::optional<std::uint32_t> foreground;
  std::optional<std::uint32_t> background;
  bool operator==(const TrueColours&) const = default;
};

}  // namespace daygem
