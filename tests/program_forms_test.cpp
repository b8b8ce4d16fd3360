// The real program's stamp on line 1, and the forms of the installed screen
// for other terminals (--also), the board's own files left alone.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "program.h"

namespace daygem::testing {
namespace {

using namespace std::string_literals;

TEST(Program, StampChangesLineOneOnly) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  struct Case {
    const char* name;
    std::string screen;
    std::string installed;
  } cases[] = {
      {"LF line ends", "\x1b[0;1;37mold credit\nline 2\nline 3\n", "\x1b[0;1;37m" + credit + "\nline 2\nline 3\n"},
      {"short first line", "Hi\r\nthere\r\n", "Hi" + credit + "\r\nthere\r\n"},
      {"one line without CR", "ABCDEFGHIJKL", "ABCDEFGHI" + credit + "\r\n"},
      {"Ctrl-Z and what follows it", "ABCDEFGHIJ\r\nbody\r\n\x1aSAUCE00",
       "ABCDEFGHI" + credit + "\r\nbody\r\n\x1aSAUCE00"},
      {"already stamped", "XMAS 1992" + credit + "\r\nbody\r\n", "XMAS 1992" + credit + "\r\nbody\r\n"},
      // As ANSI editors save art: the colour reset alone on line 1, which the
      // cut at nine bytes would split; blocks of code page 437; SAUCE.
      {"ANSI art", "\x1b[0;40;37m\r\n\x1b[1;32m\xdb\xdb\xb2\xb1\xb0\r\n\x1b[0m\r\n\x1aSAUCE00Holiday tree",
       "\x1b[0;40;37m" + credit + "\r\n\x1b[1;32m\xdb\xdb\xb2\xb1\xb0\r\n\x1b[0m\r\n\x1aSAUCE00Holiday tree"},
  };
  for (const Case& c : cases) {
    SampleBoard sample;
    sample.board.write("HOLIDAY/XMAS.BBS", c.screen);
    sample.board.run(christmas);
    EXPECT_EQ(sample.board.read("DISP/WELCOME1.BBS"), c.installed) << c.name;
    EXPECT_EQ(sample.board.read("HOLIDAY/XMAS.BBS"), c.screen) << c.name;
  }
}

// A board keeps each screen for ANSI, plain-text and RIP callers: the
// display file's siblings take the installed screen's, or the default's,
// byte for byte, names matched in any case; one without either stays.
TEST(Program, ScreenSetsFollowTheInstalledScreen) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const std::string plain = "Merry Christmas, plain\r\n\x1a\x00SAUCE"s;
  const std::string default_rip = "!|*|@0000DEFAULT\n";
  struct Case {
    const char* name;
    bool holiday_screen;  // XMAS.BBS is there
    std::string lines;    // after the run's own output
    std::string asc;      // the display file's siblings afterwards
    std::string rip;
  } cases[] = {
      {"holiday screen", true,
       "XMAS.ASC COPIED TO WELCOME1.ASC\r\nXMAS.RIP DOESN'T EXIST.  DAYGEM.RIP COPIED TO WELCOME1.RIP\r\n"
       "XMAS.AVT DOESN'T EXIST, DAYGEM.AVT DOESN'T EXIST.  WELCOME1.AVT LEFT AS IT IS\r\n",
       plain, default_rip},
      {"the recovery's default screen", false,
       "daygem.asc DOESN'T EXIST.  WELCOME1.ASC LEFT AS IT IS\r\ndaygem.rip COPIED TO WELCOME1.RIP\r\n"
       "daygem.avt DOESN'T EXIST.  WELCOME1.AVT LEFT AS IT IS\r\n",
       "yesterday, plain\r\n", default_rip},
  };
  for (const Case& c : cases) {
    SampleBoard sample;
    if (!c.holiday_screen) std::filesystem::remove(sample.board.path() + "/HOLIDAY/XMAS.BBS");
    sample.board.write("HOLIDAY/xmas.asc", plain);
    sample.board.write("HOLIDAY/daygem.rip", default_rip);
    sample.board.write("DISP/welcome1.asc", "yesterday, plain\r\n");
    sample.board.write("DISP/WELCOME1.AVT", "yesterday, avatar\r\n");
    auto before = sample.board.snapshot();
    ProgramRun alone = sample.board.run(christmas);
    const std::string installed = *sample.board.read("DISP/WELCOME1.BBS");
    sample.board.write("DISP/WELCOME1.BBS", "yesterday's screen\r\n");

    ProgramRun run = sample.board.run(christmas, {}, {"--also", "asc", "--also", "RIP", "--also", "Avt"});
    EXPECT_EQ(run.exit_status, 0) << c.name;
    EXPECT_EQ(program_lines(run.output), program_lines(alone.output + c.lines)) << c.name;
    EXPECT_EQ(sample.board.read("DISP/WELCOME1.BBS"), installed) << c.name;
    auto after = sample.board.snapshot();
    EXPECT_EQ(after["DISP/welcome1.asc"], c.asc) << c.name;
    EXPECT_EQ(after["DISP/WELCOME1.RIP"], c.rip) << c.name;
    for (const char* changed : {"DISP/WELCOME1.BBS", "DISP/welcome1.asc", "DISP/WELCOME1.RIP"}) {
      after.erase(changed);
      before.erase(changed);
    }
    EXPECT_EQ(after, before) << c.name << ": the screens, and the sibling neither screen has, are as they were";
  }
}

