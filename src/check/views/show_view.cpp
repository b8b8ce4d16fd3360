#include "check/views/show_view.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calendar/date_pieces.h"
#include "calendar/holiday_file.h"
#include "check/findings/findings.h"
#include "check/findings/screen_words.h"
#include "check/findings/words.h"
#include "check/model/installed_screen.h"
#include "check/views/art_words.h"
#include "check/views/code_notes.h"
#include "check/views/day_words.h"
#include "preview/ansi_art.h"
#include "preview/art_on_console.h"
#include "screens/screen_paths.h"

namespace daygem {

namespace {

/// A screen shown, and when the run installs it.
struct Shown {
  const ScreenCheck* screen;  // the file installed; where nothing is, the one that fails
  std::string name;           // as the heading names it
  std::string when;           // "drawn 33.3% of the day: line 7 of DAYGEM.CFG"
  bool fatal = false;         // neither it nor DAYGEM.BBS installs: the run ends with a fatal report
};

std::string listed(const std::vector<std::string>& reasons) {
  std::string text;
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    if (i > 0) text += i + 1 == reasons.size() ? " and " : ", ";
    text += reasons[i];
  }
  return text;
}

/// DAYGEM.BBS where it stands in for `failed`; `failed` itself, fatal, where it can't.
Shown stand_in(const ScreenCheck& fallback, Shown failed, const std::string& reasons, const std::string& context) {
  if (fallback.installs()) return {&fallback, default_screen_name, context + "in place of " + reasons};
  failed.when = context + reasons + ", and " + default_screen_name + " (" + screen_fault(fallback) +
                ") can't stand in: the run ends with a fatal report";
  failed.fatal = true;
  return failed;
}

Shown one_screen(const Share& share, const ScreenCheck& fallback, const std::string& when) {
  Shown wanted{share.wanted, share.wanted->name, when};
  if (share.outcome == Outcome::installed) return wanted;
  return stand_in(fallback, wanted, shown(share.wanted->name) + " (" + screen_fault(*share.wanted) + ")", when + ", ");
}

/// The screens of a day that draws; `where` names screen n of those drawn from.
std::vector<Shown> drawn_screens(const DayScreens& kind, const ScreenCheck& fallback,
                                 const std::function<std::string(std::size_t)>& where) {
  std::vector<Shown> screens;
  std::vector<std::string> reasons;
  std::int32_t stand_in_times = 0;
  std::optional<Shown> failed;
  for (const Share& share : kind.shares) {
    if (!share.drawn()) continue;
    std::string times = share_text(share.times);
    if (share.outcome == Outcome::installed) {
      screens.push_back({share.wanted, share.wanted->name, "drawn " + times + " of the day: " + where(share.entry)});
      continue;
    }
    stand_in_times += share.times;
    if (!share.wanted) {
      reasons.push_back("the draws that find no name in the list (" + times + ")");
      continue;
    }
    if (!failed) failed = Shown{share.wanted, share.wanted->name, ""};
    reasons.push_back(shown(share.wanted->name) + " of " + where(share.entry) + " (" + screen_fault(*share.wanted) +
                      ", " + times + ")");
  }
  if (stand_in_times > 0)
    screens.push_back(stand_in(fallback, failed.value_or(Shown{&fallback, default_screen_name, ""}), listed(reasons),
                               "drawn " + share_text(stand_in_times) + " of the day, "));
  return screens;
}

/// The day's own screens in order, then DAYGEM.BBS for the draws and screens it stands in for.
std::vector<Shown> day_screens(const Board& board, const PlannedDay& day) {
  const DayScreens& kind = *day.screens;
  const ScreenCheck& fallback = *board.fallback;
  if (kind.holiday) {
    const Holiday& holiday = *kind.holiday->holiday;
    std::string what = month_day_text(day.date) + " is " + holiday.code +
                       (holiday.name.empty() ? "" : " (" + holiday.name + ")") +
                       (holiday.from_file() ? " by line " + std::to_string(holiday.line) + " of " + holiday_file_name
                                            : std::string(" in the holiday table"));
    if (!kind.drawn) return {one_screen(kind.shares.front(), fallback, "all day: " + what)};
    std::size_t count = kind.holiday->screens.size();
    return drawn_screens(kind, fallback, [&](std::size_t n) {
      return "screen " + std::to_string(n) + " of " + std::to_string(count) + ", " + what;
    });
  }
  if (!kind.drawn)
    return {one_screen(kind.shares.front(), fallback, "every ordinary day: " + count_rule(board.reading))};
  return drawn_screens(kind, fallback, [&](std::size_t n) {
    return "line " + std::to_string(board.reading.line_of(ConfigField::random_file, n)) + " of " +
           shown(board.reading.name);
  });
}

void draw_on_terminal(Console& console, const std::string& name, const InstalledArt& installed) {
  const ScreenArt& art = installed.art;
  draw_art(console, art);
  if (std::string undrawn = undrawn_note(installed.undrawn); !undrawn.empty())
    print_wrapped(console, undrawn, 0, colour::note);
  if (art.cut)
    print_wrapped(console, "(the screen runs on past " + std::to_string(art_max_rows) + " rows: the rest is not drawn)",
                  0, colour::warning);
  if (std::string unseen = credit_unseen_words(art); !unseen.empty())
    print_wrapped(console, shown(name) + " " + unseen + ".", 0, colour::warning);
}

/// Why a screen is not shown, or shown only in part: some of its bytes may
/// be written above already, and must not pass for the screen.
std::string unread_text(const std::string& path, const InstalledRead& read, bool bytes_above) {
  std::string name = shown(path);
  if (!bytes_above || read.handed == 0)
    return read.error != 0 ? name + " " + unread_words(read) : name + " " + unread_words(read) + ": it is not drawn.";
  if (read.error != 0)
    return name + " can't be read to its end: ERROR # " + std::to_string(read.error) +
           "; the bytes above are only its start.";
  return name + " " + unread_words(read) + ": the bytes above are not the screen the run installs.";
}

}  // namespace

