// One day's choice, until it is told from the plan.
#pragma once

#include <chrono>
#include <string>

#include "calendar/year_holidays.h"
#include "check/config_reading.h"
#include "console/console.h"
#include "platform/platform.h"

namespace daygem {

/// The board's holidays as the day's choice sees them.
struct BoardHolidays {
  HolidayCalendar calendar;
  bool from_file = false;  // DAYGEM.HOL was read
};

/// The choice on `date`: the holiday screen, or for a day that draws the
/// screens with each one's share of the draws. `every_year`: the table alone
/// decides, which gives the same day in every year. False when the day may
/// end the run with a fatal report.
bool print_day(Console& console, FileSystem& files, const ConfigReading& reading, const BoardHolidays& holidays,
               std::chrono::year_month_day date, bool every_year);

/// "EAST Easter, moved by line 2", "ZEPH".
std::string holiday_label(const std::string& code, const std::string& name, HolidayOrigin origin, int line);

}  // namespace daygem
