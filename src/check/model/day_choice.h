// The screen the run settles on for a date, worked out by the run's own
// steps (split_date, holiday_of_day, screen_choice) rather than a copy of them.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/holiday_calendar.h"
#include "core/screen_config.h"
#include "screens/choose_screen.h"
#include "screens/draw_times.h"

namespace daygem {

/// "Mon" to "Sun".
std::string_view weekday_name(std::chrono::year_month_day date);

struct DayPlan {
  std::string month_day;                     // "12-25"
  std::string holiday_code;                  // "XMAS"; empty on an ordinary day
  const Holiday* holiday = nullptr;          // the one the day shows
  std::vector<std::string> holiday_screens;  // a holiday's screens, one drawn when several
  std::string screen_name;                   // what choose_screen settled on without a draw; empty when drawn
  bool drawn = false;  // the screen is drawn, from the list or the holiday's screens, by the time of day
  int place = 0;       // the day's place in the holiday's range; 0 on an ordinary day
  int left = 0;        // the days left of the holiday's range, its last day 1; 0 on an ordinary day
  /// The day's holidays shown before `holiday`, none of whose screens is there.
  std::vector<const Holiday*> passed_over;
};

/// The day as the run settles it, by the run's own lookup and choice;
/// `missing` tells the screens that are not there, as the run finds them.
DayPlan plan_day(const HolidayCalendar& calendar, std::chrono::year_month_day date, const ScreenConfig& config,
                 const ScreenMissing& missing);
/// The same with the day's holidays known, `on` as holidays_on gives them.
DayPlan plan_day(const HolidayCalendar& calendar, const std::vector<const Holiday*>& on,
                 std::chrono::year_month_day date, const ScreenConfig& config, const ScreenMissing& missing);
/// The choice on a day that is no holiday.
DayPlan ordinary_plan(const ScreenConfig& config);

/// How many of the day's times draw a name: `entry` is its 1-based place in
/// the list, or 0 for an entry the reader never reached (an empty name).
struct DrawShare {
  std::size_t entry = 0;
  std::int32_t times = 0;
};

/// Every time of day the clock can show, in hundredths of a second.
inline constexpr std::int32_t times_of_day = day_hundredths;

/// The ordinary-day draw at every time of day, counted by entry, in list order
/// with entry 0 last; entries never drawn are left out. Empty when ordinary
/// days take no draw (a count of 0).
std::vector<DrawShare> ordinary_day_draws(const ScreenConfig& config);

/// The same for a holiday drawn from `count` screens; entry 1 is its first.
std::vector<DrawShare> holiday_draws(std::size_t count);

}  // namespace daygem
