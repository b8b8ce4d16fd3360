#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

TEST(Console, ItemThatDoesNotFitStartsANewLine) {
  MemoryConsole screen;
  Console console(screen);
  console.clear_screen();
  console.print_text(std::string(8, 'a'));
  console.print_text(std::string(73, 'b'));  // 72 columns left
  console.print_line("c");
  EXPECT_EQ(screen.shown(1), std::string(8, 'a'));
  EXPECT_EQ(screen.shown(2), std::string(73, 'b') + "c");
  EXPECT_EQ(console.row(), 3);
  EXPECT_EQ(console.column(), 1);
}

TEST(Console, ItemThatExactlyFillsTheLineStaysOnIt) {
  MemoryConsole screen;
  Console console(screen);
  console.clear_screen();
  console.print_text(std::string(8, 'a'));
  console.print_text(std::string(72, 'b'));
  console.print_text("c");  // the pending wrap takes it to the next line
  EXPECT_EQ(screen.row_text(1), std::string(8, 'a') + std::string(72, 'b'));
  EXPECT_EQ(screen.shown(2), "c");
}

TEST(Console, LongItemWrapsFromColumnOne) {
  MemoryConsole screen;
  Console console(screen);
  console.clear_screen();
  console.print_text("ab");
  console.print_text(std::string(100, 'x'));
  EXPECT_EQ(screen.shown(1), "ab");
  EXPECT_EQ(screen.row_text(2), std::string(80, 'x'));
  EXPECT_EQ(screen.shown(3), std::string(20, 'x'));
}

TEST(Console, FullLineThenLineEndAdvancesOnce) {
  MemoryConsole screen;
  Console console(screen);
  console.clear_screen();
  console.print_line(std::string(80, 'x'));
  console.print_line("next");
  EXPECT_EQ(screen.shown(2), "next");
  EXPECT_EQ(console.row(), 3);
}

TEST(Console, CellRowsStandOnLinesOfTheirOwnInTheirOwnColours) {
  std::vector<Cell> row(80, {' ', 0x1F});
  row[0] = {'\x07', 0x0C};
  row[79] = {'z', 0x1F};
  MemoryConsole screen;
  Console on_screen(screen);
  on_screen.clear_screen();
  on_screen.set_colour(14, 0);
  on_screen.print_text("x");
  on_screen.print_cells(row);
  on_screen.print_line("next");
  EXPECT_EQ(screen.shown(1), "x");
  EXPECT_EQ(screen.cells[1][0].ch, 0x07);
  EXPECT_EQ(screen.cells[1][0].attribute, 0x0C);
  EXPECT_EQ(screen.cells[1][79].attribute, 0x1F);
  EXPECT_EQ(screen.shown(3), "next") << "a full row advances one line";
  EXPECT_EQ(screen.cells[2][0].attribute, 0x0E) << "the colour set before";

  MemoryConsole terminal;
  Console stream(terminal, Console::Flow::stream);
  stream.print_cells(row);
  EXPECT_EQ(terminal.stdout_bytes, "\x07" + std::string(78, ' ') + "z\r\n");
  EXPECT_EQ(terminal.text_attributes, "\x0c" + std::string(79, '\x1f'));
}

TEST(Console, ScrollsRowsAboveTheLastAndNeverPrintsThere) {
  MemoryConsole screen;
  Console console(screen);
  console.clear_screen();
  for (int i = 1; i <= 30; ++i) console.print_line("line " + std::to_string(i));
  // 30 lines in a 24-row window: the last printed line sits on row 23 and
  // row 24 holds the empty line the cursor stands on.
  EXPECT_EQ(screen.shown(1), "line 8");
  EXPECT_EQ(screen.shown(23), "line 30");
  EXPECT_EQ(screen.shown(24), "");
  EXPECT_EQ(screen.shown(25), "");
  EXPECT_EQ(console.row(), 24);
}

TEST(Console, ColoursAndBlankedCellsUseTheAttribute) {
  MemoryConsole screen;
  Console console(screen);
  struct Case {
    int foreground, background;
    std::uint8_t attribute;
  } cases[] = {{14, 0, 0x0E}, {15, 0, 0x0F}, {7, 1, 0x17}, {9, 12, 0x49}, {18, 0, 0x82}, {31, 9, 0x9F}};
  for (const Case& c : cases) {
    console.set_colour(c.foreground, c.background);
    EXPECT_EQ(console.attribute(), c.attribute) << c.foreground << "," << c.background;
  }
  console.set_colour(14, 1);
  console.clear_screen();
  console.print_text("A");
  EXPECT_EQ(screen.cells[0][0].attribute, 0x1E);
  EXPECT_EQ(screen.cells[24][79].attribute, 0x1E);
}

TEST(Console, NumberItems) {
  MemoryConsole screen;
  Console console(screen);
  console.clear_screen();
  console.print_single(2.5f);
  console.print_line(" Files");
  console.print_integer_line(53);
  EXPECT_EQ(screen.shown(1), " 2.5  Files");
  EXPECT_EQ(screen.shown(2), " 53");
}

