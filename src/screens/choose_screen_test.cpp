#include "screens/choose_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/memory/memory_platform.h"
#include "screens/entry_draw.h"
#include "screens/time_of_day.h"

namespace daygem {
namespace {

struct Draw {
  std::int32_t hundredths;
  float t;
  std::uint16_t w2;
  std::uint16_t w3;
  std::uint32_t seed;
  std::uint32_t advanced;
  float r;
  float count;
  long n;
};

TEST(EntryDraw, BitForBit) {
  const Draw draws[] = {
      {0, 0.0f, 0x0000, 0x0000, 0x000000, 12820163, 0.76414126f, 5, 4},
      {4320000, 43200.0f, 0x1800, 0x40E5, 0x58E500, 9236419, 0.55053347f, 5, 3},
      {360050, 3600.5f, 0x2100, 0x40AC, 0x61AC00, 5151427, 0.30704898f, 10, 4},
      // r x 42 is 22.99999988: a float product rounds it to 23.0 and would draw 24.
      {4758, 47.58f, 0xCA3D, 0x4047, 0x8A7A00, 9187523, 0.547619045f, 42, 23},
      // 0.49 kept in double has w2 0x5C28, seed 0x63F700, r 0.202 and would draw 1.
      {49, 0.49f, 0x5C29, 0x3FDF, 0x63F600, 15711427, 0.936474025f, 2, 2},
      // A fraction or a negative count draws outside the list; truncating -0.76 would give 1.
      {49, 0.49f, 0x5C29, 0x3FDF, 0x63F600, 15711427, 0.936474025f, 2.5f, 3},
      {0, 0.0f, 0x0000, 0x0000, 0x000000, 12820163, 0.76414126f, -1, 0},
      {0, 0.0f, 0x0000, 0x0000, 0x000000, 12820163, 0.76414126f, -5, -3},
      {8639999, 86399.99f, 0x17FF, 0x40F5, 0x570A00, 6717635, 0.400402248f, 1, 1},
  };
  for (const Draw& d : draws) {
    SCOPED_TRACE("hundredths " + std::to_string(d.hundredths) + ", count " + std::to_string(d.count));
    MemoryClock clock;
    clock.hundredths = d.hundredths;
    float t = seconds_since_midnight(clock);
    EXPECT_EQ(t, d.t);
    DrawSteps steps = draw_steps(t);
    EXPECT_EQ(steps.w2, d.w2);
    EXPECT_EQ(steps.w3, d.w3);
    EXPECT_EQ(steps.seed, d.seed);
    EXPECT_EQ(steps.advanced, d.advanced);
    EXPECT_EQ(steps.r, d.r);
    EXPECT_EQ(draw_entry(t, d.count), d.n);
  }
}

// Counts the reads, to show which choices draw.
struct Choice {
  const char* holiday;
  std::vector<std::string> holiday_screens;
  float count;
  std::vector<std::string> files;
  std::int32_t hundredths;
  std::string screen_name;
  int clock_reads;
};

TEST(ChooseScreen, SettlesTheScreenName) {
  const std::vector<std::string> five = {"A.BBS", "B.BBS", "C.BBS", "spring.scr", "E.BBS"};
  const Choice choices[] = {
      {"EAST", {}, 5, five, 0, "EAST.BBS", 0},  // a holiday of one screen never draws
      {"XMAS", {}, 0, {}, 0, "XMAS.BBS", 0},
      {"ANNI", {"anni.scr"}, 5, five, 0, "anni.scr", 0},
      // Several screens: drawn as the list is, the count being theirs.
      {"ANNI", five, 2, {"X.BBS", "Y.BBS"}, 0, "spring.scr", 1},
      {"ANNI", five, 0, {}, 4320000, "C.BBS", 1},
      {"ANNI", {"A.BBS", "B.BBS"}, 0, {}, 49, "B.BBS", 1},
      {"", {}, 0, {}, 0, "DAYGEM.BBS", 0},
      {"", {}, 1, {"ONLY.BBS"}, 0, "ONLY.BBS", 1},
      {"", {}, 1, {"ONLY.BBS"}, 8639999, "ONLY.BBS", 1},
      {"", {}, 5, five, 0, "spring.scr", 1},  // entry 4, exactly as written
      {"", {}, 5, five, 4320000, "C.BBS", 1},
      // Entries that were never read give the empty text, for installation to recover from.
      {"", {}, 2.5f, {"A.BBS", "B.BBS"}, 49, "", 1},
      {"", {}, -1, {}, 0, "", 1},
      {"", {}, -5, {"A.BBS"}, 0, "", 1},
      {"", {}, 5, {"A.BBS", "B.BBS"}, 0, "", 1},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(std::string("holiday \"") + c.holiday + "\", count " + std::to_string(c.count) + ", hundredths " +
                 std::to_string(c.hundredths));
    ScreenConfig config;
    config.random_count = c.count;
    config.random_files = c.files;
    std::optional<DayHoliday> holiday;
    if (*c.holiday) holiday = DayHoliday{c.holiday, c.holiday_screens};
    ScreenChoice choice = screen_choice(holiday, config);
    EXPECT_EQ(chosen_screen(choice, config, seconds_of(c.hundredths)), c.screen_name);
    // The run reads the clock only for a draw.
    EXPECT_EQ(choice.draws() ? 1 : 0, c.clock_reads);
  }
}

// A day's holidays in the order shown, and the screens that are not there.
struct DayCase {
  const char* what;
  std::vector<DayHoliday> day;
  std::vector<std::string> missing;
  std::string screen_name;  // without a draw; empty for a draw
  std::size_t passed_over;
};

TEST(ChooseScreen, HolidayWithoutAScreenGivesWayToTheNextThatHasOne) {
  const DayHoliday xmev{"XMEV", {}};
  const DayHoliday advent{"ADVE", {"ADV##.BBS"}, 24};
  const DayHoliday wint{"WINT", {}};
  const DayHoliday drawn{"ANNI", {"A1.BBS", "A2.BBS"}};
  std::vector<DayHoliday> nine(8, DayHoliday{"GONE", {}});
  nine.push_back({"LAST", {}});
  const DayCase cases[] = {
      {"winner missing, the range's day there", {xmev, advent}, {"XMEV.BBS"}, "ADV24.BBS", 1},
      {"winner and second missing: the recovery's", {xmev, advent}, {"XMEV.BBS", "ADV24.BBS"}, "XMEV.BBS", 0},
      {"winner there", {xmev, advent}, {}, "XMEV.BBS", 0},
      {"winner there, the second not", {xmev, advent}, {"ADV24.BBS"}, "XMEV.BBS", 0},
      {"three: the first two missing", {wint, xmev, advent}, {"WINT.BBS", "XMEV.BBS"}, "ADV24.BBS", 2},
      {"three: the second there", {wint, xmev, advent}, {"WINT.BBS"}, "XMEV.BBS", 1},
      {"three, none there", {wint, xmev, advent}, {"WINT.BBS", "XMEV.BBS", "ADV24.BBS"}, "WINT.BBS", 0},
      // A draw with one screen there keeps the day; its missing one is the recovery's.
      {"a draw, one of its screens there", {drawn, xmev}, {"A1.BBS"}, "", 0},
      {"a draw, none there", {drawn, xmev}, {"A1.BBS", "A2.BBS"}, "XMEV.BBS", 1},
      {"to a draw", {xmev, drawn}, {"XMEV.BBS"}, "", 1},
      {"past the holidays looked at", nine, {"GONE.BBS"}, "GONE.BBS", 0},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> asked;
    auto missing = [&](const std::string& name) {
      asked.push_back(name);
      return std::find(c.missing.begin(), c.missing.end(), name) != c.missing.end();
    };
    ScreenChoice choice = screen_choice(c.day, ScreenConfig{}, missing);
    EXPECT_EQ(choice.passed_over, c.passed_over);
    EXPECT_EQ(choice.draws(), c.screen_name.empty());
    if (!choice.draws()) {
      EXPECT_EQ(choice.screen, c.screen_name);
    }
    EXPECT_LE(asked.size(), 2 * max_day_holidays) << "a day's look for a screen stays bounded";
  }
}

TEST(ChooseScreen, AnOrdinaryDayLooksForNoScreen) {
  ScreenConfig config;
  bool asked = false;
  ScreenChoice choice = screen_choice(std::vector<DayHoliday>{}, config,
                                      [&](const std::string&) { return asked = true; });
  EXPECT_EQ(choice.screen, "DAYGEM.BBS");
  EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace daygem
