#include "check/day_choice.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "calendar/date_pieces.h"
#include "calendar/holidays.h"
#include "core/run_state.h"
#include "screens/choose_screen.h"

namespace daygem {

namespace {

/// A clock stopped at one time of day, which tells whether it was read.
class StoppedClock : public Clock {
 public:
  std::string date = "01-01-2000";
  std::int32_t hundredths = 0;
  int reads = 0;
  std::string date_text() override { return date; }
  std::int32_t hundredths_since_midnight() override {
    ++reads;
    return hundredths;
  }
};

}  // namespace

std::string CalendarDate::text() const {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
  return text;
}

std::string_view CalendarDate::weekday() const {
  // Sakamoto's method: 0 is Sunday.
  static constexpr std::array<int, 12> offsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  static constexpr std::array<std::string_view, 7> names = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  int y = month < 3 ? year - 1 : year;
  return names[static_cast<std::size_t>((y + y / 4 - y / 100 + y / 400 + offsets[month - 1] + day) % 7)];
}

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

std::vector<CalendarDate> days_of_year(int year) {
  std::vector<CalendarDate> days;
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= days_in_month(year, month); ++day) days.push_back({year, month, day});
  return days;
}

namespace {

/// Whether a day draws, and what it takes without a draw, need only the
/// count: a copy of a long list for every day would cost more than the run.
void take_count(RunState& state, const ScreenConfig& config) { state.config.random_count = config.random_count; }

/// choose_screen on a stopped clock, which tells whether it drew.
DayPlan settle(RunState& state) {
  StoppedClock clock;
  DayPlan plan{state.month_day, state.screen_name, {}, false};
  choose_screen(state, clock);
  plan.drawn = clock.reads > 0;
  if (!plan.drawn) plan.screen_name = state.screen_name;
  return plan;
}

}  // namespace

DayPlan plan_day(std::string_view date_text, const ScreenConfig& config) {
  RunState state;
  split_date(date_text, state);
  take_count(state, config);
  state.screen_name = find_holiday(state.month_day);
  return settle(state);
}

DayPlan ordinary_plan(const ScreenConfig& config) {
  RunState state;
  take_count(state, config);
  return settle(state);
}

std::vector<DrawShare> ordinary_day_draws(const ScreenConfig& config) {
  // The list's names stand in as their own entry numbers, so each draw says
  // which entry it took, also when two entries carry the same name.
  RunState state;
  state.config = config;
  for (std::size_t i = 0; i < config.random_files.size(); ++i)
    state.config.random_files[i] = std::to_string(i + 1);
  StoppedClock clock;
  std::vector<std::int32_t> times(config.random_files.size() + 1, 0);  // [0]: never read
  for (std::int32_t t = 0; t < times_of_day; ++t) {
    clock.hundredths = t;
    state.screen_name.clear();
    choose_screen(state, clock);
    if (clock.reads == 0) return {};  // no draw: the list is not used
    std::size_t entry = 0;
    const std::string& name = state.screen_name;
    std::from_chars(name.data(), name.data() + name.size(), entry);
    ++times[entry];
  }
  std::vector<DrawShare> shares;
  for (std::size_t entry = 1; entry < times.size(); ++entry)
    if (times[entry] > 0) shares.push_back({entry, times[entry]});
  if (times[0] > 0) shares.push_back({0, times[0]});
  return shares;
}

}  // namespace daygem
