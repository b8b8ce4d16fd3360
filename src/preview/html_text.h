// Text for a page: what a screen or a board names, never taken as markup.
#pragma once

#include <string>
#include <string_view>

namespace daygem {

/// `text` as page text: markup characters escaped, code page 437 bytes as
/// their glyphs, control bytes made visible.
std::string html_text(std::string_view text);

}  // namespace daygem
