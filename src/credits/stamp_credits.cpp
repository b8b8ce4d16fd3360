#include "credits/stamp_credits.h"

#include "credits/credit_line.h"

namespace daygem {

void announce_stamp(Console& console) {
  console.print_line("One moment please...");
  console.print_line("Adding credits to file...");
  Console::pause(2000);
}

void stamp_credits(TextFile& file, Console& console, std::string_view display_path) {
  announce_stamp(console);
  file.open_read(display_path);
  file.rewrite(stamp_line_one(file));
}

}  // namespace daygem
