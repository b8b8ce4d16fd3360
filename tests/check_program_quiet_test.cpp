// daygem-check --quiet, the nightly job's line: the problems, and the
// warnings of tonight's run and the week after it, and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "check_program.h"

namespace daygem::testing {
namespace {

bool names(const std::string& output, const std::string& text) { return output.find(text) != std::string::npos; }

TEST(CheckProgram, QuietTellsOfTheWeekAhead) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  struct Case {
    const char* name;
    std::function<void(ScratchBoard&)> make;
    const char* frozen_time;
    std::vector<std::string> quiet_names;  // what --quiet names, in a warning of its own
    std::vector<std::string> kept_back;    // what the plain report names and --quiet does not
  } cases[] = {
      {"the example board the day before New Year's Eve",
       [](ScratchBoard& board) { copy_example(board, "board"); },
       "2026-12-30 12:00:00.00",
       {"NYEV.BBS"},
       {"SUMM (line 26)", "LINC.BBS"}},
      {"a screen wanted in 3 days",
       [](ScratchBoard& board) {
         make_good_board(board);
         remove(board, "HOLIDAY/XMAS.BBS");
       },
       "2026-12-22 12:00:00.00",
       {"XMAS.BBS"},
       {}},
      {"a screen wanted in 30 days",
       [](ScratchBoard& board) {
         make_good_board(board);
         remove(board, "HOLIDAY/XMAS.BBS");
       },
       "2026-11-25 12:00:00.00",
       {},
       {"XMAS.BBS"}},
      {"a day of a range wanted tomorrow",
       [](ScratchBoard& board) {
         copy_example(board, "board");
         remove(board, "HOLIDAY/ADV05.BBS");
       },
       "2027-12-04 12:00:00.00",
       {"ADV05.BBS"},
       {}},
      {"a day of a range wanted in a month",
       [](ScratchBoard& board) {
         copy_example(board, "board");
         remove(board, "HOLIDAY/ADV05.BBS");
       },
       "2027-11-14 12:00:00.00",
       {},
       {"ADV05.BBS"}},
      {"a list screen missing, wanted every night",
       [](ScratchBoard& board) {
         make_good_board(board);
         remove(board, "HOLIDAY/DAY2.BBS");
       },
       "2026-07-01 12:00:00.00",
       {"DAY2.BBS"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    c.make(board);
    ProgramRun quiet = board.run_check({"--quiet"}, {}, c.frozen_time);
    ProgramRun plain = board.run_check({}, {}, c.frozen_time);
    EXPECT_EQ(quiet.exit_status, 0) << quiet.output;
    EXPECT_EQ(plain.exit_status, 0) << plain.output;
    EXPECT_TRUE(keeps_output(case_file_name(std::string("quiet ") + c.name), quiet.output, board, own_user_name()));
    for (const std::string& name : c.quiet_names) {
      EXPECT_TRUE(names(quiet.output, name)) << name << "\n" << quiet.output;
      EXPECT_TRUE(names(plain.output, name)) << name;
    }
    for (const std::string& name : c.kept_back) {
      EXPECT_FALSE(names(quiet.output, name)) << name << "\n" << quiet.output;
      EXPECT_TRUE(names(plain.output, name)) << name << "\n" << plain.output;
    }
    if (c.quiet_names.empty()) {
      EXPECT_EQ(quiet.output, "") << "a Ready board with far-off warnings only";
    }
  }
}

// Every date a report names is to come: the example board's holidays met in
// June 2026 are gone by at its end.
TEST(CheckProgram, ReportNamesNoDayGoneBy) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  ScratchBoard board;
  copy_example(board, "board");
  ProgramRun plain = board.run_check({}, {}, "2026-12-30 12:00:00.00");
  EXPECT_EQ(plain.exit_status, 0) << plain.output;
  EXPECT_TRUE(keeps_output("the-example-board-on-12-30-2026.txt", plain.output, board, own_user_name()));
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day) {
      if (month == 12 && day >= 30) continue;
      char date[16];
      std::snprintf(date, sizeof date, "%02d-%02d-2026", month, day);
      EXPECT_FALSE(names(plain.output, date)) << date << "\n" << plain.output;
    }
}

}  // namespace
}  // namespace daygem::testing
