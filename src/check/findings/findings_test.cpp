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

}  // namespace
}  // namespace daygem
