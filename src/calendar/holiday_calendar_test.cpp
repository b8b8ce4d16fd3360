#include "calendar/holiday_calendar.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/date_pieces.h"
#include "calendar/holidays.h"

namespace daygem {
namespace {

using namespace std::chrono;

/// The code today's run settles on, with the screens its line names.
std::string shown_on(const HolidayCalendar& calendar, std::string_view date_text) {
  DatePieces today = split_date(date_text);
  std::optional<DayHoliday> holiday = holiday_of_day(calendar, today.month_day, today.year_text);
  if (!holiday) return "";
  std::string text = holiday->code;
  for (const std::string& screen : holiday->screens) text += " " + screen;
  return text;
}

HolidayCalendar with_file(std::string_view text) { return holiday_calendar(read_holiday_text(text)); }

TEST(HolidayCalendar, WithoutTheFileEveryDayIsTheTables) {
  HolidayCalendar table = built_in_calendar();
  for (int y : {1992, 2000, 2024, 2026}) {
    for (sys_days day = sys_days{year{y} / 1 / 1}; day <= sys_days{year{y} / 12 / 31}; day += days{1}) {
      std::string text = date_text(year_month_day{day});
      ASSERT_EQ(shown_on(table, text), find_holiday(text.substr(0, 5))) << text;
    }
  }
}

struct DayCase {
  const char* file;
  const char* date_text;
  const char* shown;
};

TEST(HolidayCalendar, WhatADayShows) {
  const DayCase cases[] = {
      // Moved: the table's day is an ordinary one then.
      {"EAST EASTER", "04-05-2026", "EAST"},
      {"EAST EASTER", "04-19-2026", ""},
      {"EAST EASTER", "04-19-1992", "EAST"},
      {"THAN 4 THU NOV", "11-25-2027", "THAN"},
      {"than 4 thu nov", "11-26-2027", ""},
      // Added, with its screens.
      {"ANNI 06-01 ANNI1.BBS ANNI2.BBS", "06-01-2026", "ANNI ANNI1.BBS ANNI2.BBS"},
      {"ANNI 06-01", "06-01-2026", "ANNI"},
      // Turned off.
      {"ZEPH OFF", "10-18-2026", ""},
      {"zeph off", "10-19-2026", ""},
      // A single day beats a range, whatever the order.
      {"ADVE 12-01..12-25", "12-24-2026", "XMEV"},
      {"ADVE 12-01..12-25", "12-25-2026", "XMAS"},
      {"ADVE 12-01..12-25", "12-23-2026", "ADVE"},
      {"ADVE 12-01..12-25\nSOLS 12-21..12-23", "12-22-2026", "ADVE"},
      // A line beats the table; an earlier line beats a later one.
      {"MINE 12-25", "12-25-2026", "MINE"},
      {"ONE 07-11\nTWO 07-11", "07-11-2026", "ONE"},
      {"TWO 07-11\nONE 07-11", "07-11-2026", "TWO"},
      // A moved table holiday is a line too: it beats what stays in the table.
      {"EAST 12-25", "12-25-2026", "EAST"},
      // The last line for a code of the table decides nothing alone: every line counts.
      {"EAST EASTER\nEAST 12-26", "12-26-2026", "EAST"},
      // A line that can't be read changes nothing.
      {"EAST EASTR", "04-19-2026", "EAST"},
      // A 5th weekday the month lacks gives no day; the table's stays off.
      {"THAN 5 THU NOV", "11-26-2026", ""},
      {"THAN 5 THU NOV", "11-29-2029", "THAN"},
      // A weekend's day off: the holiday shows on its own day and on that.
      {"INDE 07-04 OBSERVED", "07-04-2026", "INDE"},
      {"INDE 07-04 OBSERVED", "07-03-2026", "INDE"},  // Saturday's: the Friday before
      {"INDE 07-04 OBSERVED", "07-05-2027", "INDE"},  // Sunday's: the Monday after
      {"INDE 07-04 OBSERVED", "07-03-2025", ""},      // a Friday's: none
      {"NEWY 01-01 OBSERVED", "12-31-2021", "NEWY"},  // into the year before, over NYEV
      {"NEWY 01-01 SUBSTITUTE", "01-03-2022", "NEWY"},
      // Each SUBSTITUTE passes over the file's holidays and the days off before it.
      {"XMAS 12-25 SUBSTITUTE\nBOXI 12-26 SUBSTITUTE", "12-27-2021", "XMAS"},
      {"XMAS 12-25 SUBSTITUTE\nBOXI 12-26 SUBSTITUTE", "12-28-2021", "BOXI"},
      {"XMAS 12-25 SUBSTITUTE\nBOXI 12-26 SUBSTITUTE", "12-27-2022", "XMAS"},  // 12-26 is BOXI's own
      {"XMAS 12-25 SUBSTITUTE\nBOXI 12-26 SUBSTITUTE", "12-28-2022", ""},
      {"BOXI 12-26 SUBSTITUTE\nXMAS 12-25 SUBSTITUTE", "12-27-2021", "BOXI"},  // in the order of the lines
      {"XMAS 12-25 SUBSTITUTE\nPARTY 12-27", "12-28-2021", "XMAS"},
      {"XMAS 12-25 SUBSTITUTE\nADVE 12-27..12-31", "12-27-2021", "XMAS"},  // a range takes no day from it
      {"REMB 11-10 SUBSTITUTE", "11-11-2024", "REMB"},                     // the table's VETS is no holiday of the file
      // TABLE OFF: only the file's lines count, wherever it stands.
      {"XMAS 12-25\nTABLE OFF", "12-25-2026", "XMAS"},
      {"XMAS 12-25\nTABLE OFF", "12-24-2026", ""},
      {"table off\nHALL 10-31", "10-31-2026", "HALL"},
      {"TABLE OFF", "01-01-2026", ""},
      {"TABLE OFF", "12-25-19X2", ""},
      // A date the clock gives in no calendar finds only what stays in the table.
      {"", "12-25-19X2", "XMAS"},
      {"XMAS OFF", "12-25-19X2", ""},
  };
  for (const DayCase& c : cases)
    EXPECT_EQ(shown_on(with_file(c.file), c.date_text), c.shown) << c.file << " on " << c.date_text;
}

TEST(HolidayCalendar, ADayOffIsToldFromTheHolidaysOwnDay) {
  HolidayCalendar calendar = with_file("INDE 07-04 OBSERVED\n");
  const Holiday& inde = calendar.holidays.back();
  EXPECT_TRUE(is_day_off(inde, sys_days{2026y / July / 3}));
  EXPECT_FALSE(is_day_off(inde, sys_days{2026y / July / 4}));
  ASSERT_EQ(holidays_on(calendar, sys_days{2026y / July / 3}).size(), 1u);
  EXPECT_EQ(holidays_on(calendar, sys_days{2026y / July / 3}).front(), &inde);
}

TEST(HolidayCalendar, WithoutTheTableEveryLineAdds) {
  HolidayCalendar calendar = with_file("TABLE OFF\nXMAS 12-25 ; Christmas Day\nEAST EASTER\nZEPH OFF\n");
  ASSERT_EQ(calendar.holidays.size(), 2u);
  EXPECT_TRUE(calendar.turned_off.empty());
  EXPECT_TRUE(calendar.holidays[0].added());
  EXPECT_FALSE(calendar.holidays[0].moved());
  EXPECT_EQ(calendar.holidays[0].name, "Christmas Day");
  EXPECT_EQ(calendar.holidays[1].name, "Easter");  // no comment: the table's name still tells it
}

TEST(HolidayCalendar, ASubstituteIsSoughtForAMonth) {
  // 01-01-2022 is a Saturday; the 21 weekdays after it are all taken.
  std::string file = "NEWY 01-01 SUBSTITUTE\n";
  for (int d = 3; d <= 31; ++d)
    file += "D" + std::to_string(d) + " 01-" + (d < 10 ? "0" : "") + std::to_string(d) + "\n";
  EXPECT_EQ(shown_on(with_file(file), "02-01-2022"), "");
  file.resize(file.rfind("D31"));
  EXPECT_EQ(shown_on(with_file(file), "01-31-2022"), "NEWY");
}

TEST(HolidayCalendar, MovedAddedAndTurnedOff) {
  HolidayCalendar calendar = with_file("EAST EASTER\nANNI 06-01 ; our anniversary\nZEPH OFF\n");
  ASSERT_EQ(calendar.holidays.size(), 34u);  // 33 of the table, moved EAST among them, and ANNI
  const Holiday& east = calendar.holidays[32];
  EXPECT_EQ(east.code, "EAST");
  EXPECT_TRUE(east.moved());
  EXPECT_EQ(east.name, "Easter");
  const Holiday& anni = calendar.holidays[33];
  EXPECT_TRUE(anni.added());
  EXPECT_EQ(anni.name, "our anniversary");
  ASSERT_EQ(calendar.turned_off.size(), 1u);
  EXPECT_EQ(calendar.turned_off[0].code, "ZEPH");
  EXPECT_EQ(calendar.turned_off[0].line, 3);
}

}  // namespace
}  // namespace daygem
