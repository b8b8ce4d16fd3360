#include "check/day_choice.h"

#include <gtest/gtest.h>

#include <numeric>

namespace daygem {
namespace {

ScreenConfig list_of(float count, std::vector<std::string> entries) {
  ScreenConfig config;
  config.random_count = count;
  config.random_files = std::move(entries);
  return config;
}

TEST(CheckDayChoice, PlansTheDayAsTheRunChoosesIt) {
  struct Case {
    const char* date;
    float count;
    DayPlan expected;
  } cases[] = {
      {"12-25-1993", 2, {"12-25", "XMAS", "XMAS.BBS", false}},
      {"08-07-1993", 2, {"08-07", "LABO", "LABO.BBS", false}},
      {"09-07-1993", 0, {"09-07", "", "DAYGEM.BBS", false}},
      {"09-07-1993", 2, {"09-07", "", "", true}},
  };
  for (const Case& c : cases) {
    DayPlan plan = plan_day(c.date, list_of(c.count, {"A.BBS", "B.BBS"}));
    EXPECT_EQ(plan.month_day, c.expected.month_day) << c.date;
    EXPECT_EQ(plan.holiday_code, c.expected.holiday_code) << c.date;
    EXPECT_EQ(plan.screen_name, c.expected.screen_name) << c.date;
    EXPECT_EQ(plan.drawn, c.expected.drawn) << c.date;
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

TEST(CheckDayChoice, Calendar) {
  EXPECT_EQ(days_of_year(1993).size(), 365u);
  EXPECT_EQ(days_of_year(2000).size(), 366u);
  EXPECT_EQ(days_of_year(1900).size(), 365u);
  EXPECT_EQ(days_of_year(2024)[59].text(), "02-29-2024");
  EXPECT_EQ((CalendarDate{1992, 12, 25}.weekday()), "Fri");
  EXPECT_EQ((CalendarDate{2000, 2, 29}.weekday()), "Tue");
  EXPECT_EQ((CalendarDate{1993, 1, 1}.weekday()), "Fri");
}

}  // namespace
}  // namespace daygem
