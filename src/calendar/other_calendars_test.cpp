#include "calendar/other_calendars.h"

#include <gtest/gtest.h>

#include "calendar/date_pieces.h"
#include "calendar/date_rule.h"
#include "calendar/holiday_file.h"

namespace daygem {
namespace {

using namespace std::chrono;

TEST(OtherCalendars, KnownDays) {
  // As the published calendars give them.
  const struct {
    CalendarId calendar;
    OtherDate date;
    std::optional<sys_days> day;
  } cases[] = {
      {CalendarId::hebrew, {5785, 7, false, 1}, sys_days{2024y / October / 3}},
      {CalendarId::hebrew, {5788, 7, false, 1}, sys_days{2027y / October / 2}},
      {CalendarId::hebrew, {5785, 1, false, 15}, sys_days{2025y / April / 13}},
      {CalendarId::hebrew, {5785, 9, false, 25}, sys_days{2024y / December / 26}},
      {CalendarId::hebrew, {5784, 12, false, 14}, sys_days{2024y / March / 24}},  // Purim in Adar II
      {CalendarId::hebrew, {5784, 12, true, 14}, sys_days{2024y / February / 23}},
      {CalendarId::hebrew, {5785, 12, true, 14}, std::nullopt},  // no Adar I in a common year
      {CalendarId::hebrew, {5784, 8, false, 30}, std::nullopt},  // a deficient year's Heshvan and Kislev
      {CalendarId::hebrew, {5784, 9, false, 30}, std::nullopt},
      {CalendarId::hebrew, {5785, 8, false, 30}, sys_days{2024y / December / 1}},  // a complete year's
      {CalendarId::hebrew, {5785, 9, false, 30}, sys_days{2024y / December / 31}},
      {CalendarId::islamic, {1445, 9, false, 1}, sys_days{2024y / March / 11}},
      {CalendarId::islamic, {1445, 10, false, 1}, sys_days{2024y / April / 10}},
      {CalendarId::islamic, {1445, 12, false, 10}, sys_days{2024y / June / 16}},
      {CalendarId::islamic, {1420, 10, false, 1}, sys_days{2000y / January / 8}},
      {CalendarId::islamic, {1421, 10, false, 1}, sys_days{2000y / December / 27}},
      {CalendarId::islamic, {1444, 9, false, 30}, std::nullopt},  // Ramadan 1444 had 29 days
      {CalendarId::tabular_islamic, {1, 1, false, 1}, sys_days{622y / July / 19}},
      {CalendarId::tabular_islamic, {1445, 9, false, 1}, sys_days{2024y / March / 11}},
      {CalendarId::persian, {1402, 1, false, 1}, sys_days{2023y / March / 21}},
      {CalendarId::persian, {1403, 1, false, 1}, sys_days{2024y / March / 20}},
      {CalendarId::persian, {1404, 1, false, 1}, sys_days{2025y / March / 21}},
      {CalendarId::persian, {1403, 12, false, 30}, sys_days{2025y / March / 20}},
      {CalendarId::persian, {1402, 12, false, 30}, std::nullopt},
  };
  for (const auto& c : cases) {
    const OtherCalendar& calendar = other_calendar(c.calendar);
    const OtherDate& date = c.date;
    EXPECT_EQ(calendar.day_of(date.year, date.month, date.leap, date.day), c.day)
        << calendar.name << " " << date.year << "-" << date.month << (date.leap ? "L" : "") << "-" << date.day;
  }
}

TEST(OtherCalendars, EveryDayGoesThereAndBack) {
  // Two centuries, and the first and last years the programs take.
  const std::pair<year, year> spans[] = {{1900y, 2100y}, {1000y, 1001y}, {9998y, 9999y}};
  for (const auto& [from, to] : spans)
    for (const OtherCalendar& calendar : other_calendars()) {
      // The lunisolar calendars are known for their two centuries only: no month outside them.
      if (calendar.date_of(sys_days{from / January / 1}).month == 0) continue;
      std::optional<OtherDate> before;
      for (sys_days day{from / January / 1}; day <= sys_days{to / December / 31}; day += days{1}) {
        const OtherDate date = calendar.date_of(day);
        ASSERT_EQ(calendar.day_of(date.year, date.month, date.leap, date.day), day)
            << calendar.name << " " << date_text(year_month_day{day}) << ": " << date.year << "-" << date.month << "-"
            << date.day;
        // Days follow one another: the next in its month, or a new month's first.
        if (before) {
          ASSERT_TRUE(date.day == before->day + 1 || date.day == 1)
              << calendar.name << " " << date_text(year_month_day{day});
        }
        before = date;
      }
    }
}

TEST(OtherCalendars, DateWords) {
  EXPECT_EQ(other_calendar(CalendarId::hebrew).date_words(sys_days{2027y / October / 2}), "1 Tishri 5788");
  EXPECT_EQ(other_calendar(CalendarId::hebrew).date_words(sys_days{2024y / February / 23}), "14 Adar I 5784");
  EXPECT_EQ(other_calendar(CalendarId::hebrew).date_words(sys_days{2024y / March / 24}), "14 Adar II 5784");
  EXPECT_EQ(other_calendar(CalendarId::hebrew).date_words(sys_days{2025y / March / 14}), "14 Adar 5785");
  EXPECT_EQ(other_calendar(CalendarId::islamic).date_words(sys_days{2024y / April / 10}), "1 Shawwal 1445");
  EXPECT_EQ(other_calendar(CalendarId::persian).date_words(sys_days{2024y / March / 20}), "1 Farvardin 1403");
  EXPECT_EQ(other_calendar(CalendarId::chinese).date_words(sys_days{2033y / December / 22}),
            "day 1 of leap month 11, 2033");
  EXPECT_EQ(other_calendar(CalendarId::korean).date_words(sys_days{2024y / September / 17}), "day 15 of month 8, 2024");
}

std::vector<DaySpan> spans_of(std::string_view text, year y) {
  std::size_t at = 0;
  std::string error;
  std::optional<DateRule> rule = read_date_rule(text, at, error);
  EXPECT_TRUE(rule) << text << ": " << error;
  std::vector<DaySpan> found;
  if (rule)
    for (const DaySpan& span : spans_in(*rule, y)) found.push_back(span);
  return found;
}

TEST(OtherCalendars, RulesGiveEveryDayOfTheYear) {
  auto day = [](year_month_day date) { return DaySpan{sys_days{date}, sys_days{date}}; };
  auto run = [](year_month_day from, year_month_day to) { return DaySpan{sys_days{from}, sys_days{to}}; };
  const struct {
    std::string_view text;
    int year;
    std::vector<DaySpan> spans;
  } cases[] = {
      {"1 TISHRI", 2027, {day(2027y / October / 2)}},
      {"hebrew 1 tishri+1", 2027, {day(2027y / October / 3)}},
      {"15 NISAN..22 NISAN", 2025, {run(2025y / April / 13, 2025y / April / 20)}},
      {"14 ADAR1", 2025, {}},
      {"14 ADAR1", 2024, {day(2024y / February / 23)}},
      // Hanukkah of 5785 runs over the new year: each year takes its part.
      {"25 KISLEV..2 TEVET", 2024, {run(2024y / December / 26, 2024y / December / 31)}},
      {"25 KISLEV..2 TEVET",
       2025,
       {run(2025y / January / 1, 2025y / January / 2), run(2025y / December / 15, 2025y / December / 22)}},
      {"1 SHAWWAL", 2000, {day(2000y / January / 8), day(2000y / December / 27)}},
      {"1 SHAWWAL-1", 2000, {day(2000y / January / 7), day(2000y / December / 26)}},
      {"1 RAMADAN..29 RAMADAN",
       1997,
       {run(1997y / January / 10, 1997y / February / 7), run(1997y / December / 30, 1997y / December / 31)}},
      {"TABULAR 1 SHAWWAL..TABULAR 3 SHAWWAL", 2024, {run(2024y / April / 10, 2024y / April / 12)}},
      {"TABULAR 1 SHAWWAL..3 SHAWWAL", 2024, {run(2024y / April / 10, 2024y / April / 12)}},
      {"1 FARVARDIN..4 FARVARDIN", 2024, {run(2024y / March / 20, 2024y / March / 23)}},
      {"PERSIAN 13 FARVARDIN", 2025, {day(2025y / April / 2)}},
      // The README's.
      {"15 NISAN", 2026, {day(2026y / April / 2)}},
      {"1 TISHRI", 2026, {day(2026y / September / 12)}},
      {"29 ELUL..2 TISHRI", 2026, {run(2026y / September / 11, 2026y / September / 13)}},
      {"25 KISLEV..25 KISLEV+7", 2024, {run(2024y / December / 26, 2024y / December / 31)}},
      {"1 RAMADAN..1 SHAWWAL-1", 2026, {run(2026y / February / 18, 2026y / March / 19)}},
      // The lunisolar calendars number their months; the eve of the new year
      // is the last day of month 12, of 29 days or 30.
      {"CHINESE 01-01", 2024, {day(2024y / February / 10)}},
      {"chinese 01-01-1", 2024, {day(2024y / February / 9)}},
      {"CHINESE 01-01-1", 2025, {day(2025y / January / 28)}},
      {"VIETNAMESE 01-01", 1985, {day(1985y / January / 21)}},
      {"KOREAN 08-14..08-16", 2024, {run(2024y / September / 16, 2024y / September / 18)}},
      {"CHINESE LEAP 11-01", 2033, {day(2033y / December / 22)}},
      {"CHINESE LEAP 11-01", 2034, {}},
      {"CHINESE 11-01..01-01",
       2024,
       {run(2024y / January / 1, 2024y / February / 10), run(2024y / December / 1, 2024y / December / 31)}},
      {"CHINESE 01-01", 2150, {}},  // out of the calendars' range
  };
  for (const auto& c : cases) {
    std::vector<DaySpan> found = spans_of(c.text, year{c.year});
    ASSERT_EQ(found.size(), c.spans.size()) << c.text << " " << c.year;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].first, c.spans[i].first) << c.text << " " << c.year << " #" << i;
      EXPECT_EQ(found[i].last, c.spans[i].last) << c.text << " " << c.year << " #" << i;
    }
  }
}

