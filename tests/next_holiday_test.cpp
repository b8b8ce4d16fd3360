// A holiday whose screen is missing gives the day to the next holiday that
// has one, through the real programs on a copy of examples/board: what the
// run writes and installs, and what the check's --date and --plan foretell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "check_program.h"

namespace daygem::testing {
namespace {

/// The output's wrapped lines joined, so a phrase reads whole wherever it broke.
std::string joined(const std::string& output) {
  std::string text;
  for (const std::string& line : lines_of(output)) {
    std::size_t start = std::min(line.find_first_not_of(' '), line.size());
    text += (text.empty() ? "" : " ") + line.substr(start);
  }
  return text;
}

TEST(NextHoliday, RunAndCheckAgreeOnTheScreenThatStandsIn) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const struct {
    const char* date;                    // YYYY-MM-DD
    const char* removed;                 // a screen taken off the example board, or none
    const char* missing;                 // the day's first holiday's screen, which the board lacks
    const char* installed;               // what goes up instead
    std::vector<std::string> plan_rows;  // the starts of the day's --plan rows: the one shown, the one passed over
  } cases[] = {
      {"2026-12-24",
       nullptr,
       "XMEV.BBS",
       "ADV24.BBS",
       {"Thu 12-24-2026  ADV24.BBS       ADVE Advent, added by line 37: there",
        "Thu 12-24-2026  XMEV.BBS        XMEV Christmas Eve: missing: ADV24.BBS of"}},
      {"2026-12-21",
       nullptr,
       "WINT.BBS",
       "ADV21.BBS",
       {"Mon 12-21-2026  ADV21.BBS       ADVE Advent, added by line 37: there",
        "Mon 12-21-2026  WINT.BBS        WINT First Day of Winter, moved by line 28:"}},
      {"2027-12-22",
       nullptr,
       "WINT.BBS",
       "ADV22.BBS",
       {"Wed 12-22-2027  ADV22.BBS       ADVE Advent, added by line 37: there",
        "Wed 12-22-2027  WINT.BBS        WINT First Day of Winter, moved by line 28:"}},
      // The range's day missing too: the default screen, as for any missing screen.
      {"2026-12-24", "HOLIDAY/ADV24.BBS", "XMEV.BBS", "DAYGEM.BBS", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.date) + (c.removed ? std::string(" without ") + c.removed : ""));
    ScratchBoard board;
    copy_example(board, "board");
    if (c.removed) std::filesystem::remove(board.path() + "/" + c.removed);
    const std::string year = std::string(c.date).substr(0, 4);
    const std::string month_day = std::string(c.date).substr(5);

    ProgramRun run = board.run(std::string(c.date) + " 12:00:00.00");
    ASSERT_EQ(run.exit_status, 0) << run.output << run.errors;
    std::vector<std::string> lines = lines_of(run.output);
    const std::string told = std::string(c.missing) + " DOESN'T EXIST.  WRITING " + c.installed;
    auto at = std::find(lines.begin(), lines.end(), told);
    ASSERT_NE(at, lines.end()) << run.output;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), told), 1) << run.output;
    // The screen's own name follows, as the copy names it.
    ASSERT_NE(at + 1, lines.end());
    std::string next = *(at + 1);
    for (char& ch : next) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(next, c.installed) << run.output;
    EXPECT_EQ(board.read("DISP/WELCOME1.BBS"), stamped(*board.read(std::string("HOLIDAY/") + c.installed)));

    // The report warns of the day, as of that morning.
    ProgramRun report = board.run_check({}, {}, (std::string(c.date) + " 12:00:00.00").c_str());
    const std::string warned = std::string(c.missing) + " is missing, but on " + month_day + "-" + year +
                               " the run installs " + c.installed + " of ADVE";
    EXPECT_EQ(joined(report.output).find(warned) != std::string::npos, !c.plan_rows.empty()) << report.output;

    ProgramRun date = board.run_check({"--date", year + "-" + month_day});
    // Where no holiday of the day has its screen, the first keeps the day and DAYGEM.BBS stands in.
    const std::string foretold = c.plan_rows.empty() ? "missing: " + std::string(c.installed) + " instead"
                                                     : "the run installs " + std::string(c.installed) + ".";
    EXPECT_NE(joined(date.output).find(foretold), std::string::npos) << date.output;
    if (c.plan_rows.empty()) continue;
    EXPECT_NE(joined(date.output).find("but " + std::string(c.missing) + " is missing"), std::string::npos)
        << date.output;
    ProgramRun plan = board.run_check({"--plan", year});
    std::vector<std::string> plan_lines = lines_of(plan.output);
    auto shown = std::find_if(plan_lines.begin(), plan_lines.end(),
                              [&](const std::string& line) { return line.starts_with(c.plan_rows[0]); });
    ASSERT_NE(shown, plan_lines.end()) << plan.output;
    auto passed = std::find_if(shown, plan_lines.end(),
                               [&](const std::string& line) { return line.starts_with(c.plan_rows[1]); });
    EXPECT_NE(passed, plan_lines.end()) << plan.output;
  }
}

}  // namespace
}  // namespace daygem::testing
