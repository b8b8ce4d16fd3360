#include "check/findings/screen_findings.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/finding_facts.h"
#include "support/memory_board.h"

namespace daygem {
namespace {

using check_test::make_board;
using namespace std::chrono;

/// What `report` finds on a board with an Advent calendar's doors, as of `today`.
Findings advent_findings(const std::string& holiday_file, const std::vector<std::string>& gone, year_month_day today,
                         const std::function<void(const Board&, year_month_day, Findings&)>& report) {
  MemoryPlatform memory;
  make_board(memory.files);
  memory.files.files["DAYGEM.HOL"] = holiday_file;
  for (int door = 1; door <= 24; ++door)
    memory.files.files["HOLIDAY\\" + screen_of_place("ADV##.BBS", door)] = "door\r\n";
  for (const std::string& name : gone) memory.files.files.erase("HOLIDAY\\" + name);
  Board board = read_board(memory.files, memory.commands, read_config_for_check(memory.files), BoardReach::all);
  Findings findings;
  report(board, today, findings);
  return findings;
}

/// The warnings of days whose holiday gives way for want of its screen, as of `today`.
Findings passed_over_findings(const std::string& holiday_file, const std::vector<std::string>& gone,
                              year_month_day today) {
  return advent_findings(holiday_file, gone, today, report_passed_over);
}

TEST(CheckScreens, AHolidayWithoutItsScreenIsToldWithWhatGoesUpInstead) {
  const std::string advent = "ADVE 12-01..12-24 ADV##.BBS ; Advent\r\n";
  Findings one = passed_over_findings(advent, {"XMEV.BBS"}, 2026y / 12 / 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(check_test::facts_of(one[0]),
            (check_test::FindingFacts{Severity::warning, FindingKind::holiday_passed_over, "XMEV.BBS", {1}}));
  EXPECT_EQ(one[0].days, (std::vector<sys_days>{sys_days{2026y / 12 / 24}}));
  EXPECT_EQ(printable(one[0].text),
            "XMEV.BBS is missing, but on 12-24-2026 the run installs ADV24.BBS of ADVE, the day's next holiday, not "
            "DAYGEM.BBS.");

  // Each day of one screen under one finding; a day past the twelve months is not told.
  Findings days = passed_over_findings(advent + "TWIC 12-23 ; twice\r\nTWIC 12-24\r\n", {"TWIC.BBS"}, 2026y / 12 / 24);
  ASSERT_EQ(days.size(), 1u);
  EXPECT_EQ(printable(days[0].text),
            "TWIC.BBS is missing, but on 2 days ahead the run installs the day's next "
            "holiday's screen, not DAYGEM.BBS:");
  EXPECT_EQ(days[0].details,
            (std::vector<std::string>{"12-24-2026: XMEV.BBS of XMEV", "12-23-2027: ADV23.BBS of ADVE"}));

  EXPECT_TRUE(passed_over_findings(advent, {}, 2026y / 12 / 1).empty()) << "every screen there";
  EXPECT_TRUE(passed_over_findings(advent, {"XMEV.BBS", "ADV24.BBS"}, 2026y / 12 / 1).empty())
      << "DAYGEM.BBS stands in, as the holiday screens' finding tells";
}

// A missing screen whose every day gives way to the day's next holiday is
// not told as one DAYGEM.BBS stands in for: the finding above tells it.
TEST(CheckScreens, AScreenPassedOverIsNotToldAsStoodInFor) {
  const std::string advent = "ADVE 12-01..12-24 ADV##.BBS ; Advent\r\n";
  const struct {
    const char* name;
    std::vector<std::string> gone;
    std::vector<std::string> stood_in_for;  // the subjects of the holiday screens' findings
  } cases[] = {
      {"passed over every day", {"XMEV.BBS", "WINT.BBS"}, {}},
      {"passed over, and one of another year's day stood in for", {"XMEV.BBS", "WINT.BBS", "NEWY.BBS"}, {"NEWY.BBS"}},
      {"the door missing too: DAYGEM.BBS stands in", {"XMEV.BBS", "ADV24.BBS"}, {"XMEV.BBS", "ADVE"}},
  };
  for (const auto& c : cases) {
    Findings all = advent_findings(advent, c.gone, 2026y / 12 / 1,
                                   [](const Board& board, year_month_day today, Findings& findings) {
                                     report_holidays(board, today, false, findings);
                                   });
    std::vector<std::string> subjects;
    for (const Finding& finding : all)
      if (finding.kind == FindingKind::holiday_screens_faulty || finding.kind == FindingKind::holiday_days_faulty)
        subjects.push_back(finding.subject);
    EXPECT_EQ(subjects, c.stood_in_for) << c.name << "\n" << check_test::texts_of(all);
  }
}

// The missing holiday screens wanted this week are told apart from the
// rest, so the nightly log names those and not the year's.
TEST(CheckScreens, MissingHolidayScreensOfTheWeekComeFirst) {
  MemoryPlatform memory;
  make_board(memory.files);
  for (const char* name : {"XMAS.BBS", "NEWY.BBS"}) memory.files.files.erase(std::string("HOLIDAY\\") + name);
  Board board = read_board(memory.files, memory.commands, read_config_for_check(memory.files), BoardReach::all);
  struct Case {
    year_month_day today;
    std::vector<check_test::FindingFacts> expected;
  } cases[] = {
      {2026y / 12 / 22,
       {{Severity::warning, FindingKind::holiday_screens_faulty, "XMAS.BBS", {1}},
        {Severity::warning, FindingKind::holiday_screens_faulty, "NEWY.BBS", {1}}}},
      {2026y / 11 / 1, {{Severity::warning, FindingKind::holiday_screens_faulty, "NEWY.BBS", {2}}}},
  };
  for (const Case& c : cases) {
    Findings all;
    report_holidays(board, c.today, false, all);
    Findings faulty;
    for (const Finding& finding : all)
      if (finding.kind == FindingKind::holiday_screens_faulty) faulty.push_back(finding);
    EXPECT_EQ(check_test::facts_of(faulty), c.expected) << check_test::texts_of(all);
    ASSERT_FALSE(faulty.empty());
    EXPECT_EQ(touches_this_week(faulty.front(), c.today), c.today == 2026y / 12 / 22);
  }
}

}  // namespace
}  // namespace daygem
