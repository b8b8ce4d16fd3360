/*
 * Checks the plan of a day against a table of expected choices, and the draw shares against slower
 * counts of the same draw. The reference counts go through drawn_shares, which draws once for each
 * time it is given and adds that time's weight. It is fed every hundredth of the day for a few
 * chosen configurations, and times grouped by generator output for every count from 1 to 1000.
 * shares_of brings the results of the tested functions into the same form.
 */
#include "check/model/day_choice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "calendar/holiday_file.h"
#include "screens/choose_screen.h"
#include "screens/entry_draw.h"
#include "screens/time_of_day.h"

namespace daygem {
namespace {

using std::chrono::operator""y;

// The count and the list are set apart from each other, so a test can make them disagree, as
// list_of(5, names(3)) does for a list that ended early. The count is a float because fractions
// and negative numbers are cases too.
ScreenConfig list_of(float count, std::vector<std::string> entries) {
  ScreenConfig config;
  config.random_count = count;
  config.random_files = std::move(entries);
  return config;
}

// With the LABO line the holiday falls on 6 September 1993, that month's first Monday, and 7
// August becomes an ordinary day with a draw. The ANNI case has two screens and so is drawn even
// though the list's count is 0.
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
    // No screen is reported missing, so no holiday is passed over for want of its screen.
    DayPlan plan = plan_day(holiday_calendar(read_holiday_text(c.file)), c.date, list_of(c.count, {"A.BBS", "B.BBS"}),
                            [](const std::string&) { return false; });
    std::string trace = std::string(c.file) + " on " + c.month_day;
    EXPECT_EQ(plan.month_day, c.month_day) << trace;
    EXPECT_EQ(plan.holiday_code, c.holiday_code) << trace;
    EXPECT_EQ(plan.holiday_screens, c.holiday_screens) << trace;
    EXPECT_EQ(plan.screen_name, c.screen_name) << trace;
    EXPECT_EQ(plan.drawn, c.drawn) << trace;
    // The pointer and the code must agree: both set on a holiday, neither on an ordinary day.
    EXPECT_EQ(plan.holiday != nullptr, !plan.holiday_code.empty()) << trace;
  }
}

// The order of entries is checked along with the sum. A count of 2.5 with two names can draw a
// third place, which was never read; it counts as entry 0 and is listed last.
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
    // A configuration that takes no draw has no shares, so there is no sum to check. Otherwise the
    // shares must add up to the whole day, with no time lost or counted twice.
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

using Shares = std::vector<std::pair<std::size_t, std::int32_t>>;

// DrawShare has no comparison of its own; pairs can be compared as whole lists.
Shares shares_of(const std::vector<DrawShare>& draws) {
  Shares shares;
  for (const DrawShare& draw : draws) shares.emplace_back(draw.entry, draw.times);
  return shares;
}

/// The shares as draws_of once counted them: `time_of(i)` for the i-th of
/// `times`, each of `times_of(i)` hundredths, drawn one by one as the run draws.
template <typename Time, typename Times>
Shares drawn_shares(const ScreenChoice& choice, const ScreenConfig& config, std::size_t entries, std::size_t times,
                    Time time_of, Times times_of) {
  std::vector<std::int32_t> counted(entries + 1, 0);
  // The drawn entry is used as an index unchecked, so `entries` has to be the number of names the
  // draw can return; slot 0 takes the draws of names never read.
  for (std::size_t i = 0; i < times; ++i) counted[drawn_entry(choice, config, time_of(i))] += times_of(i);
  Shares shares;
  for (std::size_t entry = 1; entry < counted.size(); ++entry)
    if (counted[entry] > 0) shares.emplace_back(entry, counted[entry]);
  // Entry 0 goes last, as in draws_of, because the lists are compared in order.
  if (counted[0] > 0) shares.emplace_back(0, counted[0]);
  return shares;
}

/// The table of every hundredth of the day.
Shares every_time(const ScreenChoice& choice, const ScreenConfig& config, std::size_t entries) {
  // Each hundredth is drawn by itself with a weight of 1, which makes this slow but independent of
  // the seed words.
  return drawn_shares(
      choice, config, entries, times_of_day, [](std::size_t h) { return seconds_of(static_cast<std::int32_t>(h)); },
      [](std::size_t) { return 1; });
}

