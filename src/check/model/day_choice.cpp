/*
 * Works out what a date shows and how the times of a day spread over the screens of a draw,
 * leaving each decision to the run's functions. Both forms of plan_day gather the day's holidays
 * and hand them to plan_of, which turns the result of screen_choice into a DayPlan. The two share
 * functions set up a ScreenChoice and let draws_of count it. Plans point at the holidays they were
 * given, which must outlive them.
 */
#include "check/model/day_choice.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

#include "calendar/date_pieces.h"
#include "screens/choose_screen.h"
#include "screens/draw_times.h"

namespace daygem {

using namespace std::chrono;

// c_encoding counts from Sunday as 0, so the table has to begin with "Sun": 25 December 1992 gives
// 5, "Fri".
std::string_view weekday_name(year_month_day date) {
  static constexpr std::array<std::string_view, 7> names = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return names[weekday{sys_days{date}}.c_encoding()];
}

namespace {

/// `on`: the day's holidays, in the order they are shown, of which `day` tells the first max_day_holidays.
DayPlan plan_of(const std::vector<DayHoliday>& day, const std::vector<const Holiday*>& on, std::string month_day,
                const ScreenConfig& config, const ScreenMissing& missing) {
  DayPlan plan;
  plan.month_day = std::move(month_day);
  ScreenChoice choice = screen_choice(day, config, missing);
  if (!day.empty()) {
    // The number of holidays passed over is also the index of the one shown: with one passed over,
    // day[1] is it.
    const DayHoliday& holiday = day[choice.passed_over];
    plan.holiday_code = holiday.code;
    plan.holiday = choice.passed_over < on.size() ? on[choice.passed_over] : nullptr;
    plan.holiday_screens = holiday_screen_names(holiday.code, holiday.screens, holiday.place, holiday.left);
    plan.place = holiday.place;
    plan.left = holiday.left;
    // Clamped to the size of `on`, so the range can't run past its end.
    plan.passed_over.assign(on.begin(),
                            on.begin() + static_cast<std::ptrdiff_t>(std::min(choice.passed_over, on.size())));
  }
  plan.drawn = choice.draws();
  if (!plan.drawn) plan.screen_name = choice.screen;
  return plan;
}

}  // namespace

DayPlan plan_day(const HolidayCalendar& calendar, year_month_day date, const ScreenConfig& config,
                 const ScreenMissing& missing) {
  DatePieces day = split_date(date_text(date));
  std::vector<DayHoliday> holidays = holidays_of_day(calendar, day.month_day, day.year_text, max_day_holidays);
  std::vector<const Holiday*> on;
  // Looked up only on a holiday; plan_of reads `on` nowhere else.
  if (!holidays.empty()) on = holidays_on(calendar, sys_days{date});
  // month_day is moved from only now, after holidays_of_day has read it.
  return plan_of(holidays, on, std::move(day.month_day), config, missing);
}

// `on` must belong to `date`, as nothing here compares the two.
DayPlan plan_day(const HolidayCalendar& calendar, const std::vector<const Holiday*>& on, year_month_day date,
                 const ScreenConfig& config, const ScreenMissing& missing) {
  return plan_of(holidays_of_day(calendar, on, sys_days{date}, max_day_holidays), on, month_day_text(date), config,
                 missing);
}

namespace {

/// Every time of day through the run's draw, counted by the entry it takes:
/// the times of each seed word, at once, by one draw of that word.
std::vector<DrawShare> draws_of(const ScreenChoice& choice, const ScreenConfig& config, std::size_t entries) {
  if (!choice.draws()) return {};
  const std::array<std::int32_t, seed_words>& word_times = seed_word_times();
  std::vector<std::int32_t> times(entries + 1, 0);  // [0]: never read
  // One draw stands for all the times that share a seed word, so a word with 130 times adds 130 to
  // its entry.
  for (std::size_t word = 0; word < seed_words; ++word)
    times[drawn_entry(choice, config, time_of_seed_word(static_cast<std::uint16_t>(word)))] += word_times[word];
  std::vector<DrawShare> shares;
  for (std::size_t entry = 1; entry < times.size(); ++entry)
    if (times[entry] > 0) shares.push_back({entry, times[entry]});
  // Added after the loop so that entry 0 comes last.
  if (times[0] > 0) shares.push_back({0, times[0]});
  return shares;
}

}  // namespace

DayPlan ordinary_plan(const ScreenConfig& config) {
  // No holiday in the calendar: the day as any ordinary one.
  return plan_day(HolidayCalendar{}, year{2000} / January / 1, config, [](const std::string&) { return false; });
}

// The size is that of the names actually read, which may be fewer than the count; draws beyond
// them fall to entry 0.
std::vector<DrawShare> ordinary_day_draws(const ScreenConfig& config) {
  return draws_of(screen_choice(std::nullopt, config), config, config.random_files.size());
}

std::vector<DrawShare> holiday_draws(std::size_t count) {
  if (count < 2) return {};  // one screen is no draw
  ScreenChoice choice;
  choice.kind = ScreenChoice::Kind::holiday_draw;
  // The names stay empty, since the shares are counted by place alone.
  choice.holiday_screens.resize(count);
  return draws_of(choice, ScreenConfig{}, count);
}

}  // namespace daygem
