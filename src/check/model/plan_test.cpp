#include "check/model/plan.h"

#include <gtest/gtest.h>

#include "check/model/day_choice.h"
#include "support/memory_board.h"

namespace daygem {
namespace {

using check_test::board_config;
using check_test::make_board;
using namespace std::chrono;

Board board_of(MemoryPlatform& memory) {
  return read_board(memory.files, memory.commands, read_config_for_check(memory.files), BoardReach::screens);
}

const PlannedDay& day_of(const Plan& plan, year_month_day date) {
  for (const PlannedDay& day : plan.days)
    if (day.date == date) return day;
  throw std::out_of_range("no such day in the plan");
}

TEST(CheckPlan, AYearWithTheHolidayFile) {
  MemoryPlatform memory;
  make_board(memory.files);
  memory.files.files["DAYGEM.CFG"] = board_config("2.5", {"SPRING1.BBS", "GONE.BBS"});
  memory.files.files["DAYGEM.HOL"] =
      "EAST EASTER\r\nANNI 06-01 ANNI1.BBS ANNI2.BBS\r\nBDAY 06-01\r\nADVE 12-01..12-03 ADV.BBS\r\nXMAS OFF\r\n";
  memory.files.files["HOLIDAY\\ANNI1.BBS"] = "one\r\n";
  memory.files.files["HOLIDAY\\ADV.BBS"] = "advent\r\n";
  Board board = board_of(memory);
  Plan plan = plan_year(board, 2026y);
  ASSERT_EQ(plan.days.size(), 365u);

  const PlannedDay& anniversary = day_of(plan, 2026y / 6 / 1);
  const DayScreens& anni = *anniversary.screens;
  ASSERT_TRUE(anni.holiday);
  EXPECT_EQ(anni.holiday->holiday->code, "ANNI");
  EXPECT_EQ(anni.holiday->origin, HolidayOrigin::file);
  ASSERT_EQ(anniversary.hidden.size(), 1u) << "BDAY falls on the day ANNI shows";
  EXPECT_EQ(anniversary.hidden[0].holiday->code, "BDAY");
  EXPECT_EQ(anniversary.hidden[0].screens, std::vector<std::string>{"BDAY.BBS"});
  ASSERT_TRUE(anni.drawn);
  ASSERT_EQ(anni.shares.size(), 2u);
  EXPECT_EQ(anni.shares[0].outcome, Outcome::installed);
  EXPECT_EQ(anni.shares[1].outcome, Outcome::stand_in) << "ANNI2.BBS is missing";
  EXPECT_EQ(anni.shares[0].times + anni.shares[1].times, times_of_day);

  EXPECT_EQ(day_of(plan, 2026y / 4 / 5).screens->holiday->origin, HolidayOrigin::moved);
  EXPECT_EQ(day_of(plan, 2026y / 12 / 1).screens, day_of(plan, 2026y / 12 / 3).screens) << "a range is one kind of day";
  EXPECT_EQ(day_of(plan, 2026y / 12 / 25).screens, plan.ordinary);
  ASSERT_EQ(plan.removed.size(), 1u);
  EXPECT_EQ(plan.removed[0].holiday->line, 5);
  EXPECT_EQ(plan.removed[0].date, 2026y / 12 / 25);
  EXPECT_TRUE(plan.misses.empty()) << "the file moves what it will";

  const DayScreens& ordinary = *plan.ordinary;
  ASSERT_TRUE(ordinary.drawn);
  ASSERT_EQ(ordinary.shares.size(), 3u) << "the two entries, then the draws that find no name";
  EXPECT_EQ(ordinary.shares[1].outcome, Outcome::stand_in);
  EXPECT_EQ(ordinary.shares[2].wanted, nullptr);
  EXPECT_EQ(ordinary.shares[2].outcome, Outcome::stand_in);
  EXPECT_GT(ordinary.shares[2].times, 0);
  EXPECT_EQ(plan.ordinary_days(), 365u - 36u);
}

TEST(CheckPlan, WithoutTheHolidayFileTheTableDatesThatMissTheirDay) {
  MemoryPlatform memory;
  make_board(memory.files);
  memory.files.files.erase("HOLIDAY\\DAYGEM.BBS");
  memory.files.files["DAYGEM.CFG"] = board_config("0", {});
  Board board = board_of(memory);
  Plan plan = plan_year(board, 1993y);
  EXPECT_EQ(plan.misses.size(), 18u);  // SUMM of the seasons: 06-21
  EXPECT_EQ(plan.misses.front().entry->code, "KING");
  EXPECT_EQ(plan.misses.front().day, 1993y / 1 / 18);
  const DayScreens& ordinary = *plan.ordinary;
  EXPECT_FALSE(ordinary.drawn);
  ASSERT_EQ(ordinary.shares.size(), 1u);
  EXPECT_EQ(ordinary.shares[0].wanted->name, "DAYGEM.BBS");
  EXPECT_EQ(ordinary.shares[0].outcome, Outcome::fatal) << "the default screen can't stand in for itself";
}

TEST(CheckPlan, ADateThatIsAHolidayWorksOutNoOrdinaryDraw) {
  MemoryPlatform memory;
  make_board(memory.files);
  Board board = board_of(memory);
  Plan plan = plan_date(board, 1993y / 12 / 25);
  ASSERT_EQ(plan.days.size(), 1u);
  EXPECT_EQ(plan.ordinary, nullptr);
  const DayScreens& xmas = *plan.days[0].screens;
  EXPECT_FALSE(xmas.drawn);
  ASSERT_EQ(xmas.shares.size(), 1u);
  EXPECT_EQ(xmas.shares[0].wanted->name, "XMAS.BBS");
  EXPECT_EQ(xmas.shares[0].times, times_of_day);
}

// Each form of the display file takes the installed screen's own, or the
// default's in its place, or stays as it is; the plan works it out once.
TEST(CheckPlan, EachShareHasTheSetItsScreenTakes) {
  struct Case {
    const char* name;
    std::vector<std::string> gone;  // of the screen directory
    const char* source;             // the form WELCOME1.ASC takes; none: it stays as it is
    const char* lacking;            // the installed screen's own, when it can't be had
  } cases[] = {
      {"its own form", {}, "XMAS.ASC", nullptr},
      {"the default's in its place", {"XMAS.ASC"}, "DAYGEM.ASC", "XMAS.ASC"},
      {"neither", {"XMAS.ASC", "DAYGEM.ASC"}, nullptr, "XMAS.ASC"},
      {"no screen installed", {"XMAS.BBS", "DAYGEM.BBS"}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform memory;
    make_board(memory.files);
    for (const char* form : {"XMAS.ASC", "DAYGEM.ASC"})
      memory.files.files[std::string("HOLIDAY\\") + form] = "plain\r\n";
    for (const std::string& name : c.gone) memory.files.files.erase("HOLIDAY\\" + name);
    Board board = read_board(memory.files, memory.commands, read_config_for_check(memory.files), BoardReach::screens,
                             nullptr, {"ASC"});
    Plan plan = plan_date(board, 1993y / 12 / 25);
    const std::vector<SetMember>& set = plan.days[0].screens->shares[0].set;
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].target, "WELCOME1.ASC");
    EXPECT_EQ(set[0].source ? set[0].source->name : "none", c.source ? c.source : "none");
    EXPECT_EQ(set[0].lacking ? set[0].lacking->name : "none", c.lacking ? c.lacking : "none");
  }
  MemoryPlatform memory;
  make_board(memory.files);
  Board board = board_of(memory);
  EXPECT_TRUE(plan_date(board, 1993y / 12 / 25).days[0].screens->shares[0].set.empty()) << "no --also, no set";
}

}  // namespace
}  // namespace daygem
