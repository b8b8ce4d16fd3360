// A range counting down by %% in its screen names, through the real programs
// on a copy of examples/board: the run installs the day's screen, and the
// check's --date and --plan name the same one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "check_program.h"

namespace daygem::testing {
namespace {

TEST(Countdown, RunDateAndPlanAgreeOnTheDaysLeft) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  ScratchBoard board;
  copy_example(board, "board");
  // The countdown in Advent's place, each day's screen there.
  std::string holidays = *board.read("DAYGEM.HOL");
  const std::string advent = "ADVE  12-01..12-24 ADV##.BBS";
  ASSERT_NE(holidays.find(advent), std::string::npos);
  holidays.replace(holidays.find(advent), advent.size(), "XCDA  12-01..12-24 XCD%%.BBS");
  board.write("DAYGEM.HOL", holidays);
  for (int left = 1; left <= 24; ++left) {
    std::string number = (left < 10 ? "0" : "") + std::to_string(left);
    board.write("HOLIDAY/XCD" + number + ".BBS", "Christmas in " + std::to_string(left) + " days\r\n");
  }
  const struct {
    const char* date;  // YYYY-MM-DD
    const char* installed;
    const char* plan_row;
  } cases[] = {
      {"2026-12-01", "XCD24.BBS", "Tue 12-01-2026  XCD24.BBS "},
      {"2026-12-12", "XCD13.BBS", "Sat 12-12-2026  XCD13.BBS "},
      // XMEV's screen is missing from the example board: the countdown's day stands in.
      {"2026-12-24", "XCD01.BBS", "Thu 12-24-2026  XCD01.BBS "},
  };
  ProgramRun plan = board.run_check({"--plan", "2026"});
  ASSERT_EQ(plan.exit_status, 0) << plan.output << plan.errors;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    ProgramRun run = board.run(std::string(c.date) + " 12:00:00.00");
    ASSERT_EQ(run.exit_status, 0) << run.output << run.errors;
    EXPECT_EQ(board.read("DISP/WELCOME1.BBS"), stamped(*board.read(std::string("HOLIDAY/") + c.installed)));
    ProgramRun date = board.run_check({"--date", c.date});
    EXPECT_NE(date.output.find(c.installed), std::string::npos) << date.output;
    EXPECT_TRUE(has_line_starting(plan.output, c.plan_row)) << plan.output;
  }
  // A day's screen gone: the check tells that day of the range, by its place.
  std::filesystem::remove(board.path() + "/HOLIDAY/XCD13.BBS");
  ProgramRun report = board.run_check({}, {}, "2026-11-30 12:00:00.00");
  EXPECT_NE(report.output.find("the screen of 1 of its 24 days"), std::string::npos) << report.output;
  EXPECT_NE(report.output.find("day 12: XCD13.BBS"), std::string::npos) << report.output;
}

}  // namespace
}  // namespace daygem::testing
