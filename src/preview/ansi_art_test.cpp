#include "preview/ansi_art.h"

#include <gtest/gtest.h>

namespace daygem {
namespace {

struct Spot {
  std::size_t row;
  std::size_t column;
  unsigned char ch;
  std::uint8_t attribute;
};

struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> rows;  // each without its trailing blanks
  std::vector<Spot> spots = {};
};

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

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

const std::string x80(80, 'x');

const Case cases[] = {
    {"text and CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
    {"LF alone keeps the column", "ab\ncd", {"ab", "  cd"}},
    {"a line wraps after column 80", x80 + "yz", {x80, "yz"}},
    {"a full line and CR LF advance once", x80 + "\r\nnext", {x80, "next"}},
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
    {"positions stay on the 80 by 25 page", "\x1b[99;99HX\x1b[1;0HY",
     [] {
       std::vector<std::string> rows(25, "");
       rows.front() = "Y";
       rows.back() = std::string(79, ' ') + "X";
       return rows;
     }()},
    {"erase to the end of the line, from its start, all of it",
     "abcdef\x1b[3D\x1b[K\r\nabcdef\x1b[3D\x1b[1K\r\nabcdef\x1b[2K",
     {"abc", "    ef"}},
    {"erasing in a colour colours the cells", "ab\x1b[44m\x1b[K", {"ab"}, {{0, 2, ' ', 0x17}, {0, 79, ' ', 0x17}}},
    {"erase below the cursor and above it", "1\r\n2\r\n3\x1b[2;1H\x1b[J\x1b[3;1Hz\r\n4\x1b[1Je", {"", "", "", " e"}},
    {"clearing the screen starts a fresh page below what was drawn",
     "top\r\n\x1b[2Jnew\x1b[2;1Hx",
     {"top", "new", "x"}},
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
    {"a window title is shown, not obeyed", "\x1b]0;owned\x07ok", {"^[]0;owned\x07ok"}},
    {"a device query, a mode change, DCS and an unknown CSI are shown",
     "\x1b[6n\x1b[?25l\x1bP1$r\x1b\\\x1b[5i\x1b",
     {"^[[6n^[[?25l^[P1$r^[\\^[[5i^["}},
    {"a sequence too long to be one is shown",
     "\x1b[" + std::string(40, '1') + "m",
     {"^[[" + std::string(40, '1') + "m"}},
    {"other control bytes are glyphs, NUL is dropped", std::string("\x01\x00\x02\x7f\x0c", 5), {"\x01\x02\x7f\x0c"}},
    {"backspace and tab", "abc\bX\tY", {"abX     Y"}},
    {"lines past the page scroll it; positions then count from its new top", joined(numbered_lines(30)) + "\x1b[1;1HT",
     [] {
       std::vector<std::string> rows = numbered_lines(30);
       rows[6] = "T6";
       return rows;
     }()},
    {"a last row of blanks on black is not drawn", "a\r\n\x1b[0m  \r\n", {"a"}},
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
      ASSERT_LT(spot.row, art.rows.size());
      const Cell& cell = art.rows[spot.row][spot.column];
      EXPECT_EQ(cell.ch, spot.ch) << spot.row << "," << spot.column;
      EXPECT_EQ(cell.attribute, spot.attribute) << spot.row << "," << spot.column;
    }
  }
}

TEST(AnsiArt, AScreenThatRunsOnIsCutAtTheTallestDrawing) {
  ScreenArt art = draw_ansi(joined(numbered_lines(art_max_rows + 100)));
  EXPECT_TRUE(art.cut);
  ASSERT_EQ(art.rows.size(), art_max_rows);
  EXPECT_EQ(text_of(art.rows.back()), "L" + std::to_string(art_max_rows - 1));
}

}  // namespace
}  // namespace daygem
