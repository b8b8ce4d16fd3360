/*
 * Builds the page text byte by byte, with markup characters matched first, then control bytes,
 * then those from 0x80 up.
 */
#include "preview/html_text.h"

#include "text/ascii.h"
#include "text/cp437_glyphs.h"

namespace daygem {

std::string html_text(std::string_view text) {
  std::string out;
  // Unsigned, since as a negative char 0xDB would fail the test for 0x80 and up.
  for (unsigned char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        if (is_control(ch)) {
          out += caret_text(ch);
        } else if (ch >= 0x80) {
          out += cp437_glyph(ch);
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
  return out;
}

}  // namespace daygem
