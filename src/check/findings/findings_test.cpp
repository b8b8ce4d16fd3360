#include "check/findings/findings.h"

#include <gtest/gtest.h>

#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

TEST(CheckFindings, WrapBreaksAtBlanksAndKeepsLongWordsWhole) {
  struct Case {
    std::string text;
    std::size_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"a bb ccc", 4, {"a bb", "ccc"}},
      {"abcdefghij", 4, {"abcdefghij"}},
      {"x abcdefgh", 4, {"x", "abcdefgh"}},
      {"ab cdefgh ij", 4, {"ab", "cdefgh", "ij"}},
      {"a bb cccc", 6, {"a bb", "cccc"}},
      {"  two   blanks ", 20, {"two blanks"}},
      {"", 10, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.text;
}

TEST(CheckFindings, NamesShowWhatTheRunSees) {
  struct Case {
    std::string name;
    std::string shown;
  } cases[] = {
      {"XMAS.BBS", "XMAS.BBS"},
      {"", "(empty)"},
      {" day3.bbs", "\" day3.bbs\""},
      {"THE NIGHT OWL\nSYSOP", "\"THE NIGHT OWL^JSYSOP\""},
  };
  for (const Case& c : cases) EXPECT_EQ(printable(shown(c.name)), c.shown);
  // Blanks inside a name, or between a name and its figure, are never a break.
  EXPECT_EQ(wrap("x " + shown("A B.BBS"), 8).size(), 2u);
  EXPECT_EQ(printable(wrap("x " + kept_together("NEWY.BBS", "(138)"), 15)[1]), "NEWY.BBS (138)");
  EXPECT_EQ(printable(wrap("run " + unbroken("sed -i x A.CFG"), 12)[1]), "sed -i x A.CFG")
      << "longer than a line, whole";
}

TEST(CheckFindings, ColoursOnlyOnTheConsole) {
  Finding finding{
      Severity::problem, FindingKind::unsorted, "", {}, "line 4: the screen directory HOLIDAY does not end in \\."};
  MemoryConsole screen;
  Console on_screen(screen);
  print_finding(on_screen, finding);
  EXPECT_EQ(screen.shown(1), "PROBLEM  " + finding.text);
  EXPECT_EQ(screen.cells[0][0].attribute, colour::problem);
  EXPECT_EQ(screen.cells[0][10].attribute, 0x07) << "the own colours, on a PC screen";

  MemoryConsole redirected({}, false);
  Console plain(redirected);
  print_finding(plain, finding);
  print_verdict(plain, {finding,
                        {Severity::warning, FindingKind::unsorted, "", {}, "w"},
                        {Severity::ok, FindingKind::unsorted, "", {}, "o"}});
  EXPECT_EQ(redirected.stdout_bytes, "PROBLEM  " + finding.text + "\r\nNot ready: 1 problem, 1 warning.\r\n");
}

// The nightly log: problems always; a warning by the nights its kind touches.
TEST(CheckFindings, QuietKeepsTheWeekAhead) {
  using namespace std::chrono;
  const year_month_day today = 2026y / December / 30;
  const sys_days tonight{today};
  auto dated = [](Severity severity, FindingKind kind, std::vector<sys_days> days) {
    Finding finding{severity, kind, "", {}, ""};
    finding.days = std::move(days);
    return finding;
  };
  struct Case {
    const char* name;
    Finding finding;
    bool kept;
  } cases[] = {
      {"a problem", dated(Severity::problem, FindingKind::holidays_meet, {}), true},
      {"a note", dated(Severity::note, FindingKind::table_dates_kept, {tonight}), false},
      {"a missing list screen", dated(Severity::warning, FindingKind::list_screen_faulty, {}), true},
      {"a warning of another kind", dated(Severity::warning, FindingKind::form_missing, {}), true},
      {"OFF that turns nothing off", dated(Severity::warning, FindingKind::holiday_off_not_in_table, {}), false},
      {"a holiday tonight", dated(Severity::warning, FindingKind::holidays_meet, {tonight}), true},
      {"a holiday in 7 nights", dated(Severity::warning, FindingKind::holiday_screens_faulty, {tonight + days{7}}),
       true},
      {"a holiday in 8 nights", dated(Severity::warning, FindingKind::holiday_passed_over, {tonight + days{8}}), false},
      {"a holiday gone by", dated(Severity::warning, FindingKind::table_dates_missed, {tonight - days{1}}), false},
      {"a holiday in none of the coming nights", dated(Severity::warning, FindingKind::holiday_days_faulty, {}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(touches_this_week(c.finding, today), c.kept) << c.name;
}

}  // namespace
}  // namespace daygem
