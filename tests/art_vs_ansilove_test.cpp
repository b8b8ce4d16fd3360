// The pictures of the page against the ansilove command's, pixel for pixel,
// on the bytes a run installs: a few screens made by hand, and a few hundred
// generated from a seed out of what ANSI art is made of. The generator keeps
// to what the two draw alike; where the preview is right and ansilove is not
// (README, "Where the pictures differ from ansilove's") it goes nowhere near.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "credits/credit_line.h"
#include "preview/ansi_art.h"
#include "preview/screen_picture.h"
#include "support/ansilove_pictures.h"
#include "support/sauce_fixture.h"
#include "support/scratch_board.h"

namespace daygem::testing {
namespace {

/// The ansilove command's picture of `screen` as installed; empty when it drew none.
std::string ansilove_picture(ScratchBoard& board, const std::string& command, const std::string& screen,
                             const std::string& name) {
  std::string installed = stamped_screen(screen);
  board.write(name + ".ans", installed);
  std::vector<std::string> arguments = {"-S", "-t", "ans", "-o", name + ".png", name + ".ans"};
  // ansilove knows no ESC[?33h: it is told instead.
  if (draw_ansi(installed).ice) arguments.insert(arguments.begin(), "-i");
  board.run_program(command, arguments);
  return board.read(name + ".png").value_or("");
}

/// How our picture of `screen` as installed differs from the ansilove command's.
std::string compare_with_ansilove(ScratchBoard& board, const std::string& command, const std::string& screen,
                                  const std::string& name) {
  Picture ours = picture_of(draw_ansi(stamped_screen(screen)));
  return difference(decoded(ours.png), decoded(ansilove_picture(board, command, screen, name)));
}

/// The board of examples/, copied into `board`.
void copy_example_board(ScratchBoard& board) {
  std::filesystem::copy(DAYGEM_EXAMPLE_BOARD, board.path(), std::filesystem::copy_options::recursive);
}

/// Art out of the vocabulary the two draw alike, from a seed.
class ArtGenerator {
 public:
  explicit ArtGenerator(std::uint32_t seed) : random_(seed) {}

  std::string screen() {
    ice_ = pick(4) == 0;
    bool sauce = ice_ || pick(2) == 0;
    bool sauce_ice = ice_ && pick(2) == 0;
    const char* headers[] = {"\x1b[0m", "\x1b[0;40;37m", "\x1b[2J\x1b[0m", "\x1b[0;1;37m"};
    out_ = headers[pick(4)];
    out_ += "\r\n";
    if (ice_ && !sauce_ice) out_ += "\x1b[?33h";
    if (pick(2) == 0) clear();
    int rows = pick(3) == 0 ? 30 + pick(120) : 3 + pick(20);
    for (int i = 0; i < rows; ++i) row();
    if (pick(3) == 0) clear_and_draw();
    if (pick(4) == 0) out_ += ice_ ? "\x1b[?7h" : "\x1b[?33l";
    out_ += pick(2) == 0 ? "\x1b[0m\r\n" : "\x1b[0m";
    if (sauce) out_ += "\x1a" + sauce_bytes("Generated", "Seed", "DayGem", sauce_ice);
    return out_;
  }

 private:
  int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

  void clear() {
    out_ += "\x1b[0m\x1b[2J";
    reset_state();
    row_ = column_ = deepest_ = 0;
  }

  void clear_and_draw() {
    clear();
    for (int i = 0, rows = 1 + pick(10); i < rows; ++i) row();
  }

  void reset_state() {
    bold_ = blink_ = reverse_ = true_colour_ = false;
    background_ = 0;
  }

  /// Before the screen scrolls, positions mean the same to both.
  bool unscrolled() const { return deepest_ < art_page_rows - 1; }

