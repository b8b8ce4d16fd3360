#include "calendar/holiday_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Long by its one data table: lines of the file, a day and what it shows.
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
      // Another calendar's dates; an Islamic one may fall twice in a year.
      {"PESA 15 NISAN", "04-13-2025", "PESA"},
      {"EIDF 1 SHAWWAL", "01-08-2000", "EIDF"},
      {"EIDF 1 SHAWWAL", "12-27-2000", "EIDF"},
      {"EIDF 1 SHAWWAL", "12-26-2000", ""},
      {"EIDF 1 SHAWWAL OBSERVED", "01-07-2000", "EIDF"},  // a Saturday's
      {"HANU 25 KISLEV..2 TEVET", "01-02-2025", "HANU"},
      {"HANU 25 KISLEV..2 TEVET", "01-03-2025", ""},
      {"SPRF CHINESE 01-01", "02-10-2024", "SPRF"},
      {"CHUS KOREAN 08-14..08-16", "09-18-2024", "CHUS"},
  };
  for (const DayCase& c : cases)
    EXPECT_EQ(shown_on(with_file(c.file), c.date_text), c.shown) << c.file << " on " << c.date_text;
}

TEST(HolidayCalendar, ThePlaceOfADayInItsRange) {
  const struct {
    const char* file;
    const char* date_text;
    int place;
  } cases[] = {
      {"ADVE 12-01..12-24", "12-01-2026", 1},
      {"ADVE 12-01..12-24", "12-12-2026", 12},
      {"ADVE 12-01..12-24", "12-23-2026", 23},
      {"TURN 10-30..11-02", "11-02-2026", 4},
      {"LEAP 02-27..03-02", "03-02-2024", 5},
      {"LEAP 02-27..03-02", "03-02-2025", 4},
      {"HOLY EASTER-6..EASTER", "04-04-2026", 6},
      {"ONCE 07-11 ONE##.BBS", "07-11-2026", 1},
      // Two lines over the new year count as one range.
      {"YEAR 12-29..12-31\nYEAR 01-01..01-03", "01-02-2027", 5},
      {"YEAR 01-01..01-03\nYEAR 12-29..12-31", "01-03-2027", 6},
      {"YEAR 12-29..12-31\nYEAR 01-01..01-03", "12-30-2026", 2},
      // Not where December's stops short, the code differs, or January's is no range.
      {"YEAR 12-20..12-30\nYEAR 01-01..01-03", "01-02-2027", 2},
      {"DECE 12-30..12-31\nJANU 01-01..01-03", "01-02-2027", 2},
      {"YEAR 12-30..12-31\nYEAR 01-01", "01-01-2027", 1},
      // One-off days over the new year count from their own first day.
      {"PACK 2026-12-20..2027-01-06", "01-02-2027", 14},
      {"PACK 2026-12-20..2027-01-06", "12-20-2026", 1},
      // A day off stands in for its holiday's one day.
      {"INDE 07-04 OBSERVED IND##.BBS", "07-03-2026", 1},
      // Another calendar's range over the new year counts from its own first day.
      {"HANU 25 KISLEV..2 TEVET", "01-02-2025", 8},
      {"HANU 25 KISLEV..2 TEVET", "12-26-2024", 1},
  };
  for (const auto& c : cases) {
    DatePieces day = split_date(c.date_text);
    std::optional<DayHoliday> holiday = holiday_of_day(with_file(c.file), day.month_day, day.year_text);
    ASSERT_TRUE(holiday) << c.file << " on " << c.date_text;
    EXPECT_EQ(holiday->place, c.place) << c.file << " on " << c.date_text;
  }
}

