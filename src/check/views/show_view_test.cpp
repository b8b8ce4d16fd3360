/*
 * Runs print_show against a board held in memory and checks what reaches the output. Files are
 * changed after make_board and before the board is read, since show reads the board, plans one day
 * of 1993 and prints it in one go. The first test compares redirected output to the byte; the
 * console tests look for text and for the attribute stored with a character. A file system that
 * alters a screen in the middle of reading covers the failures.
 */
#include "check/views/show_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "credits/credit_line.h"
#include "support/memory_board.h"

namespace daygem {
namespace {

using check_test::board_config;
using check_test::make_board;

// What one run of print_show left behind. For a console run the line ends are taken out of bytes,
// so that bytes[i] has its colours in attributes[i]; redirected bytes are left as they came.
struct Shown {
  std::string bytes;
  std::string attributes;
  bool ready;
};

Shown show(MemoryFileSystem& files, const char* month_day, bool on_console,
           std::optional<CodeFamily> codes = std::nullopt) {
  MemoryConsole device({80, 25}, on_console);
  device.output_is_console = on_console;
  Console console(device, Console::Flow::stream);
  MemoryCommandRunner commands;
  Board board = read_board(files, commands, read_config_for_check(files), BoardReach::screens);
  // Set after reading and before printing, so a named family is in force when print_show asks for
  // the codes; nullopt leaves them to be found in the bytes.
  board.codes_named = codes;
  // month_day has the fixed form MM-DD: for "12-25" the first two characters give 12, and skipping
  // three, dash included, gives 25.
  unsigned month = static_cast<unsigned>(std::stoi(std::string(month_day, 2)));
  unsigned day = static_cast<unsigned>(std::stoi(std::string(month_day + 3)));
  Plan plan = plan_date(board, std::chrono::year{1993} / std::chrono::month{month} / std::chrono::day{day});
  bool ready = print_show(console, files, board, plan);
  std::string bytes = device.stdout_bytes;
  // Line ends go out on their own; what is left lines up with the text's attributes.
  if (on_console)
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at)) bytes.erase(at, 2);
  return {bytes, device.text_attributes, ready};
}

const std::string credit(credit_text);

TEST(ScreenShow, RedirectedGivesEachHeadingThenTheDisplayFilesBytes) {
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&)> change;
    const char* month_day;
    std::string bytes;
    bool ready;
  } cases[] = {
      {"a holiday", [](MemoryFileSystem&) {}, "12-25",
       "XMAS.BBS, all day: 12-25 is XMAS (Christmas) in the holiday table\r\nXMAS scre" + credit + "\r\n", true},
      {"a screen's own bytes stay, Ctrl-Z and all, and the next heading starts a line",
       [](MemoryFileSystem& files) {
         files.files["DAYGEM.CFG"] = board_config("2", {"SPRING1.BBS", "GONE.BBS"});
         // The first line keeps nine characters before the credit, so SPRING ONE becomes SPRING
         // ON. The file ends in SAUCE with no line feed; the line end expected after it comes from
         // print_show, which closes the open line before the next heading.
         files.files["HOLIDAY\\SPRING1.BBS"] =
             "SPRING ONE\r\n\x1b]0;title\x07\x1a"
             "SAUCE";
       },
       "03-02",
       "SPRING1.BBS, drawn 50.0% of the day: line 7 of DAYGEM.CFG\r\nSPRING ON" + credit +
           "\r\n\x1b]0;title\x07\x1aSAUCE\r\n"
           "DAYGEM.BBS, drawn 50.0% of the day, in place of GONE.BBS of line 8 of DAYGEM.CFG (missing, 50.0%)\r\n"
           "DAYGEM.BB" +
           credit + "\r\n",
       true},
      {"nothing stands in for a missing holiday screen",
       [](MemoryFileSystem& files) {
         // Both files have to go: with DAYGEM.BBS left in place it would stand in for the holiday
         // screen, and the run would be ready.
         files.files.erase("HOLIDAY\\XMAS.BBS");
         files.files.erase("HOLIDAY\\DAYGEM.BBS");
       },
       "12-25",
       "XMAS.BBS, all day: 12-25 is XMAS (Christmas) in the holiday table, XMAS.BBS (missing), and DAYGEM.BBS "
       "(missing) "
       "can't stand in: the run ends with a fatal report\r\n",
       false},
      {"a holiday of DAYGEM.HOL drawn from two screens, one of them missing",
       [](MemoryFileSystem& files) {
         // ANNI2.BBS is named but not written, so one of two screens is lost and the default takes
         // that 50.0%. The text after the semicolon is expected back as the holiday's name.
         files.files["DAYGEM.HOL"] = "ANNI 06-01 ANNI1.BBS ANNI2.BBS ; the board's birthday\r\n";
         files.files["HOLIDAY\\ANNI1.BBS"] = "birthday\r\n";
       },
       "06-01",
       "ANNI1.BBS, drawn 50.0% of the day: screen 1 of 2, 06-01 is ANNI (the board's birthday) by line 1 of "
       "DAYGEM.HOL\r\nbirthday" +
           credit +
           "\r\n"
           "DAYGEM.BBS, drawn 50.0% of the day, in place of ANNI2.BBS of screen 2 of 2, 06-01 is ANNI (the board's "
           "birthday) by line 1 of DAYGEM.HOL (missing, 50.0%)\r\nDAYGEM.BB" +
           credit + "\r\n",
       true},
      {"a table holiday that DAYGEM.HOL turns off is an ordinary day",
       [](MemoryFileSystem& files) {
         // With the holiday off, 12-25 falls back to the list in DAYGEM.CFG, where the only name
         // gets 100.0% of the draws.
         files.files["DAYGEM.HOL"] = "XMAS OFF\r\n";
         files.files["DAYGEM.CFG"] = board_config("1", {"SPRING1.BBS"});
       },
       "12-25", "SPRING1.BBS, drawn 100.0% of the day: line 7 of DAYGEM.CFG\r\nSPRING1.B" + credit + "\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    make_board(files);
    c.change(files);
    Shown shown = show(files, c.month_day, false);
    EXPECT_EQ(shown.bytes, c.bytes);
    EXPECT_EQ(shown.ready, c.ready);
  }
}

