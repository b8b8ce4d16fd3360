/*
 * Runs a table of configurations through the check and compares the findings with the expected
 * facts. Each case gets a fresh memory platform, so none can affect another. The file goes through
 * read_config_for_check and report_config_file, and only if that returns true is a board read and
 * its values judged. The wording is gathered over all cases and checked once at the end.
 */
#include "check/findings/config_findings.h"

#include <gtest/gtest.h>

#include <optional>

#include "check/model/board.h"
#include "platform/memory/memory_platform.h"
#include "support/board_files.h"
#include "support/finding_facts.h"
#include "textfile/text_file.h"

namespace daygem {
namespace {

/// The five lines before the count, as the board builder writes them.
const std::string head = [] {
  // The default configuration ends with a count of 0; cutting there lets each case add its own
  // count and list. The cases are built from this text, so it must be defined before them: within
  // one source file, such objects are initialised in the order they stand.
  std::string text = testing::BoardConfig{}.text();
  return text.substr(0, text.rfind("0\r\n"));
}();

// One configuration and the findings it must give, in order. Leaving bytes without a value differs
// from an empty string, which would create an empty file.
struct Case {
  const char* name;
  std::optional<std::string> bytes;  // no file when empty
  std::vector<check_test::FindingFacts> expected;
};

const Case cases[] = {
    {"the sample",
     head + "2\r\nA.BBS\r\nB.BBS\r\nlines after the list\nare ignored\n",
     {{Severity::ok, FindingKind::config_reads_cleanly, "DAYGEM.CFG", {8}}}},
    {"no file", std::nullopt, {{Severity::problem, FindingKind::config_missing, "DAYGEM.CFG", {53}}}},
    {"LF line ends throughout",
     "THE NIGHT OWL\nSYSOP JANE\nW.BBS\n\n\n0\n",
     {{Severity::problem, FindingKind::config_lf_line_ends, "DAYGEM.CFG", {1, 2, 3, 4, 5, 6}},
      {Severity::problem, FindingKind::config_read_error, "", {2, 62}}}},
    {"one LF line end joins two entries",
     head + "1\r\nA.BBS\nB.BBS\r\n",
     {{Severity::problem, FindingKind::config_lf_line_ends, "DAYGEM.CFG", {7}},
      {Severity::ok, FindingKind::config_reads_cleanly, "DAYGEM.CFG", {8}}}},
    {"a count larger than the lines that follow",
     head + "3\r\nA.BBS\r\nB.BBS\r\n",
     {{Severity::problem, FindingKind::config_count_past_end, "", {6, 2}}}},
    {"a count beyond any number", head + "1E39\r\n", {{Severity::problem, FindingKind::config_read_error, "", {6, 6}}}},
    {"a fractional count",
     head + "2.5\r\nA.BBS\r\nB.BBS\r\nC.BBS\r\n",
     {{Severity::ok, FindingKind::config_reads_cleanly, "DAYGEM.CFG", {8}},
      {Severity::problem, FindingKind::count_fraction_drawn, "", {6, 2, 1727957}}}},
    {"a negative count",
     head + "-5\r\nA.BBS\r\n",
     {{Severity::ok, FindingKind::config_reads_cleanly, "DAYGEM.CFG", {6}},
      {Severity::problem, FindingKind::count_negative, "", {6}}}},
    {"a byte-order mark",
     "\xEF\xBB\xBF" + head + "0\r\n",
     {{Severity::warning, FindingKind::config_byte_order_mark, "DAYGEM.CFG", {}},
      {Severity::ok, FindingKind::config_reads_cleanly, "DAYGEM.CFG", {6}}}},
    {"blanks in a directory and in two names of the list, one cause each",
     "A\r\nB\r\nW.BBS\r\nMY SCREENS\\\r\nDISP\\\r\n3\r\nA B.BBS\r\nC.BBS\r\nD\tE.BBS\r\n",
     {{Severity::ok, FindingKind::config_reads_cleanly, "DAYGEM.CFG", {9}},
      {Severity::problem, FindingKind::name_with_blank, "MY SCREENS\\", {4}},
      {Severity::problem, FindingKind::list_names_with_blanks, "A B.BBS", {7, 9}}}},
    {"a blank at the end of the display file's name",
     "A\r\nB\r\nW.BBS \r\nH\\\r\nD\\\r\n0\r\n",
     {{Severity::ok, FindingKind::config_reads_cleanly, "DAYGEM.CFG", {6}},
      {Severity::problem, FindingKind::name_with_blank, "W.BBS ", {3}}}},
    {"a line that never ends",
     "A\r\n" + std::string(TextFile::max_rest + 1, '\0'),
     {{Severity::problem, FindingKind::config_line_never_ends, "", {2}}}},
};

TEST(CheckConfig, Findings) {
  std::string report;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform memory;
    MemoryFileSystem& files = memory.files;
    if (c.bytes) files.files["DAYGEM.CFG"] = *c.bytes;
    // A copy of all files, to show afterwards that the check changed none.
    auto before = files.files;
    ConfigReading reading = read_config_for_check(files);
    Findings findings;
    if (report_config_file(reading, findings)) {
      // The reading moves into the board, so from here on it must be reached through
      // board.reading.
      Board board = read_board(files, memory.commands, std::move(reading), BoardReach::screens);
      report_config_values(board.reading, ordinary_days(board), findings);
    }
    EXPECT_EQ(check_test::facts_of(findings), c.expected) << check_test::texts_of(findings);
    report += check_test::report_of(c.name, findings);
    EXPECT_EQ(files.files, before);
    // Holds for the cases that fail to read as well: an error must not leave the file open.
    EXPECT_EQ(files.open_handles(), 0);
  }
  EXPECT_TRUE(check_test::keeps_its_words("config-findings", report));
}

}  // namespace
}  // namespace daygem