  void row() {
    bool touched_behind = false;
    int end = pick(4) == 0 ? art_columns : 1 + pick(art_columns - 1);
    int start_row = row_;
    while (row_ == start_row && column_ < end) {
      switch (pick(12)) {
        case 0:
        case 1: colours(); break;
        case 2:
          if (column_ + 4 < end) {
            int n = 1 + pick(3);
            out_ += "\x1b[" + std::to_string(n) + "C";
            column_ += n;
          }
          break;
        case 3:
          if (column_ > 3) {
            int n = 1 + pick(3);
            out_ += "\x1b[" + std::to_string(n) + "D";
            column_ -= n;
            touched_behind = true;
          }
          break;
        case 4: {
          const char* modes[] = {"\x1b[7h", "\x1b[?7h", "\x1b[?l", "\x1b[?25l", "\x1b[?25h"};
          out_ += modes[pick(5)];
          break;
        }
        case 5:
          for (int i = 0, n = 1 + pick(3); i < n && row_ == start_row && column_ < end; ++i) put('\0');
          break;
        case 6:
          if (unscrolled() && column_ < art_columns - 4) {
            marks();
            touched_behind = true;
          }
          break;
        default: glyphs(std::min(end - column_, 1 + pick(12)));
      }
    }
    if (row_ != start_row) {
      // A full row has moved the cursor on by itself: a CR LF after it adds an empty row.
      if (pick(3) == 0) line_end();
      return;
    }
    if (!touched_behind && plain_background() && pick(4) == 0) out_ += "\x1b[K";
    line_end();
  }

  /// A mark drawn elsewhere on the screen, the cursor put back after it:
  /// up a row and back by ESC[s ESC[u, or to a row drawn and back by CUP.
  void marks() {
    int row = row_, column = column_;
    if (row_ > 0 && pick(2) == 0) {
      out_ += "\x1b[s\x1b[A";
      glyphs(1);
      out_ += "\x1b[u";
    } else {
      // Rows above or this one: an ESC[K to come erases only fresh cells.
      int to_row = pick(row_ + 1), to_column = pick(art_columns - 4);
      out_ += "\x1b[" + std::to_string(to_row + 1) + ";" + std::to_string(to_column + 1) + "H";
      glyphs(1 + pick(3));
      out_ += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "f";
    }
    row_ = row;
    column_ = column;
  }

  void line_end() {
    out_ += "\r\n";
    ++row_;
    column_ = 0;
    deepest_ = std::max(deepest_, row_);
  }

  void put(char ch) {
    out_ += ch;
    if (++column_ == art_columns) line_end_without_bytes();
  }

  void line_end_without_bytes() {
    ++row_;
    column_ = 0;
    deepest_ = std::max(deepest_, row_);
  }

  void glyphs(int n) {
    static const std::string alphabet =
        "\xb0\xb1\xb2\xdb\xdc\xdd\xde\xdf\xc9\xcd\xbb\xba\xc8\xbc\xc4\xb3\xda\xbf\xc0\xd9\xfe\xf9\xfa"
        "ABCxyz019 .,:;!?/\\|-_=+*#@&%$()<>[]{}'\"`~^\x01\x02\x03\x04\x05\x06\x0e\x0f\x10\x11\x7f\xe0\xe9";
    for (int i = 0; i < n; ++i) put(alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))]);
  }

  bool plain_background() const { return background_ == 0 && !blink_ && !reverse_ && !true_colour_; }

  /// Colours as editors write them: from a reset, or one change at a time
  /// that the state allows (ansilove adds 8 again for a second bold or blink).
  void colours() {
    int fg = pick(8), bg = pick(8);
    switch (pick(7)) {
      case 0: {
        reset_state();
        std::string sgr = "\x1b[0;";
        if (pick(2) == 0) sgr += "1;", bold_ = true;
        if (pick(3) == 0) sgr += "5;", blink_ = true;
        background_ = bg;
        out_ += sgr + std::to_string(30 + fg) + ";" + std::to_string(40 + bg) + "m";
        break;
      }
      case 1: out_ += "\x1b[0m", reset_state(); break;
      case 2:
        out_ += "\x1b[" + std::to_string(30 + fg) + "m";
        if (true_colour_) reset_state(), out_ += "\x1b[0m";
        break;
      case 3:
        if (!bold_) out_ += "\x1b[1;" + std::to_string(30 + fg) + "m", bold_ = true;
        break;
      case 4:
        if (!blink_ && !true_colour_) out_ += "\x1b[5m", blink_ = true;
        break;
      case 5:
        // Reverse draws alike only without iCE and 24-bit colours.
        if (!ice_ && !reverse_ && !true_colour_) out_ += "\x1b[7m", reverse_ = true;
        break;
      default:
        if (!reverse_) pablo_draw();
    }
  }

  void pablo_draw() {
    // Black and values under 16 are colours to PabloDraw, "none" and the palette to ansilove.
    auto part = [&] { return std::to_string(16 + pick(240)); };
    out_ += "\x1b[" + std::string(pick(2) == 0 ? "1;" : "0;") + part() + ";" + part() + ";" + part() + "t";
    true_colour_ = true;
  }

  std::mt19937 random_;
  std::string out_;
  int row_ = 1;  // below the credit's line 1
  int column_ = 0;
  int deepest_ = 1;
  int background_ = 0;
  bool bold_ = false;
  bool blink_ = false;
  bool reverse_ = false;
  bool true_colour_ = false;
  bool ice_ = false;
};

