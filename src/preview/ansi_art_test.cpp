#include "preview/ansi_art.h"

#include <gtest/gtest.h>

#include "support/sauce_fixture.h"

namespace daygem {
namespace {

// Row and column count from 0 at the top left of the drawing, not of the 25-row page, so they
// still fit after the page scrolls.
struct Spot {
  std::size_t row;
  std::size_t column;
  unsigned char ch;
  // The top bit is blink, the next three the background, the low four the foreground. In 0x9E that
  // is blink, background 1 and foreground 14, which is colour 6 plus 8 for bold.
  std::uint8_t attribute;
};

struct Case {
  const char* name;
  // A literal turned into a string ends at its first NUL, so a screen holding NUL bytes must be
  // given its length, as the 11-byte case does.
  std::string bytes;
  std::vector<std::string> rows;  // each without its trailing blanks
  std::vector<Spot> spots = {};
};

// For a row of blanks find_last_not_of() gives npos, and npos + 1 wraps to 0, so the text comes
// out empty. Blanks that were written and blanks that were erased therefore look alike here; only
// a Spot tells their colours apart.
std::string text_of(const ArtRow& row) {
  std::string text;
  for (const Cell& cell : row) text += static_cast<char>(cell.ch);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::vector<std::string> numbered_lines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("L" + std::to_string(i));
  return lines;
}

// The CR LF after the last line leaves the cursor on a fresh row. Nothing is written there, so
// that row is not part of the drawing.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Must stay above `cases`: objects at namespace scope are set up in the order of their
// definitions, and the table builds strings from this one.
const std::string x80(80, 'x');

// Some literals are split after \x1b because a hex escape takes in every hex digit that follows:
// "\x1b7" would be one escape too large for a char, not ESC and '7'.
const Case cases[] = {
    {"text and CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
    {"LF alone keeps the column", "ab\ncd", {"ab", "  cd"}},
    {"a line wraps after column 80", x80 + "yz", {x80, "yz"}},
    {"a character in the last column moves on at once: CR LF after it adds a row", x80 + "\r\nnext", {x80, "", "next"}},
    {"without wrapping the last column is written over",
     "\x1b[?7l" + x80 + "yz\x1b[7hab",
     {x80.substr(0, 79) + "a", "b"}},
    {"each form of the wrapping mode", "\x1b[7l" + x80 + "y\x1b[?7h\x1b[=7lQ", {x80.substr(0, 79) + "Q"}},
    {"code page 437 bytes are cells of their own", "\xc9\xcd\xbb\xdb\xb0", {"\xc9\xcd\xbb\xdb\xb0"}},
    {"bright, colours, blink and the combined forms",
     "\x1b[0;1;37mA\x1b[0;31;44mB\x1b[1;5;33mC\x1b[mD",
     {"ABCD"},
     {{0, 0, 'A', 0x0F}, {0, 1, 'B', 0x14}, {0, 2, 'C', 0x9E}, {0, 3, 'D', 0x07}}},
    {"reverse, and its reset",
     "\x1b[7mR\x1b[1;32mS\x1b[27mT",
     {"RST"},
     {{0, 0, 'R', 0x70}, {0, 1, 'S', 0x28}, {0, 2, 'T', 0x0A}}},
    {"default colours and resets of single attributes",
     "\x1b[1;5;31;42ma\x1b[22;25;39;49mb",
     {"ab"},
     {{0, 0, 'a', 0xAC}, {0, 1, 'b', 0x07}}},
    {"extended colours are no blink", "\x1b[38;5;1mX", {"X"}, {{0, 0, 'X', 0x07}}},
    {"cursor back and forward", "abc\x1b[2Dx\x1b[5Cz", {"axc    z"}},
    {"cursor up and down", "a\r\n\r\nb\x1b[2Ac\x1b[Bd", {"ac", "  d", "b"}},
    {"CUP, HVP and home", "\x1b[3;5HX\x1b[2;2fZ\x1b[HY", {"Y", " Z", "    X"}},
    {"positions stay on the 80 by 25 page", "\x1b[99;0HX\x1b[0;99HY",
     [] {
       std::vector<std::string> rows(25, "");
       // ESC[0;99H asks for row -1 and column 98 counted from 0, which are clamped to 0 and 79.
       // ESC[99;0H likewise lands on row 24, column 0, where the X is.
       rows.front() = std::string(79, ' ') + "Y";
       rows.back() = "X";
       return rows;
     }()},
    {"erase to the end of the line, from its start, all of it",
     "abcdef\x1b[3D\x1b[K\r\nabcdef\x1b[3D\x1b[1K\r\nabcdef\x1b[2K",
     {"abc", "    ef", ""}},
    {"erasing in a colour colours the cells", "ab\x1b[44m\x1b[K", {"ab"}, {{0, 2, ' ', 0x17}, {0, 79, ' ', 0x17}}},
    {"erase below the cursor and above it", "1\r\n2\r\n3\x1b[2;1H\x1b[J\x1b[3;1Hz\r\n4\x1b[1Je", {"", "", "", " e"}},
    {"clearing the screen leaves what comes after, from the top left", "top\r\n\r\n\x1b[2Jnew\x1b[2;1Hx", {"new", "x"}},
    {"what scrolled away before a clear is gone too",
     joined(numbered_lines(30)) + "\x1b[2J\x1b[3Bz",
     {"", "", "", "z"}},
    {"a clear before anything adds no page", "\x1b[2J\x1b[0mnew", {"new"}},
    {"a clear in a colour colours the whole new page",
     "\x1b[44m\x1b[2J",
     std::vector<std::string>(25, ""),
     {{0, 0, ' ', 0x17}, {24, 79, ' ', 0x17}}},
    {"save and restore, both forms",
     "ab\x1b[sXYZ\x1b[u1\x1b"
     "7Q\x1b[5C\x1b"
     "8W",
     {"ab1WZ"}},
    {"Ctrl-Z ends the screen, the SAUCE record is not drawn", "end\x1a\x1b[2JSAUCE00", {"end"}},
    {"a window title is drawn as text, not obeyed", "\x1b]0;owned\x07ok", {"]0;ownedok"}},
    {"a device query, an unknown CSI and a private one are shown; a lone ESC is dropped",
     "\x1b[6n\x1bP1$r\x1b\\\x1b[5i\x1b[?5m\x1b",
     {"^[[6nP1$r\\^[[5i^[[?5m"}},
    {"an ESC before an ESC[ sequence is dropped, the sequence taken",
     "a\x1b"
     "Db\x1b\x1b[1mc",
     {"aDbc"},
     {{0, 3, 'c', 0x0F}}},
    {"BEL takes no cell",
     "a\x07\x07"
     "b",
     {"ab"}},
    {"a TAB past the row's last stop goes to the next row",
     std::string(72, '-') + "\tA\r\n" + std::string(79, '-') + "\tB",
     {std::string(72, '-'), "A", std::string(79, '-'), "B"}},
    {"a TAB past the last stop at the page's foot scrolls it", "\x1b[25;75H\tZ",
     [] {
       // Column 74 has its next stop at (74 / 8 + 1) * 8 = 80, outside the row, so the TAB feeds a
       // line. On the page's last row that scrolls, and Z lands on the 26th row.
       std::vector<std::string> rows(26, "");
       rows.back() = "Z";
       return rows;
     }()},
    {"without wrapping a TAB past the last stop stays in the last column",
     "\x1b[?7l" + std::string(75, '-') + "\tC",
     {std::string(75, '-') + "    C"}},
    {"modes set and reset are never drawn",
     "a\x1b[?33h\x1b[?33l\x1b[7h\x1b[?7h\x1b[?l\x1b[?25l\x1b[=3h\x1b[4lb",
     {"ab"}},
    {"24-bit colours are sequences, never text",
     "\x1b[1;255;0;0tRED \x1b[0;0;0;170tB\x1b[2;1;1;1t",
     {"RED B^[[2;1;1;1t"}},
    {"a sequence too long to be one is shown",
     "\x1b[" + std::string(40, '1') + "m",
     {"^[[" + std::string(40, '1') + "m"}},
    {"other control bytes are glyphs, NUL is a blank cell",
     std::string("\x01\x00\x02\x7f\x0c\x1b[44m\x00", 11),
     {"\x01 \x02\x7f\x0c"},
     {{0, 1, ' ', 0x07}, {0, 5, ' ', 0x17}}},
    {"backspace and tab", "abc\bX\tY", {"abX     Y"}},
    {"lines past the page scroll it; positions then count from its new top", joined(numbered_lines(30)) + "\x1b[1;1HT",
     [] {
       std::vector<std::string> rows = numbered_lines(30);
       // Thirty line feeds from row 0 use 24 to reach the page's foot and 6 to scroll it, so
       // ESC[1;1H means row 6 of the drawing, and T replaces the L of "L6".
       rows[6] = "T6";
       return rows;
     }()},
    {"a last row only erased, showing nothing, is not drawn", "a\r\n\x1b[0m\x1b[K\r\n", {"a"}},
    {"a last row of blanks that were written is drawn", "a\r\n\x1b[0m  \r\n", {"a", ""}},
};

TEST(AnsiArt, BytesDrawTheseCells) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenArt art = draw_ansi(c.bytes);
    std::vector<std::string> rows;
    for (const ArtRow& row : art.rows) rows.push_back(text_of(row));
    EXPECT_EQ(rows, c.rows);
    EXPECT_FALSE(art.cut);
    for (const Spot& spot : c.spots) {
      // An ASSERT, since indexing a row that was not drawn would read past the vector.
      ASSERT_LT(spot.row, art.rows.size());
      const Cell& cell = art.rows[spot.row][spot.column];
      EXPECT_EQ(cell.ch, spot.ch) << spot.row << "," << spot.column;
      EXPECT_EQ(cell.attribute, spot.attribute) << spot.row << "," << spot.column;
    }
  }
}

TEST(AnsiArt, TrueColoursAreKeptBesideTheirNearestPcColours) {
  struct Case {
    const char* name;
    std::string bytes;
    // The same 0x97 comes about in two ways below. Without iCE the nearest of eight is 1 and blink
    // sets the top bit; with iCE the nearest of sixteen is 9, whose 8 becomes the top bit.
    std::uint8_t attribute;  // of the cell drawn last
    TrueColours colours;
  } cases[] = {
      {"a foreground", "\x1b[0m\x1b[1;250;80;80tX", 0x0C, {0xFA5050, std::nullopt}},
      {"a background, the nearest of eight without iCE, blink kept",
       "\x1b[0;5m\x1b[0;80;80;250tX",
       0x97,
       {std::nullopt, 0x5050FA}},
      {"a background, the nearest of sixteen with iCE", "\x1b[?33h\x1b[0;80;80;250tX", 0x97, {std::nullopt, 0x5050FA}},
      {"reverse swaps them", "\x1b[1;1;2;3t\x1b[0;200;0;0t\x1b[7mX", 0x04, {0xC80000, 0x010203}},
      {"a palette colour takes the place of a 24-bit one", "\x1b[1;1;2;3t\x1b[0;4;5;6t\x1b[32;41mX", 0x42, {}},
      {"bold and blink do too, and a reset", "\x1b[1;1;2;3t\x1b[0;4;5;6t\x1b[1;5mX\x1b[1;1;2;3t\x1b[0mY", 0x07, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenArt art = draw_ansi(c.bytes);
    ASSERT_EQ(art.rows.size(), 1u);
    // The cell looked at is the last one that isn't a space, so each screen here must end in a
    // visible character; with none, size() - 1 would wrap.
    std::size_t last = text_of(art.rows[0]).size() - 1;
    EXPECT_EQ(art.rows[0][last].attribute, c.attribute);
    // The 24-bit grid stays empty until a cell is drawn in such a colour, so an empty grid means
    // that no cell has one.
    TrueColours got = art.true_colours.empty() ? TrueColours{} : art.true_colours[0][last];
    EXPECT_EQ(got.foreground, c.colours.foreground);
    EXPECT_EQ(got.background, c.colours.background);
  }
  ScreenArt art = draw_ansi("\x1b[0;0;0;170t\x1b[2J\r\nX");
  ASSERT_EQ(art.rows.size(), 25u) << "a clear in a 24-bit colour colours the screen";
  EXPECT_EQ(art.true_colours.size(), art.rows.size());
  // The bottom right cell was touched by nothing but the clear, so its colour shows that the fill
  // reaches the page's far corner.
  EXPECT_EQ(art.true_colours[24][79].background, 0x0000AAu);
}

TEST(AnsiArt, TheIceModeAndAClearAfterLineOne) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ice;
    bool line_one_cleared;
  } cases[] = {
      {"blink as blink", "\x1b[5;44mX\r\n", false, false},
      {"the SAUCE record's iCE flag", "\x1b[5;44mX\r\n\x1a" + sauce_bytes("T", "A", "G", true), true, false},
      {"a record without it", "\x1b[5;44mX\r\n\x1a" + sauce_bytes("T", "A", "G", false), false, false},
      {"ESC[?33h", "\x1b[?33h\x1b[5;44mX\r\n", true, false},
      {"ESC[?33l last", "\x1b[?33h\x1b[5;44mX\x1b[?33l\r\n\x1a" + sauce_bytes("T", "A", "G", true), false, false},
      {"a clear on line 1 keeps line 1", "\x1b[2J\x1b[0mcredit\r\nart\r\n", false, false},
      {"a clear on line 2 clears it", "\x1b[0mcredit\r\n\x1b[2Jart\r\n", false, true},
      {"after an LF alone too", "credit\n\x1b[1;1H\x1b[2J", false, true},
      {"an ESC[2K on line 2 does not", "credit\r\n\x1b[1;1H\x1b[2Kart\r\n", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenArt art = draw_ansi(c.bytes);
    EXPECT_EQ(art.ice, c.ice);
    EXPECT_EQ(art.line_one_cleared, c.line_one_cleared);
  }
  // Ctrl-Z stops the drawing, yet feed() goes on keeping the last bytes, so the record behind it
  // is still found.
  ScreenArt art = draw_ansi("art\x1a" + sauce_bytes("Winter", "Jane", "Owls", false));
  ASSERT_TRUE(art.sauce);
  EXPECT_EQ(art.sauce->author, "Jane");
}

TEST(AnsiArt, AScreenThatRunsOnIsCutAtTheTallestDrawing) {
  ScreenArt art = draw_ansi(joined(numbered_lines(art_max_rows + 100)));
  EXPECT_TRUE(art.cut);
  ASSERT_EQ(art.rows.size(), art_max_rows);
  // Lines are numbered from 0, so the last of the 1000 rows kept is L999.
  EXPECT_EQ(text_of(art.rows.back()), "L" + std::to_string(art_max_rows - 1));
  EXPECT_EQ(art.screen_rows, art_max_rows + 100) << "the rows past the cut are counted";

  // The screen after a clear is what callers are left with, cut or not.
  art = draw_ansi(joined(numbered_lines(art_max_rows + 100)) + "\x1b[2Jnew\r\nscreen\r\n");
  // The clear resets the cut mark and the row counts, so rows are counted from the top again.
  EXPECT_FALSE(art.cut);
  EXPECT_EQ(art.screen_rows, 2u);
  ASSERT_EQ(art.rows.size(), 2u);
  EXPECT_EQ(text_of(art.rows[0]), "new");
}

// A failed ASSERT in here leaves only this helper; the test that called it goes on to its next
// screen or piece size.
void expect_same_art(const ScreenArt& got, const ScreenArt& wanted) {
  ASSERT_EQ(got.rows.size(), wanted.rows.size());
  EXPECT_TRUE(got.rows == wanted.rows);
  EXPECT_TRUE(got.true_colours == wanted.true_colours);
  EXPECT_EQ(got.ice, wanted.ice);
  EXPECT_EQ(got.line_one_cleared, wanted.line_one_cleared);
  EXPECT_EQ(got.cut, wanted.cut);
  EXPECT_EQ(got.screen_rows, wanted.screen_rows);
  ASSERT_EQ(got.sauce.has_value(), wanted.sauce.has_value());
  if (got.sauce) {
    EXPECT_EQ(got.sauce->title, wanted.sauce->title);
  }
}

// Fed in pieces of any size, split inside a sequence or not, the bytes draw
// as they draw whole.
TEST(AnsiArt, BytesFedInPiecesDrawAsTheyDrawWhole) {
  std::vector<std::string> screens;
  for (const Case& c : cases) screens.push_back(c.bytes);
  screens.push_back("\x1b[0;1;37mcredit\r\n\x1b[2J\x1b[5;44mX\x1b[0;80;80;250tY\r\n\x1a" +
                    sauce_bytes("Winter", "Jane", "Owls", true));
  // Takes the iCE mode, a saved cursor and the row limit across piece borders. At over 6000 bytes
  // it is split even by the largest piece size.
  screens.push_back(
      "\x1b[?33h\x1b[0;80;80;250tX\x1b"
      "7\x1b[2;3HZ\x1b"
      "8\r\n" +
      joined(numbered_lines(1100)));
  // The record directly follows an unfinished ESC[1;3, so reading the sequence runs on into the
  // record's own bytes.
  screens.push_back("short\x1b[1;3" + sauce_bytes("", "", "", false));
  for (const std::string& screen : screens) {
    SCOPED_TRACE(screen.substr(0, 40));
    ScreenArt whole = draw_ansi(screen);
    // One-byte pieces split every sequence, so each must be put together from the bytes held back;
    // the other sizes move the splits to other places.
    for (std::size_t piece : {1, 2, 3, 31, 32, 33, 100, 4096}) {
      SCOPED_TRACE(piece);
      std::optional<SauceRecord> sauce = read_sauce(screen);
      // Started with the record's own flag, the drawing has no wrong guess to report, so finish()
      // must return art.
      ArtDrawing drawing(sauce && sauce->ice);
      for (std::size_t at = 0; at < screen.size(); at += piece)
        drawing.feed(std::string_view(screen).substr(at, piece));
      std::optional<ScreenArt> art = drawing.finish();
      ASSERT_TRUE(art);
      expect_same_art(*art, whole);
    }
  }
}

// The SAUCE record comes last: a drawing that guessed its iCE flag wrong
// asks for the bytes again only where a cell took its colour from the guess.
TEST(AnsiArt, ASauceIceFlagLearntAtTheEnd) {
  struct Case {
    const char* name;
    std::string bytes;
    // True where a 24-bit background was turned into a PC colour before any ESC[?33h or ESC[?33l
    // settled the mode. Reverse makes the foreground the background, and a clear looks up its
    // colour even before it fills, so the grey case counts too.
    bool drawn_again;
  } cases[] = {
      {"palette colours alone", "\x1b[5;44mX\r\n\x1a" + sauce_bytes("T", "A", "G", true), false},
      {"a 24-bit background", "\x1b[0;80;80;250tX\r\n\x1a" + sauce_bytes("T", "A", "G", true), true},
      {"a 24-bit background after ESC[?33l", "\x1b[?33l\x1b[0;80;80;250tX\x1a" + sauce_bytes("T", "A", "G", true),
       false},
      {"no iCE flag", "\x1b[0;80;80;250tX\r\n\x1a" + sauce_bytes("T", "A", "G", false), false},
      {"a clear in a reversed 24-bit grey", "\x1b[1;100;100;100t\x1b[7m\x1b[2J\x1a" + sauce_bytes("T", "A", "G", true),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArtDrawing guess(false);
    guess.feed(c.bytes);
    std::optional<ScreenArt> art = guess.finish();
    ASSERT_EQ(!art, c.drawn_again);
    if (!art) {
      // finish() moves the art out of its drawing, so the second try needs a new one, fed from the
      // first byte.
      ArtDrawing again(true);
      again.feed(c.bytes);
      art = again.finish();
      ASSERT_TRUE(art);
    }
    expect_same_art(*art, draw_ansi(c.bytes));
  }
}

}  // namespace
}  // namespace daygem
