#include "check/year_plan.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "check/board_check.h"
#include "check/day_choice.h"
#include "check/day_screens.h"
#include "check/findings.h"
#include "calendar/date_pieces.h"
#include "calendar/holiday_file.h"
#include "calendar/holidays.h"
#include "calendar/year_holidays.h"
#include "screens/screen_paths.h"

namespace daygem {

namespace {

constexpr std::size_t date_column = 16;
constexpr std::size_t screen_column = 16;

std::string padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size() + 1, width), ' ');
  return text;
}

int severity_colour(Severity severity) {
  if (severity == Severity::ok) return colour::text;
  return severity == Severity::warning ? colour::warning : colour::problem;
}

/// Prints a row of the table; the last column wraps under itself.
void print_row(Console& console, const std::string& date, const std::string& screen, const std::string& state,
               Severity severity) {
  constexpr std::size_t indent = date_column + screen_column;
  std::string head = padded(date, date_column) + padded(screen, screen_column);
  int colour = severity_colour(severity);
  console.set_colour(colour::text, 0);
  if (head.size() > indent) {
    // A long name gets the line to itself.
    print_wrapped(console, head);
    console.print_text(std::string(indent, ' '));
  } else {
    console.print_text(printable(head));
  }
  print_wrapped(console, state, indent, colour);
}

/// The ordinary days' row: "all 3 there", or how many are and what happens to the rest.
std::string drawn_state(const std::vector<DrawShare>& draws, const std::vector<ScreenCheck>& entries,
                        const ScreenCheck& fallback, Severity& severity) {
  std::size_t installs = 0;
  bool unread = false;
  for (const DrawShare& share : draws) {
    if (share.entry == 0)
      unread = true;
    else if (entries[share.entry - 1].installs())
      ++installs;
  }
  std::size_t drawn = draws.size() - (unread ? 1 : 0);
  if (installs == drawn && !unread) {
    severity = Severity::ok;
    return "all " + std::to_string(drawn) + " there";
  }
  severity = fallback.installs() ? Severity::warning : Severity::problem;
  std::string text = std::to_string(installs) + " of " + std::to_string(drawn) + " there";
  if (unread) text += ", some draws find no name";
  return text + (fallback.installs() ? std::string("; ") + default_screen_name + " for the rest"
                                     : std::string("; the run fails for the rest"));
}

std::string random_of(const ConfigReading& reading) {
  return "random of " + count_text(reading.config.random_count);
}

std::vector<ScreenCheck> check_entries(FileSystem& files, const ScreenConfig& config) {
  std::vector<ScreenCheck> entries;
  for (const std::string& entry : config.random_files) entries.push_back(check_screen(files, config, entry));
  return entries;
}

}  // namespace

std::string holiday_label(const std::string& code, const std::string& name, HolidayOrigin origin, int line) {
  std::string label = code;
  if (!name.empty()) label += " " + name;
  if (origin == HolidayOrigin::moved) label += ", moved by line " + std::to_string(line);
  if (origin == HolidayOrigin::file) label += ", added by line " + std::to_string(line);
  return label;
}

