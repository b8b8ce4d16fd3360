// The year as a table of the screens the run installs, and one day's choice.
#pragma once

#include <chrono>

#include "calendar/year_holidays.h"
#include "check/config_check.h"
#include "console/console.h"
#include "platform/platform.h"

namespace daygem {

/// The board's holidays as the plan and the day's choice see them.
struct BoardHolidays {
  HolidayCalendar calendar;
  bool from_file = false;  // DAYGEM.HOL was read
};

/// A line for each holiday of `year`, with its name and whether DAYGEM.HOL
/// moved, added or removed it, and one for the other days. Without the file,
/// the built-in holidays whose table date misses their day that year, and the
/// line that moves each. False when some date would end the run with a fatal
/// report.
bool print_plan(Console& console, FileSystem& files, const ConfigReading& reading, const BoardHolidays& holidays,
                std::chrono::year year);

/// The choice on `date`: the holiday screen, or for a day that draws the
/// screens with each one's share of the draws. `every_year`: the table alone
/// decides, which gives the same day in every year. False as for the plan.
bool print_day(Console& console, FileSystem& files, const ConfigReading& reading, const BoardHolidays& holidays,
               std::chrono::year_month_day date, bool every_year);

/// "EAST Easter, moved by line 2", "ZEPH".
std::string holiday_label(const std::string& code, const std::string& name, HolidayOrigin origin, int line);

}  // namespace daygem
