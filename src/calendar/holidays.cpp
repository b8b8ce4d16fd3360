/*
 * Holds the built-in holiday table as a constant array and looks entries up in it by code or by
 * MM-DD date. Both lookups walk the array from the front and compare whole strings, so case,
 * length and leading zeros count. The span and the pointers handed out refer to the array itself,
 * which lasts as long as the program, so callers may keep them.
 */
#include "calendar/holidays.h"

#include <array>

namespace daygem {

namespace {

// The dates are one year's calendar, 1992's; LABO and AUTU are keyed to
// August on purpose: boards rely on those dates. A board moves them with
// DAYGEM.HOL, the own_date column telling how.
constexpr std::array<TableHoliday, 34> holidays = {{
    {"01-01", "NEWY", "New Year's Day", ""},
    {"01-20", "KING", "Martin Luther King Day", "3 MON JAN"},
    {"02-12", "LINC", "Lincoln's Birthday", ""},
    {"02-14", "VALE", "Valentine's Day", ""},
    {"02-17", "PRES", "Presidents' Day", "3 MON FEB"},
    {"02-22", "WASH", "Washington's Birthday", ""},
    {"03-04", "ASHW", "Ash Wednesday", "EASTER-46"},
    {"03-17", "STPA", "St. Patrick's Day", ""},
    {"03-20", "SPRI", "First Day of Spring", "EQUINOX MAR"},
    {"04-01", "FOOL", "April Fools' Day", ""},
    {"04-05", "DLSS", "Daylight Saving Time Begins", "2 SUN MAR"},
    {"04-12", "PALM", "Palm Sunday", "EASTER-7"},
    {"04-17", "GOOD", "Good Friday", "EASTER-2"},
    {"04-19", "EAST", "Easter", "EASTER"},
    {"05-10", "MOTH", "Mother's Day", "2 SUN MAY"},
    {"05-16", "ARME", "Armed Forces Day", "3 SAT MAY"},
    {"05-25", "MEMO", "Memorial Day", "LAST MON MAY"},
    {"06-14", "FLAG", "Flag Day", ""},
    {"06-20", "SUMM", "First Day of Summer", "SOLSTICE JUN"},
    {"06-21", "FATH", "Father's Day", "3 SUN JUN"},
    {"07-04", "INDE", "Independence Day", ""},
    {"08-07", "LABO", "Labor Day", "1 MON SEP", true},
    {"08-22", "AUTU", "First Day of Autumn", "EQUINOX SEP", true},
    {"10-12", "COLU", "Columbus Day", "2 MON OCT"},
    {"10-18", "ZEPH", "", ""},
    {"10-25", "DLSF", "Daylight Saving Time Ends", "1 SUN NOV"},
    {"10-31", "HALL", "Halloween", ""},
    {"11-03", "ELEC", "Election Day", "1 MON NOV+1"},
    {"11-11", "VETS", "Veterans Day", ""},
    {"11-26", "THAN", "Thanksgiving", "4 THU NOV"},
    {"12-21", "WINT", "First Day of Winter", "SOLSTICE DEC"},
    {"12-24", "XMEV", "Christmas Eve", ""},
    {"12-25", "XMAS", "Christmas", ""},
    {"12-31", "NYEV", "New Year's Eve", ""},
}};

}  // namespace

std::span<const TableHoliday> holiday_table() { return holidays; }

// Codes are compared as they stand: "XMAS" is found, "xmas" is not. The lines of DAYGEM.HOL hold
// their codes in upper case, which fits this.
const TableHoliday* table_holiday(std::string_view code) {
  for (const TableHoliday& holiday : holidays)
    if (holiday.code == code) return &holiday;
  return nullptr;
}

std::string find_holiday(std::string_view month_day) {
  // The year plays no part, so 04-19 gives EAST whatever day Easter falls on. No two entries share
  // a date, so stopping at the first match hides none.
  for (const TableHoliday& holiday : holidays) {
    if (holiday.date_key == month_day) return std::string(holiday.code);
  }
  // An empty or malformed key ends here too, as it equals no entry's date.
  return {};
}

}  // namespace daygem