TEST(Console, CellRowsTakeTheir24BitColoursAndLeaveNoneSet) {
  std::vector<Cell> row = {{'a', 0x0C}, {'b', 0x0C}, {'c', 0x0C}};
  std::vector<TrueColours> colours = {{0xFF8000, std::nullopt}, {0xFF8000, std::nullopt}, {}};
  MemoryConsole screen;
  Console on_screen(screen);
  on_screen.clear_screen();
  on_screen.print_cells(row, colours);
  EXPECT_EQ(screen.cell_true_colours.at({1, 1}), colours[0]);
  EXPECT_EQ(screen.cell_true_colours.at({1, 2}), colours[1]);
  EXPECT_EQ(screen.cell_true_colours.count({1, 3}), 0U) << "a cell without one takes its attribute's";
  EXPECT_EQ(screen.true_colours_set, TrueColours{}) << "none left for what follows";

  MemoryConsole terminal;
  Console stream(terminal, Console::Flow::stream);
  stream.print_cells(row, colours);
  EXPECT_EQ(terminal.stdout_bytes, "abc\r\n");
  std::vector<TrueColours> written(terminal.text_true_colours.begin(), terminal.text_true_colours.begin() + 3);
  EXPECT_EQ(written, colours);
}

TEST(Console, RedirectedOutputIsThePlainByteStream) {
  MemoryConsole screen({80, 25}, false);
  Console console(screen);
  console.set_colour(14, 0);
  console.clear_screen();
  console.print_text("Welcome ");
  console.print_text(std::string(75, 'n'));
  console.print_line(".");
  console.print_line(std::string("\x1b[2J\x01\xc9", 6));
  console.print_line("");
  EXPECT_EQ(screen.stdout_bytes,
            "Welcome \r\n" + std::string(75, 'n') + ".\r\n" + std::string("\x1b[2J\x01\xc9\r\n\r\n", 10));
  EXPECT_EQ(screen.shown(1), "");  // nothing drawn, nothing cleared
}

TEST(Console, ATerminalThatPlacesNoCellsGetsTheTextInOrder) {
  MemoryConsole screen;
  screen.cell_addressing = false;
  screen.cells[0][0].ch = 'x';
  Console console(screen);
  console.set_colour(14, 0);
  console.clear_screen();
  console.print_text("Welcome ");
  console.print_text(std::string(75, 'n'));
  console.print_line(".");
  console.before_command();
  console.after_command();
  console.finish();
  EXPECT_EQ(screen.stdout_bytes, "Welcome \r\n" + std::string(75, 'n') + ".\r\n");
  EXPECT_EQ(screen.shown(1), "x") << "nothing drawn, nothing cleared";
  EXPECT_TRUE(screen.cursor_visible) << "the cursor is left alone";
  EXPECT_TRUE(screen.restored);
}

TEST(Console, CommandOutputStandsBetweenTheLines) {
  struct Case {
    const char* name;
    std::optional<CellPosition> left_at;  // where the command leaves the cursor
    CellPosition print_at;                // where printing goes on
    bool scrolled;
  } cases[] = {
      {"middle", CellPosition{6, 1}, {6, 1}, false},
      {"last row scrolls", CellPosition{25, 1}, {24, 1}, true},
      {"unknown: next line", std::nullopt, {6, 1}, false},
  };
  for (const Case& c : cases) {
    MemoryConsole screen;
    Console console(screen);
    console.clear_screen();
    for (int i = 1; i <= 4; ++i) console.print_line("line " + std::to_string(i));
    console.before_command();
    EXPECT_TRUE(screen.cursor_visible) << c.name;
    EXPECT_EQ(screen.cursor_at.row, 5) << c.name;
    screen.cursor_known = c.left_at.has_value();
    if (c.left_at) screen.cursor_at = *c.left_at;
    console.after_command();
    EXPECT_FALSE(screen.cursor_visible) << c.name;
    EXPECT_EQ(console.row(), c.print_at.row) << c.name;
    EXPECT_EQ(console.column(), c.print_at.column) << c.name;
    EXPECT_EQ(screen.shown(1), c.scrolled ? "line 2" : "line 1") << c.name;
  }
}

TEST(Console, FinishShowsTheCursorAtThePrintPosition) {
  MemoryConsole screen;
  Console console(screen);
  EXPECT_FALSE(screen.cursor_visible);
  console.clear_screen();
  console.print_text("abc");
  console.finish();
  EXPECT_TRUE(screen.cursor_visible);
  EXPECT_EQ(screen.cursor_at.row, 1);
  EXPECT_EQ(screen.cursor_at.column, 4);
  EXPECT_TRUE(screen.restored);
}

TEST(Console, OtherScreenSizes) {
  MemoryConsole screen({40, 5});
  Console console(screen);
  console.clear_screen();
  console.print_text(std::string(30, 'a'));
  console.print_text(std::string(20, 'b'));
  for (int i = 0; i < 6; ++i) console.print_line("z");
  EXPECT_EQ(screen.shown(4), "");
  EXPECT_EQ(screen.shown(5), "");
  EXPECT_EQ(console.row(), 4);
}

}  // namespace
}  // namespace daygem