TEST(ScreenShow, OnTheConsoleOnlyCellsGoOutNeverTheScreensControls) {
  MemoryFileSystem files;
  make_board(files);
  files.files["HOLIDAY\\XMAS.BBS"] = "XMAS line\r\n\x1b[1;31mR\x1b[5;44mB\x1b]2;owned\x07\x1b[6n\r\n";
  Shown shown = show(files, "12-25", true);
  EXPECT_EQ(shown.bytes.find('\x1b'), std::string::npos);
  EXPECT_NE(shown.bytes.find("XMAS line" + credit.substr(0, 5)), std::string::npos) << "stamped as installed";
  // The controls leave printable text only: no ESC before ]2;owned, no BEL after it, and the
  // query's ESC written as ^ and [.
  std::size_t red = shown.bytes.find("RB]2;owned^[[6n");
  ASSERT_NE(red, std::string::npos) << shown.bytes;
  // Attributes are PC text bytes: 1;31 gives red 4 plus bright 8, so 0x0c. The 5;44 that follows
  // adds blink 0x80 and blue background 0x10, which makes 0x9c.
  EXPECT_EQ(shown.attributes[red], '\x0c') << "bright red";
  // Cast because the string holds char: where char is signed, a plain 0x9c would compare as 156
  // with a negative value and fail.
  EXPECT_EQ(shown.attributes[red + 1], static_cast<char>(0x9c)) << "blinking on blue";
  EXPECT_TRUE(shown.ready);
}

