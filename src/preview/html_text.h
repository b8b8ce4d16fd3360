// Text for a page: what a screen or a board names, never taken as markup.
#pragma once

#include <string>
#include <string_view>

namespace daygem {

/// `text` as page text: markup characters escaped, control bytes made
/// visible; a text that is UTF-8 throughout as it is, any other's bytes past
/// ASCII as their code page 437 glyphs.
std::string html_text(std::string_view text);

}  // namespace daygem
