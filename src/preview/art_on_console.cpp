/*
 * Prints each row up to its last cell that differs from a default Cell, with bright backgrounds
 * switched on around iCE drawings.
 */
#include "preview/art_on_console.h"

#include <span>

namespace daygem {

void draw_art(Console& console, const ScreenArt& art) {
  if (art.ice) console.bright_backgrounds(true);
  for (const ArtRow& row : art.rows) {
    std::size_t end = row.size();
    while (end > 0 && row[end - 1] == Cell{}) --end;
    console.print_cells(std::span<const Cell>(row.data(), end));
  }
  if (art.ice) console.bright_backgrounds(false);
}

}  // namespace daygem
