#include "check/year_plan.h"

#include <string>
#include <vector>

#include "check/board.h"
#include "check/day_choice.h"
#include "check/findings.h"
#include "check/screen_words.h"
#include "check/table_rows.h"
#include "check/words.h"
#include "calendar/date_pieces.h"
#include "screens/screen_paths.h"

namespace daygem {

namespace {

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
                  state_colour(severity));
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
