// The real program, run in a scratch board with its output redirected.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <tuple>

#include "support/board_files.h"
#include "support/scratch_board.h"

namespace daygem::testing {
namespace {

using namespace std::string_literals;

const std::string credit = "DayGem Ver1.2 Holiday Screen Swapper by Quenlor";
const std::string christmas = "1992-12-25 12:00:00.00";
const std::string copied = "        1 file(s) copied.\r\n";
const std::string stamping = "One moment please...\r\nAdding credits to file...\r\n";

// Through a real interpreter COPY reports in its own words: the program's own
// lines are compared exactly, the command's reports are left out.
std::string program_lines(const std::string& output) {
  return real_interpreter() ? without_copy_reports(output) : output;
}

std::string config(const std::string& source_dir, const std::string& target_dir, const std::string& count,
                   const std::vector<std::string>& entries) {
  return BoardConfig{.screen_dir = source_dir, .display_dir = target_dir, .count = count, .entries = entries}.text();
}

std::string greeting_and_list(const std::vector<std::string>& entries, const std::string& count,
                              const std::string& date_line) {
  std::string text =
      "Welcome SYSOP JANE from THE NIGHT OWL.\r\n"
      "This is DayGem 1.2, the screen swapper for holidays.\r\n"
      "Created for Wildcat! BBS's by Quenlor. 1992.\r\n"
      "\r\n"
      "Analyzing Today's date, one moment.\r\n"
      "\r\n " +
      count + "  Files to randomly swap when it is a non-holiday\r\n\r\nThose files are:\r\n";
  for (const std::string& entry : entries) text += entry + "\r\n";
  return text + "\r\n" + date_line + "\r\n";
}

/// A board laid out like the sample configuration, with relative directories.
struct SampleBoard {
  ScratchBoard board;
  std::vector<std::string> entries = {"SPRING1.BBS", "SUMMER1.BBS"};
  SampleBoard() {
    board.write(
        christmas_board({.count = "2", .entries = entries}, "XMAS 1992 old credit\r\nMerry Christmas\r\n\x1b[0m\r\n")
            .screen("SPRING1.BBS", "SPRING 92\r\nspring\r\n")
            .screen("SUMMER1.BBS", "SUMMER 92\r\nsummer\r\n")
            .display("yesterday's screen\r\n"));
  }
};

/// Every file but the display file is as it was.
void expect_screens_unchanged(const ScratchBoard& board, std::map<std::string, std::string> before) {
  auto after = board.snapshot();
  before.erase("DISP/WELCOME1.BBS");
  after.erase("DISP/WELCOME1.BBS");
  EXPECT_EQ(after, before);
}

// The clock every run below is given: it stands still, at the hundredth
// asked for, even where libfaketime reads the fraction a little short.
TEST(FrozenClock, StandsStillAtTheHundredthGiven) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  ScratchBoard board;
  for (const std::string moment : {"1993-03-02 00:00:59.79", "2026-06-01 01:00:00.50", "1992-12-25 12:00:00.00"}) {
    ProgramRun date = board.run_program("/bin/date", {"+%F %T.%N"}, moment);
    EXPECT_EQ(date.output.substr(0, moment.size()), moment) << date.errors;
    ProgramRun twice = board.run_program(
        "/usr/bin/perl",
        {"-MTime::HiRes=time,sleep", "-e", "printf qq(%.6f\n), time; sleep 0.2; printf qq(%.6f\n), time"}, moment);
    std::size_t first_end = twice.output.find('\n');
    ASSERT_NE(first_end, std::string::npos) << moment << ": " << twice.errors;
    EXPECT_EQ(twice.output.substr(first_end + 1), twice.output.substr(0, first_end + 1)) << moment << ": the clock ran";
  }
}

// libfaketime's semaphore and shared memory, named after the process id,
// are gone after a run that ends without removing them itself: the next
// faketime given that id would fail to start.
TEST(FrozenClock, LeavesNothingInDevShm) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  ScratchBoard board;
  for (const char* script : {"echo $$; exec /bin/sh -c :", "echo $$; kill -KILL $$"}) {
    ProgramRun run = board.run_program("/bin/sh", {"-c", script}, christmas);
    std::string pid = run.output.substr(0, run.output.find('\n'));
    ASSERT_FALSE(pid.empty()) << script;
    for (const std::string name : {"/dev/shm/faketime_shm_", "/dev/shm/sem.faketime_sem_"})
      EXPECT_FALSE(std::filesystem::exists(name + pid)) << script << ": " << name << pid;
  }
}

