// The eight PC text colours and ANSI's eight, which name them in another order.
#pragma once

namespace daygem {

/// The ANSI colour number (30 + n, 40 + n) of PC colour `n` (black, blue,
/// green, cyan, red, magenta, brown, grey). The swap is its own inverse, so
/// the same table gives the PC colour of an ANSI number.
inline constexpr int ansi_of_pc_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace daygem
