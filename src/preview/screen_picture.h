// A drawn screen as a PNG picture, in a PC code page 437 font, by libansilove.
#pragma once

#include <string>

#include "preview/ansi_art.h"

namespace daygem {

struct Picture {
  std::string png;  // the PNG file's bytes; empty when it could not be made
  int width = 0;    // in pixels
  int height = 0;
  std::string error;  // why there is no picture
};

/// The cells as the board's callers see them: blink left out, as a picture
/// can't blink, or a bright background where the art has iCE colours;
/// 24-bit colours in their own colour.
Picture picture_of(const ScreenArt& art);

/// The cells as libansilove's binary format holds them: a byte and its
/// attribute for each cell, 80 cells a row; the blink bit only with iCE colours.
std::string art_as_binary(const ScreenArt& art);

/// The cells as ANSI that libansilove draws cell for cell, 24-bit colours
/// as PabloDraw's sequences: every row whole, each cell's colours set anew
/// from a reset, so none of the loader's own readings of a sequence matter.
std::string art_as_ansi(const ScreenArt& art);

}  // namespace daygem