TEST(Program, NoConfigurationFile) {
  ScratchBoard board;
  ProgramRun run = board.run();
  EXPECT_EQ(run.exit_status, 0) << run.errors;  // what a wrapper (wine) said, when it failed to start
  EXPECT_EQ(run.output, "TRY CREATING A .CFG FILE.  THANKS. ERROR # 53 \r\n");
}

TEST(Program, ShortConfigurationFile) {
  ScratchBoard board;
  board.write("DAYGEM.CFG", config("", "", "3", {"A.BBS", "B.BBS"}));
  ProgramRun run = board.run();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(run.output.ends_with("TRY CREATING A .CFG FILE.  THANKS. ERROR # 62 \r\n")) << run.output;
}

TEST(Program, Arguments) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const std::string usage = "usage: daygem [--config FILE] [--wait SECONDS] [--also EXT]... | --help | --version\r\n";
  struct Case {
    std::vector<std::string> arguments;
    int exit_status;
    std::string output_start;
    std::string errors_start;
    const char* changed;  // the one file the run rewrites; nullptr for none
  } cases[] = {
      {{"--help"}, 0, usage, "", nullptr},
      {{"-h"}, 0, usage, "", nullptr},
      {{"/?"}, 0, usage, "", nullptr},
      {{"--version"}, 0, "daygem 1.2\r\n", "", nullptr},
      {{"--config", "NODES/NODE2.CFG"}, 0, "Welcome SYSOP JANE from NODE TWO.\r\n", "", "DISP/GOODBYE.BBS"},
      {{"--config", "NODES/NONE.CFG"}, 0, "TRY CREATING A .CFG FILE.  THANKS. ERROR # 53 \r\n", "", nullptr},
      {{"--config"}, 2, "", "daygem: --config needs the name of a file\r\n" + usage, nullptr},
      {{"--bogus"}, 2, "", "daygem: unknown argument --bogus\r\n" + usage, nullptr},
      {{"--version", "--help"}, 2, "", "daygem: unexpected argument after --version: --help\r\n", nullptr},
      {{}, 0, "Welcome SYSOP JANE from THE NIGHT OWL.\r\n", "", "DISP/WELCOME1.BBS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
    SampleBoard sample;
    // A second display file; its directories are the current directory's, not NODES'.
    BoardConfig node_two;
    node_two.board = "NODE TWO";
    node_two.display_file = "GOODBYE.BBS";
    node_two.count = "0";
    sample.board.write("NODES/NODE2.CFG", node_two.text());
    sample.board.write("DISP/GOODBYE.BBS", "goodbye\r\n");
    auto before = sample.board.snapshot();
    ProgramRun run = sample.board.run(christmas, {}, c.arguments);
    EXPECT_EQ(run.exit_status, c.exit_status) << "output: " << run.output << "\nerrors: " << run.errors;
    EXPECT_TRUE(run.output.starts_with(c.output_start)) << run.output;
    EXPECT_TRUE(run.errors.starts_with(c.errors_start)) << run.errors;
    if (c.errors_start.empty()) {
      EXPECT_EQ(run.errors, "");
    }
    auto after = sample.board.snapshot();
    if (c.changed) {
      EXPECT_EQ(after[c.changed], "XMAS 1992" + credit + "\r\nMerry Christmas\r\n\x1b[0m\r\n");
      after.erase(c.changed);
      before.erase(c.changed);
    }
    EXPECT_EQ(after, before) << "the board changed";
  }
}

