#include "platform/terminal_manners.h"

#include <string_view>

namespace daygem {

TerminalManners terminal_manners(const char* no_color, const char* term, const char* colorterm) {
  TerminalManners manners;
  if (colorterm)
    manners.true_colour = std::string_view(colorterm) == "truecolor" || std::string_view(colorterm) == "24bit";
  if (no_color && *no_color) manners.colour = manners.true_colour = false;
  if (term && std::string_view(term) == "dumb") manners = {false, false, false};
  return manners;
}

}  // namespace daygem
