// A year's holidays as a board has them, day by day: what a year page, a
// plan or a check lists. Worked out by the same rules as the night's run.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "calendar/holiday_calendar.h"
#include "platform/platform.h"

namespace daygem {

enum class HolidayOrigin {
  table,  // the built-in table's date
  file,   // a code DAYGEM.HOL adds
  moved,  // a code of the table that DAYGEM.HOL dates
  named,  // a code of the table that DAYGEM.HOL dates on its own day: the line names its screens
};

struct YearHoliday {
  std::chrono::year_month_day date;
  std::string code;                  // "XMAS"
  std::string name;                  // "Christmas"; empty when unknown (ZEPH)
  std::vector<std::string> screens;  // the day draws from these; one: CODE.BBS or the line's
  HolidayOrigin origin = HolidayOrigin::table;
  /// False where another holiday of the same day is shown instead.
  bool shown = true;
  int line = 0;           // its DAYGEM.HOL line; 0 for the table's
  std::string date_text;  // as written: "EASTER-2", or the table's "04-17"
};

HolidayOrigin origin_of(const Holiday& holiday);

/// The board's calendar: the table with the current directory's DAYGEM.HOL
/// applied (or the table alone when there is none or it can't be read).
HolidayCalendar board_calendar(FileSystem& files, Clock* zone = nullptr);

/// Every holiday of `year`, by date; on a day of several, the one shown
/// first. A range gives one entry for each of its days.
std::vector<YearHoliday> year_holidays(const HolidayCalendar& calendar, std::chrono::year year);

/// The same for the current directory's board.
std::vector<YearHoliday> year_holidays(FileSystem& files, std::chrono::year year, Clock* zone = nullptr);

}  // namespace daygem
