// The PC character set as the screen shows it: every byte has a visible glyph,
// so text bytes never act as terminal controls.
#pragma once

#include <string_view>

namespace daygem {

/// The code page 437 glyph of `byte` in UTF-8; 0x00 is a blank.
std::string_view cp437_glyph(unsigned char byte);

}  // namespace daygem
