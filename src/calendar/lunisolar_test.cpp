#include "calendar/lunisolar.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace daygem {
namespace {

using namespace std::chrono;

std::string text(sys_days day) {
  year_month_day date{day};
  return std::to_string(static_cast<int>(date.year())) + "-" + std::to_string(static_cast<unsigned>(date.month())) +
         "-" + std::to_string(static_cast<unsigned>(date.day()));
}

struct Case {
  Lunisolar calendar;
  int year;
  unsigned month;
  bool leap;
  unsigned day;
  sys_days date;
};

TEST(Lunisolar, KnownDays) {
  const Case cases[] = {
      {Lunisolar::chinese, 1900, 1, false, 1, sys_days{1900y / January / 31}},
      {Lunisolar::chinese, 2024, 1, false, 1, sys_days{2024y / February / 10}},
      {Lunisolar::chinese, 2100, 1, false, 1, sys_days{2100y / February / 9}},
      {Lunisolar::chinese, 2023, 2, true, 1, sys_days{2023y / March / 22}},
      // 2033: thirteen months from one solstice's month to the next, and
      // the first without a principal term is the one after month 11.
      {Lunisolar::chinese, 2033, 11, false, 1, sys_days{2033y / November / 22}},
      {Lunisolar::chinese, 2033, 11, true, 1, sys_days{2033y / December / 22}},
      {Lunisolar::chinese, 2033, 12, false, 29, sys_days{2034y / February / 17}},
      // A new moon late in the evening in Vietnam is the next day in China.
      {Lunisolar::chinese, 2007, 1, false, 1, sys_days{2007y / February / 18}},
      {Lunisolar::vietnamese, 2007, 1, false, 1, sys_days{2007y / February / 17}},
      {Lunisolar::chinese, 2030, 1, false, 1, sys_days{2030y / February / 3}},
      {Lunisolar::vietnamese, 2030, 1, false, 1, sys_days{2030y / February / 2}},
      // And so the whole year may move: China's 1984 has a leap month 10,
      // Vietnam's 1985 a leap month 2, and Tet comes a month before China's.
      {Lunisolar::chinese, 1984, 10, true, 1, sys_days{1984y / November / 23}},
      {Lunisolar::chinese, 1985, 1, false, 1, sys_days{1985y / February / 20}},
      {Lunisolar::vietnamese, 1985, 1, false, 1, sys_days{1985y / January / 21}},
      {Lunisolar::vietnamese, 1985, 2, true, 1, sys_days{1985y / March / 21}},
      // Korea's hour ahead of China: Seollal 1997 a day after China's new year.
      {Lunisolar::chinese, 1997, 1, false, 1, sys_days{1997y / February / 7}},
      {Lunisolar::korean, 1997, 1, false, 1, sys_days{1997y / February / 8}},
      {Lunisolar::korean, 2024, 8, false, 15, sys_days{2024y / September / 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.calendar) << " " << c.year << "-" << c.month
                                    << (c.leap ? " leap" : "") << "-" << c.day);
    EXPECT_EQ(lunar_day(c.calendar, c.year, c.month, c.leap, c.day), c.date);
    LunarDate date = lunar_date_of(c.calendar, c.date);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.leap, c.leap);
    EXPECT_EQ(date.day, c.day);
  }
}

TEST(Lunisolar, NoSuchDayIsEmpty) {
  const struct {
    int year;
    unsigned month;
    bool leap;
    unsigned day;
  } cases[] = {
      {2033, 7, true, 1},    // the leap month an older rule put here
      {2024, 1, true, 1},    // a year without a leap month
      {2024, 13, false, 1},  // no month 13
      {2024, 0, false, 1},   // nor 0
      {2024, 1, false, 0},   // no day 0
      {2024, 1, false, 31},  // nor 31
      {2024, 1, false, 30},  // month 1 of 2024 has 29 days
      {1898, 1, false, 1},   // out of range
      {2101, 1, false, 1},  {2100, 12, false, 40},
  };
  for (const auto& c : cases)
    EXPECT_EQ(lunar_day(Lunisolar::chinese, c.year, c.month, c.leap, c.day), std::nullopt)
        << c.year << "-" << c.month << (c.leap ? " leap" : "") << "-" << c.day;
  EXPECT_EQ(lunar_day(Lunisolar::chinese, 2024, 2, false, 30), sys_days{2024y / April / 8});
  for (sys_days day : {sys_days{1899y / February / 9}, sys_days{1000y / January / 1}, sys_days{2200y / June / 1}}) {
    LunarDate date = lunar_date_of(Lunisolar::chinese, day);
    EXPECT_EQ(date.month, 0u) << text(day);
    EXPECT_EQ(date.day, 0u) << text(day);
  }
}

TEST(Lunisolar, EveryDayOfTheRangeHasOneDateAndBack) {
  for (Lunisolar calendar : {Lunisolar::chinese, Lunisolar::korean, Lunisolar::vietnamese}) {
    SCOPED_TRACE(static_cast<int>(calendar));
    const sys_days first = *lunar_day(calendar, first_lunar_year, 1, false, 1);
    EXPECT_EQ(lunar_date_of(calendar, first - days{1}).month, 0u);
    LunarDate before = lunar_date_of(calendar, first);
    int months_in_year = 1;
    int failures = 0;
    sys_days day = first + days{1};
    for (; failures < 5; day += days{1}) {
      LunarDate date = lunar_date_of(calendar, day);
      if (date.month == 0) break;
      bool next_day = date.year == before.year && date.month == before.month && date.leap == before.leap &&
                      date.day == before.day + 1;
      bool next_month = date.day == 1 && (before.day == 29 || before.day == 30);
      if (next_month) months_in_year = date.year == before.year ? months_in_year + 1 : 1;
      if (lunar_day(calendar, date.year, date.month, date.leap, date.day) != day || !(next_day || next_month) ||
          months_in_year > 13 || (date.year != before.year && date.month != 1)) {
        ADD_FAILURE() << text(day) << ": " << date.year << "-" << date.month << (date.leap ? " leap" : "") << "-"
                      << date.day;
        ++failures;
      }
      before = date;
    }
    EXPECT_GT(day, sys_days{2100y / December / 31});
    EXPECT_EQ(before.year, last_lunar_year);
  }
}

TEST(Lunisolar, ThreadsAskingAtOnceGetTheSameDays) {
  // The check's threads may ask before any year is worked out.
  std::vector<std::vector<unsigned>> seen(4);
  std::vector<std::thread> threads;
  for (auto& days_seen : seen)
    threads.emplace_back([&days_seen] {
      for (sys_days day = sys_days{2040y / January / 1}; day < sys_days{2060y / January / 1}; day += days{1})
        days_seen.push_back(lunar_date_of(Lunisolar::korean, day).day);
    });
  for (std::thread& thread : threads) thread.join();
  for (const auto& days_seen : seen) EXPECT_EQ(days_seen, seen.front());
  EXPECT_EQ(lunar_day(Lunisolar::korean, 2050, 1, false, 1), sys_days{2050y / January / 23});
}

}  // namespace
}  // namespace daygem