TEST(Program, ChristmasRunInstallsAndStampsTheHolidayScreen) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  SampleBoard sample;
  auto before = sample.board.snapshot();
  ProgramRun run = sample.board.run(christmas);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(program_lines(run.output), program_lines(greeting_and_list(sample.entries, "2", "DECEMBER 25, 1992") +
                                                     "XMAS.BBS\r\n" + copied + stamping));
  EXPECT_EQ(sample.board.read("DISP/WELCOME1.BBS"), "XMAS 1992" + credit + "\r\nMerry Christmas\r\n\x1b[0m\r\n");
  expect_screens_unchanged(sample.board, before);
}

// Windows: a sysop's hidden, system and read-only attributes on the display
// file outlive the night, and a read-only display file is replaced all the same.
TEST(Program, DisplayFileKeepsItsWindowsAttributes) {
  if (!windows_build()) GTEST_SKIP() << "the attributes are Windows's";
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  // wine's attrib takes one attribute a call.
  auto attrib = [](const SampleBoard& sample, const std::string& attributes) {
    std::string command;
    for (char attribute : attributes) command += "attrib +" + std::string(1, attribute) + " DISP\\WELCOME1.BBS & ";
    ProgramRun listed = sample.board.run_program("wine", {"cmd", "/c", command + "attrib DISP\\WELCOME1.BBS"});
    std::string shown = listed.output.substr(0, listed.output.find(":\\"));  // the letters before the path
    std::string kept;
    for (char attribute : std::string("HSR"))
      if (shown.find(attribute) != std::string::npos) kept += attribute;
    return kept;
  };
  for (const std::string attributes : {"H", "S", "R", "HR", "SR", "HSR"}) {
    SCOPED_TRACE(attributes);
    SampleBoard sample;
    ASSERT_EQ(attrib(sample, attributes), attributes);
    ProgramRun run = sample.board.run(christmas);
    EXPECT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(attrib(sample, ""), attributes);
    EXPECT_EQ(sample.board.read("DISP/WELCOME1.BBS"), "XMAS 1992" + credit + "\r\nMerry Christmas\r\n\x1b[0m\r\n");
  }
}

TEST(Program, OrdinaryDayDrawsFromTheClock) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  // At midnight the draw gives entry 4 of 5.
  ScratchBoard board;
  std::vector<std::string> entries = {"ONE.BBS", "TWO.BBS", "THREE.BBS", "four.scr", "FIVE.BBS"};
  board.write("DAYGEM.CFG", config("", "DISP\\", "5", entries));
  for (const std::string& entry : entries) board.write(entry, entry + " screen\r\n");
  board.make_directory("DISP");
  ProgramRun run = board.run("1993-03-02 00:00:00.00");
  EXPECT_EQ(program_lines(run.output),
            program_lines(greeting_and_list(entries, "5", "MARCH 02, 1993") + "four.scr\r\n" + copied + stamping));
  EXPECT_EQ(board.read("DISP/WELCOME1.BBS"), "four.scr " + credit + "\r\n");
}

TEST(Program, MissingHolidayScreenFallsBackToTheDefault) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  SampleBoard sample;
  std::filesystem::remove(sample.board.path() + "/HOLIDAY/XMAS.BBS");
  ProgramRun run = sample.board.run(christmas);
  EXPECT_EQ(program_lines(run.output),
            program_lines(greeting_and_list(sample.entries, "2", "DECEMBER 25, 1992") +
                          "XMAS.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS\r\ndaygem.bbs\r\n" + copied + stamping));
  EXPECT_EQ(sample.board.read("DISP/WELCOME1.BBS"), "DEFAULT12" + credit + "\r\nthe default screen\r\n");
}

// What an interpreter prints stands where it ran, between the program's own
// lines, though those are written to standard output in few pieces.
TEST(Program, InterpretersWordsStandWhereItRan) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  if (windows_build() || real_interpreter()) GTEST_SKIP() << "the interpreter is a POSIX shell script";
  SampleBoard sample;
  sample.board.write("DAYGEM.CFG", config("HOLIDAY/", "DISP/", "2", sample.entries));
  sample.board.write("COPIER.SH", "#!/bin/sh\nset -- $2\necho \"COPYING $2\"\ncp \"$2\" \"$3\"\n");
  std::filesystem::permissions(sample.board.path() + "/COPIER.SH", std::filesystem::perms::owner_all);
  ProgramRun run = sample.board.run(christmas, {"COMSPEC=" + sample.board.path() + "/COPIER.SH"});
  EXPECT_EQ(run.output, greeting_and_list(sample.entries, "2", "DECEMBER 25, 1992") +
                            "XMAS.BBS\r\nCOPYING HOLIDAY/XMAS.BBS\n" + stamping);
  EXPECT_EQ(sample.board.read("DISP/WELCOME1.BBS"), "XMAS 1992" + credit + "\r\nMerry Christmas\r\n\x1b[0m\r\n");
}

