// A drawn screen put on the console as its cells, so nothing in the screen
// reaches the terminal as a control.
#pragma once

#include "console/console.h"
#include "preview/ansi_art.h"

namespace daygem {

/// Each row of `art` as a line of cells, without the blanks that show
/// nothing at its end: a narrower terminal wraps only what is there to see.
/// iCE colours show as bright backgrounds; 24-bit colours as they are where
/// the terminal takes them, elsewhere as the PC colours nearest them.
void draw_art(Console& console, const ScreenArt& art);

}  // namespace daygem