TEST(ScreenShow, OnTheConsoleICEIsABrightBackgroundAndAClearAfterLineOneIsSaid) {
  MemoryFileSystem files;
  make_board(files);
  // The clear comes on the second line, after the credit has been put on the first, so it wipes
  // the credit. The ?33h turns blink into a bright background, and the last sequence sets a 24-bit
  // foreground of 200, 0, 0.
  files.files["HOLIDAY\\XMAS.BBS"] = "\x1b[0m\r\n\x1b[2J\x1b[?33h\x1b[0;5;44mICE\x1b[0m\x1b[1;200;0;0tRED\r\n";
  // Built by hand because show does not hand back the brightness flags or the console's final
  // state, which this test looks at.
  MemoryConsole device({80, 25}, true);
  Console console(device, Console::Flow::stream);
  MemoryCommandRunner commands;
  Board board = read_board(files, commands, read_config_for_check(files), BoardReach::screens);
  print_show(console, files, board, plan_date(board, std::chrono::year{1993} / 12 / 25));
  std::size_t ice = device.stdout_bytes.find("ICERED");
  ASSERT_NE(ice, std::string::npos) << device.stdout_bytes;
  // Grey 0x07 on blue 0x10, with the high bit 0x80 from the 5, makes 0x97. The R of RED stands
  // three places after the I.
  EXPECT_EQ(device.text_attributes[ice], static_cast<char>(0x97)) << "the high bit";
  EXPECT_EQ(device.text_bright[ice], '1') << "as a bright background";
  EXPECT_EQ(device.text_attributes[ice + 3], '\x04') << "the nearest PC colour of a 24-bit red";
  EXPECT_FALSE(device.backgrounds_bright) << "and back to blink after the screen";
  EXPECT_EQ(device.stdout_bytes.find(credit), std::string::npos) << "cleared";
  EXPECT_NE(device.stdout_bytes.find("XMAS.BBS clears the screen after its line 1 (ESC[2J): callers never see the\r\n"
                                     "credit."),
            std::string::npos)
      << device.stdout_bytes;
}

