#include "check/year_plan.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "check/board_check.h"
#include "check/day_choice.h"
#include "check/day_screens.h"
#include "check/findings.h"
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

bool print_plan(Console& console, FileSystem& files, const ConfigReading& reading, int year) {
  const ScreenConfig& config = reading.config;
  ScreenCheck fallback = check_screen(files, config, recovery_screen_name);
  std::string from = config.source_dir.empty() ? "this directory" : shown(config.source_dir);
  print_heading(console, "DayGem plan for " + std::to_string(year) + ", with the screens in " + from);
  console.print_line("");
  print_row(console, "date", "screen", "on the board", Severity::ok);
  bool ready = true;
  int ordinary_days = 0;
  std::optional<DayPlan> ordinary;
  for (const CalendarDate& date : days_of_year(year)) {
    DayPlan plan = plan_day(date.text(), config);
    if (plan.holiday_code.empty()) {
      ++ordinary_days;
      if (!ordinary) ordinary = plan;
      continue;
    }
    ScreenCheck screen = check_screen(files, config, plan.screen_name);
    Severity severity = outcome_severity(screen, fallback);
    ready = ready && severity != Severity::problem;
    print_row(console, std::string(date.weekday()) + " " + date.text(), shown(plan.screen_name),
              outcome(screen, fallback), severity);
  }
  if (!ordinary) return ready;
  std::string days = std::to_string(ordinary_days) + " other days";
  Severity severity = Severity::ok;
  if (ordinary->drawn) {
    std::string state =
        drawn_state(ordinary_day_draws(config), check_entries(files, config), fallback, severity);
    print_row(console, days, random_of(reading), state, severity);
  } else {
    ScreenCheck screen = check_screen(files, config, ordinary->screen_name);
    severity = outcome_severity(screen, fallback);
    print_row(console, days, shown(ordinary->screen_name), outcome(screen, fallback), severity);
  }
  return ready && severity != Severity::problem;
}

bool print_day(Console& console, FileSystem& files, const ConfigReading& reading,
               std::string_view month_day) {
  const ScreenConfig& config = reading.config;
  ScreenCheck fallback = check_screen(files, config, recovery_screen_name);
  DayPlan plan = plan_day(std::string(month_day) + "-2000", config);
  print_heading(console, "DayGem on " + std::string(month_day) + ", the same in every year");
  console.print_line("");
  if (!plan.drawn) {
    ScreenCheck screen = check_screen(files, config, plan.screen_name);
    std::string why = plan.holiday_code.empty()
                          ? std::string(month_day) + " is an ordinary day, and the count on line " +
                                std::to_string(reading.line_of(ConfigField::random_count)) + " is " +
                                count_text(config.random_count)
                          : std::string(month_day) + " is " + plan.holiday_code + " in the holiday table";
    print_wrapped(console, why + ": the run installs " + shown(plan.screen_name) + ".");
    Severity severity = outcome_severity(screen, fallback);
    console.print_text("  ");
    print_wrapped(console, shown(screen.path) + ": " + outcome(screen, fallback), 2,
                  severity_colour(severity));
    return severity != Severity::problem;
  }
  print_wrapped(console, std::string(month_day) +
                             " is an ordinary day: the run draws its screen from the list " +
                             "by the time of day, " + random_of(reading) + ".");
  console.print_line("");
  print_row(console, "line   drawn", "screen", "on the board", Severity::ok);
  std::vector<ScreenCheck> entries = check_entries(files, config);
  std::vector<std::int32_t> times(entries.size() + 1, 0);
  for (const DrawShare& share : ordinary_day_draws(config)) times[share.entry] = share.times;
  bool ready = true;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Severity severity = times[i + 1] == 0 ? Severity::ok : outcome_severity(entries[i], fallback);
    ready = ready && severity != Severity::problem;
    std::string line = std::to_string(reading.line_of(ConfigField::random_file, i + 1));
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
