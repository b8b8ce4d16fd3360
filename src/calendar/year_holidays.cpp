#include "calendar/year_holidays.h"

#include "calendar/holiday_file.h"

namespace daygem {

using namespace std::chrono;

HolidayOrigin origin_of(const Holiday& holiday) {
  if (holiday.keeps_table_date()) return HolidayOrigin::named;
  if (holiday.moved()) return HolidayOrigin::moved;
  return holiday.added() ? HolidayOrigin::file : HolidayOrigin::table;
}

HolidayCalendar board_calendar(FileSystem& files, Clock* zone) {
  return holiday_calendar(read_holiday_file(files), zone);
}

std::vector<YearHoliday> year_holidays(const HolidayCalendar& calendar, year y) {
  std::vector<YearHoliday> list;
  sys_days day = sys_days{y / January / 1};
  for (const std::vector<const Holiday*>& on : holidays_of_year(calendar, y)) {
    for (const Holiday* holiday : on) {
      YearHoliday entry;
      entry.date = year_month_day{day};
      entry.code = holiday->code;
      entry.name = holiday->name;
      entry.screens = holiday_screen_names(holiday->code, holiday->screens);
      entry.origin = origin_of(*holiday);
      entry.shown = holiday == on.front();
      entry.line = holiday->line;
      entry.date_text = holiday->date_text;
      list.push_back(std::move(entry));
    }
    day += days{1};
  }
  return list;
}

std::vector<YearHoliday> year_holidays(FileSystem& files, year y, Clock* zone) {
  return year_holidays(board_calendar(files, zone), y);
}

}  // namespace daygem