// A screen in a board's codes is drawn as the board sends it, its values
// the board's from DAYGEM.CFG and the day's; the heading says whose codes
// and how that was told, and what is not drawn is said once, never drawn.
TEST(ScreenShow, ScreensInABoardsCodesAreDrawnAsTheBoardSendsThem) {
  // The literals are split because a hex escape takes in every hex digit after it: "\x01D" would
  // be the one character 0x1D, not Ctrl-A and D. The letters n, h and r are no hex digits and need
  // no split.
  const std::string screen =
      "\x01n\r\n\x01h\x01r@BBS@ @SYSOP@ \x01"
      "D\x01"
      "E\x01"
      "E\r\n";
  const std::string heading = "XMAS.BBS, all day: 12-25 is XMAS (Christmas) in the holiday table";
  struct Case {
    const char* name;
    std::optional<CodeFamily> codes;
    bool on_console;
    std::string words;   // in the output
    std::string absent;  // nowhere in it
  } cases[] = {
      {"found, on a terminal", std::nullopt, true,
       heading + "; drawn as Synchronet's Ctrl-A codes (found in its bytes)" + credit +
           "THE NIGHT OWL SYSOP JANE 12/25/93not drawn: ^AE (2 times)",
       "\x01"},
      {"found, redirected: the bytes as they are", std::nullopt, false,
       heading + "; in Synchronet's Ctrl-A codes (found in its bytes)\r\n\x01n" + credit + "\r\n\x01h\x01r@BBS@",
       "not drawn"},
      {"named", CodeFamily::ansi, true, heading + "; drawn as ANSI escape sequences alone (--codes ansi)", "not drawn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    make_board(files);
    files.files["HOLIDAY\\XMAS.BBS"] = screen;
    Shown shown = show(files, "12-25", c.on_console, c.codes);
    EXPECT_TRUE(shown.ready);
    // On a terminal the drawing's blank cells are left out of what is looked at.
    std::string text = shown.bytes;
    // show has already removed the line ends, so wrapped words join up; with the padding cells
    // gone too, text and words compare whatever the layout.
    if (c.on_console) std::erase_if(text, [](char ch) { return ch == ' ' || ch == '\n'; });
    std::string words = c.words;
    if (c.on_console) std::erase_if(words, [](char ch) { return ch == ' '; });
    EXPECT_NE(text.find(words), std::string::npos) << shown.bytes;
    // Looked for in the untouched bytes, as "not drawn" has a space that the filtered text would
    // have lost. The colour check below uses them too, because only there does a position match
    // the attributes.
    EXPECT_EQ(shown.bytes.find(c.absent), std::string::npos) << shown.bytes;
    if (c.on_console && !c.codes) {
      std::size_t name = shown.bytes.find("THE NIGHT OWL SYSOP JANE");
      ASSERT_NE(name, std::string::npos);
      EXPECT_EQ(shown.attributes[name], '\x0c') << "bright red";
    }
  }
}

// A board of ANSI screens alone gets no word of codes.
TEST(ScreenShow, AnAnsiScreenGetsNoWordOfCodes) {
  MemoryFileSystem files;
  make_board(files);
  for (bool on_console : {false, true}) {
    Shown shown = show(files, "12-25", on_console);
    EXPECT_EQ(shown.bytes.find("codes"), std::string::npos) << shown.bytes;
    EXPECT_EQ(shown.bytes.find("drawn"), std::string::npos) << shown.bytes;
  }
}

/// A disk on which the screen goes wrong once some of it has been read.
class ChangingFiles : public MemoryFileSystem {
 public:
  enum class Change { read_fails, shrinks, removed };
  explicit ChangingFiles(Change change) : change_(change) {}

  FileFault read(FileHandle handle, std::span<char> buffer, std::size_t& got) override {
    // The change strikes at the third read after the screen is opened, and at most once per
    // opening. The increment stands first and so counts reads of other files too, but open_read
    // sets it back to zero.
    if (++screen_reads_ == 3 && reading_screen_) {
      std::string& screen = files.at("HOLIDAY\\XMAS.BBS");
      switch (change_) {
        case Change::read_fails: got = 0; return FileFault::other;
        case Change::shrinks: screen.resize(1000); break;
        // Only the facts change: the bytes can still be read through the open handle, while
        // file_facts tells that the name is gone.
        case Change::removed: removed_ = true; break;
      }
    }
    return MemoryFileSystem::read(handle, buffer, got);
  }
  FileFault open_read(std::string_view name, FileHandle& handle) override {
    reading_screen_ = name == "HOLIDAY\\XMAS.BBS";
    screen_reads_ = 0;
    return MemoryFileSystem::open_read(name, handle);
  }
  FileFacts file_facts(std::string_view name) override {
    if (removed_ && name == "HOLIDAY\\XMAS.BBS") return {};
    return MemoryFileSystem::file_facts(name);
  }

 private:
  Change change_;
  bool reading_screen_ = false;
  int screen_reads_ = 0;
  // Stays set once raised, so each run needs a ChangingFiles of its own.
  bool removed_ = false;
};

// A screen that fails or changes while it streams out is never passed off as whole.
TEST(ScreenShow, AScreenThatChangesWhileItIsReadIsSaidToBeNoWholeScreen) {
  using Change = ChangingFiles::Change;
  struct Case {
    Change change;
    std::string redirected;  // after the bytes that went out
    std::string on_console;  // in place of the drawing
  } cases[] = {
      {Change::read_fails,
       "HOLIDAY\\XMAS.BBS can't be read to its end: ERROR # 75; the bytes above are only\r\nits start.",
       "HOLIDAY\\XMAS.BBS can't be read: ERROR # 75"},
      {Change::shrinks,
       "HOLIDAY\\XMAS.BBS changed while it was read: the bytes above are not the screen\r\nthe run installs.",
       "HOLIDAY\\XMAS.BBS changed while it was read: it is not drawn."},
      {Change::removed,
       "HOLIDAY\\XMAS.BBS was removed while it was read: the bytes above are not the\r\nscreen the run installs.",
       "HOLIDAY\\XMAS.BBS was removed while it was read: it is not drawn."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.redirected);
    for (bool on_console : {false, true}) {
      ChangingFiles files(c.change);
      make_board(files);
      // Larger than a piece of the stream, each row telling its number.
      std::string screen = "XMAS line\r\n";
      for (int row = 0; screen.size() < 300'000; ++row) screen += "row " + std::to_string(row) + "\r\n";
      screen += "the end";
      files.files["HOLIDAY\\XMAS.BBS"] = screen;
      Shown shown = show(files, "12-25", on_console);
      EXPECT_FALSE(shown.ready);
      if (on_console) {
        EXPECT_NE(shown.bytes.find(c.on_console), std::string::npos) << shown.bytes;
        // On a console the screen is read in full before it is drawn, so a failure must leave not
        // even the first row.
        EXPECT_EQ(shown.bytes.find("row 0"), std::string::npos) << "nothing of it drawn";
        continue;
      }
      std::string heading = "XMAS.BBS, all day: 12-25 is XMAS (Christmas) in the holiday table\r\n";
      // Only the start and the end are compared, since how much went out between them depends on
      // the size of the reads.
      EXPECT_TRUE(shown.bytes.starts_with(heading + "XMAS line" + credit + "\r\nrow 0\r\n"));
      ASSERT_TRUE(shown.bytes.ends_with("\r\n" + c.redirected + "\r\n"))
          << shown.bytes.substr(shown.bytes.size() - 200);
    }
  }
}

}  // namespace
}  // namespace daygem