TEST(OtherCalendars, TheReadmesLinesRead) {
  HolidayFile file = read_holiday_text(
      "PESA  15 NISAN..22 NISAN PESA##.BBS  ; Passover, eight days\n"
      "ROSH  1 TISHRI..2 TISHRI             ; Rosh Hashanah\n"
      "HANU  25 KISLEV..25 KISLEV+7         ; Hanukkah, over the new year\n"
      "PURI  14 ADAR                        ; Purim, in Adar II in a leap year\n"
      "RAMA  1 RAMADAN..1 SHAWWAL-1 SIGHTED ; Ramadan\n"
      "EIDF  1 SHAWWAL SIGHTED              ; Eid al-Fitr\n"
      "EIDA  10 DHULHIJJA SIGHTED           ; Eid al-Adha\n"
      "NOWR  1 FARVARDIN..4 FARVARDIN       ; Nowruz\n");
  EXPECT_TRUE(file.errors.empty()) << file.errors.front().reason;
  EXPECT_EQ(file.holidays.size(), 8u);
}

TEST(OtherCalendars, WrongDatesSayWhy) {
  const struct {
    std::string_view text;
    std::string_view error;
  } cases[] = {
      {"31 NISAN", "a month of the HEBREW calendar has days 1 to 30, not 31"},
      {"HEBREW 1 SHAWWAL",
       "SHAWWAL is not a month of the HEBREW calendar: write NISAN, IYYAR, SIVAN, TAMMUZ, AV, ELUL, "
       "TISHRI, HESHVAN, KISLEV, TEVET, SHEVAT, ADAR, ADAR1"},
      {"TABULAR NISAN", "a day and a month must follow TABULAR, as in TABULAR 1 MUHARRAM"},
      {"1 TISHRI..1 SHAWWAL",
       "the range 1 TISHRI..1 SHAWWAL mixes two calendars: both its ends are dates of one calendar"},
      {"01-01..1 TISHRI", "the range 01-01..1 TISHRI mixes two calendars: both its ends are dates of one calendar"},
      {"CHINESE 13-01",
       "13-01 is not a month and day of the CHINESE calendar: its months are 01 to 12, its days 01 to 30"},
      {"KOREAN 08-31",
       "08-31 is not a month and day of the KOREAN calendar: its months are 01 to 12, its days 01 to 30"},
      {"CHINESE 1 NISAN", "a month and day MM-DD must follow CHINESE, as in CHINESE 01-01 or CHINESE LEAP 04-15"},
      {"VIETNAMESE LEAP",
       "a month and day MM-DD must follow VIETNAMESE LEAP, as in VIETNAMESE 01-01 or VIETNAMESE LEAP 04-15"},
      {"CHINESE 2024-01-01", "a month and day MM-DD must follow CHINESE, as in CHINESE 01-01 or CHINESE LEAP 04-15"},
      {"CHINESE 01-01..KOREAN 01-03",
       "the range CHINESE 01-01..KOREAN 01-03 mixes two calendars: both its ends are dates of one calendar"},
  };
  for (const auto& c : cases) {
    std::size_t at = 0;
    std::string error;
    EXPECT_FALSE(read_date_rule(c.text, at, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace daygem