bool print_show(Console& console, FileSystem& files, const Board& board, const Plan& plan) {
  bool ready = true;
  bool line_open = false;  // the last bytes written left a line unfinished
  BoardValues values = board.values_on(plan.days.front().date);
  for (const Shown& day : day_screens(board, plan.days.front())) {
    // Nothing of a screen left undrawn is said to be drawn.
    ScreenCodes codes = day.fatal || board.outside(*day.screen) ? ScreenCodes{} : board.codes_of(*day.screen);
    std::string heading = shown(day.name) + ", " + day.when;
    if (std::string note = codes_note(codes); !note.empty())
      heading += (console.on_console() ? "; drawn as " : "; in ") + note;
    if (!console.on_console()) {
      // One line, then the file's bytes as they are: the output is a display file.
      if (line_open) console.write_plain(console.line_end());
      console.set_colour(colour::heading, Console::own_colour);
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
    if (board.outside(*day.screen)) {
      // Not even redirected: the bytes of a file the board does not hold stay out of the output.
      print_wrapped(console, shown(day.screen->path) + ": " + outside_words(*day.screen) + ".", 0, colour::warning);
      line_open = false;
      continue;
    }
    const std::string& path = day.screen->path;
    if (console.on_console()) {
      InstalledArt installed = draw_installed(files, path, codes.family, values);
      if (!installed.read.whole()) {
        print_wrapped(console, unread_text(path, installed.read, false), 0, colour::problem);
        ready = false;
        line_open = false;
        continue;
      }
      draw_on_terminal(console, day.name, installed);
      console.set_colour(colour::text, Console::own_colour);
      console.print_line("");
      continue;
    }
    // The display file's bytes as they come: a screen of any size goes through in little memory.
    line_open = false;
    InstalledRead read = stream_installed(files, path, [&](std::string_view bytes) {
      console.write_plain(bytes);
      if (!bytes.empty()) line_open = bytes.back() != '\n';
    });
    if (!read.whole()) {
      if (line_open) console.write_plain(console.line_end());
      print_wrapped(console, unread_text(path, read, true), 0, colour::problem);
      ready = false;
      line_open = false;
    }
  }
  return ready;
}

}  // namespace daygem
