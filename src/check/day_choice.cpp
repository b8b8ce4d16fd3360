#include "check/day_choice.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "calendar/date_pieces.h"
#include "core/run_state.h"
#include "screens/choose_screen.h"

namespace daygem {

using namespace std::chrono;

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

std::string_view weekday_name(year_month_day date) {
  static constexpr std::array<std::string_view, 7> names = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return names[weekday{sys_days{date}}.c_encoding()];
}

year_month_day CalendarDate::ymd() const {
  return {std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)}, std::chrono::day{static_cast<unsigned>(day)}};
}

std::string CalendarDate::text() const { return date_text(ymd()); }

std::string_view CalendarDate::weekday() const { return weekday_name(ymd()); }

std::vector<CalendarDate> days_of_year(int y) {
  std::vector<CalendarDate> days;
  const sys_days last{std::chrono::year{y} / December / 31};
  for (sys_days day{std::chrono::year{y} / January / 1}; day <= last; day += std::chrono::days{1}) {
    year_month_day date{day};
    days.push_back({y, static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day()))});
  }
  return days;
}

DayPlan plan_day(const HolidayCalendar& calendar, year_month_day date, const ScreenConfig& config) {
  RunState state;
  StoppedClock clock;
  split_date(date_text(date), state);
  // Whether a day draws, and what it takes without a draw, need only the
  // count: a copy of a long list for every day would cost more than the run.
  state.config.random_count = config.random_count;
  look_up_holiday(calendar, state);
  DayPlan plan;
  plan.month_day = state.month_day;
  plan.holiday_code = state.screen_name;
  if (!plan.holiday_code.empty()) {
    std::vector<const Holiday*> on = holidays_on(calendar, sys_days{date});
    plan.holiday = on.empty() ? nullptr : on.front();
    plan.holiday_screens = holiday_screen_names(plan.holiday_code, state.holiday_screens);
  }
  choose_screen(state, clock);
  plan.drawn = clock.reads > 0;
  if (!plan.drawn) plan.screen_name = state.screen_name;
  return plan;
}

namespace {

/// Every time of day through choose_screen, counted by the entry `state`
/// settles on; its names are their own entry numbers, so each draw says which
/// entry it took, also when two entries carry the same name.
std::vector<DrawShare> draws_of(RunState& state, std::size_t entries, const std::string& holiday) {
  StoppedClock clock;
  std::vector<std::int32_t> times(entries + 1, 0);  // [0]: never read
  for (std::int32_t t = 0; t < times_of_day; ++t) {
    clock.hundredths = t;
    state.screen_name = holiday;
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

std::vector<std::string> numbered(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back(std::to_string(i + 1));
  return names;
}

}  // namespace

DayPlan ordinary_plan(const ScreenConfig& config) {
  // No holiday in the calendar: the day as any ordinary one.
  return plan_day(HolidayCalendar{}, year{2000} / January / 1, config);
}

std::vector<DrawShare> ordinary_day_draws(const ScreenConfig& config) {
  RunState state;
  state.config = config;
  state.config.random_files = numbered(config.random_files.size());
  return draws_of(state, config.random_files.size(), "");
}

std::vector<DrawShare> holiday_draws(std::size_t count) {
  RunState state;
  state.holiday_screens = numbered(count);
  return draws_of(state, count, "HOLIDAY");
}

}  // namespace daygem