TEST(Program, FatalReports) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  struct Case {
    const char* name;
    std::vector<std::string> remove;
    std::string tail;  // what the run ends with; #### stands for a group of four hex digits
  } cases[] = {
      {"both screens missing",
       {"HOLIDAY/XMAS.BBS", "HOLIDAY/DAYGEM.BBS"},
       "XMAS.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS\r\n"
       "\r\nFile not found in line No line number in module DAYGEMMN at address ####:####\r\n"},
      {"display directory missing",
       {"DISP/WELCOME1.BBS", "DISP"},
       "XMAS.BBS\r\nThe system cannot find the path specified.\r\n        0 file(s) copied.\r\n"
       "One moment please...\r\nAdding credits to file...\r\n"
       "XMAS.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS\r\n"
       "daygem.bbs\r\nThe system cannot find the path specified.\r\n        0 file(s) copied.\r\n"
       "One moment please...\r\nAdding credits to file...\r\n"
       "\r\nPath not found in line No line number in module DAYGEMMN at address ####:####\r\n"},
  };
  const std::regex address("at address [0-9A-F]{4}:[0-9A-F]{4}\r\n");
  for (const Case& c : cases) {
    SampleBoard sample;
    for (const std::string& name : c.remove) std::filesystem::remove(sample.board.path() + "/" + name);
    auto before = sample.board.snapshot();
    ProgramRun run = sample.board.run(christmas);
    EXPECT_EQ(run.exit_status, 0) << c.name;
    std::string head = greeting_and_list(sample.entries, "2", "DECEMBER 25, 1992");
    ASSERT_TRUE(run.output.starts_with(head)) << c.name << "\n" << run.output;
    std::string tail = std::regex_replace(run.output.substr(head.size()), address, "at address ####:####\r\n");
    EXPECT_EQ(program_lines(tail), program_lines(c.tail)) << c.name;
    expect_screens_unchanged(sample.board, before);
  }
}

TEST(Program, OverlongCopyCommandRecoversWithTheDefaultScreen) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  // "COPY " + 40 + 45 + " " + 32 + 12 = 135 characters; with daygem.bbs 100.
  ScratchBoard board;
  std::string source_dir = std::string(39, 'S') + "/";
  std::string target_dir = std::string(31, 'T') + "/";
  std::string entry = std::string(41, 'E') + ".BBS";
  // Backslashes in the file: a real interpreter takes '/' for a switch.
  board.write("DAYGEM.CFG", config(std::string(39, 'S') + "\\", std::string(31, 'T') + "\\", "1", {entry}));
  board.write(source_dir + entry, "ENTRY ONE\r\n");
  board.write(source_dir + "DAYGEM.BBS", "DEFAULT12\r\n");
  board.make_directory(target_dir);
  ProgramRun run = board.run("1993-03-02 00:00:00.00");
  EXPECT_EQ(program_lines(run.output),
            program_lines(greeting_and_list({entry}, "1", "MARCH 02, 1993") + entry + "\r\n" + entry +
                          " DOESN'T EXIST.  WRITING DAYGEM.BBS\r\ndaygem.bbs\r\n" + copied + stamping));
  EXPECT_EQ(board.read(target_dir + "WELCOME1.BBS"), "DEFAULT12" + credit + "\r\n");
}

