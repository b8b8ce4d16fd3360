#include "platform/terminal_manners.h"

#include <string_view>

namespace daygem {

TerminalManners terminal_manners(const char* no_color, const char* term) {
  TerminalManners manners;
  if (no_color && *no_color) manners.colour = false;
  if (term && std::string_view(term) == "dumb") manners = {false, false};
  return manners;
}

}  // namespace daygem
