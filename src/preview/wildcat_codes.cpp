// Wildcat!'s colour codes, as a Wildcat! colour chart gives them
// (WCCOLORS.TXT): @bf@, background then foreground, in the attribute
// byte's bits.
#include <string>

#include "preview/code_translation.h"
#include "text/ascii.h"

namespace daygem::codes {

Step wildcat_code(std::string_view rest, Output& out) {
  if (rest[0] != '@') return {};
  if (rest.size() < 4) return {0, true};
  int attribute = hex_attribute(rest[1], rest[2]);
  if (attribute >= 0 && rest[3] == '@') {
    out.set_attribute(static_cast<std::uint8_t>(attribute));
    return {4};
  }
  Step word = at_word(rest);
  if (word.taken == 0) return word;
  std::string_view code = rest.substr(0, word.taken);
  // Wildcat!'s words are in capitals; one in other letters is text.
  if (code.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos) return {};
  out.undrawn(code);
  return word;
}

}  // namespace daygem::codes
