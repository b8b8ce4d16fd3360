#include "check/check_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "calendar/date_pieces.h"
#include "calendar/date_rule.h"
#include "check/findings/findings.h"
#include "check/model/board.h"
#include "check/model/board_packages.h"
#include "check/model/config_reading.h"
#include "check/model/plan.h"
#include "check/setup/board_setup.h"
#include "check/setup/country_calendars.h"
#include "check/views/date_view.h"
#include "check/views/page_writer.h"
#include "check/views/plan_view.h"
#include "check/views/report_view.h"
#include "check/views/show_view.h"
#include "console/console.h"
#include "core/version.h"
#include "screens/run_command.h"
#include "screens/sibling_screens.h"
#include "text/ascii.h"

namespace daygem {

namespace {

void print_usage(Console& console) {
  console.set_colour(colour::text, Console::own_colour);
  for (const std::string& line : check_usage_lines()) console.print_line(line);
}

/// The clock's date, as the night's run takes it.
std::chrono::year_month_day today(Clock& clock) {
  DatePieces pieces = split_date(clock.date_text());
  std::optional<std::chrono::year_month_day> date = calendar_date(pieces.month_day, pieces.year_text);
  return date ? *date : std::chrono::year_month_day{std::chrono::year{2000} / 1 / 1};
}

/// The year of the clock's date.
std::chrono::year this_year(Clock& clock) { return today(clock).year(); }

/// The page's today, and the first day of its weeks: the one the country of
/// DAYGEM.HOL starts them on, else the locale's, else Sunday.
PageDays page_days(const Board& board, Clock& clock) {
  PageDays days;
  DatePieces pieces = split_date(clock.date_text());
  days.today = calendar_date(pieces.month_day, pieces.year_text);
  std::optional<std::chrono::weekday> first = country_first_weekday(board.holiday_file.country);
  if (!first) first = clock.first_weekday();
  if (first) days.first_weekday = *first;
  return days;
}

/// A usage error goes where errors go, so a report piped on stays clean.
int usage_error(Platform& platform, const std::string& error) {
  std::string text;
  std::string_view line_end = platform.console.line_end();
  for (const std::string& line : wrap("daygem-check: " + error, report_width))
    text += printable(line) + std::string(line_end);
  // The whole text is --help's; a script's log wants the fault.
  text += "try 'daygem-check --help'" + std::string(line_end);
  platform.console.write_stderr(text);
  return check_status::usage;
}

/// --date and --show: MM-DD in the year given, or in this one.
int dated_view(Console& console, Platform& platform, const Board& board, const CheckOptions& options) {
  // Without the file the table alone decides: MM-DD is the same day in every year.
  bool every_year = options.date_year == 0 && !board.has_holiday_file() && !options.from_today;
  std::chrono::year y = options.date_year ? std::chrono::year{options.date_year}
                        : every_year      ? std::chrono::year{2000}
                                          : this_year(platform.clock);
  std::string year_text = std::to_string(static_cast<int>(y));
  std::optional<std::chrono::year_month_day> date = options.from_today
                                                        ? std::chrono::year_month_day{std::chrono::sys_days{
                                                                                          today(platform.clock)} +
                                                                                      std::chrono::days{
                                                                                          *options.from_today}}
                                                        : calendar_date(options.month_day, year_text);
  if (!date)
    return usage_error(
        platform, year_text + " has no " + options.month_day + "; give a leap year, as in 2028-" + options.month_day);
  Plan plan = plan_date(board, *date);
  bool ready = options.mode == CheckOptions::Mode::show ? print_show(console, platform.files, board, plan)
                                                        : print_day(console, board, plan, every_year);
  return ready ? check_status::ready : check_status::problem;
}

int run(Console& console, Platform& platform, const CheckOptions& options) {
  if (options.mode == CheckOptions::Mode::help) {
    print_usage(console);
    return check_status::ready;
  }
  if (options.mode == CheckOptions::Mode::version) {
    console.print_line("daygem-check " + std::string(program_version));
    return check_status::ready;
  }
  if (!options.error.empty()) return usage_error(platform, options.error);
  // These make files where none are; they read no configuration.
  if (options.mode == CheckOptions::Mode::write_calendar)
    return options.country.empty()
               ? write_calendar(console, platform.files)
               : write_country_calendar(console, platform.files, *find_country_calendar(options.country));
  if (options.mode == CheckOptions::Mode::init) {
    NewBoard board{options.board_name, options.sysop_name};
    if (!options.country.empty()) board.calendar = find_country_calendar(options.country);
    if (!options.board_package.empty()) {
      board.package = find_board_package(options.board_package);
      LayoutSearch search = package_layout(platform.files, *board.package);
      if (!search.faulty.empty()) {
        print_wrapped(console, "daygem-check: can't look at " + search.faulty + ": " + search.fault + ".", 0,
                      colour::problem);
        return check_status::problem;
      }
      if (search.layout.empty()) return usage_error(platform, missing_layout_words(*board.package));
      board.layout = search.layout;
    }
    return init_board(console, platform.files, board);
  }
  if (!options.html_dir.empty() && !pages_in_this_build)
    return usage_error(platform, "--html is not in this build (it has no libansilove)");
  ConfigReading reading = read_config_for_check(platform.files, options.config_name);
  if (reading.error != 0) {
    print_unreadable(console, reading, options.quiet);
    return check_status::problem;
  }
  for (const std::string& extension : options.also) {
    if (is_own_extension(reading.config, extension))
      return usage_error(platform, "--also " + extension + " is the display file's own extension");
  }
  bool whole = options.mode == CheckOptions::Mode::check;
  Board board = read_board(platform.files, platform.commands, std::move(reading),
                           whole ? BoardReach::all : BoardReach::screens, &platform.clock, options.also);
  board.codes_named = options.codes;
  bool ready = true;
  if (whole) {
    ready = print_report(console, board, today(platform.clock), options.quiet);
  } else if (options.mode == CheckOptions::Mode::plan) {
    std::chrono::year year{options.year};
    Plan plan = plan_year(board, year);
    if (options.html_dir.empty()) {
      ready = print_plan(console, board, plan, year);
    } else if constexpr (pages_in_this_build) {
      ready = write_plan_page(console, platform.files, board, plan, options.html_dir,
                              picture_threads(platform.commands), page_days(board, platform.clock));
    }
  } else {
    return dated_view(console, platform, board, options);
  }
  return ready ? check_status::ready : check_status::problem;
}

}  // namespace

int run_check(Platform& platform, const std::vector<std::string>& args) {
  // A report or a year's plan runs longer than the screen: it flows into
  // the terminal's history instead of scrolling inside the window. Its
  // lines are this system's text, not a PC screen's.
  Console console(platform.console, Console::Flow::stream, Console::LineEnd::system);
  int status = run(console, platform, parse_options(args));
  console.finish();
  return status;
}

}  // namespace daygem