TEST(ArtAgainstAnsilove, ScreensMadeByHandDrawAlike) {
  std::string command = ansilove_command();
  if (command.empty()) GTEST_SKIP() << "the ansilove command is not installed";
  const std::string x80(80, '\xdb');
  struct Case {
    const char* name;
    std::string screen;
  } cases[] = {
      {"24-bit colours and a mode", "\x1b[0m\r\n\x1b[1;255;0;0tRED \x1b[?33hICE\r\n"},
      {"NULs", std::string("\x1b[0m\r\nA\0\0B\r\n", 12)},
      {"full rows and CR LF", "\x1b[0m\r\n\x1b[1;33m" + x80 + "\r\n" + x80 + x80 + "\r\nend\r\n"},
      {"a clear on line 2", "\x1b[0m\r\n\x1b[2J\x1b[1;32mMerry Christmas\r\n\x1b[0;31m  from the owl\r\n"},
      {"iCE by the SAUCE record", "\x1b[0m\r\n\x1b[0;5;44m BRIGHT \x1b[0;1;5;31;47m HOT \x1b[0m\r\n\x1a" +
                                      sauce_bytes("Ice", "Jane", "Owls", true)},
      {"iCE by ESC[?33h", "\x1b[0m\r\n\x1b[?33h\x1b[0;5;46m\xdc\xdf\x1b[0m\r\n"},
      {"a 24-bit background", "\x1b[0m\r\n\x1b[0;20;40;200t  sky  \x1b[1;250;250;20t*\x1b[0m\r\n"},
      // What real art holds and terminals take in their stride.
      {"a lone ESC", "\x1b[0m\r\nSnow\x1b fall \x1b\x1b[1;36mice\x1b[0m\r\n"},
      {"a TAB at the last stop", "\x1b[0m\r\n" + std::string(72, '-') + "\tnext row\r\nafter\r\n"},
  };
  ScratchBoard board;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(compare_with_ansilove(board, command, c.screen, "fixture"), "");
  }
}

// ansilove draws BEL as a glyph, where a terminal beeps: our picture is its
// picture of the screen without the BEL.
TEST(ArtAgainstAnsilove, ABelTakesNoCell) {
  std::string command = ansilove_command();
  if (command.empty()) GTEST_SKIP() << "the ansilove command is not installed";
  ScratchBoard board;
  Picture ours = picture_of(
      draw_ansi(stamped_screen("\x1b[0m\r\nding\x07\x07"
                               " dong\r\n")));
  std::string theirs = ansilove_picture(board, command, "\x1b[0m\r\nding dong\r\n", "bel");
  EXPECT_EQ(difference(decoded(ours.png), decoded(theirs)), "");
}