// Numbered from 1, like the entries of a draw: entry 1 is DAY1.BBS.
std::vector<std::string> names(std::size_t count) {
  std::vector<std::string> entries;
  for (std::size_t i = 1; i <= count; ++i) entries.push_back("DAY" + std::to_string(i) + ".BBS");
  return entries;
}

TEST(CheckDayChoice, SharesAreTheTableOfEveryTimeOfDay) {
  struct Case {
    const char* name;
    ScreenConfig config;
  } cases[] = {
      {"1", list_of(1, names(1))},
      {"2", list_of(2, names(2))},
      {"3", list_of(3, names(3))},
      {"7", list_of(7, names(7))},
      {"10", list_of(10, names(10))},
      {"100", list_of(100, names(100))},
      {"999", list_of(999, names(999))},
      {"1000", list_of(1000, names(1000))},
      {"2.5 of 2", list_of(2.5f, names(2))},
      {"5 of 3 read", list_of(5, names(3))},
      {"-5", list_of(-5, {})},
      {"a million of 3 read", list_of(1e6f, names(3))},
  };
  for (const Case& c : cases) {
    ScreenChoice choice = screen_choice(std::nullopt, c.config);
    EXPECT_EQ(shares_of(ordinary_day_draws(c.config)), every_time(choice, c.config, c.config.random_files.size()))
        << c.name;
  }
  // holiday_draws works with empty names and this choice with real ones, so equal shares also show
  // that the names have no part in the draw.
  ScreenChoice three;
  three.kind = ScreenChoice::Kind::holiday_draw;
  three.holiday_screens = names(3);
  EXPECT_EQ(shares_of(holiday_draws(3)), every_time(three, ScreenConfig{}, 3)) << "a holiday's 3 screens";
}

TEST(CheckDayChoice, SharesOfEveryCountTo1000AreTheTimesDrawnOneByOne) {
  // The draw reads a time only through its generator's output, so the day's
  // hundredths grouped by that output, each group drawn once at one of its
  // times, make every count's table cheaply: no seed words, no arithmetic.
  struct Group {
    // The first time of day found with this output; any other of the group would draw the same
    // entry.
    float time;
    std::int32_t times;
  };
  std::unordered_map<std::uint32_t, Group> by_output;
  // Room made ahead, 131,072 outputs, spares the map from rehashing over and over while it fills.
  by_output.reserve(1 << 17);
  for (std::int32_t h = 0; h < times_of_day; ++h) {
    float t = seconds_of(h);
    // try_emplace leaves an existing group alone and starts a new one at 0, so the increment below
    // counts the first time too. Three hundredths with one output end as the earliest of them and
    // a 3.
    auto [group, fresh] = by_output.try_emplace(draw_steps(t).advanced, Group{t, 0});
    ++group->second.times;
  }
  // Copied to a vector because drawn_shares asks for times by index. The map's order doesn't
  // matter, as the weights are only summed.
  std::vector<Group> groups;
  for (const auto& [output, group] : by_output) groups.push_back(group);
  for (std::size_t count = 1; count <= 1000; ++count) {
    ScreenConfig config = list_of(static_cast<float>(count), names(count));
    ScreenChoice choice = screen_choice(std::nullopt, config);
    Shares drawn = drawn_shares(
        choice, config, count, groups.size(), [&](std::size_t i) { return groups[i].time; },
        [&](std::size_t i) { return groups[i].times; });
    // Ends the test at the first count that differs, rather than reporting up to a thousand of
    // them.
    ASSERT_EQ(shares_of(ordinary_day_draws(config)), drawn) << "count " << count;
  }
}

// The dates cover a leap day and both sides of a new year: 25 December 1992 and 1 January 1993 are
// seven days apart, so both are a Friday.
TEST(CheckDayChoice, WeekdayNames) {
  using namespace std::chrono;
  EXPECT_EQ(weekday_name(1992y / 12 / 25), "Fri");
  EXPECT_EQ(weekday_name(2000y / 2 / 29), "Tue");
  EXPECT_EQ(weekday_name(1993y / 1 / 1), "Fri");
}

}  // namespace
}  // namespace daygem
