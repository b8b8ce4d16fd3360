// The pictures of screens in board packages' colour codes against the
// ansilove command's, pixel for pixel: PCBoard screens against ansilove's
// PCBoard reader, Synchronet's Ctrl-A screens against its pictures of the
// ANSI Synchronet sends for them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "credits/credit_line.h"
#include "preview/board_codes.h"
#include "preview/screen_picture.h"
#include "support/ansilove_pictures.h"
#include "support/scratch_board.h"

namespace daygem::testing {
namespace {

/// The ansilove command's picture of `bytes` as they are, read as `type` ("ans", "pcb").
std::string ansilove_picture_of(ScratchBoard& board, const std::string& command, const std::string& bytes,
                                const std::string& type) {
  board.write("codes." + type, bytes);
  board.run_program(command, {"-t", type, "-o", "codes.png", "codes." + type});
  return board.read("codes.png").value_or("");
}

/// How our picture of a screen with a family's codes differs from the ansilove command's of `theirs`.
std::string compare_codes(ScratchBoard& board, const std::string& command, const std::string& coded, CodeFamily family,
                          const std::string& theirs, const std::string& type) {
  Picture ours = picture_of(draw_coded(coded, family, {}).art);
  return difference(decoded(ours.png), decoded(ansilove_picture_of(board, command, theirs, type)));
}

/// PCBoard screens out of what ansilove's PCBoard reader and PCBoard draw
/// alike: @X colours on dark backgrounds (ansilove draws 8-F bright, PCBoard
/// blinks) but @X00, CR LF, full rows and @CLS@ in black, no other '@' or
/// control.
std::string pcboard_screen(std::uint32_t seed) {
  std::mt19937 random(seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
  const std::string hex = "0123456789ABCDEF";
  const std::string glyphs =
      "\xb0\xb1\xb2\xdb\xdc\xdf\xc9\xcd\xbb"
      "ABCxyz019 .,:;!?/|-_=+*#&%$()<>[]{}~^\xe0\xe9";
  std::string screen;
  for (int row = 0, rows = 1 + pick(30); row < rows; ++row) {
    if (pick(12) == 0) screen += "@X07@CLS@";
    int columns = pick(5) == 0 ? art_columns : 1 + pick(art_columns - 1);  // no screen of nothing
    for (int column = 0; column < columns; ++column) {
      // @X00 keeps the colour to PCBoard; ansilove draws black on black.
      int attribute = 1 + pick(0x7F);
      if (pick(6) == 0)
        screen += std::string("@X") + hex[static_cast<std::size_t>(attribute >> 4)] +
                  hex[static_cast<std::size_t>(attribute & 15)];
      screen += glyphs[static_cast<std::size_t>(pick(static_cast<int>(glyphs.size())))];
    }
    screen += "\r\n";
  }
  return screen;
}

TEST(CodesAgainstAnsilove, PcboardScreensDrawAsAnsiloveDrawsThem) {
  std::string command = ansilove_command();
  if (command.empty()) GTEST_SKIP() << "the ansilove command is not installed";
  const std::string x80(80, '\xdb');
  const std::string by_hand[] = {
      "@X0FMerry @X1EChristmas@X07\r\n@X4Ffrom @X2Athe owl\r\n",
      "@X0C" + x80 + "\r\n@X70" + x80 + x80 + "\r\nend\r\n",
      "old line\r\n@CLS@@X3Bnew top\r\n@X07second\r\n",
  };
  ScratchBoard board;
  for (const std::string& screen : by_hand) {
    SCOPED_TRACE(screen);
    EXPECT_EQ(compare_codes(board, command, screen, CodeFamily::pcboard, screen, "pcb"), "");
  }
  constexpr std::uint32_t screens = 100;
  std::uint32_t alike = 0;
  std::string unlike;
  for (std::uint32_t seed = 1; seed <= screens; ++seed) {
    std::string screen = pcboard_screen(seed);
    std::string why = compare_codes(board, command, screen, CodeFamily::pcboard, screen, "pcb");
    if (why.empty()) {
      ++alike;
    } else if (unlike.size() < 2000) {
      unlike += "\n  seed " + std::to_string(seed) + ": " + why;
    }
  }
  std::printf("identical PCBoard pictures: %u of %u generated screens\n", alike, screens);
  EXPECT_EQ(alike, screens) << unlike;
}

/// A Synchronet screen from a seed, and beside it the ANSI bytes Synchronet
/// sends for it, in what ansilove draws alike (a second bold or blink it
/// adds again: none comes).
class CtrlAGenerator {
 public:
  explicit CtrlAGenerator(std::uint32_t seed) : random_(seed) {
    for (int row = 0, rows = 1 + pick(40); row < rows; ++row) this->row();
  }

  std::string coded;
  std::string ansi;

 private:
  int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

  void code(const std::string& letter, const std::string& sent) {
    coded += "\x01" + letter;
    ansi += sent;
  }

  void attribute() {
    const std::string letters = "KRGYBMCW";  // in ANSI's order, as the backgrounds 0-7
    int n = pick(8);
    switch (pick(5)) {
      case 0: code(letters.substr(static_cast<std::size_t>(n), 1), "\x1b[3" + std::to_string(n) + "m"); break;
      case 1: code(std::to_string(n), "\x1b[4" + std::to_string(n) + "m"); break;
      case 2:
        if (!high_) code(pick(2) == 0 ? "h" : "H", "\x1b[1m"), high_ = true;
        break;
      case 3:
        if (!blink_) code("I", "\x1b[5m"), blink_ = true;
        break;
      default: code("N", "\x1b[0m"), high_ = blink_ = false;
    }
  }

  void row() {
    static const std::string glyphs =
        "\xb0\xb1\xb2\xdb\xdc\xdf\xc9\xcd\xbb"
        "ABCxyz019 .,:;!?/|-_=+*#&%$()<>[]{}~^\xe0\xe9";
    int end = pick(5) == 0 ? art_columns : 1 + pick(art_columns - 1);
    for (int column = 0; column < end;) {
      int what = pick(10);
      if (what < 2) {
        attribute();
      } else if (what == 2 && column + 4 < end) {
        int n = 1 + pick(3);
        code(std::string(1, static_cast<char>(0x7F + n)), "\x1b[" + std::to_string(n) + "C");
        column += n;
      } else if (what == 3 && column > 0) {
        code("<", "\x1b[D");
        --column;
      } else if (what == 4) {
        code(pick(2) == 0 ? "P" : ",", "");
      } else {
        std::string glyph(1, glyphs[static_cast<std::size_t>(pick(static_cast<int>(glyphs.size())))]);
        coded += glyph;
        ansi += glyph;
        ++column;
      }
    }
    // A full row has moved the cursor on by itself: the new line after it adds an empty row.
    if (pick(2) == 0) {
      code("[", "\r");
      code("]", "\n");
    } else {
      coded += "\r\n";
      ansi += "\r\n";
    }
  }

  std::mt19937 random_;
  bool high_ = false;
  bool blink_ = false;
};

// A Synchronet screen against ansilove's picture of the ANSI bytes
// Synchronet sends an ANSI caller for it, written out by hand.
TEST(CodesAgainstAnsilove, CtrlAScreensDrawAsTheirAnsi) {
  std::string command = ansilove_command();
  if (command.empty()) GTEST_SKIP() << "the ansilove command is not installed";
  const std::pair<std::string, std::string> cases[] = {
      {"\x01n\x01h\x01yMerry \x01rChristmas\x01n\r\n\x01"
       "4\x01wfrom \x01h\x01"
       "cthe owl\x01n\r\n"
       "\x01i\x01gblink\x01n\x01<\x01<XY\x01]\x01[\x01\x85*\r\n",
       "\x1b[0m\x1b[1;33mMerry \x1b[31mChristmas\x1b[0m\r\n\x1b[44;37mfrom \x1b[1;36mthe owl\x1b[0m\r\n"
       "\x1b[5;32mblink\x1b[0m\x1b[2DXY\n\r\x1b[6C*\r\n"},
      {"line one\r\n\x01l\x01h\x01gAfter the clear\r\n\x01n\x01"
       "1\x01kblack on red\x01n\r\n",
       "line one\r\n\x1b[2J\x1b[1;32mAfter the clear\r\n\x1b[0m\x1b[41;30mblack on red\x1b[0m\r\n"},
  };
  ScratchBoard board;
  for (const auto& [coded, ansi] : cases) {
    SCOPED_TRACE(ansi);
    EXPECT_EQ(compare_codes(board, command, coded, CodeFamily::synchronet, ansi, "ans"), "");
  }
  constexpr std::uint32_t screens = 100;
  std::uint32_t alike = 0;
  std::string unlike;
  for (std::uint32_t seed = 1; seed <= screens; ++seed) {
    CtrlAGenerator screen(seed);
    std::string why = compare_codes(board, command, screen.coded, CodeFamily::synchronet, screen.ansi, "ans");
    if (why.empty()) {
      ++alike;
    } else if (unlike.size() < 2000) {
      unlike += "\n  seed " + std::to_string(seed) + ": " + why;
    }
  }
  std::printf("identical Ctrl-A pictures: %u of %u generated screens\n", alike, screens);
  EXPECT_EQ(alike, screens) << unlike;
}

// The real daygem-check's page on a copy of the example board, its XMAS.BBS
// in Ctrl-A codes: the picture is ansilove's of the ANSI Synchronet sends,
// and the words under it say whose codes, how that was told and what is not drawn.
TEST(CodesAgainstAnsilove, ThePagePicturesACtrlAScreenAsItsAnsi) {
  std::string command = ansilove_command();
  if (command.empty()) GTEST_SKIP() << "the ansilove command is not installed";
  const std::string found = "<small>drawn as Synchronet&#39;s Ctrl-A codes (found in its bytes)</small>";
  struct Case {
    const char* name;
    std::string coded, ansi;
    std::vector<std::string> arguments;
    std::string under;  // among the words under the picture
    bool undrawn = false;
  } cases[] = {
      {"colours",
       "\x01n\r\n\x01h\x01yMerry \x01rChristmas\x01n\r\n\x01"
       "4\x01wfrom the owl\x01n\r\n",
       "\x1b[0m\r\n\x1b[1;33mMerry \x1b[31mChristmas\x1b[0m\r\n\x1b[44;37mfrom the owl\x1b[0m\r\n",
       {},
       found},
      {"a code not drawn",
       "\x01n\r\nA\x01"
       "E\x01"
       "EB\r\n",
       "\x1b[0m\r\nAB\r\n",
       {},
       found,
       true},
      {"generated", "\x01n\r\n" + CtrlAGenerator(7).coded, "\x1b[0m\r\n" + CtrlAGenerator(7).ansi, {}, found},
      {"--codes ansi draws the codes' bytes as they are",
       "\x01n\r\nA\x01gB\r\n",
       "",
       {"--codes", "ansi"},
       "<small>drawn as ANSI escape sequences alone (--codes ansi)</small>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    std::filesystem::copy(DAYGEM_EXAMPLE_BOARD, board.path(), std::filesystem::copy_options::recursive);
    board.write("HOLIDAY/XMAS.BBS", c.coded);
    std::vector<std::string> arguments = {"--plan", "2026", "--html", "P"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ProgramRun run = board.run_check(arguments);
    ASSERT_EQ(run.exit_status, 0) << run.output;
    std::string page = board.read("P/index.html").value_or("");
    std::size_t at = page.find("XMAS.BBS.png\"><img src=\"");
    ASSERT_NE(at, std::string::npos) << page;
    std::size_t start = page.rfind('"', at) + 1;
    std::string file = page.substr(start, page.find('"', start) - start);
    std::string under = page.substr(at, page.find("</td>", at) - at);
    EXPECT_NE(under.find(c.under), std::string::npos) << under;
    EXPECT_EQ(under.find("not drawn: ^AE (2 times)") != std::string::npos, c.undrawn) << under;
    // Found in the bytes, only the screen in codes says so: the example's own screens are ANSI alone.
    std::size_t notes = 0;
    for (std::size_t n = page.find("drawn as "); n != std::string::npos; n = page.find("drawn as ", n + 1)) ++notes;
    if (c.arguments.empty()) {
      EXPECT_EQ(notes, 1u) << page;
    }
    if (c.ansi.empty()) continue;
    board.write("theirs.ans", stamped_screen(c.ansi));
    board.run_program(command, {"-S", "-t", "ans", "-o", "theirs.png", "theirs.ans"});
    EXPECT_EQ(difference(decoded(board.read("P/" + file).value_or("")), decoded(board.read("theirs.png").value_or(""))),
              "");
  }
}

}  // namespace
}  // namespace daygem::testing
