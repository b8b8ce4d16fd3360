#include "check/findings/config_findings.h"

#include <gtest/gtest.h>

#include <optional>

#include "check/model/board.h"
#include "platform/memory/memory_platform.h"
#include "support/board_files.h"
#include "textfile/text_file.h"

namespace daygem {
namespace {

/// The five lines before the count, as the board builder writes them.
const std::string head = [] {
  std::string text = testing::BoardConfig{}.text();
  return text.substr(0, text.rfind("0\r\n"));
}();

struct Case {
  const char* name;
  std::optional<std::string> bytes;  // no file when empty
  Findings expected;
};

const Case cases[] = {
    {"the sample",
     head + "2\r\nA.BBS\r\nB.BBS\r\nlines after the list\nare ignored\n",
     {{Severity::ok, "DAYGEM.CFG reads cleanly: lines 1-8."}}},
    {"no file",
     std::nullopt,
     {{Severity::problem,
       "there is no DAYGEM.CFG in this directory: ERROR # 53, File not found. Run the check in the board's "
       "directory, or name its configuration with --config FILE."}}},
    {"LF line ends throughout",
     "THE NIGHT OWL\nSYSOP JANE\nW.BBS\n\n\n0\n",
     {{Severity::problem,
       "lines 1-6 end in LF alone, and the run ends a line only at CR, so it reads lines 1-6 as one, the "
       "board's "
       "name. Save DAYGEM.CFG with CR LF line ends; on Linux this command does it (a second run of it changes nothing): "
       "sed -i 's/\\r*$/\\r/' DAYGEM.CFG"},
      {Severity::problem,
       "the file ends before the sysop's name, the run's line 2: ERROR # 62, Input past end of file."}}},
    {"one LF line end joins two entries",
     head + "1\r\nA.BBS\nB.BBS\r\n",
     {{Severity::problem,
       "line 7 ends in LF alone, and the run ends a line only at CR, so it reads lines 7-8 as one, screen 1 "
       "of "
       "the list. Save DAYGEM.CFG with CR LF line ends; on Linux this command does it (a second run of it changes nothing): "
       "sed -i 's/\\r*$/\\r/' DAYGEM.CFG"},
      {Severity::ok, "DAYGEM.CFG reads cleanly: lines 1-8."}}},
    {"a count larger than the lines that follow",
     head + "3\r\nA.BBS\r\nB.BBS\r\n",
     {{Severity::problem,
       "line 6: the count 3 is larger than the 2 lines that follow it: the run looks for screen 3 of the "
       "list past "
       "the end of the file and stops with ERROR # 62, Input past end of file."}}},
    {"a count beyond any number",
     head + "1E39\r\n",
     {{Severity::problem, "line 6, the count of screens for ordinary days: ERROR # 6, Overflow."}}},
    {"a fractional count",
     head + "2.5\r\nA.BBS\r\nB.BBS\r\nC.BBS\r\n",
     {{Severity::ok, "DAYGEM.CFG reads cleanly: lines 1-8."},
      {Severity::problem,
       "line 6: the count 2.5 is not a whole number: the run reads 2 screens, but at 20.0% of the times of "
       "day it "
       "draws one more, finds no name, and installs DAYGEM.BBS instead."}}},
    {"a negative count",
     head + "-5\r\nA.BBS\r\n",
     {{Severity::ok, "DAYGEM.CFG reads cleanly: lines 1-6."},
      {Severity::problem,
       "line 6: the count -5 is negative: the run reads no screens for ordinary days, its draw finds none, "
       "and it "
       "installs DAYGEM.BBS instead."}}},
    {"a byte-order mark",
     "\xEF\xBB\xBF" + head + "0\r\n",
     {{Severity::warning,
       "line 1: DAYGEM.CFG begins with a UTF-8 byte-order mark (the bytes EF BB BF): the run reads it as the "
       "first three characters of the board's name, and the greeting shows them. Save the file as plain text, "
       "without the mark."},
      {Severity::ok, "DAYGEM.CFG reads cleanly: lines 1-6."}}},
    {"blanks in a directory and in two names of the list, one cause each",
     "A\r\nB\r\nW.BBS\r\nMY SCREENS\\\r\nDISP\\\r\n3\r\nA B.BBS\r\nC.BBS\r\nD\tE.BBS\r\n",
     {{Severity::ok, "DAYGEM.CFG reads cleanly: lines 1-9."},
      {Severity::problem,
       "line 4: the screen directory MY SCREENS\\ holds a blank: the command interpreter splits the copy "
       "command at blanks, so COPY gets 3 names instead of 2 and copies nothing (\"The syntax of the command "
       "is incorrect\"): every night the run stamps the old display file again and today's screen never goes "
       "up. Use a name without blanks."},
      {Severity::problem,
       "lines 7, 9: 2 screens of the list hold a blank: the command interpreter splits the copy command at "
       "blanks, so COPY gets 4 names instead of 2 and copies nothing (\"The syntax of the command is "
       "incorrect\"): on the days they are drawn the run stamps the old display file again and today's "
       "screen never goes up. Rename them without blanks:"}}},
    {"a blank at the end of the display file's name",
     "A\r\nB\r\nW.BBS \r\nH\\\r\nD\\\r\n0\r\n",
     {{Severity::ok, "DAYGEM.CFG reads cleanly: lines 1-6."},
      {Severity::problem,
       "line 3: the display file's name \"W.BBS \" holds a blank: COPY drops the blanks at the end of a name, "
       "but the run's own opens keep them, so every night the file COPY writes is not the one the run opens. "
       "Use a name without blanks."}}},
    {"a line that never ends",
     "A\r\n" + std::string(TextFile::max_rest + 1, '\0'),
     {{Severity::problem,
       "line 2, the sysop's name, never ends: the run gathers it (dropping NUL bytes) until it runs out of "
       "room for texts: ERROR # 14, Out of string space."}}},
};

TEST(CheckConfig, Findings) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform memory;
    MemoryFileSystem& files = memory.files;
    if (c.bytes) files.files["DAYGEM.CFG"] = *c.bytes;
    auto before = files.files;
    ConfigReading reading = read_config_for_check(files);
    Findings findings;
    if (report_config_file(reading, findings)) {
      Board board = read_board(files, memory.commands, std::move(reading), BoardReach::screens);
      report_config_values(board.reading, ordinary_days(board), findings);
    }
    ASSERT_EQ(findings.size(), c.expected.size()) << (findings.empty() ? "" : printable(findings.back().text));
    for (std::size_t i = 0; i < findings.size(); ++i) {
      EXPECT_EQ(findings[i].severity, c.expected[i].severity) << i;
      EXPECT_EQ(printable(findings[i].text), c.expected[i].text) << i;
    }
    EXPECT_EQ(files.files, before);
    EXPECT_EQ(files.open_handles(), 0);
  }
}

}  // namespace
}  // namespace daygem
