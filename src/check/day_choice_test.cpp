#include "check/day_choice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>

#include "calendar/holiday_file.h"

namespace daygem {
namespace {

using std::chrono::operator""y;

ScreenConfig list_of(float count, std::vector<std::string> entries) {
  ScreenConfig config;
  config.random_count = count;
  config.random_files = std::move(entries);
  return config;
}

TEST(CheckDayChoice, PlansTheDayAsTheRunChoosesIt) {
  struct Case {
    const char* file;
    std::chrono::year_month_day date;
    float count;
    const char* month_day;
    const char* holiday_code;
    std::vector<std::string> holiday_screens;
    const char* screen_name;
    bool drawn;
  } cases[] = {
      {"", 1993y / 12 / 25, 2, "12-25", "XMAS", {"XMAS.BBS"}, "XMAS.BBS", false},
      {"", 1993y / 8 / 7, 2, "08-07", "LABO", {"LABO.BBS"}, "LABO.BBS", false},
      {"", 1993y / 9 / 7, 0, "09-07", "", {}, "DAYGEM.BBS", false},
      {"", 1993y / 9 / 7, 2, "09-07", "", {}, "", true},
      {"LABO 1 MON SEP", 1993y / 9 / 6, 2, "09-06", "LABO", {"LABO.BBS"}, "LABO.BBS", false},
      {"LABO 1 MON SEP", 1993y / 8 / 7, 2, "08-07", "", {}, "", true},
      {"ANNI 06-01 A1.BBS A2.BBS", 1993y / 6 / 1, 0, "06-01", "ANNI", {"A1.BBS", "A2.BBS"}, "", true},
  };
  for (const Case& c : cases) {
    DayPlan plan = plan_day(holiday_calendar(read_holiday_text(c.file)), c.date, list_of(c.count, {"A.BBS", "B.BBS"}));
    std::string trace = std::string(c.file) + " on " + c.month_day;
    EXPECT_EQ(plan.month_day, c.month_day) << trace;
    EXPECT_EQ(plan.holiday_code, c.holiday_code) << trace;
    EXPECT_EQ(plan.holiday_screens, c.holiday_screens) << trace;
    EXPECT_EQ(plan.screen_name, c.screen_name) << trace;
    EXPECT_EQ(plan.drawn, c.drawn) << trace;
    EXPECT_EQ(plan.holiday != nullptr, !plan.holiday_code.empty()) << trace;
  }
}

TEST(CheckDayChoice, DrawsCoverEveryTimeOfDay) {
  struct Case {
    const char* name;
    ScreenConfig config;
    std::vector<std::size_t> entries;  // drawn, in the order listed
  } cases[] = {
      {"five entries", list_of(5, {"A", "B", "C", "D", "E"}), {1, 2, 3, 4, 5}},
      {"the same name twice", list_of(2, {"A.BBS", "A.BBS"}), {1, 2}},
      {"a fractional count draws past the list", list_of(2.5f, {"A", "B"}), {1, 2, 0}},
      {"a negative count draws nothing read", list_of(-5, {}), {0}},
      {"a count of 0 takes no draw", list_of(0, {"A"}), {}},
  };
  for (const Case& c : cases) {
    std::vector<DrawShare> draws = ordinary_day_draws(c.config);
    std::vector<std::size_t> entries;
    std::int32_t times = 0;
    for (const DrawShare& share : draws) {
      entries.push_back(share.entry);
      times += share.times;
    }
    EXPECT_EQ(entries, c.entries) << c.name;
    if (!draws.empty()) {
      EXPECT_EQ(times, times_of_day) << c.name;
    }
  }
}

TEST(CheckDayChoice, HolidayDrawsCoverEveryTimeOfDay) {
  std::vector<DrawShare> draws = holiday_draws(3);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].times + draws[1].times + draws[2].times, times_of_day);
}

TEST(CheckDayChoice, WeekdayNames) {
  using namespace std::chrono;
  EXPECT_EQ(weekday_name(1992y / 12 / 25), "Fri");
  EXPECT_EQ(weekday_name(2000y / 2 / 29), "Tue");
  EXPECT_EQ(weekday_name(1993y / 1 / 1), "Fri");
}

}  // namespace
}  // namespace daygem