TEST(HolidayCalendar, TheDaysLeftOfARange) {
  const struct {
    const char* file;
    const char* date_text;
    int left;
  } cases[] = {
      {"XCDA 12-01..12-24", "12-01-2026", 24},
      {"XCDA 12-01..12-24", "12-12-2026", 13},
      {"XCDA 12-01..12-24", "12-24-2026", 1},
      {"LEAP 02-27..03-02", "02-27-2024", 5},
      {"LEAP 02-27..03-02", "02-27-2025", 4},
      {"ONCE 07-11", "07-11-2026", 1},
      // Two lines over the new year count down as one range, from either line.
      {"YEAR 12-29..12-31\nYEAR 01-01..01-03", "12-29-2026", 6},
      {"YEAR 12-29..12-31\nYEAR 01-01..01-03", "01-02-2027", 2},
      {"YEAR 01-01..01-03\nYEAR 12-29..12-31", "12-30-2026", 5},
      // Not where January's is no range or the code differs.
      {"YEAR 12-30..12-31\nYEAR 01-01", "12-30-2026", 2},
      {"DECE 12-30..12-31\nJANU 01-01..01-03", "12-30-2026", 2},
      {"PACK 2026-12-20..2027-01-06", "12-20-2026", 18},
      {"PACK 2026-12-20..2027-01-06", "01-06-2027", 1},
      {"HANU 25 KISLEV..2 TEVET", "12-30-2024", 4},
      {"RAMA 1 RAMADAN..29 RAMADAN", "12-30-1997", 29},
  };
  for (const auto& c : cases) {
    DatePieces day = split_date(c.date_text);
    std::optional<DayHoliday> holiday = holiday_of_day(with_file(c.file), day.month_day, day.year_text);
    ASSERT_TRUE(holiday) << c.file << " on " << c.date_text;
    EXPECT_EQ(holiday->left, c.left) << c.file << " on " << c.date_text;
  }
}

TEST(HolidayCalendar, EveryHolidayOfADayInTheOrderShown) {
  HolidayCalendar calendar = with_file("WINT 12-24\nADVE 12-01..12-24 ADV##.BBS");
  std::vector<DayHoliday> day = holidays_of_day(calendar, "12-24", "2026", 8);
  ASSERT_EQ(day.size(), 3u);
  EXPECT_EQ(day[0].code, "WINT") << "the file's single day before the table's";
  EXPECT_EQ(day[1].code, "XMEV");
  EXPECT_EQ(day[2].code, "ADVE");
  EXPECT_EQ(day[2].place, 24);
  EXPECT_EQ(holidays_of_day(calendar, "12-24", "2026", 2).size(), 2u);
  EXPECT_TRUE(holidays_of_day(calendar, "09-09", "2026", 8).empty());
}

TEST(HolidayCalendar, PlacesInScreenNames) {
  const struct {
    const char* name;
    int place;
    const char* screen;
  } cases[] = {
      {"ADV##.BBS", 5, "ADV05.BBS"}, {"ADV##.BBS", 24, "ADV24.BBS"}, {"A##B##.BBS", 12, "A12B12.BBS"},
      {"###.BBS", 3, "03#.BBS"},     {"#.BBS", 3, "#.BBS"},          {"PLAIN.BBS", 3, "PLAIN.BBS"},
      {"Y##.BBS", 120, "Y120.BBS"},
  };
  for (const auto& c : cases) EXPECT_EQ(screen_of_place(c.name, c.place), c.screen) << c.name;
  EXPECT_EQ(screen_of_place("XCD%%.BBS", 1, 24), "XCD24.BBS");
  EXPECT_EQ(screen_of_place("X##-%%.BBS", 3, 22), "X03-22.BBS");
  EXPECT_EQ(screen_of_place("X%%%.BBS", 3, 120), "X120%.BBS");
  EXPECT_EQ(screen_of_place("X%.BBS", 3, 7), "X%.BBS");
  EXPECT_TRUE(names_places({"XCD%%.BBS"}));
  EXPECT_FALSE(names_left({"ADV##.BBS"}));
  EXPECT_EQ(holiday_screen_names("XCDA", {"A%%.BBS", "B##.BBS"}, 2, 23),
            (std::vector<std::string>{"A23.BBS", "B02.BBS"}));
  EXPECT_EQ(holiday_screen_names("ADVE", {"A##.BBS", "B##.BBS"}, 2), (std::vector<std::string>{"A02.BBS", "B02.BBS"}));
  EXPECT_EQ(holiday_screen_names("ADVE", {}, 2), std::vector<std::string>{"ADVE.BBS"});
  EXPECT_EQ(holiday_screen_names("ADVE", {"A##.BBS"}), std::vector<std::string>{"A##.BBS"});
}

