#include "credits/stamp_credits.h"

#include "credits/credit_line.h"
#include "core/errors.h"

namespace daygem {

void stamp_credits(TextFile& file, Console& console, std::string_view display_path) {
  console.print_line("One moment please...");
  console.print_line("Adding credits to file...");
  Console::pause(2000);
  file.open_read(display_path);
  // An empty file (or one that starts with Ctrl-Z) has no line 1 to stamp.
  if (file.at_end()) raise_error(error::input_past_end);
  std::string screen = file.read_rest();
  file.close();
  file.open_write(display_path);
  file.write_bytes(stamp_first_line(screen));
}

}  // namespace daygem