TEST(Program, EmptyDisplayFileIsRecoveredWithTheDefaultScreen) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  SampleBoard sample;
  sample.board.write("HOLIDAY/XMAS.BBS", "");
  ProgramRun run = sample.board.run(christmas);
  EXPECT_EQ(
      program_lines(run.output),
      program_lines(greeting_and_list(sample.entries, "2", "DECEMBER 25, 1992") + "XMAS.BBS\r\n" + copied + stamping +
                    "XMAS.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS\r\ndaygem.bbs\r\n" + copied + stamping));
  EXPECT_EQ(sample.board.read("DISP/WELCOME1.BBS"), "DEFAULT12" + credit + "\r\nthe default screen\r\n");
}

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

struct HolidayFileCase {
  const char* name;
  std::string file_name;  // DAYGEM.HOL in any case
  std::string lines;
  std::string frozen_time;
  std::string date_line;
  std::string installed;  // the screen name the run prints
};

/// Runs the sample board with `c`'s DAYGEM.HOL and `screens` in HOLIDAY/,
/// and expects `c.installed` copied and stamped.
void expect_holiday_file_case(const HolidayFileCase& c, std::initializer_list<const char*> screens) {
  SampleBoard sample;
  sample.board.write(c.file_name, c.lines);
  for (const char* screen : screens)
    sample.board.write(std::string("HOLIDAY/") + screen, std::string(screen) + " 2026\r\nthe screen\r\n");
  auto before = sample.board.snapshot();
  ProgramRun run = sample.board.run(c.frozen_time);
  EXPECT_EQ(run.exit_status, 0) << c.name;
  EXPECT_EQ(program_lines(run.output), program_lines(greeting_and_list(sample.entries, "2", c.date_line) + c.installed +
                                                     "\r\n" + copied + stamping))
      << c.name;
  std::string installed = *sample.board.read("HOLIDAY/" + c.installed);
  EXPECT_EQ(sample.board.read("DISP/WELCOME1.BBS"),
            installed.substr(0, 9) + credit + installed.substr(installed.find('\r')))
      << c.name;
  expect_screens_unchanged(sample.board, before);
}

TEST(Program, TheBoardsHolidayFile) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const std::string file =
      "; the board's own dates\r\n"
      "EAST EASTER\r\n"
      "ANNI 06-01 anni1.bbs ANNI2.BBS ; our anniversary\r\n"
      "BDAY 07-11\r\n"
      "XMAS OFF\r\n"
      "THAN 4 THUR NOV\r\n";  // can't be read: the table's THAN stays
  const HolidayFileCase cases[] = {
      {"moved", "DAYGEM.HOL", file, "2026-04-05 12:00:00.00", "APRIL 05, 2026", "EAST.BBS"},
      {"the table's day is ordinary then", "DAYGEM.HOL", file, "2026-04-19 00:00:00.00", "APRIL 19, 2026",
       "SUMMER1.BBS"},
      {"added, its own screen", "daygem.hol", "bday 07-11\n", "2026-07-11 12:00:00.00", "JULY 11, 2026", "BDAY.BBS"},
      {"added, drawn: 1 of 2", "DayGem.Hol", file, "2026-06-01 01:00:00.50", "JUNE 01, 2026", "anni1.bbs"},
      {"added, drawn: 2 of 2", "DAYGEM.HOL", file, "2026-06-01 00:00:00.00", "JUNE 01, 2026", "ANNI2.BBS"},
      {"turned off", "DAYGEM.HOL", file, "1992-12-25 01:00:00.50", "DECEMBER 25, 1992", "SPRING1.BBS"},
      {"an unreadable line changes nothing", "DAYGEM.HOL", file, "2026-11-26 12:00:00.00", "NOVEMBER 26, 2026",
       "THAN.BBS"},
  };
  for (const HolidayFileCase& c : cases)
    expect_holiday_file_case(c, {"EAST.BBS", "anni1.bbs", "ANNI2.BBS", "BDAY.BBS", "THAN.BBS"});
}