namespace {

/// A holiday's screens, as the plan's screen column shows them: "ANNI1.BBS +1".
std::string screens_column(const std::vector<std::string>& screens) {
  std::string column = shown(screens.front());
  if (screens.size() > 1) column += " +" + std::to_string(screens.size() - 1);
  return column;
}

/// What becomes of a holiday's day: its screen's outcome, or for several the
/// draw's.
std::string holiday_outcome(FileSystem& files, const ScreenConfig& config, const std::vector<std::string>& screens,
                            const ScreenCheck& fallback, Severity& severity) {
  if (screens.size() == 1) {
    ScreenCheck screen = check_screen(files, config, screens.front());
    severity = outcome_severity(screen, fallback);
    return outcome(screen, fallback);
  }
  std::size_t installs = 0;
  for (const std::string& name : screens)
    if (check_screen(files, config, name).installs()) ++installs;
  std::string drawn = "drawn, " + std::to_string(installs) + " of " + std::to_string(screens.size()) + " there";
  if (installs == screens.size()) {
    severity = Severity::ok;
    return "drawn, all " + std::to_string(screens.size()) + " there";
  }
  severity = fallback.installs() ? Severity::warning : Severity::problem;
  return drawn + (fallback.installs() ? std::string("; ") + default_screen_name + " for the rest"
                                      : std::string("; the run fails for the rest"));
}

struct PlanRow {
  std::chrono::sys_days day;
  std::string screen;
  std::string state;
  Severity severity;
};

/// Without DAYGEM.HOL: each built-in holiday whose table date misses its day
/// in `year`, and the line that moves it.
void print_table_misses(Console& console, std::chrono::year year) {
  std::vector<std::string> misses;
  std::string year_text = std::to_string(static_cast<int>(year));
  for (const TableHoliday& entry : holiday_table()) {
    if (entry.own_date.empty()) continue;
    std::size_t at = 0;
    std::string unused;
    std::optional<DateRule> rule = read_date_rule(entry.own_date, at, unused);
    std::optional<DaySpan> span = rule ? span_in(*rule, year) : std::nullopt;
    if (!span) continue;
    std::string day = month_day_text(std::chrono::year_month_day{span->first});
    if (day == entry.date_key) continue;
    // A season's start moves by a day or so from year to year.
    bool season = entry.own_date.find('-') == 2;
    // The line to copy is never broken across two.
    std::string copy = std::string(entry.code);
    for (std::size_t from = 0; from < entry.own_date.size();) {
      std::size_t blank = std::min(entry.own_date.find(' ', from), entry.own_date.size());
      copy = kept_together(copy, entry.own_date.substr(from, blank - from));
      from = blank + 1;
    }
    std::string line = std::string(entry.code) + ": " + std::string(entry.name) + " " + year_text + " is " +
                       (season ? "about " : "") + day + "; " + holiday_file_name + " line: " + copy;
    if (entry.month_early) line += ". The table's " + std::string(entry.date_key) + " falls a month early.";
    misses.push_back(line);
  }
  if (misses.empty()) return;
  console.print_line("");
  print_wrapped(console, "Without " + std::string(holiday_file_name) + " the table's dates stand; in " + year_text +
                             " these miss their day:");
  for (const std::string& miss : misses) {
    console.print_text("  ");
    print_wrapped(console, miss, 4, colour::note);
  }
}

}  // namespace

bool print_plan(Console& console, FileSystem& files, const ConfigReading& reading, const BoardHolidays& holidays,
                std::chrono::year year) {
  using namespace std::chrono;
  const ScreenConfig& config = reading.config;
  ScreenCheck fallback = check_screen(files, config, recovery_screen_name);
  std::string from = config.source_dir.empty() ? "this directory" : shown(config.source_dir);
  print_heading(console, "DayGem plan for " + std::to_string(static_cast<int>(year)) + ", with the screens in " + from);
  console.print_line("");
  print_row(console, "date", "screen", "on the board", Severity::ok);
  bool ready = true;
  std::vector<PlanRow> rows;
  std::vector<sys_days> holiday_days;
  for (const YearHoliday& holiday : year_holidays(holidays.calendar, year)) {
    sys_days day{holiday.date};
    std::string label = holiday_label(holiday.code, holiday.name, holiday.origin, holiday.line);
    PlanRow row{day, screens_column(holiday.screens), "", Severity::ok};
    if (!holiday.shown) {
      row.state = label + ": not shown, " + holidays_on(holidays.calendar, day).front()->code + " has the day";
    } else {
      holiday_days.push_back(day);
      row.state = label + ": " + holiday_outcome(files, config, holiday.screens, fallback, row.severity);
      ready = ready && row.severity != Severity::problem;
    }
    rows.push_back(std::move(row));
  }
  for (const Holiday& off : holidays.calendar.turned_off) {
    std::optional<DaySpan> span = span_in(off.date, year);
    if (!span) continue;
    rows.push_back({span->first, "-", off.code + (off.name.empty() ? "" : " " + off.name) + ", removed by line " +
                                          std::to_string(off.line), Severity::ok});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const PlanRow& a, const PlanRow& b) { return a.day < b.day; });
  for (const PlanRow& row : rows) {
    year_month_day date{row.day};
    print_row(console, std::string(weekday_name(date)) + " " + date_text(date), row.screen, row.state, row.severity);
  }
  holiday_days.erase(std::unique(holiday_days.begin(), holiday_days.end()), holiday_days.end());
  std::size_t ordinary_days = days_of_year(static_cast<int>(year)).size() - holiday_days.size();
  bool ordinary_ready = true;
  if (ordinary_days > 0) {
    DayPlan ordinary = ordinary_plan(config);
    std::string days = std::to_string(ordinary_days) + " other days";
    Severity severity = Severity::ok;
    if (ordinary.drawn) {
      std::string state =
          drawn_state(ordinary_day_draws(config), check_entries(files, config), fallback, severity);
      print_row(console, days, random_of(reading), state, severity);
    } else {
      ScreenCheck screen = check_screen(files, config, ordinary.screen_name);
      severity = outcome_severity(screen, fallback);
      print_row(console, days, shown(ordinary.screen_name), outcome(screen, fallback), severity);
    }
    ordinary_ready = severity != Severity::problem;
  }
  if (!holidays.from_file) print_table_misses(console, year);
  return ready && ordinary_ready;
}

