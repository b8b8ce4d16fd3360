#include "platform/posix/ansi_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "text/cp437_glyphs.h"

namespace daygem {
namespace {

constexpr ScreenSize small_screen{10, 5};

struct Case {
  const char* name;
  std::function<void(AnsiScreen&)> run;
  std::string expected;
};

/// Each operation and the bytes it sends the terminal.
const Case operation_cases[] = {
    {"first character moves and sets the colour",
     [](AnsiScreen& s) {
       s.put_char({2, 3}, 'A', 0x07);
     },
     "\x1b[2;3H\x1b[0;37;40mA"},
    {"streamed text: colour, then glyphs where the cursor stands",
     [](AnsiScreen& s) { s.stream_text("a\x07\xc9", 0x0E); }, "\x1b[0;93;40ma\xe2\x80\xa2\xe2\x95\x94"},
    {"the program's own words: the terminal's colours, a label's foreground on its background",
     [](AnsiScreen& s) {
       s.stream_own_text("ok", 0x02);
       s.stream_own_text(" fine", std::nullopt);
       s.stream_own_text(" too", std::nullopt);
       s.stream_text("A", 0x02);
       s.stream_own_text("B", 0x02);
     },
     "\x1b[0;32mok\x1b[0m fine too\x1b[0;32;40mA\x1b[0;32mB"},
    {"neighbours in one colour need no move or colour again",
     [](AnsiScreen& s) {
       s.put_char({1, 1}, 'A', 0x07);
       s.put_char({1, 2}, 'B', 0x07);
     },
     "\x1b[1;1H\x1b[0;37;40mAB"},
    {"a colour change alone sends only the colour",
     [](AnsiScreen& s) {
       s.put_char({1, 1}, 'A', 0x07);
       s.put_char({1, 2}, 'B', 0x1F);
     },
     "\x1b[1;1H\x1b[0;37;40mA\x1b[0;97;44mB"},
    {"a jump sends only the move",
     [](AnsiScreen& s) {
       s.put_char({1, 1}, 'A', 0x07);
       s.put_char({3, 5}, 'B', 0x07);
     },
     "\x1b[1;1H\x1b[0;37;40mA\x1b[3;5HB"},
    {"brown, yellow on red, dark grey on light grey",
     [](AnsiScreen& s) {
       s.put_char({1, 1}, 'a', 0x06);
       s.put_char({1, 2}, 'b', 0x4E);
       s.put_char({1, 3}, 'c', 0x78);
     },
     "\x1b[1;1H\x1b[0;33;40ma\x1b[0;93;41mb\x1b[0;90;47mc"},
    {"the blink bit blinks",
     [](AnsiScreen& s) {
       s.put_char({1, 1}, 'a', 0x0C);
       s.put_char({1, 2}, 'b', 0x8C);
     },
     "\x1b[1;1H\x1b[0;91;40ma\x1b[0;5;91;40mb"},
    {"with bright backgrounds the blink bit brightens, until they are off again",
     [](AnsiScreen& s) {
       s.put_char({1, 1}, 'a', 0x9C);
       s.bright_backgrounds(true);
       s.put_char({1, 2}, 'b', 0x9C);
       s.put_char({1, 3}, 'c', 0x1C);
       s.bright_backgrounds(false);
       s.put_char({1, 4}, 'd', 0x9C);
     },
     "\x1b[1;1H\x1b[0;5;91;44ma\x1b[0;91;104mb\x1b[0;91;44mc\x1b[0;5;91;44md"},
    {"control bytes and high bytes are drawn as glyphs",
     [](AnsiScreen& s) {
       for (unsigned char ch : {0x1B, 0x07, 0x0A, 0x00, 0xC9, 0xFF}) s.put_char({1, 1}, ch, 0x07);
     },
     "\x1b[1;1H\x1b[0;37;40m\xE2\x86\x90\x1b[1;1H\xE2\x80\xA2\x1b[1;1H\xE2\x97\x99\x1b[1;1H \x1b[1;1H"
     "\xE2\x95\x94\x1b[1;1H\xC2\xA0"},
    {"after the last column the next cell is reached by a move",
     [](AnsiScreen& s) {
       s.put_char({1, 10}, 'X', 0x07);
       s.put_char({2, 1}, 'Y', 0x07);
     },
     "\x1b[1;10H\x1b[0;37;40mX\x1b[2;1HY"},
    {"placing the cursor where it stands sends nothing",
     [](AnsiScreen& s) {
       s.put_char({4, 4}, 'A', 0x07);
       s.place_cursor({4, 5});
       s.place_cursor({4, 5});
       s.show_cursor(true);
       s.place_cursor({1, 1});
       s.show_cursor(false);
     },
     "\x1b[4;4H\x1b[0;37;40mA\x1b[?25h\x1b[1;1H\x1b[?25l"},
    {"full-width fill erases each line in the attribute",
     [](AnsiScreen& s) {
       s.fill({2, 1, 3, 10}, 0x17);
     },
     "\x1b[2;1H\x1b[0;37;44m\x1b[2K\x1b[3;1H\x1b[2K"},
    {"part-width fill writes blanks",
     [](AnsiScreen& s) {
       s.fill({1, 3, 1, 5}, 0x20);
     },
     "\x1b[1;3H\x1b[0;30;42m   "},
    {"scroll sets the region, indexes at its bottom and resets it",
     [](AnsiScreen& s) {
       s.place_cursor({4, 1});  // setting the region homes the cursor, so the move is sent again
       s.scroll_up({1, 1, 4, 10}, 0x07);
       s.put_char({4, 1}, 'A', 0x07);
     },
     "\x1b[4;1H\x1b[1;4r\x1b[4;1H\x1b[0;37;40m\x1b"
     "D\x1b[r\x1b[4;1HA"},
    {"reset attributes: the next character sets its colour again",
     [](AnsiScreen& s) {
       s.put_char({1, 1}, 'A', 0x07);
       s.reset_attributes();
       s.put_char({1, 2}, 'B', 0x07);
     },
     "\x1b[1;1H\x1b[0;37;40mA\x1b[0m\x1b[0;37;40mB"},
    {"after another writer, position and colour are sent afresh",
     [](AnsiScreen& s) {
       s.put_char({1, 1}, 'A', 0x07);
       s.terminal_written();
       s.put_char({1, 2}, 'B', 0x07);
     },
     "\x1b[1;1H\x1b[0;37;40mA\x1b[1;2H\x1b[0;37;40mB"},
    {"a reported cursor is trusted",
     [](AnsiScreen& s) {
       s.terminal_written();
       s.cursor_reported({3, 7});
       s.place_cursor({3, 7});
     },
     ""},
    {"cells off the screen are not drawn",
     [](AnsiScreen& s) {
       s.put_char({6, 1}, 'A', 0x07);
     },
     ""},
};

TEST(PosixAnsiScreen, OperationsBecomeTheseSequences) {
  for (const Case& c : operation_cases) {
    AnsiScreen screen(small_screen);
    c.run(screen);
    EXPECT_EQ(screen.take_output(), c.expected) << c.name;
    EXPECT_EQ(screen.take_output(), "") << c.name;
  }
}

TEST(PosixAnsiScreen, WithoutColourTheSameMovesAndNoColourSequence) {
  AnsiScreen screen(small_screen, false);
  screen.put_char({2, 3}, 'A', 0x0E);
  screen.put_char({2, 4}, 'B', 0x1F);
  screen.fill({4, 1, 4, 10}, 0x17);
  screen.scroll_up({1, 1, 4, 10}, 0x17);
  screen.stream_text("ab", 0x0C);
  screen.stream_own_text("c", 0x0C);
  screen.stream_own_text("d", std::nullopt);
  screen.reset_attributes();
  EXPECT_EQ(screen.take_output(),
            "\x1b[2;3HAB\x1b[4;1H\x1b[2K\x1b[1;4r\x1b[4;1H\x1b"
            "D\x1b[rabcd");
  EXPECT_EQ(screen.cell({1, 3}).attribute, 0x0E) << "the model keeps the colours";
}

TEST(PosixAnsiScreen, TwentyFourBitColoursFollowThePcOnesWhereTheTerminalTakesThem) {
  for (bool true_colour : {false, true}) {
    SCOPED_TRACE(true_colour);
    AnsiScreen screen(small_screen, true, true_colour);
    std::string rgb = true_colour ? ";38;2;255;128;0;48;2;0;0;64" : "";
    screen.true_colours({0xFF8000, 0x000040});
    screen.put_char({2, 1}, 'A', 0x06);
    screen.true_colours({});
    screen.put_char({2, 2}, 'B', 0x06);
    EXPECT_EQ(screen.take_output(), "\x1b[2;1H\x1b[0;33;40" + rgb + "mA" + (true_colour ? "\x1b[0;33;40m" : "") + "B");
    // A part-width scroll draws its cells anew from the model, colours and all.
    screen.scroll_up({1, 1, 2, 1}, 0x07);
    std::string again = true_colour ? "\x1b[0;33;40" + rgb + "m" : "";  // B left the PC colours set
    EXPECT_EQ(screen.take_output(), "\x1b[1;1H" + again + "A\x1b[2;1H\x1b[0;37;40m ");
  }
}

TEST(PosixAnsiScreen, ModelHoldsWhatWasDrawnAndScrolled) {
  AnsiScreen screen(small_screen);
  screen.fill({1, 1, 5, 10}, 0x1F);
  for (int row = 1; row <= 5; ++row) screen.put_char({row, 2}, static_cast<unsigned char>('0' + row), 0x4E);
  screen.scroll_up({1, 1, 4, 10}, 0x70);

  struct Expected {
    CellPosition at;
    unsigned char ch;
    std::uint8_t attribute;
  };
  const Expected cells[] = {
      {{1, 2}, '2', 0x4E},  {{3, 2}, '4', 0x4E},
      {{1, 1}, ' ', 0x1F},  {{4, 2}, ' ', 0x70},  // the row scrolled in is blank in the scroll's attribute
      {{4, 10}, ' ', 0x70}, {{5, 2}, '5', 0x4E},  // below the region nothing moved
  };
  for (const Expected& e : cells) {
    Cell cell = screen.cell(e.at);
    EXPECT_EQ(cell.ch, e.ch) << e.at.row << "," << e.at.column;
    EXPECT_EQ(cell.attribute, e.attribute) << e.at.row << "," << e.at.column;
  }
}

TEST(PosixAnsiScreen, PartWidthScrollRedrawsOnlyItsRectangle) {
  AnsiScreen screen({4, 3});
  screen.put_char({2, 2}, 'B', 0x07);
  screen.put_char({2, 4}, 'Z', 0x07);
  screen.take_output();
  screen.scroll_up({1, 2, 2, 3}, 0x07);
  EXPECT_EQ(screen.take_output(), "\x1b[1;2HB \x1b[2;2H  ");
  EXPECT_EQ(screen.cell({1, 2}).ch, 'B');
  EXPECT_EQ(screen.cell({2, 2}).ch, ' ');
  EXPECT_EQ(screen.cell({2, 4}).ch, 'Z');
}

TEST(PosixAnsiScreen, ParsesCursorReports) {
  struct ReportCase {
    std::string_view bytes;
    std::optional<CellPosition> expected;
  };
  const ReportCase cases[] = {
      {"\x1b[12;5R", CellPosition{12, 5}},
      {"xy\x1b[3;80R", CellPosition{3, 80}},  // keys typed before the answer
      {"\x1b[A\x1b[24;1R", CellPosition{24, 1}},
      {"\x1b[12;5", std::nullopt},
      {"\x1b[;5R", std::nullopt},
      {"\x1b[0;5R", std::nullopt},
      {"", std::nullopt},
  };
  for (const ReportCase& c : cases) {
    std::optional<CellPosition> got = parse_cursor_report(c.bytes);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.bytes;
    if (got) {
      EXPECT_EQ(got->row, c.expected->row) << c.bytes;
      EXPECT_EQ(got->column, c.expected->column) << c.bytes;
    }
  }
}

TEST(PosixAnsiScreenGlyphs, EveryByteIsAVisibleGlyph) {
  struct GlyphCase {
    unsigned char byte;
    std::string_view utf8;
  };
  const GlyphCase cases[] = {
      {0x00, " "},
      {0x01, "\xE2\x98\xBA"},
      {0x1B, "\xE2\x86\x90"},
      {0x1F, "\xE2\x96\xBC"},
      {'A', "A"},
      {0x7E, "~"},
      {0x7F, "\xE2\x8C\x82"},
      {0x80, "\xC3\x87"},
      {0xB0, "\xE2\x96\x91"},
      {0xC9, "\xE2\x95\x94"},
      {0xE1, "\xC3\x9F"},
      {0xFF, "\xC2\xA0"},
  };
  for (const GlyphCase& c : cases) EXPECT_EQ(cp437_glyph(c.byte), c.utf8) << int(c.byte);
  for (int byte = 0; byte < 256; ++byte) {
    for (char part : cp437_glyph(static_cast<unsigned char>(byte))) {
      unsigned char u = static_cast<unsigned char>(part);
      EXPECT_FALSE(u < 0x20 || u == 0x7F) << "byte " << byte << " sends a control byte";
    }
  }
}

}  // namespace
}  // namespace daygem
