#include "preview/html_text.h"

#include <cstddef>

#include "text/ascii.h"
#include "text/cp437_glyphs.h"

namespace daygem {

namespace {

/// Whether `text` holds non-ASCII text that is UTF-8 throughout, as a
/// DAYGEM.HOL written in a modern editor does: no overlong form, surrogate,
/// code past U+10FFFF or C1 control. A screen's code page 437 bytes are
/// almost never that.
bool utf8_text(std::string_view text) {
  bool wide = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    wide = true;
    const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || i + length > text.size()) return false;
    char32_t code = lead & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || code < 0xa0) return false;
    i += length;
  }
  return wide;
}

}  // namespace

std::string html_text(std::string_view text) {
  const bool utf8 = utf8_text(text);
  std::string out;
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
        } else if (ch >= 0x80 && !utf8) {
          out += cp437_glyph(ch);
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
  return out;
}

}  // namespace daygem
