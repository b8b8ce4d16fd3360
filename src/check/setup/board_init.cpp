// --init: a new board's directories, default screen, calendar and
// DAYGEM.CFG, and what the sysop does next.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/own_dates.h"
#include "check/findings/words.h"
#include "check/model/board_probes.h"
#include "check/model/config_reading.h"
#include "check/setup/board_setup.h"
#include "check/setup/setup_files.h"
#include "core/screen_config.h"
#include "screens/screen_paths.h"
#include "screens/sibling_screens.h"
#include "text/ascii.h"

namespace daygem {

using namespace board_setup;

namespace {

constexpr const char* display_dir = "DISP";
constexpr const char* display_file = "WELCOME1.BBS";
constexpr const char* board_placeholder = "MY BOARD";
constexpr const char* sysop_placeholder = "SYSOP";

/// The default screen of a new board: a clear line 1, which the stamp keeps
/// whole, then a greeting.
std::string default_screen(const std::string& board_name, char separator) {
  std::string text = "\x1b[0m\x1b[2J\r\n";
  text += "\r\n\x1b[1;36m  Welcome to " + board_name + "!\x1b[0m\r\n\r\n";
  text += "\x1b[37m  This is DAYGEM.BBS, the default screen. The sysop has yet to draw\r\n";
  text += "  this board's own screens in " + std::string(screen_dir) + separator + ".\x1b[0m\r\n\r\n";
  return text;
}

/// The largest screen of the board's own that --init takes as the default screen.
constexpr std::size_t max_taken_screen = 1 << 20;

/// The board's own screen `name`, as --init takes it.
struct OwnScreen {
  std::optional<std::string> bytes;  // none: not there, or not a screen to take
  bool failed = false;               // it is there, and could not be looked at or read
};

OwnScreen board_screen(FileSystem& files, const std::string& name) {
  FileFacts facts = file_facts_of(files, name);
  if (facts.fault != FileFault::none) return {std::nullopt, true};
  if (facts.kind != EntryKind::regular || facts.size == 0 || facts.size > max_taken_screen) return {};
  std::optional<std::string> bytes = file_start(files, name, max_taken_screen);
  return {bytes, !bytes};
}

/// `layout` ('/' between names) with the system's own separator.
std::string with_separator(std::string_view layout, char separator) {
  std::string text(layout);
  std::replace(text.begin(), text.end(), '/', separator);
  return text;
}

/// Where a new board's files go, and the DAYGEM.CFG that names them.
struct NewLayout {
  char separator = '/';
  std::string screens, display, display_name, board_name, sysop_name, config;
};

NewLayout new_layout(FileSystem& files, const NewBoard& names) {
  NewLayout at;
  // The separator the system's own names take; both work on both.
  at.separator = has_drive_letters(files) ? '\\' : '/';
  const BoardPackage* package = names.package;
  at.screens = std::string(screen_dir) + at.separator;
  at.display = package ? with_separator(names.layout, at.separator) : std::string(display_dir) + at.separator;
  at.display_name = package ? std::string(package->display_file) : display_file;
  at.board_name = names.board_name.empty() ? board_placeholder : names.board_name;
  at.sysop_name = names.sysop_name.empty() ? sysop_placeholder : names.sysop_name;
  at.config = at.board_name + "\r\n" + at.sysop_name + "\r\n" + at.display_name + "\r\n" + at.screens + "\r\n" +
              at.display + "\r\n1\r\n" + default_screen_name + "\r\n";
  return at;
}

/// Says so where a DAYGEM.CFG of the board's own is here: --init then does nothing.
bool config_is_there(Console& console, FileSystem& files, const std::string& config) {
  if (find_file(files, config_file_name, config).kind != Found::Kind::board_own) return false;
  std::string text = std::string(config_file_name) +
                     " is here already: --init sets up a new board only, and changed "
                     "nothing. daygem-check checks this one; daygem-check "
                     "--write-calendar XX writes the calendar of country XX as " +
                     holiday_file_name + ", in place of one that DayGem wrote.";
  if (int error = read_config_for_check(files).error; error != 0)
    text += " The run can't read this " + std::string(config_file_name) + " whole (" +
            unbroken("ERROR # " + std::to_string(error)) +
            "): where it is what an earlier --init left, move it aside and run daygem-check --init again.";
  print_wrapped(console, text, 0, colour::problem);
  return true;
}

/// The default screen and its forms, as --init writes them.
struct DefaultScreens {
  std::string fallback;
  std::string fallback_what = "the default screen, shown until there are others";
  std::vector<std::string> forms;  // the forms the board has, in its letter case
  std::vector<std::optional<std::string>> form_bytes;
  bool board_read = true;
};

// The board's own screen and its forms become the default screen and its
// forms: the run replaces them each night, and this keeps what they showed.
DefaultScreens default_screens(FileSystem& files, Steps& steps, const NewLayout& at, const BoardPackage* package) {
  DefaultScreens made;
  made.fallback = package ? package_screen(*package, at.board_name, at.separator)
                          : default_screen(at.board_name, at.separator);
  auto take = [&](const std::string& name) {
    OwnScreen own = board_screen(files, name);
    if (own.failed) {
      steps.problem(name, "can't read " + name + ", the board's own screen, to keep it in " + at.screens + ".");
      made.board_read = false;
    }
    return own.bytes;
  };
  if (!package) return made;
  if (std::optional<std::string> own = take(at.display + at.display_name)) {
    made.fallback = *own;
    made.fallback_what = "the default screen, " + at.display + at.display_name + " as it was";
  }
  for (std::string_view form : package->forms) {
    std::string name = at.display + sibling_name(at.display_name, form);
    FileFacts facts = file_facts_of(files, name);
    if (facts.fault != FileFault::none) {
      steps.problem(name, "can't look at " + name + ", a form of the board's own screen.");
      made.board_read = false;
    } else if (facts.kind == EntryKind::regular) {
      made.forms.emplace_back(form);
      made.form_bytes.push_back(take(name));
    }
  }
  return made;
}

/// Makes what is not there; DAYGEM.CFG last.
void make_board(FileSystem& files, Steps& steps, const NewLayout& at, const DefaultScreens& made,
                const NewBoard& names) {
  bool screens_there = made.board_read && steps.directory(screen_dir, at.screens, "the screen directory");
  bool fallback_there = screens_there &&
                        steps.file(at.screens + default_screen_name, made.fallback, made.fallback_what);
  for (std::size_t i = 0; i < made.forms.size(); ++i) {
    std::string board_form = at.display + sibling_name(at.display_name, made.forms[i]);
    fallback_there = fallback_there &&
                     steps.file(at.screens + sibling_name(default_screen_name, upper_case(made.forms[i])),
                                made.form_bytes[i] ? *made.form_bytes[i] : made.fallback,
                                "its form for --also " + made.forms[i] + ", " + board_form + " as it was");
  }
  bool display_there = names.package ? made.board_read
                                     : steps.directory(display_dir, at.display, "the display directory");
  const CountryCalendar* country = names.calendar;
  std::string calendar_what = calendar_words(country);
  if (country) calendar_what += " in place of the built-in table";
  bool calendar_there = steps.file(
      holiday_file_name, country ? country->text : own_dates_file_text(), calendar_what, [&]() -> std::string {
        WrittenCalendar there = written_calendar(files, holiday_file_name);
        if (!there.written) return "the board's own calendar";
        std::string words = as_written(there);
        if (country && !same_calendar(there, country))
          words += " (daygem-check --write-calendar " + std::string(country->code) + " puts " +
                   (there.country == country ? "today's" : calendar_words(country)) + " in its place)";
        return words;
      });
  // Written last, and only once the rest is whole: while it is missing, a
  // second --init finishes what the first could not.
  if (screens_there && fallback_there && display_there && calendar_there) {
    steps.file(config_file_name, at.config,
               "the board " + at.board_name + ", its sysop " + at.sysop_name + ", the display file " + at.display +
                   at.display_name + ", and " + default_screen_name + " for ordinary days");
  } else {
    steps.note("left " + std::string(config_file_name) + " unwritten, as it comes last, once the rest is whole.");
  }
}

/// The numbered steps the sysop takes next.
void print_next(Console& console, const NewBoard& names, const NewLayout& at, const std::vector<std::string>& forms) {
  const BoardPackage* package = names.package;
  print_wrapped(console, "Next:");
  std::vector<std::string> next;
  if (names.board_name.empty() || names.sysop_name.empty())
    next.push_back("Write the board's name and the sysop's on lines 1 and 2 of " + std::string(config_file_name) +
                   " (or start afresh with --board NAME --sysop NAME).");
  next.push_back("Put the screens in " + at.screens +
                 ": one for each holiday, named by its code (XMAS.BBS, NEWY.BBS; "
                 "daygem-check --plan YEAR lists them), and those of ordinary days, named on lines 7 on of " +
                 config_file_name + " with their count on line 6.");
  if (package) {
    std::string set = at.display + at.display_name;
    for (const std::string& form : forms) set += ", " + at.display + sibling_name(at.display_name, form);
    std::string screens_forms;
    for (const std::string& form : forms)
      screens_forms += (screens_forms.empty() ? "" : ", ") + sibling_name("XMAS", upper_case(form));
    next.push_back("Each night daygem puts the day's screen in place of " + set + ", in " +
                   std::string(package->title) + "'s " + std::string(package->colour_words) +
                   (forms.empty() ? "" : "; each screen wants its forms beside it (" + screens_forms + ")") + ".");
  } else {
    next.push_back("Have the board show " + at.display + display_file +
                   ", or name its own display file on lines 3 and 5.");
  }
  next.push_back(std::string("Run daygem-check") +
                 (package
                      ? " (it names the board's own screens that show in place of " + at.display_name + " or beside it)"
                      : "") +
                 ", then daygem each night in this directory.");
  for (std::size_t i = 0; i < next.size(); ++i) {
    console.print_text("  " + std::to_string(i + 1) + ". ");
    print_wrapped(console, next[i], 5);
  }
}

}  // namespace

int init_board(Console& console, FileSystem& files, const NewBoard& names) {
  const NewLayout at = new_layout(files, names);
  if (config_is_there(console, files, at.config)) return 1;
  Steps steps(files);
  const DefaultScreens made = default_screens(files, steps, at, names.package);
  make_board(files, steps, at, made, names);

  const BoardPackage* package = names.package;
  print_heading(console, package ? "DayGem: a new board on " + std::string(package->title) + " in this directory"
                                 : std::string("DayGem: a new board in this directory"));
  console.print_line("");
  for (const Finding& finding : steps.findings()) print_finding(console, finding);
  console.print_line("");
  if (!steps.whole()) {
    print_wrapped(console,
                  "The board is not whole: mend what failed, then run daygem-check --init again; it keeps "
                  "what it made.",
                  0, colour::problem);
    return 1;
  }
  print_next(console, names, at, made.forms);
  if (package) print_nightly_job(console, files, made.forms, at.separator);
  return 0;
}

}  // namespace daygem