// A form --also names that is one of the board's own files is never
// replaced: the run says so and leaves it, and the check calls it a problem.
TEST(Program, AlsoLeavesTheBoardsOwnFilesAlone) {
  struct Case {
    const char* name;
    const char* display_file;
    const char* display_dir;
    const char* extension;
    const char* form;  // the board's own file the form would be
    const char* line;
  } cases[] = {
      {"the configuration", "DAYGEM.TXT", "", "CFG", "DAYGEM.CFG",
       "DAYGEM.CFG LEFT AS IT IS: IT IS THE BOARD'S CONFIGURATION"},
      {"the holiday file", "daygem.txt", "", "hol", "DAYGEM.HOL",
       "daygem.hol LEFT AS IT IS: IT IS THE BOARD'S HOLIDAY FILE"},
      {"a file in the screen directory", "WELCOME1.BBS", "HOLIDAY\\", "ASC", "HOLIDAY/WELCOME1.ASC",
       "WELCOME1.ASC LEFT AS IT IS: IT IS A SCREEN"},
      {"the screen directory by another name", "WELCOME1.BBS", "SCREENS\\", "ASC", "HOLIDAY/WELCOME1.ASC",
       "WELCOME1.ASC LEFT AS IT IS: IT IS A SCREEN"},
      {"a name a screen has", "SPRING1.BBS", "DISP\\", "ASC", "DISP/SPRING1.ASC",
       "SPRING1.ASC LEFT AS IT IS: IT IS A SCREEN"},
  };
  for (const Case& c : cases) {
    SampleBoard sample;
    BoardConfig board{.display_file = c.display_file,
                      .screen_dir = "HOLIDAY\\",
                      .display_dir = c.display_dir,
                      .count = "3",
                      .entries = {"SPRING1.BBS", "SUMMER1.BBS", "SPRING1.ASC"}};
    sample.board.write("DAYGEM.CFG", board.text());
    sample.board.write("DAYGEM.HOL", "# the board's own dates\r\n");
    sample.board.write("HOLIDAY/WELCOME1.ASC", "a screen\r\n");
    sample.board.write("DISP/SPRING1.ASC", "the sysop's own\r\n");
    // What the form would take, were it replaced.
    for (const char* source : {"HOLIDAY/XMAS.CFG", "HOLIDAY/XMAS.HOL", "HOLIDAY/XMAS.ASC"})
      sample.board.write(source, "not the board's\r\n");
    std::filesystem::create_directory_symlink("HOLIDAY", sample.board.path() + "/SCREENS");
    const std::optional<std::string> before = sample.board.read(c.form);
    ProgramRun run = sample.board.run(christmas, {}, {"--also", c.extension});
    EXPECT_EQ(run.exit_status, 0) << c.name;
    EXPECT_NE(run.output.find(std::string(c.line) + "\r\n"), std::string::npos) << c.name << ":\n" << run.output;
    EXPECT_EQ(sample.board.read(c.form), before) << c.name;
    ProgramRun again = sample.board.run(christmas);
    EXPECT_EQ(again.output.find("ERROR #"), std::string::npos) << c.name << ": the board still runs:\n" << again.output;

    ProgramRun check = sample.board.run_check({"--also", c.extension});
    EXPECT_EQ(check.exit_status, 1) << c.name << ":\n" << check.output;
    std::string extension = c.extension;
    for (char& letter : extension) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    EXPECT_NE(check.output.find("PROBLEM  --also " + extension + " names "), std::string::npos) << c.name << ":\n"
                                                                                                << check.output;
  }
}

}  // namespace
}  // namespace daygem::testing