TEST(Program, ARangeInstallsTheScreenOfItsDay) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const std::string file =
      "ADVE 12-01..12-24 ADV##.BBS ; Advent\r\n"
      "TURN 10-30..11-02 T##.BBS\r\n"
      "ONCE 07-11 ONE##.BBS\r\n"
      "PAIR 08-10..08-12 A##.BBS B##.BBS\r\n"
      "YEAR 12-30..12-31 Y##.BBS ; one range over the new year, in two lines\r\n"
      "YEAR 01-01..01-03 Y##.BBS\r\n";
  const HolidayFileCase cases[] = {
      {"the first day", "DAYGEM.HOL", file, "2026-12-01 12:00:00.00", "DECEMBER 01, 2026", "ADV01.BBS"},
      {"a middle day", "DAYGEM.HOL", file, "2026-12-12 12:00:00.00", "DECEMBER 12, 2026", "ADV12.BBS"},
      {"the last day XMEV leaves it", "DAYGEM.HOL", file, "2026-12-23 12:00:00.00", "DECEMBER 23, 2026", "ADV23.BBS"},
      {"XMEV beats the range on its day", "DAYGEM.HOL", file, "2026-12-24 12:00:00.00", "DECEMBER 24, 2026",
       "XMEV.BBS"},
      {"over a month's end", "DAYGEM.HOL", file, "2026-11-02 12:00:00.00", "NOVEMBER 02, 2026", "T04.BBS"},
      {"a single day is day 01", "DAYGEM.HOL", file, "2026-07-11 12:00:00.00", "JULY 11, 2026", "ONE01.BBS"},
      {"drawn: 1 of 2", "DAYGEM.HOL", file, "2026-08-11 01:00:00.50", "AUGUST 11, 2026", "A02.BBS"},
      {"drawn: 2 of 2", "DAYGEM.HOL", file, "2026-08-11 00:00:00.00", "AUGUST 11, 2026", "B02.BBS"},
      {"January counts on from December", "DAYGEM.HOL", file, "2027-01-02 12:00:00.00", "JANUARY 02, 2027", "Y04.BBS"},
      {"and starts on the first line's day", "DAYGEM.HOL", file, "2026-12-30 12:00:00.00", "DECEMBER 30, 2026",
       "Y01.BBS"},
  };
  for (const HolidayFileCase& c : cases)
    expect_holiday_file_case(c, {"ADV01.BBS", "ADV12.BBS", "ADV23.BBS", "ADV24.BBS", "T04.BBS", "ONE01.BBS", "A02.BBS",
                                 "B02.BBS", "Y01.BBS", "Y04.BBS", "ADV##.BBS", "XMEV.BBS"});
}

TEST(Program, AMissingScreenOfADayTakesTheRecovery) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  SampleBoard sample;
  sample.board.write("DAYGEM.HOL", "ADVE 12-01..12-24 ADV##.BBS\r\n");
  sample.board.write("HOLIDAY/ADV04.BBS", "ADV04 26\r\nday 4\r\n");
  sample.board.write("HOLIDAY/ADV##.BBS", "ADV## 26\r\nno day's\r\n");
  ProgramRun run = sample.board.run("2026-12-05 12:00:00.00");
  EXPECT_EQ(program_lines(run.output),
            program_lines(greeting_and_list(sample.entries, "2", "DECEMBER 05, 2026") +
                          "ADV05.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS\r\ndaygem.bbs\r\n" + copied + stamping));
  EXPECT_EQ(sample.board.read("DISP/WELCOME1.BBS"), "DEFAULT12" + credit + "\r\nthe default screen\r\n");
}

TEST(Program, AListNameWithHashesIsJustAName) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  ScratchBoard board;
  board.write("DAYGEM.CFG", config("", "DISP\\", "1", {"DAY##.BBS"}));
  board.write("DAY##.BBS", "DAY## 26\r\nas named\r\n");
  board.make_directory("DISP");
  ProgramRun run = board.run("2026-03-02 12:00:00.00");
  EXPECT_EQ(program_lines(run.output), program_lines(greeting_and_list({"DAY##.BBS"}, "1", "MARCH 02, 2026") +
                                                     "DAY##.BBS\r\n" + copied + stamping));
  EXPECT_EQ(board.read("DISP/WELCOME1.BBS"), "DAY## 26" + credit + "\r\nas named\r\n");
}

