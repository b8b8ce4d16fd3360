/*
 * Runs both printing functions against a MemoryConsole and compares the rows and colours that end
 * up on it. Every case clears a fresh screen first, so row 1 is the first row printed. Rows are
 * counted from 1 in shown(), while cells is indexed from 0.
 */
#include "console/greeting.h"

#include <gtest/gtest.h>

#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

TEST(Greeting, TextsAndColours) {
  MemoryConsole screen;
  Console console(screen);
  console.clear_screen();
  ScreenConfig config;
  config.from_name = "THE NIGHT OWL";
  config.welcome_name = "SYSOP JANE";
  show_greeting(console, config);
  const char* lines[] = {"Welcome SYSOP JANE from THE NIGHT OWL.",
                         "This is DayGem 1.2, the screen swapper for holidays.",
                         "Created for Wildcat! BBS's by Quenlor. 1992.", "", "Analyzing Today's date, one moment."};
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(screen.shown(row), lines[row - 1]) << row;
  // An attribute holds the background in its high four bits and the foreground in its low four, so
  // colour 14 on 0 is 0x0E and 15 on 0 is 0x0F.
  EXPECT_EQ(screen.cells[0][0].attribute, 0x0E);
  EXPECT_EQ(screen.cells[2][0].attribute, 0x0E);
  EXPECT_EQ(screen.cells[4][0].attribute, 0x0F);
  EXPECT_EQ(console.attribute(), 0x0F);
}

// Text that doesn't fit on the rest of a row moves to the next row as a whole item. With 73
// letters, "Welcome " plus the name needs 81 columns, so the name starts row 2; " from " brings
// that row to 79, and "OWL" moves on to row 3. Blanks inside or after a name are kept as given.
TEST(Greeting, EachNameIsAnItemOfItsOwn) {
  struct Case {
    std::string welcome, from;
    std::vector<std::string> rows;
  } cases[] = {
      {"", "", {"Welcome  from ."}},
      {"JANE  ", "OWL ", {"Welcome JANE   from OWL ."}},
      {std::string(73, 'w'), "OWL", {"Welcome", std::string(73, 'w') + " from", "OWL."}},
  };
  for (const Case& c : cases) {
    MemoryConsole screen;
    Console console(screen);
    console.clear_screen();
    ScreenConfig config;
    config.welcome_name = c.welcome;
    config.from_name = c.from;
    show_greeting(console, config);
    // Only the rows a case lists are compared; the fixed text below them is left to the test
    // above.
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(screen.shown(static_cast<int>(i) + 1), c.rows[i]) << c.welcome;
  }
}

// The count and the files are set independently, which lets 2.5 stand above two names. An empty
// month still leaves its separating blank, hence " 25, 1992".
TEST(Greeting, ListAndDateLine) {
  struct Case {
    float count;
    std::vector<std::string> files;
    std::string month;
    std::vector<std::string> rows;
  } cases[] = {
      {2,
       {"SPRING1.BBS", "SUMMER1.BBS"},
       "DECEMBER",
       {"", " 2  Files to randomly swap when it is a non-holiday", "", "Those files are:", "SPRING1.BBS", "SUMMER1.BBS",
        "", "DECEMBER 25, 1992"}},
      {0,
       {},
       "DECEMBER",
       {"", " 0  Files to randomly swap when it is a non-holiday", "", "Those files are:", "", "DECEMBER 25, 1992"}},
      {2.5f,
       {"A.BBS", "B.BBS"},
       "",
       {"", " 2.5  Files to randomly swap when it is a non-holiday", "", "Those files are:", "A.BBS", "B.BBS", "",
        " 25, 1992"}},
  };
  for (const Case& c : cases) {
    MemoryConsole screen;
    Console console(screen);
    console.clear_screen();
    ScreenConfig config;
    config.random_count = c.count;
    config.random_files = c.files;
    show_list(console, config, c.month, "25", "1992");
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(screen.shown(static_cast<int>(i) + 1), c.rows[i]) << c.count << " row " << i + 1;
  }
}

}  // namespace
}  // namespace daygem
