#include "check/screen_show.h"

#include <string>
#include <vector>

#include "preview/ansi_art.h"
#include "preview/art_on_console.h"
#include "check/day_screens.h"
#include "check/findings.h"
#include "check/installed_screen.h"

namespace daygem {

namespace {

void draw_on_terminal(Console& console, const InstalledBytes& installed) {
  ScreenArt art = draw_ansi(installed.bytes);
  draw_art(console, art);
  if (art.cut)
    print_wrapped(console, "(the screen runs on past " + std::to_string(art_max_rows) + " rows: the rest is not drawn)",
                  0, colour::warning);
}

}  // namespace

bool print_show(Console& console, FileSystem& files, const ConfigReading& reading, int year,
                std::string_view month_day) {
  std::vector<DayScreen> screens = day_screens(files, reading, year, month_day);
  bool ready = true;
  bool line_open = false;  // the last bytes written left a line unfinished
  for (const DayScreen& day : screens) {
    std::string heading = shown(day.screen.name) + ", " + day.when;
    if (!console.on_console()) {
      // One line, then the file's bytes as they are: the output is a display file.
      if (line_open) console.write_plain("\r\n");
      console.set_colour(colour::heading, 0);
      console.print_line(printable(heading));
    } else {
      print_heading(console, heading);
    }
    if (day.fatal) {
      ready = false;
      if (console.on_console()) console.print_line("");
      line_open = false;
      continue;
    }
    InstalledBytes installed = installed_bytes(files, day.screen.path);
    if (installed.error != 0) {
      print_wrapped(console, shown(day.screen.path) + " can't be read: ERROR # " + std::to_string(installed.error),
                    0, colour::problem);
      ready = false;
      line_open = false;
      continue;
    }
    if (console.on_console()) {
      draw_on_terminal(console, installed);
      console.set_colour(colour::text, 0);
      console.print_line("");
    } else {
      console.write_plain(installed.bytes);
      line_open = !installed.bytes.empty() && installed.bytes.back() != '\n';
    }
  }
  return ready;
}

}  // namespace daygem
