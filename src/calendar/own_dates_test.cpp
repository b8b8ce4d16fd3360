/*
 * Feeds the generated DAYGEM.HOL back through the file reader and the calendar, to show that it
 * reads without errors and puts holidays on the right days. A second test checks which codes count
 * as handled in a hand-written file.
 */
#include "calendar/own_dates.h"

#include <gtest/gtest.h>

#include "calendar/holiday_calendar.h"

namespace daygem {
namespace {

using namespace std::chrono;

TEST(OwnDates, TheFileReadsCleanlyAndPutsEachHolidayOnItsDay) {
  std::string text = own_dates_file_text();
  // If the first line feed had no carriage return before it, the first CR LF would be found
  // further on and the two positions would differ.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "CR LF line ends";
  HolidayFile file = read_holiday_text(text);
  EXPECT_TRUE(file.errors.empty());
  ASSERT_EQ(file.holidays.size(), moving_holidays().size());
  EXPECT_TRUE(unhandled_holidays(file).empty());
  HolidayCalendar calendar = holiday_calendar(file);
  struct Case {
    const char* code;
    year_month_day day;
  } cases[] = {
      {"KING", 2027y / January / 18},   {"MEMO", 2027y / May / 31},      {"EAST", 2027y / March / 28},
      {"LABO", 2026y / September / 7},  {"THAN", 2030y / November / 28}, {"ELEC", 2028y / November / 7},
      {"AUTU", 2031y / September / 23}, {"ASHW", 2026y / February / 18}, {"SPRI", 2024y / March / 20},
      {"SUMM", 2024y / June / 20},      {"WINT", 2024y / December / 21},
  };
  for (const Case& c : cases) {
    std::vector<const Holiday*> on = holidays_on(calendar, sys_days{c.day});
    EXPECT_TRUE(std::any_of(on.begin(), on.end(), [&](const Holiday* h) { return h->code == c.code; })) << c.code;
    // The way straight from the table must reach the same day as the one through file and
    // calendar.
    EXPECT_EQ(own_day(*table_holiday(c.code), c.day.year()), c.day) << c.code;
  }
}

TEST(OwnDates, AnyLineForACodeHandlesIt) {
  HolidayFile file = read_holiday_text("king 3 mon jan\r\nMEMO OFF\r\nANNI 06-01\r\n");
  EXPECT_TRUE(file_handles(file, "KING"));
  EXPECT_TRUE(file_handles(file, "MEMO"));
  std::vector<const TableHoliday*> left = unhandled_holidays(file);
  EXPECT_EQ(left.size(), moving_holidays().size() - 2);
  // KING leads the moving entries but is handled, though written in lower case, so PRES comes
  // first. ANNI is not in the table and leaves the count alone.
  EXPECT_EQ(own_date_line(*left.front()), "PRES 3 MON FEB");
}

}  // namespace
}  // namespace daygem