// Each rule of the calendar language, on a day it gives and on one it doesn't.
TEST(Program, TheCalendarLanguage) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const std::string file =
      "VICT MON BEFORE 05-25  ; Victoria Day\r\n"
      "MIDS FRI AFTER 06-18   ; Midsummer Eve\r\n"
      "BUBE WED BEFORE 11-23  ; Day of Repentance\r\n"
      "ORTH ORTHODOX EASTER\r\n"
      "ORTG ORTHODOX EASTER-2 ; Orthodox Good Friday\r\n"
      "SYSB 2026-03-14        ; the board's tenth birthday\r\n"
      "PARTY 2024-12-30..2025-01-02\r\n"
      "INDE 07-04 OBSERVED\r\n"
      "XMAS 12-25 SUBSTITUTE\r\n"
      "BOXI 12-26 substitute BOXI.BBS\r\n"
      "SPRI EQUINOX MAR\r\n"
      "SUMM SOLSTICE JUN\r\n"
      "WINT SOLSTICE DEC\r\n";
  const struct {
    const char* frozen_time;
    const char* date_line;
    const char* installed;
    const char* zone = "UTC";
  } cases[] = {
      {"2024-05-20 12:00:00.00", "MAY 20, 2024", "VICT.BBS"},
      {"2020-05-18 12:00:00.00", "MAY 18, 2020", "VICT.BBS"},  // 05-25 itself is a Monday
      {"2020-05-25 12:00:00.00", "MAY 25, 2020", "MEMO.BBS"},
      {"2021-06-25 12:00:00.00", "JUNE 25, 2021", "MIDS.BBS"},
      {"2021-06-18 12:00:00.00", "JUNE 18, 2021", "SUMMER1.BBS"},
      {"2022-11-16 12:00:00.00", "NOVEMBER 16, 2022", "BUBE.BBS"},
      {"2024-05-05 12:00:00.00", "MAY 05, 2024", "ORTH.BBS"},
      {"2024-05-03 12:00:00.00", "MAY 03, 2024", "ORTG.BBS"},
      {"2025-04-20 12:00:00.00", "APRIL 20, 2025", "ORTH.BBS"},  // the Western Easter's day too: the file's line wins
      {"2026-03-14 12:00:00.00", "MARCH 14, 2026", "SYSB.BBS"},
      {"2027-03-14 12:00:00.00", "MARCH 14, 2027", "SUMMER1.BBS"},
      {"2024-12-30 12:00:00.00", "DECEMBER 30, 2024", "PARTY.BBS"},
      {"2025-01-02 12:00:00.00", "JANUARY 02, 2025", "PARTY.BBS"},
      {"2025-01-01 12:00:00.00", "JANUARY 01, 2025", "NEWY.BBS"},  // a single day before a range
      {"2025-12-30 12:00:00.00", "DECEMBER 30, 2025", "SUMMER1.BBS"},
      {"2026-07-03 12:00:00.00", "JULY 03, 2026", "INDE.BBS"},  // for Saturday's
      {"2026-07-04 12:00:00.00", "JULY 04, 2026", "INDE.BBS"},
      {"2021-12-27 12:00:00.00", "DECEMBER 27, 2021", "XMAS.BBS"},
      {"2021-12-28 12:00:00.00", "DECEMBER 28, 2021", "BOXI.BBS"},  // Monday is Christmas's
      {"2022-12-27 12:00:00.00", "DECEMBER 27, 2022", "XMAS.BBS"},  // Monday is Boxing Day's own
      // 03:06 UTC on 03-20: the evening before in New York.
      {"2024-03-19 12:00:00.00", "MARCH 19, 2024", "SPRI.BBS", "America/New_York"},
      {"2024-03-20 12:00:00.00", "MARCH 20, 2024", "SUMMER1.BBS", "America/New_York"},
      {"2024-03-20 12:00:00.00", "MARCH 20, 2024", "SPRI.BBS", "Europe/London"},
      {"2024-03-19 12:00:00.00", "MARCH 19, 2024", "SUMMER1.BBS", "Europe/London"},
      // 14:57 UTC on 06-21-2023: past midnight in Sydney.
      {"2023-06-22 12:00:00.00", "JUNE 22, 2023", "SUMM.BBS", "Australia/Sydney"},
      {"2023-06-21 12:00:00.00", "JUNE 21, 2023", "SUMM.BBS", "America/New_York"},
      {"2024-12-21 12:00:00.00", "DECEMBER 21, 2024", "WINT.BBS", "Pacific/Auckland"},
  };
  for (const auto& c : cases) {
    SampleBoard sample;
    sample.board.write("DAYGEM.HOL", file);
    for (const char* screen : {"VICT", "MIDS", "BUBE", "MEMO", "ORTH", "ORTG", "SYSB", "PARTY", "NEWY", "INDE", "BOXI",
                               "SPRI", "SUMM", "WINT"})
      sample.board.write(std::string("HOLIDAY/") + screen + ".BBS", std::string(screen) + " 2026\r\nthe screen\r\n");
    ProgramRun run = sample.board.run(c.frozen_time, {std::string("TZ=") + c.zone});
    EXPECT_EQ(run.exit_status, 0) << c.frozen_time;
    EXPECT_EQ(program_lines(run.output), program_lines(greeting_and_list(sample.entries, "2", c.date_line) +
                                                       c.installed + "\r\n" + copied + stamping))
        << c.frozen_time;
  }
  // The check plans the board's year in the board's zone.
  SampleBoard sample;
  sample.board.write("DAYGEM.HOL", file);
  ProgramRun plan = sample.board.run_check({"--plan", "2024"}, {"TZ=America/New_York"});
  EXPECT_NE(plan.output.find("\nTue 03-19-2024  SPRI.BBS "), std::string::npos) << plan.output;
  EXPECT_EQ(plan.output.find(" 03-20-2024  SPRI.BBS "), std::string::npos) << plan.output;
  // TABLE OFF: Christmas is an ordinary day unless a line dates it.
  for (const auto& [time, date_line, installed] : {std::tuple{christmas, "DECEMBER 25, 1992", "SUMMER1.BBS"},
                                                   {"1992-02-14 12:00:00.00", "FEBRUARY 14, 1992", "VALE.BBS"}}) {
    SampleBoard sample;
    sample.board.write("DAYGEM.HOL", "TABLE OFF ; a board outside the US\r\nVALE 02-14\r\n");
    sample.board.write("HOLIDAY/VALE.BBS", "VALE 1992\r\nthe screen\r\n");
    ProgramRun run = sample.board.run(time);
    EXPECT_EQ(program_lines(run.output),
              program_lines(greeting_and_list(sample.entries, "2", date_line) + installed + "\r\n" + copied + stamping))
        << time;
  }
}