TEST(HolidayCalendar, ThePlacesARangeTakes) {
  auto places = [](std::string_view file) {
    HolidayCalendar calendar = with_file(file);
    return holiday_places(calendar, calendar.holidays.back());
  };
  auto from_to = [](int first, int last) {
    std::vector<int> all;
    for (int place = first; place <= last; ++place) all.push_back(place);
    return all;
  };
  EXPECT_EQ(places("ADVE 12-01..12-24"), from_to(1, 24));
  EXPECT_EQ(places("LEAP 02-27..03-02"), from_to(1, 5));
  EXPECT_EQ(places("HOLY EASTER-6..EASTER"), from_to(1, 7));
  EXPECT_EQ(places("FALL 09-01..1 MON OCT"), from_to(1, 37));
  EXPECT_EQ(places("YEAR 12-30..12-31\nYEAR 01-01..01-03"), from_to(3, 5));
  EXPECT_EQ(places("ONCE 07-11"), from_to(1, 1));
  EXPECT_EQ(places("PACK 1995-12-30..1996-01-02"), from_to(1, 4));
  // Years far from those of the calendar's cycle.
  EXPECT_EQ(places("FAR 06-01..2500-06-10"), from_to(1, 10));
  EXPECT_EQ(places("FAR 2500-06-01..06-10"), from_to(1, 10));
  HolidayCalendar ever = with_file("EVER 1000-01-01..9999-12-31");
  DayPlaces counted(ever);
  EXPECT_EQ(holiday_places(counted, ever.holidays.back(), 5), from_to(1, 5));
  EXPECT_EQ(holiday_places(ever, ever.holidays.back()).size(), 3287182u);
}

TEST(HolidayCalendar, ThePlacesAndDaysLeftARangeTakes) {
  auto counts = [](std::string_view file, std::size_t most = SIZE_MAX) {
    HolidayCalendar calendar = with_file(file);
    DayPlaces places(calendar);
    std::vector<std::pair<int, int>> found;
    for (DayCount count : holiday_counts(places, calendar.holidays.back(), most))
      found.emplace_back(count.place, count.left);
    return found;
  };
  using Counts = std::vector<std::pair<int, int>>;
  EXPECT_EQ(counts("XCDA 12-22..12-24"), (Counts{{1, 3}, {2, 2}, {3, 1}}));
  // A leap year's range is a day longer: its days count down from one more.
  EXPECT_EQ(counts("LEAP 02-28..03-01"), (Counts{{1, 2}, {1, 3}, {2, 1}, {2, 2}, {3, 1}}));
  EXPECT_EQ(counts("YEAR 12-30..12-31\nYEAR 01-01..01-02"), (Counts{{3, 2}, {4, 1}}));
  EXPECT_EQ(counts("ONCE 07-11"), (Counts{{1, 1}}));
  EXPECT_EQ(counts("XCDA 12-01..12-24", 2), (Counts{{1, 24}, {2, 23}}));
  EXPECT_EQ(counts("FAR 2500-06-01..06-03"), (Counts{{1, 3}, {2, 2}, {3, 1}}));
}