TEST(ArtAgainstAnsilove, GeneratedArtDrawsAlike) {
  std::string command = ansilove_command();
  if (command.empty()) GTEST_SKIP() << "the ansilove command is not installed";
  constexpr std::uint32_t screens = 300;
  ScratchBoard board;
  std::uint32_t alike = 0;
  std::string unlike;
  for (std::uint32_t seed = 1; seed <= screens; ++seed) {
    std::string screen = ArtGenerator(seed).screen();
    std::string why = compare_with_ansilove(board, command, screen, "art");
    if (why.empty()) {
      ++alike;
    } else if (unlike.size() < 2000) {
      unlike += "\n  seed " + std::to_string(seed) + ": " + why;
    }
  }
  double share = 100.0 * alike / screens;
  char figure[16];
  std::snprintf(figure, sizeof figure, "%.1f%%", share);
  RecordProperty("identical_pictures", figure);
  std::printf("identical pictures: %u of %u generated screens (%s)\n", alike, screens, figure);
  // The generator keeps to what both draw alike: any difference is a fault.
  EXPECT_EQ(alike, screens) << unlike;
}

// The real daygem-check on a copy of the example board, its XMAS.BBS replaced:
// the page's picture as tall as what is drawn, equal to ansilove's, and the
// lines under it.
TEST(ArtAgainstAnsilove, ThePagePicturesWhatCallersSee) {
  std::string command = ansilove_command();
  if (command.empty()) GTEST_SKIP() << "the ansilove command is not installed";
  const std::string credit_unseen =
      "XMAS.BBS clears the screen after its line 1 (ESC[2J): callers never see the credit";
  struct Case {
    const char* name;
    std::string screen;
    unsigned rows;
    std::string under;  // the page's words under the picture, or none
  } cases[] = {
      {"24-bit colours and a mode are no text", "\x1b[0m\r\n\x1b[1;255;0;0tRED \x1b[?33hICE\r\n", 2, ""},
      {"NULs are blank cells", std::string("\x1b[0m\r\nA\0\0B\r\n", 12), 2, ""},
      {"a full row wraps at once", "\x1b[0m\r\n" + std::string(80, 'X') + "\r\nnext\r\n", 4, ""},
      {"a clear on line 2 leaves what follows, and hides the credit", "\x1b[0m\r\n\x1b[2J\r\nMerry\r\n", 2,
       "<small class=\"unseen\">" + credit_unseen + "</small>"},
      {"iCE colours by the SAUCE record, and its credit",
       "\x1b[0m\r\n\x1b[0;5;44mHOT\x1b[0m\r\n\x1a" + sauce_bytes("Winter <Owl>", "Jane & Co", "Owls", true), 2,
       "<small>&quot;Winter &lt;Owl&gt;&quot; by Jane &amp; Co, Owls</small>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    copy_example_board(board);
    board.write("HOLIDAY/XMAS.BBS", c.screen);
    ProgramRun run = board.run_check({"--plan", "2026", "--html", "P"});
    ASSERT_EQ(run.exit_status, 0) << run.output;
    std::string page = board.read("P/index.html").value_or("");
    std::size_t at = page.find("XMAS.BBS.png\"><img src=\"");
    ASSERT_NE(at, std::string::npos) << page;
    std::size_t start = page.rfind('"', at) + 1;
    std::string file = page.substr(start, page.find('"', start) - start);
    Pixels ours = decoded(board.read("P/" + file).value_or(""));
    EXPECT_EQ(ours.height, c.rows * 16);
    // What its screen's part under Screens says below it.
    std::size_t part_end = page.find("</div>", at);
    std::string under = page.substr(at, part_end - at);
    if (c.under.empty()) {
      EXPECT_EQ(under.find("<small"), std::string::npos) << under;
    } else {
      EXPECT_NE(under.find(c.under), std::string::npos) << under;
    }
    EXPECT_EQ(difference(ours, decoded(ansilove_picture(board, command, c.screen, "xmas"))), "");
  }
}

}  // namespace
}  // namespace daygem::testing