TEST(Program, AMissingScreenOfTheFileTakesTheRecovery) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  SampleBoard sample;
  sample.board.write("DAYGEM.HOL", "ANNI 06-01 ANNI1.BBS\r\n");
  ProgramRun run = sample.board.run("2026-06-01 12:00:00.00");
  EXPECT_EQ(program_lines(run.output),
            program_lines(greeting_and_list(sample.entries, "2", "JUNE 01, 2026") +
                          "ANNI1.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS\r\ndaygem.bbs\r\n" + copied + stamping));
}

TEST(Program, AHolidayFileThatCantBeReadLeavesTheTable) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  for (const char* what : {"a directory", "a FIFO nobody writes to", "binary junk"}) {
    SampleBoard sample;
    if (std::string(what) == "a directory")
      sample.board.make_directory("DAYGEM.HOL");
    else if (std::string(what) == "a FIFO nobody writes to")
      ASSERT_EQ(::mkfifo((sample.board.path() + "/DAYGEM.HOL").c_str(), 0644), 0);
    else
      sample.board.write("DAYGEM.HOL", std::string("\0\xff\x1b[0mXMAS OFF\r\n\x80\x81", 18));
    ProgramRun run = sample.board.run(christmas);
    EXPECT_EQ(program_lines(run.output), program_lines(greeting_and_list(sample.entries, "2", "DECEMBER 25, 1992") +
                                                       "XMAS.BBS\r\n" + copied + stamping))
        << what;
  }
}

}  // namespace
}  // namespace daygem::testing