bool print_day(Console& console, FileSystem& files, const ConfigReading& reading, const BoardHolidays& holidays,
               std::chrono::year_month_day date, bool every_year) {
  const ScreenConfig& config = reading.config;
  ScreenCheck fallback = check_screen(files, config, recovery_screen_name);
  DayPlan plan = plan_day(holidays.calendar, date, config);
  std::string day = every_year ? plan.month_day : date_text(date);
  print_heading(console, "DayGem on " + (every_year ? day + ", the same in every year"
                                                    : std::string(weekday_name(date)) + " " + day));
  console.print_line("");
  std::string holiday_words =
      !plan.holiday ? plan.holiday_code
      : every_year  ? plan.holiday_code + " in the holiday table"
                    : holiday_label(plan.holiday->code, plan.holiday->name, origin_of(*plan.holiday),
                                    plan.holiday->line) +
                          (plan.holiday->from_file() ? "" : ", from the holiday table");
  if (!plan.drawn) {
    ScreenCheck screen = check_screen(files, config, plan.screen_name);
    std::string why = plan.holiday_code.empty()
                          ? day + " is an ordinary day, and the count on line " +
                                std::to_string(reading.line_of(ConfigField::random_count)) + " is " +
                                count_text(config.random_count)
                          : day + " is " + holiday_words;
    print_wrapped(console, why + ": the run installs " + shown(plan.screen_name) + ".");
    Severity severity = outcome_severity(screen, fallback);
    console.print_text("  ");
    print_wrapped(console, shown(screen.path) + ": " + outcome(screen, fallback), 2,
                  severity_colour(severity));
    return severity != Severity::problem;
  }
  std::vector<ScreenCheck> entries;
  std::vector<DrawShare> draws;
  std::string line_head = "line   drawn";
  if (plan.holiday_code.empty()) {
    print_wrapped(console, day + " is an ordinary day: the run draws its screen from the list " +
                               "by the time of day, " + random_of(reading) + ".");
    entries = check_entries(files, config);
    draws = ordinary_day_draws(config);
  } else {
    print_wrapped(console, day + " is " + holiday_words + ": the run draws its screen from " +
                               std::to_string(plan.holiday_screens.size()) + " by the time of day.");
    for (const std::string& name : plan.holiday_screens) entries.push_back(check_screen(files, config, name));
    draws = holiday_draws(plan.holiday_screens.size());
    line_head = "       drawn";
  }
  console.print_line("");
  print_row(console, line_head, "screen", "on the board", Severity::ok);
  std::vector<std::int32_t> times(entries.size() + 1, 0);
  for (const DrawShare& share : draws) times[share.entry] = share.times;
  bool ready = true;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Severity severity = times[i + 1] == 0 ? Severity::ok : outcome_severity(entries[i], fallback);
    ready = ready && severity != Severity::problem;
    std::string line = plan.holiday_code.empty()
                           ? std::to_string(reading.line_of(ConfigField::random_file, i + 1))
                           : std::string();
    std::string state = times[i + 1] == 0 ? "never drawn" : outcome(entries[i], fallback);
    print_row(console, padded(line, 7) + share_text(times[i + 1]), shown(entries[i].name), state, severity);
  }
  if (times[0] > 0) {
    Severity severity = fallback.installs() ? Severity::warning : Severity::problem;
    ready = ready && severity != Severity::problem;
    print_row(console, padded("", 7) + share_text(times[0]), "(no entry)",
              fallback.installs() ? std::string("never read: ") + default_screen_name + " instead"
                                  : std::string("never read; the run fails"),
              severity);
  }
  return ready;
}

}  // namespace daygem
