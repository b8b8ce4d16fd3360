// daygem-check's command line: a row per option, and the usage text from the rows.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>

#include "calendar/date_pieces.h"
#include "calendar/date_rule.h"
#include "check/check_run.h"
#include "check/findings/findings.h"
#include "check/model/board_packages.h"
#include "check/setup/country_calendars.h"
#include "screens/sibling_screens.h"
#include "text/ascii.h"

namespace daygem {

namespace {

constexpr const char* usage_head[] = {
    "usage: daygem-check [--config FILE] [--quiet | --plan YEAR [--html DIR]]",
    "       daygem-check [--config FILE] --date DATE | --show DATE",
    "       daygem-check --write-calendar [XX]",
    "       daygem-check --init [--for PACKAGE] [--calendar XX] [--board NAME]",
    "                    [--sysop NAME]",
    "       daygem-check --help | --version",
    "",
    "Run it in the board's directory. It reads DAYGEM.CFG and DAYGEM.HOL as daygem",
    "does and tells what the night's run would meet there; it changes nothing on",
    "the board but with --write-calendar and --init, which add files and replace",
    "only a DAYGEM.HOL that DayGem wrote.",
    "",
    "  (no option)     check the configuration, every screen and the display file",
};

constexpr const char* usage_tail[] = {
    "",
    "Exit status: 0 the board is ready, 1 the check found a problem, 2 a usage error;",
    "for --write-calendar and --init, 1: lines lack or a file was not written.",
};

/// What --board and --sysop take: far more than a greeting shows.
constexpr std::size_t max_name_length = 80;

/// Why a year of four digits is refused: one wording for every option, as
/// the calendar starts at first_year. Empty when it is taken.
std::string year_refusal(std::string_view option, int year) {
  if (year >= first_year) return "";
  char written[16];
  std::snprintf(written, sizeof written, "%04d", year);
  return std::string(option) + " takes a year from " + std::to_string(first_year) + " to " + std::to_string(last_year) +
         ", not " + written;
}

/// "12-25" (no year), "2027-12-25" or "12-25-2027", as the whole text.
std::optional<WrittenDate> date_option(std::string_view text) {
  std::optional<WrittenDate> date = written_date_at(text, 0, true);
  if (date && date->length != text.size()) return std::nullopt;
  return date;
}

/// The month and day in their ranges, any day that some year has.
bool read_day_option(const std::optional<WrittenDate>& date, CheckOptions& options) {
  if (!date) return false;
  options.date_year = date->year.value_or(0);
  // 2000 has every month and day, 02-29 as well.
  std::chrono::year y{options.date_year ? options.date_year : 2000};
  const std::chrono::year_month_day day{y, std::chrono::month{date->month}, std::chrono::day{date->day}};
  if (!day.ok()) return false;
  options.month_day = month_day_text(day);
  return true;
}

/// The options as the loop reads them.
struct OptionReading {
  CheckOptions options;
  bool config_given = false;    // its default is a name as well
  bool calendar_given = false;  // the country is --write-calendar's as well
  bool done = false;            // --help or --version: the rest is not read
};

/// Where an option's value comes from.
enum class Takes {
  nothing,
  value,        // the next argument, which must be there
  next_if_any,  // the next argument; at the end none, which the option's own words refuse
  no_option,    // the next argument unless it is an option: a country's code never is one
};

/// Why the option is refused, empty when it is taken; value is null when it took none.
using OptionSetter = std::string (*)(OptionReading&, const std::string& name, const std::string* value);

struct OptionRow {
  std::array<std::string_view, 3> names;
  Takes takes;
  OptionSetter set;
  std::string_view usage;  // its lines of the usage text
};

std::string set_stop(OptionReading& reading, const std::string& name, const std::string*) {
  reading.options.mode = name == "--version" ? CheckOptions::Mode::version : CheckOptions::Mode::help;
  reading.done = true;
  return "";
}

std::string set_config(OptionReading& reading, const std::string&, const std::string* value) {
  if (reading.config_given) return "give --config only once";
  if (value->empty()) return "--config needs the name of a file";
  reading.config_given = true;
  reading.options.config_name = *value;
  return "";
}

std::string set_also(OptionReading& reading, const std::string&, const std::string* value) {
  return add_sibling_extension(reading.options.also, value ? *value : "");
}

std::string set_codes(OptionReading& reading, const std::string&, const std::string* value) {
  if (reading.options.codes) return "give --codes only once";
  reading.options.codes = code_family_named(*value);
  if (!reading.options.codes)
    return "--codes knows no codes " + shown(*value) + "; it knows ansi, synchronet, pipe, mystic, wwiv, pcboard and " +
           "wildcat";
  return "";
}

std::string set_quiet(OptionReading& reading, const std::string&, const std::string*) {
  reading.options.quiet = true;
  return "";
}

std::string set_plan(OptionReading& reading, const std::string& name, const std::string* value) {
  if (reading.options.mode != CheckOptions::Mode::check) return "give only one of --plan, --date and --show";
  const std::optional<int> year = written_year(*value);
  if (year)
    if (std::string refusal = year_refusal(name, *year); !refusal.empty()) return refusal;
  if (!year) return "--plan takes a year of four digits, such as 1993, not " + shown(*value);
  reading.options.mode = CheckOptions::Mode::plan;
  reading.options.year = *year;
  return "";
}

std::string set_day(OptionReading& reading, const std::string& name, const std::string* value) {
  if (reading.options.mode != CheckOptions::Mode::check) return "give only one of --plan, --date and --show";
  // The clock is the run's to read: the day is worked out there.
  if (same_ignoring_case(*value, "today") || same_ignoring_case(*value, "tomorrow")) {
    reading.options.from_today = same_ignoring_case(*value, "today") ? 0 : 1;
  } else {
    const std::optional<int> year = written_date_year(*value);
    if (year)
      if (std::string refusal = year_refusal(name, *year); !refusal.empty()) return refusal;
    if (!read_day_option(date_option(*value), reading.options))
      return name + " takes today, tomorrow or a date as MM-DD (this year's), MM-DD-YYYY or YYYY-MM-DD, such as " +
             "12-25, not " + shown(*value);
  }
  reading.options.mode = name == "--date" ? CheckOptions::Mode::day : CheckOptions::Mode::show;
  return "";
}

std::string set_html(OptionReading& reading, const std::string&, const std::string* value) {
  if (!reading.options.html_dir.empty()) return "give --html only once";
  reading.options.html_dir = *value;
  if (reading.options.html_dir.empty()) return "--html needs a directory";
  return "";
}

std::string set_maker(OptionReading& reading, const std::string& name, const std::string* value) {
  const bool both_makers = reading.options.mode == CheckOptions::Mode::init ||
                           reading.options.mode == CheckOptions::Mode::write_calendar;
  if (both_makers &&
      reading.options.mode != (name == "--init" ? CheckOptions::Mode::init : CheckOptions::Mode::write_calendar))
    return "give only one of --write-calendar and --init; --init --calendar XX makes the board with the calendar of "
           "country XX";
  if (reading.options.mode != CheckOptions::Mode::check)
    return "give only one of --plan, --date, --show, --write-calendar and --init";
  reading.options.mode = name == "--init" ? CheckOptions::Mode::init : CheckOptions::Mode::write_calendar;
  if (!value) return "";
  reading.options.country = *value;
  if (!find_country_calendar(reading.options.country))
    return "--write-calendar knows no country " + shown(reading.options.country) + "; it writes the calendar of " +
           country_list();
  return "";
}

std::string set_calendar(OptionReading& reading, const std::string&, const std::string* value) {
  if (reading.calendar_given) return "give --calendar only once";
  reading.calendar_given = true;
  reading.options.country = *value;
  if (!find_country_calendar(*value))
    return "--calendar knows no country " + shown(*value) + "; it knows " + country_list();
  return "";
}

std::string set_name(OptionReading& reading, const std::string& name, const std::string* value) {
  std::string& field = name == "--board" ? reading.options.board_name : reading.options.sysop_name;
  if (!field.empty()) return "give " + name + " only once";
  field = *value;
  // A line of DAYGEM.CFG: a control byte would end it, or show on the callers' screens.
  if (field.empty() || field.size() > max_name_length ||
      std::any_of(field.begin(), field.end(), [](char c) { return is_control(static_cast<unsigned char>(c)); }))
    return name + " takes a name of 1 to " + std::to_string(max_name_length) +
           " characters without control characters, not " + shown(field);
  return "";
}

std::string set_for(OptionReading& reading, const std::string&, const std::string* value) {
  if (!reading.options.board_package.empty()) return "give --for only once";
  reading.options.board_package = *value;
  if (!find_board_package(*value))
    return "--for knows no board software " + shown(*value) + "; it knows " + board_package_list();
  return "";
}

/// In the order the usage text shows them.
constexpr OptionRow option_rows[] = {
    {{"--config"},
     Takes::value,
     set_config,
     "  --config FILE   check FILE in place of DAYGEM.CFG, as daygem --config reads it"},
    {{"--also"},
     Takes::next_if_any,
     set_also,
     "  --also EXT      with the check, --plan and --date: as daygem --also, each\n"
     "                  screen's form with the extension EXT is checked, and each\n"
     "                  date's forms are shown; may be given again"},
    {{"--quiet"},
     Takes::nothing,
     set_quiet,
     "  --quiet         only the problems and warnings, for a nightly log; nothing\n"
     "                  for a board with neither"},
    {{"--plan"}, Takes::value, set_plan, "  --plan YEAR     the screen of each holiday in YEAR, and of the other days"},
    {{"--html"},
     Takes::value,
     set_html,
     "  --html DIR      with --plan: a page of the year in DIR/index.html, each\n"
     "                  screen pictured as the run installs it"},
    {{"--date"},
     Takes::value,
     set_day,
     "  --date DATE     the screen the run chooses on that day: MM-DD (this year's),\n"
     "                  MM-DD-YYYY, YYYY-MM-DD, today or tomorrow"},
    {{"--show"},
     Takes::value,
     set_day,
     "  --show DATE     each screen the run may install that day, as callers see it;\n"
     "                  redirected, the bytes the display file would hold"},
    {{"--codes"},
     Takes::value,
     set_codes,
     "  --codes NAME    with the check, --show and --html: the screens are in board\n"
     "                  NAME's colour codes, not those found in each one's bytes;\n"
     "                  NAME is one of ansi, synchronet, pipe, mystic, wwiv, pcboard\n"
     "                  and wildcat"},
    {{"--write-calendar"},
     Takes::no_option,
     set_maker,
     "  --write-calendar\n"
     "                  write DAYGEM.HOL, each moving holiday on its own day; one\n"
     "                  DayGem wrote is replaced, kept as DAYGEM.HOL.OLD; for one of\n"
     "                  the board's own, the lines it lacks (it is kept)\n"
     "  --write-calendar XX\n"
     "                  the same with the calendar of country XX, its holidays alone\n"
     "                  and not the table's; XX is one of"},
    {{"--init"},
     Takes::nothing,
     set_maker,
     "  --init          set up a new board here: DAYGEM.CFG, HOLIDAY/ with a\n"
     "                  DAYGEM.BBS, DISP/ and DAYGEM.HOL; nothing is replaced"},
    {{"--for"},
     Takes::value,
     set_for,
     "  --for PACKAGE   with --init, in the board software's own directory: DAYGEM.CFG\n"
     "                  names its welcome screen as the display file, HOLIDAY/ keeps\n"
     "                  that screen and its forms, and the nightly job is printed;\n"
     "                  PACKAGE is one of synchronet, mystic, enigma, wwiv, wildcat\n"
     "                  and pcboard"},
    {{"--calendar"},
     Takes::value,
     set_calendar,
     "  --calendar XX   with --init: DAYGEM.HOL is the calendar of country XX, as\n"
     "                  --write-calendar XX writes it, in place of the table's"},
    {{"--board", "--sysop"},
     Takes::value,
     set_name,
     "  --board NAME, --sysop NAME\n"
     "                  with --init: the names DAYGEM.CFG begins with"},
    {{"-h", "--help", "/?"}, Takes::nothing, set_stop, "  -h, --help, /?  this text"},
    {{"--version"}, Takes::nothing, set_stop, "  --version       the program's name and version"},
};

const OptionRow* option_named(std::string_view name) {
  if (name.empty()) return nullptr;  // the rows' unused names are empty
  for (const OptionRow& row : option_rows)
    if (std::ranges::find(row.names, name) != row.names.end()) return &row;
  return nullptr;
}

/// Why options each taken alone don't go together; empty when they do.
std::string combination_refusal(const OptionReading& reading) {
  const CheckOptions& options = reading.options;
  if (!options.html_dir.empty() && options.mode != CheckOptions::Mode::plan) return "--html goes with --plan YEAR";
  bool makes = options.mode == CheckOptions::Mode::write_calendar || options.mode == CheckOptions::Mode::init;
  if (makes && (reading.config_given || options.quiet))
    return std::string(options.mode == CheckOptions::Mode::init ? "--init" : "--write-calendar") +
           " works in the current directory and takes no --config or --quiet";
  if ((!options.board_name.empty() || !options.sysop_name.empty()) && options.mode != CheckOptions::Mode::init)
    return "--board and --sysop go with --init";
  if (!options.board_package.empty() && options.mode != CheckOptions::Mode::init) return "--for goes with --init";
  if (reading.calendar_given && options.mode != CheckOptions::Mode::init)
    return "--calendar goes with --init; --write-calendar XX writes a country's calendar alone";
  if (!options.also.empty() && (makes || options.mode == CheckOptions::Mode::show))
    return "--also goes with the board's check, --plan and --date";
  bool draws = options.mode == CheckOptions::Mode::check || options.mode == CheckOptions::Mode::show ||
               !options.html_dir.empty();
  if (options.codes && !draws) return "--codes goes with the board's check, --show and --plan YEAR --html DIR";
  if (options.quiet && options.mode != CheckOptions::Mode::check)
    return "--quiet goes with the board's check, not with --plan, --date or --show";
  return "";
}

}  // namespace

std::vector<std::string> check_usage_lines() {
  std::vector<std::string> lines(std::begin(usage_head), std::end(usage_head));
  for (const OptionRow& row : option_rows) {
    for (std::size_t start = 0, end = 0; start <= row.usage.size(); start = end + 1) {
      end = std::min(row.usage.find('\n', start), row.usage.size());
      lines.emplace_back(row.usage.substr(start, end - start));
    }
    if (row.takes != Takes::no_option) continue;
    // The codes under the options' words, as the text above them.
    constexpr std::size_t indent = 18;
    constexpr std::size_t width = 79;
    std::string codes;
    for (const CountryCalendar& calendar : country_calendars()) codes += std::string(calendar.code) + " ";
    for (const std::string& line : wrap(codes, width - indent)) lines.push_back(std::string(indent, ' ') + line);
  }
  lines.insert(lines.end(), std::begin(usage_tail), std::end(usage_tail));
  return lines;
}

CheckOptions parse_options(const std::vector<std::string>& args) {
  OptionReading reading;
  auto refused = [&](std::string why) {
    reading.options.error = std::move(why);
    return reading.options;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    const OptionRow* row = option_named(name);
    if (!row) return refused("unknown argument " + shown(name));
    const bool more = i + 1 < args.size();
    if (row->takes == Takes::value && !more) return refused(name + " needs a value");
    const bool takes_next = more &&
                            (row->takes == Takes::value || row->takes == Takes::next_if_any ||
                             (row->takes == Takes::no_option && !args[i + 1].starts_with("-") && args[i + 1] != "/?"));
    const std::string* value = takes_next ? &args[++i] : nullptr;
    if (std::string why = row->set(reading, name, value); !why.empty()) return refused(std::move(why));
    if (reading.done) return reading.options;
  }
  if (std::string why = combination_refusal(reading); !why.empty()) return refused(std::move(why));
  return reading.options;
}

}  // namespace daygem
