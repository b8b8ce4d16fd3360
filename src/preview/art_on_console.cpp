/*
 * Prints a drawn screen row by row as cells, with bright backgrounds switched on around the rows
 * when the art uses iCE colours.
 */
#include "preview/art_on_console.h"

#include <span>

namespace daygem {

void draw_art(Console& console, const ScreenArt& art) {
  if (art.ice) console.bright_backgrounds(true);
  for (std::size_t at = 0; at < art.rows.size(); ++at) {
    const ArtRow& row = art.rows[at];
    std::size_t end = row.size();
    // A space with a coloured background can be seen, so trimming stops at the first cell that
    // differs from the default in either grid.
    while (end > 0 && row[end - 1] == Cell{} &&
           (art.true_colours.empty() || art.true_colours[at][end - 1] == TrueColours{}))
      --end;
    std::span<const TrueColours> colours;
    if (at < art.true_colours.size()) colours = std::span<const TrueColours>(art.true_colours[at].data(), end);
    console.print_cells(std::span<const Cell>(row.data(), end), colours);
  }
  if (art.ice) console.bright_backgrounds(false);
}

}  // namespace daygem
