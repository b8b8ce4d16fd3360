// The eight PC text colours and ANSI's eight, which name them in another order.
#pragma once

#include <cstdint>

namespace daygem {

/// The ANSI colour number (30 + n, 40 + n) of PC colour `n` (black, blue,
/// green, cyan, red, magenta, brown, grey). The swap is its own inverse, so
/// the same table gives the PC colour of an ANSI number.
inline constexpr int ansi_of_pc_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

/// The sixteen PC colours as a VGA shows them, 0xRRGGBB.
inline constexpr std::uint32_t pc_colour_rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

/// The PC colour among the first `count` (8 or 16) that lies nearest `rgb`.
constexpr int nearest_pc_colour(std::uint32_t rgb, int count) {
  auto part = [](std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); };
  int best = 0;
  long best_distance = -1;
  for (int n = 0; n < count; ++n) {
    long distance = 0;
    for (int shift : {16, 8, 0}) {
      long d = part(rgb, shift) - part(pc_colour_rgb[n], shift);
      distance += d * d;
    }
    if (best_distance < 0 || distance < best_distance) {
      best = n;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace daygem
