/*
 * Checks the note on colour codes against a board held in memory, through its three outcomes: no
 * note, a note of the codes found, and a note of the codes named. The steps share one
 * MemoryPlatform, so the screens written for the second are still there for the third.
 */
#include "check/findings/code_findings.h"

#include <gtest/gtest.h>

#include "support/memory_board.h"

namespace daygem {
namespace {

using check_test::make_board;

Findings codes_found(MemoryPlatform& memory, std::optional<CodeFamily> named = std::nullopt) {
  // The board is read anew on each call, so screens added to memory between calls are seen.
  Board board = read_board(memory.files, memory.commands, read_config_for_check(memory.files), BoardReach::all);
  board.codes_named = named;
  Findings findings;
  report_codes(board, findings);
  return findings;
}

// One note where screens carry codes: whose, in how many, how told; none for a board of ANSI alone.
TEST(CodeFindings, OneNoteOfTheCodesInTheScreens) {
  MemoryPlatform memory;
  make_board(memory.files);
  EXPECT_TRUE(codes_found(memory).empty());

  // A hex escape takes in every hex digit after it. The letters used here (n, h, r, g) are not hex
  // digits, so each \x01 stays one byte; a b there would turn it into \x1b.
  memory.files.files["HOLIDAY\\XMAS.BBS"] = "\x01n\r\n\x01h\x01rMerry\x01n\r\n";
  memory.files.files["HOLIDAY\\NEWY.BBS"] = "\x01n\r\n\x01h\x01gHappy\x01n\r\n";
  memory.files.files["HOLIDAY\\EAST.BBS"] = "@X07\r\n@X0BEaster\r\n";
  Findings found = codes_found(memory);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].severity, Severity::note);
  // The match stops before the total, so it does not depend on how many screens make_board writes.
  EXPECT_NE(found[0].text.find("found in their bytes: Synchronet's Ctrl-A codes in 2 of "), std::string::npos)
      << found[0].text;
  EXPECT_NE(found[0].text.find("; PCBoard's @X codes in 1 of "), std::string::npos) << found[0].text;

  // The coded screens are still there, yet the named family wins, and ANSI gets a note when it is
  // named.
  Findings named = codes_found(memory, CodeFamily::ansi);
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0].text, "The previews (--show, the page) draw every screen as ANSI escape sequences alone (" +
                               unbroken("--codes ansi") + ").");
}

}  // namespace
}  // namespace daygem