TEST(HolidayCalendar, OfManyRangesOfACodeTheFirstToEndTheYearCarriesOn) {
  // Three ranges that end the year: the count takes the first but the day's own.
  HolidayCalendar calendar = with_file("YEAR 01-01..12-31\nYEAR 12-31..12-31\nYEAR 12-25..12-31\n");
  const Holiday& whole = calendar.holidays[calendar.holidays.size() - 3];
  const Holiday& last = calendar.holidays[calendar.holidays.size() - 2];
  DayPlaces places(calendar);
  for (int again = 0; again < 2; ++again) {  // once worked out, once remembered
    EXPECT_EQ(places.of(whole, sys_days{2027y / January / 2}), 3);
    EXPECT_EQ(places.of(last, sys_days{2026y / December / 31}), 1);
  }
  EXPECT_EQ(day_place(calendar, whole, sys_days{2027y / January / 2}), 3);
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

TEST(HolidayCalendar, ALineHoldsInItsYearsOnly) {
  const DayCase cases[] = {
      {"JUNE 06-19 SINCE 2021", "06-19-2020", ""},
      {"JUNE 06-19 SINCE 2021", "06-19-2021", "JUNE"},
      {"PRAY EASTER+26 until 2023", "05-05-2023", "PRAY"},
      {"PRAY EASTER+26 until 2023", "04-26-2024", ""},
      {"ADVE 12-01..12-24 SINCE 2020 UNTIL 2021", "12-10-2021", "ADVE"},
      {"ADVE 12-01..12-24 SINCE 2020 UNTIL 2021", "12-10-2022", ""},
      // A day off comes only with a day the line holds; the years may stand on either side of OBSERVED.
      {"FETE 07-04 OBSERVED UNTIL 2025", "07-03-2020", "FETE"},
      {"FETE 07-04 OBSERVED UNTIL 2025", "07-03-2026", ""},
      {"FETE 07-04 SINCE 2027 OBSERVED", "07-05-2027", "FETE"},
      {"FETE 07-04 SINCE 2027 OBSERVED", "07-03-2026", ""},
      // A code of the table keeps its own date in the years its lines leave.
      {"XMAS 12-24 SINCE 2025", "12-25-2024", "XMAS"},
      {"XMAS 12-24 SINCE 2025", "12-25-2025", ""},
      {"XMAS 12-24 SINCE 2025", "12-24-2025", "XMAS"},
      {"XMAS 12-24 SINCE 2025", "12-24-2024", "XMEV"},
      {"XMAS 12-24 SINCE 2025\nXMAS 12-20 UNTIL 2020", "12-25-2022", "XMAS"},
      {"XMAS 12-24 SINCE 2025\nXMAS 12-20 UNTIL 2020", "12-25-2020", ""},
      // Unless a line turns it off or holds in every year.
      {"XMAS 12-24 SINCE 2025\nXMAS OFF", "12-25-2024", ""},
      {"XMAS 12-24 SINCE 2025\nXMAS 12-26", "12-25-2024", ""},
      {"TABLE OFF\nXMAS 12-24 SINCE 2025", "12-25-2024", ""},
      // Years that end before they start hold none.
      {"FETE 06-01 SINCE 2020 UNTIL 2010", "06-01-2015", ""},
  };
  for (const DayCase& c : cases)
    EXPECT_EQ(shown_on(with_file(c.file), c.date_text), c.shown) << c.file << " on " << c.date_text;
}

/// The days the file's last line gives in `y`, "04-26 04-28(off)": its days
/// off marked, read from the year's holidays as the run and the plan read them.
std::string days_of_last_line(std::string_view file, int y) {
  HolidayCalendar calendar = with_file(file);
  if (calendar.holidays.empty()) return "no line";
  const Holiday& last = calendar.holidays.back();
  std::string given;
  sys_days day{year{y} / January / 1};
  for (const std::vector<const Holiday*>& on : holidays_of_year(calendar, year{y})) {
    if (std::find(on.begin(), on.end(), &last) != on.end())
      given += (given.empty() ? "" : " ") + month_day_text(year_month_day{day}) +
               (is_day_off(last, day) ? "(off)" : "");
    day += days{1};
  }
  return given;
}

struct LineYearCase {
  const char* file;
  int year;
  const char* days;
};

// Long by its one data table: lines of the file, a year and the days its last line gives.
TEST(HolidayCalendar, TheDaysALineGivesInAYear) {
  const LineYearCase cases[] = {
      // MOVE: on that weekday the day is elsewhere, its own day an ordinary one.
      {"KNGD 04-27 MOVE SUN-1", 2025, "04-26"},  // a Sunday
      {"KNGD 04-27 MOVE SUN-1", 2026, "04-27"},  // a Monday
      {"QUEE 04-30 MOVE SUN+1", 1978, "05-01"},
      {"ARGE 06-20 MOVE TUE-1 WED-2 THU+4 FRI+3", 2024, "06-24"},  // a Thursday
      {"ARGE 06-20 MOVE TUE-1 WED-2 THU+4 FRI+3", 2023, "06-19"},  // a Tuesday
      {"ARGE 06-20 MOVE TUE-1 WED-2 THU+4 FRI+3", 2025, "06-23"},  // a Friday
      {"ARGE 06-20 MOVE TUE-1 WED-2 THU+4 FRI+3", 2027, "06-20"},  // a Sunday stays
      {"ARGE 06-20 move wed-2 TUE-1", 2029, "06-18"},
      // The move follows the offset; the years bound the day the WHEN gives.
      {"EPIP 01-05+1 MOVE TUE+6", 2026, "01-12"},
      {"QUEE 04-30 MOVE SUN-1 SINCE 1980 UNTIL 2013", 2006, "04-29"},
      {"QUEE 04-30 MOVE SUN-1 SINCE 1980 UNTIL 2013", 2017, ""},
      // As an offset does, a move that leaves the year gives no day.
      {"NEWY 01-01 MOVE SAT-1", 2022, ""},
      {"NEWY 01-01 MOVE SAT-1", 2023, "01-01"},
      // A moved day gives its day off from where it lands.
      {"FETE 07-03 MOVE FRI+1 OBSERVED", 2026, "07-03(off) 07-04"},
      // DAYOFF: the day keeps its own and adds one, holiday or not.
      {"CANA 07-01 DAYOFF SUN+1", 2018, "07-01 07-02(off)"},
      {"CANA 07-01 DAYOFF SUN+1", 2017, "07-01"},  // a Saturday
      {"ANZA 04-25 DAYOFF SAT+2 SUN+1", 2026, "04-25 04-27(off)"},
      {"EAMO EASTER+1\nANZA 04-25 DAYOFF SAT+2 SUN+1", 2038, "04-25 04-26(off)"},
      {"EAMO EASTER+1\nANZA 04-25 SUBSTITUTE", 2038, "04-25 04-27(off)"},
      {"NEWY 01-01 DAYOFF SAT-1", 2021, "01-01 12-31(off)"},  // into the year beside: 2022's
      {"NEWY 01-01 DAYOFF SAT+2 SUN+1", 2022, "01-01 01-03(off)"},
      // SUBSTITUTE of weekdays: only a day on those, to the next that is none of them and no holiday.
      {"KENP 02-11 SUBSTITUTE SUN", 2024, "02-11 02-12(off)"},
      {"KENP 02-11 SUBSTITUTE SUN", 2023, "02-11"},  // a Saturday
      {"KENP 05-03\nMIDO 05-04\nKODO 05-05\nKENP 05-03 SUBSTITUTE SUN", 2026, "05-03 05-06(off)"},
      {"SHOW 06-10 SUBSTITUTE SUN SAT", 2023, "06-10 06-12(off)"},  // a Saturday, past the Sunday
      // IF: the first day on that weekday, else the other; a first of no day gives way too.
      {"BRIG 02-01 IF FRI ELSE 1 MON FEB", 2019, "02-01"},
      {"BRIG 02-01 IF FRI ELSE 1 MON FEB", 2026, "02-02"},
      {"BRIG 02-01 IF FRI ELSE 1 MON FEB", 2024, "02-05"},
      {"LEAP 02-29 IF THU ELSE 02-28", 2024, "02-29"},
      {"LEAP 02-29 IF THU ELSE 02-28", 2023, "02-28"},
      // UNLESS: the other day where the code's line falls on the first.
      {"PENT EASTER+49\nMOTH LAST SUN MAY UNLESS PENT ELSE 1 SUN JUN", 2023, "06-04"},
      {"PENT EASTER+49\nMOTH LAST SUN MAY UNLESS PENT ELSE 1 SUN JUN", 2024, "05-26"},
      {"MOTH LAST SUN MAY UNLESS PENT ELSE 1 SUN JUN\nPENT EASTER+49\nMOTH 06-30 UNLESS PENT ELSE 07-01", 2012,
       "06-30"},
      {"ADVE 12-01..12-24\nFETE 12-06 UNLESS ADVE ELSE 12-27", 2026, "12-27"},
      {"MOTH LAST SUN MAY UNLESS PENT ELSE 1 SUN JUN", 2023, "05-28"},  // no line of PENT
      {"MOTH LAST SUN MAY UNLESS MOTH ELSE 1 SUN JUN", 2023, "05-28"},  // its own code
      {"PENT EASTER+49 UNLESS MOTH ELSE 12-25\nMOTH LAST SUN MAY UNLESS PENT ELSE 1 SUN JUN", 2023, "06-04"},
      {"BRIG 02-01 IF FRI ELSE 1 MON FEB MOVE MON+1", 2026, "02-03"},
      // BETWEEN: each day that is no holiday of the file between two single days that are.
      {"KEIR 3 MON SEP\nSHUB EQUINOX SEP\nKOKU BETWEEN", 2026, "09-22"},
      {"KEIR 3 MON SEP\nSHUB EQUINOX SEP\nKOKU BETWEEN", 2025, ""},
      {"KENP 05-03\nMIDO 05-04\nKODO 05-05\nSHOW 04-29\nX 05-01\nKOKU BETWEEN SINCE 2020", 2026, "04-30 05-02"},
      {"KENP 05-03\nKODO 05-05\nKOKU BETWEEN UNTIL 2020", 2026, ""},
      {"NYEV 12-31\nSECO 01-02\nKOKU BETWEEN", 2026, "01-01"},
      {"ADVE 12-01..12-24\nXMAS 12-25\nXMEV 12-23\nKOKU BETWEEN", 2026, "12-24"},  // a range's day counts not
      // Another calendar's day twice in a year: each moved, or given its day off, on its own weekday.
      {"EIDF 1 SHAWWAL MOVE SAT+1", 2000, "01-09 12-27"},  // a Saturday, then a Wednesday
      {"EIDF 1 SHAWWAL DAYOFF SAT+2 WED+1", 2000, "01-08 01-10(off) 12-27 12-28(off)"},
      {"EIDF 1 SHAWWAL SUBSTITUTE SAT", 2000, "01-08 01-09(off) 12-27"},
  };
  for (const LineYearCase& c : cases)
    EXPECT_EQ(days_of_last_line(c.file, c.year), c.days) << c.file << " in " << c.year;
}

}  // namespace
}  // namespace daygem
