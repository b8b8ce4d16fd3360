// Holidays a law moves, gives a day off, gives way or puts between two, through the real
// programs: the run installs the screen on the day the line gives, and the
// check's --date and --plan name that day, not the one the WHEN alone gives.
#include <gtest/gtest.h>

#include <string>

#include "check_program.h"

namespace daygem::testing {
namespace {

TEST(MovingDays, RunDateAndPlanAgreeOnTheDayALineGives) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.HOL",
              "TABLE OFF\r\n"
              "KNGD 04-27 MOVE SUN-1\r\n"
              "CANA 07-01 DAYOFF SUN+1\r\n"
              "BRIG 02-01 IF FRI ELSE 1 MON FEB\r\n"
              "PENT EASTER+49\r\n"
              "MOTH LAST SUN MAY UNLESS PENT ELSE 1 SUN JUN\r\n"
              "KEIR 3 MON SEP\r\nSHUB 09-23\r\nKOKU BETWEEN\r\n");
  for (const char* code : {"KNGD", "CANA", "BRIG", "PENT", "MOTH", "KOKU"})
    board.write(std::string("HOLIDAY/") + code + ".BBS", std::string(code) + "\r\nholiday\r\n");
  const struct {
    const char* date;       // YYYY-MM-DD
    const char* installed;  // none: an ordinary day
    const char* plan_row;
  } cases[] = {
      {"2025-04-26", "KNGD.BBS", "Sat 04-26-2025  KNGD.BBS "},  // its Sunday's Saturday
      {"2025-04-27", nullptr, "Sun 04-27-2025  KNGD.BBS "},
      {"2018-07-01", "CANA.BBS", "Sun 07-01-2018  CANA.BBS "},
      {"2018-07-02", "CANA.BBS", "Mon 07-02-2018  CANA.BBS "},  // and its day off
      {"2026-02-02", "BRIG.BBS", "Mon 02-02-2026  BRIG.BBS "},
      {"2026-02-01", nullptr, "Sun 02-01-2026  BRIG.BBS "},
      {"2023-05-28", "PENT.BBS", "Sun 05-28-2023  PENT.BBS "},  // Pentecost takes Mother's Day's Sunday
      {"2023-06-04", "MOTH.BBS", "Sun 06-04-2023  MOTH.BBS "},
      {"2026-09-22", "KOKU.BBS", "Tue 09-22-2026  KOKU.BBS "},  // between two holidays
      {"2025-09-22", nullptr, "Mon 09-22-2025  KOKU.BBS "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    const std::string year = std::string(c.date).substr(0, 4);
    ProgramRun plan = board.run_check({"--plan", year});
    ASSERT_EQ(plan.exit_status, 0) << plan.output << plan.errors;
    ProgramRun run = board.run(std::string(c.date) + " 12:00:00.00");
    ASSERT_EQ(run.exit_status, 0) << run.output << run.errors;
    ProgramRun date = board.run_check({"--date", c.date});
    if (c.installed) {
      EXPECT_EQ(board.read("DISP/WELCOME1.BBS"), stamped(*board.read(std::string("HOLIDAY/") + c.installed)));
      EXPECT_NE(date.output.find(c.installed), std::string::npos) << date.output;
      EXPECT_TRUE(has_line_starting(plan.output, c.plan_row)) << plan.output;
    } else {
      EXPECT_NE(date.output.find("is an ordinary day"), std::string::npos) << date.output;
      EXPECT_FALSE(has_line_starting(plan.output, c.plan_row)) << plan.output;
      EXPECT_EQ(board.read("DISP/WELCOME1.BBS")->find("holiday"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace daygem::testing
