// daygem-check, the real program, on boards with a DAYGEM.HOL.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "check_program.h"

namespace daygem::testing {
namespace {

// A DAYGEM.HOL that moves some holidays leaves the rest on 1992's dates:
// the check names those that miss their day in the next twelve months.
TEST(CheckProgram, WarnsOfTableDatesTheHolidayFileLeaves) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const std::string detail = "           ";
  struct Case {
    const char* name;
    std::string holiday_file;
    const char* frozen_time;
    std::vector<std::string> quiet;  // codes no detail line starts with
  } cases[] = {
      {"the README's file", readme_holiday_file, "2026-12-01 12:00:00.00", {"EAST", "THAN", "LABO", "ZEPH", "NEWY"}},
      {"a year whose Martin Luther King Day is the table's",
       "ANNI 06-01 ANNI1.BBS\r\n",
       "2024-06-01 12:00:00.00",
       {"KING"}},
      {"a holiday turned off is the board's choice",
       "MEMO OFF\r\nKING 01-20\r\n",
       "2026-12-01 12:00:00.00",
       {"MEMO", "KING"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    make_good_board(board);
    board.write("DAYGEM.HOL", c.holiday_file);
    ProgramRun run = board.run_check({}, {}, c.frozen_time);
    EXPECT_EQ(run.exit_status, 0) << run.output;
    EXPECT_TRUE(keeps_output(case_file_name(std::string("table dates ") + c.name), run.output, board, own_user_name()));
    for (const std::string& code : c.quiet) EXPECT_FALSE(has_line_starting(run.output, detail + code + " ")) << code;
  }
}

// The plan of a year before a line's SINCE tells the line's day as not in
// it; the plan of its first year has it; the run agrees with both.
TEST(CheckProgram, ThePlanKeepsALineToItsYears) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.HOL", "JUNE 06-19 SINCE 2021 ; Juneteenth\r\nXMAS 12-24 SINCE 2021\r\nPRAY 05-05 UNTIL 2013\r\n");
  board.write("HOLIDAY/JUNE.BBS", "JUNE\r\nJuneteenth\r\n");
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* frozen_time;
  } cases[] = {
      {"the plan of the year before", {"--plan", "2020"}, "2020-06-01 12:00:00.00"},
      {"the plan of its first year", {"--plan", "2021"}, "2020-06-01 12:00:00.00"},
      {"the check: a meeting from the first year held, a line gone by", {}, "2020-06-01 12:00:00.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run = board.run_check(c.arguments, {}, c.frozen_time);
    EXPECT_TRUE(keeps_output(case_file_name(std::string("years held ") + c.name), run.output, board, own_user_name()));
  }
  ProgramRun before = board.run_check({"--date", "06-19-2020"}, {}, "2020-06-01 12:00:00.00");
  ProgramRun first = board.run_check({"--date", "06-19-2021"}, {}, "2020-06-01 12:00:00.00");
  EXPECT_EQ(before.output.find("JUNE.BBS"), std::string::npos) << before.output;
  EXPECT_NE(first.output.find("JUNE.BBS"), std::string::npos) << first.output;
}

// The plan tells a holiday of another calendar's date there, each time it
// falls, and a SIGHTED one's as expected.
TEST(CheckProgram, ThePlanTellsTheOtherCalendarsDate) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.HOL", "PESA 15 NISAN ; Passover\r\nEIDF 1 SHAWWAL SIGHTED ; Eid al-Fitr\r\n");
  ProgramRun run = board.run_check({"--plan", "2000"}, {}, "2000-01-01 12:00:00.00");
  // The rows as one line each, whatever the wrapping.
  std::string flat;
  for (char c : run.output)
    if (c != '\n' && c != '\r' && !(c == ' ' && !flat.empty() && flat.back() == ' ')) flat += c;
  for (const char* row : {"Thu 04-20-2000 PESA.BBS PESA Passover, added by line 1 (15 Nisan 5760):",
                          "Sat 01-08-2000 EIDF.BBS EIDF Eid al-Fitr, added by line 2 (1 Shawwal 1420, expected):",
                          "Wed 12-27-2000 EIDF.BBS EIDF Eid al-Fitr, added by line 2 (1 Shawwal 1421, expected):"})
    EXPECT_NE(flat.find(row), std::string::npos) << row << "\n" << run.output;
  ProgramRun page = board.run_check({"--plan", "2000", "--html", "PAGE"}, {}, "2000-01-01 12:00:00.00");
  // A build without libansilove writes no page.
  if (page.exit_status == 2 && (page.output + page.errors).find("--html is not in this build") != std::string::npos)
    return;
  std::string html = board.read("PAGE/index.html").value_or("");
  EXPECT_NE(html.find("Passover <small>15 Nisan 5760</small>"), std::string::npos);
  EXPECT_NE(html.find("Eid al-Fitr <small>1 Shawwal 1421, expected</small>"), std::string::npos);
  EXPECT_NE(html.find("title=\"Passover (15 Nisan 5760)"), std::string::npos) << "the calendar's day";
}

TEST(CheckProgram, EachDayOfARangeHasItsOwnScreen) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.HOL", "ADVE 12-01..12-24 ADV##.BBS\r\n");
  for (int day = 1; day <= 24; ++day) {
    std::string place = (day < 10 ? "0" : "") + std::to_string(day);
    if (day != 5 && day != 6) board.write("HOLIDAY/ADV" + place + ".BBS", "ADV" + place + "\r\nday " + place + "\r\n");
  }
  const std::string detail = "           ";
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
  } cases[] = {
      {"the report folds the missing days under one line", {}},
      {"the plan: first, missing and last days, and XMEV's", {"--plan", "2026"}},
      {"a middle day's date", {"--date", "12-12-2026"}},
      {"a missing day's date", {"--date", "12-06-2026"}},
      {"the day's screen shown", {"--show", "12-02-2026"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run = board.run_check(c.arguments, {}, "2026-11-20 12:00:00.00");
    EXPECT_TRUE(keeps_output(case_file_name(std::string("range days ") + c.name), run.output, board, own_user_name()));
  }
  ProgramRun page = board.run_check({"--plan", "2026", "--html", "PAGE"}, {}, "2026-11-20 12:00:00.00");
  // A build without libansilove writes no page.
  if (page.exit_status == 2 && (page.output + page.errors).find("--html is not in this build") != std::string::npos)
    return;
  EXPECT_EQ(page.exit_status, 0) << page.output;
  std::string html = board.read("PAGE/index.html").value_or("");
  const std::string heading_row =
      "<tr><th colspan=\"8\">ADVE, added by DAYGEM.HOL line 1: 12-01..12-24: a screen for each day, ADV##.BBS</th></tr>";
  std::size_t heading = html.find(heading_row);
  ASSERT_NE(heading, std::string::npos);
  EXPECT_EQ(html.find("a screen for each day", heading + heading_row.size()), std::string::npos) << "one heading only";
  std::size_t first = html.find("<a href=\"#screen-ADV01\">ADV01.BBS</a>");
  std::size_t last = html.find("<a href=\"#screen-ADV23\">ADV23.BBS</a>");
  EXPECT_LT(heading, first);
  EXPECT_LT(first, last);
  EXPECT_NE(last, std::string::npos);
  // Each day's own screen pictured, under Screens.
  EXPECT_LT(last, html.find("alt=\"ADV01.BBS as installed\""));
  EXPECT_NE(html.find("alt=\"ADV23.BBS as installed\""), std::string::npos);
}

// The short files that once crashed or stalled the views: each view of each
// ends normally (not killed by the 20 s the run is given, not aborted) and
// names the day's own screen, in any year the programs take.
TEST(CheckProgram, AnyHolidayFileIsCheckedWithinABound) {
  std::string same_code;
  for (int i = 0; i < 4000; ++i) same_code += "X 01-01..01-31 A##.BBS\r\n";
  std::string persian_years;
  for (int i = 0; i < 4000; ++i) persian_years += "X" + std::to_string(i) + " 1 FARVARDIN..29 ESFAND A##.BBS\r\n";
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> arguments;
    std::string names;             // a text of the output; empty: none wanted
    const char* screen = nullptr;  // one of the holiday's screens, with its .ASC form, on the board
  } cases[] = {
      {"a range to a far year, its plan", "X 06-01..2500-06-10 A##.BBS\r\n", {"--plan", "2500"}, "A10.BBS"},
      {"a range to a far year, its date", "X 06-01..2500-06-10 A##.BBS\r\n", {"--date", "06-05-2500"}, "A05.BBS"},
      {"a range to a far year, its screen", "X 06-01..2500-06-10 A##.BBS\r\n", {"--show", "06-05-2500"}, "A05.BBS"},
      {"a range to a far year, its page", "X 06-01..2500-06-10 A##.BBS\r\n", {"--plan", "2500", "--html", "PAGE"}, ""},
      {"a range to a far year, the check", "X 06-01..2500-06-10 A##.BBS\r\n", {}, "A10.BBS"},
      {"an equinox drifted from the years the check looks at",
       "X EQUINOX MAR..03-31 A##.BBS\r\n",
       {"--plan", "6096"},
       "A13.BBS"},
      {"the last year's equinox", "X EQUINOX MAR..03-31 A##.BBS\r\n", {"--date", "03-31-9999"}, "X, added by line 1"},
      {"an event of all the years, the check", "P 1000-01-01..9999-12-31 A##.BBS\r\n", {}, "A01.BBS"},
      {"an event of all the years, its last day",
       "P 1000-01-01..9999-12-31 A##.BBS\r\n",
       {"--date", "12-30-9999"},
       "A3287181.BBS"},
      {"an event of all the years, its last day's other forms",
       "P 1000-01-01..9999-12-31 A##.BBS\r\n",
       {"--date", "12-30-9999", "--also", "ASC"},
       "WELCOME1.ASC takes HOLIDAY\\A3287181.ASC",
       "A3287181"},
      {"an event of all the years, a plan", "P 1000-01-01..9999-12-31 A##.BBS\r\n", {"--plan", "5000"}, ""},
      {"an event of all the years, shown", "P 1000-01-01..9999-12-31 A##.BBS\r\n", {"--show", "02-29-2000"}, ""},
      {"thousands of ranges of one code, the check", same_code, {}, "A01.BBS"},
      {"thousands of years of another calendar, a plan", persian_years, {"--plan", "2027"}, "A01.BBS"},
      {"thousands of ranges of one code, a plan", same_code, {"--plan", "2027"}, "A31.BBS"},
      {"thousands of ranges of one code, a day's others counted",
       same_code,
       {"--plan", "2027"},
       "3980 more holidays: not shown, NEWY has"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    make_good_board(board);
    board.write("DAYGEM.HOL", c.file);
    if (c.screen) {
      for (const char* extension : {".BBS", ".ASC"})
        board.write(std::string("HOLIDAY/") + c.screen + extension, std::string(c.screen) + "\r\n");
    }
    ProgramRun run = board.run_check(c.arguments);
    EXPECT_LE(run.exit_status, 2) << run.errors;
    EXPECT_EQ(run.errors.find("terminate"), std::string::npos) << run.errors;
    if (!c.names.empty()) {
      EXPECT_NE(run.output.find(c.names), std::string::npos) << run.output.substr(0, 4000);
    }
  }
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.HOL", same_code);
  ProgramRun page = board.run_check({"--plan", "2027", "--html", "PAGE"});
  // A build without libansilove writes no page.
  if (page.exit_status == 2 && (page.output + page.errors).find("--html is not in this build") != std::string::npos)
    return;
  EXPECT_EQ(page.exit_status, 0) << page.output;
  std::string html = board.read("PAGE/index.html").value_or("");
  EXPECT_NE(html.find("<td>3980 more holidays: not shown, <a href="), std::string::npos);
  EXPECT_LT(html.size(), 10'000'000u);
}

}  // namespace
}  // namespace daygem::testing
