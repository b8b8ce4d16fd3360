// The real program, run in a scratch board with its output redirected: its
// frozen clock, its arguments, the day's screen and the recovery's, and its
// fatal reports.
#include "program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace daygem::testing {
namespace {

// The clock every run below is given: it stands still, at the hundredth
// asked for, even where libfaketime reads the fraction a little short.
TEST(FrozenClock, StandsStillAtTheHundredthGiven) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  ScratchBoard board;
  for (const std::string moment : {"1993-03-02 00:00:59.79", "2026-06-01 01:00:00.50", "1992-12-25 12:00:00.00"}) {
    ProgramRun date = board.run_program("/bin/date", {"+%F %T.%N"}, moment);
    // %N prints nine digits, so only as much of the output as the moment itself holds is compared:
    // for 00:00:59.79 the first 22 characters of a line ending in 59.790000000. A clock read
    // slightly short would show 59.789999999 and fail here.
    EXPECT_EQ(date.output.substr(0, moment.size()), moment) << date.errors;
    // Two readings 0.2 seconds apart inside one process: a clock that merely started at the right
    // moment and then ran on would print two different lines.
    ProgramRun twice = board.run_program(
        "/usr/bin/perl",
        {"-MTime::HiRes=time,sleep", "-e", "printf qq(%.6f\n), time; sleep 0.2; printf qq(%.6f\n), time"}, moment);
    std::size_t first_end = twice.output.find('\n');
    // This has to stop the test. With no newline found, first_end + 1 wraps to 0, and an empty
    // output would then compare equal to itself below.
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
  // Both scripts print the shell's process id first, then leave without an ordinary exit. exec
  // keeps the id but replaces the process image, so no exit handlers run, and SIGKILL can't be
  // caught.
  for (const char* script : {"echo $$; exec /bin/sh -c :", "echo $$; kill -KILL $$"}) {
    ProgramRun run = board.run_program("/bin/sh", {"-c", script}, christmas);
    std::string pid = run.output.substr(0, run.output.find('\n'));
    // With an empty id the loop below would look for the bare name prefixes, find nothing and pass
    // without having tested anything.
    ASSERT_FALSE(pid.empty()) << script;
    for (const std::string name : {"/dev/shm/faketime_shm_", "/dev/shm/sem.faketime_sem_"})
      EXPECT_FALSE(std::filesystem::exists(name + pid)) << script << ": " << name << pid;
  }
}

TEST(Program, NoConfigurationFile) {
  ScratchBoard board;
  ProgramRun run = board.run();
  EXPECT_EQ(run.exit_status, 0) << run.errors;  // what a wrapper (wine) said, when it failed to start
  // The whole output is compared, so this also shows that no greeting comes before the message.
  // The exit status stays 0 although the run could do nothing.
  EXPECT_EQ(run.output, "TRY CREATING A .CFG FILE.  THANKS. ERROR # 53 \r\n");
}

TEST(Program, ShortConfigurationFile) {
  ScratchBoard board;
  // The count says 3 but two names follow, so the reading of the list runs out of file.
  board.write("DAYGEM.CFG", config("", "", "3", {"A.BBS", "B.BBS"}));
  ProgramRun run = board.run();
  EXPECT_EQ(run.exit_status, 0);
  // The ending alone is compared, which leaves open what the run printed before it noticed the
  // short list.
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
    // The last case has no arguments, and arguments[0] on an empty vector would be undefined
    // behaviour.
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
    SampleBoard sample;
    // A second display file; its directories are the current directory's, not NODES'.
    BoardConfig node_two;
    node_two.board = "NODE TWO";
    node_two.display_file = "GOODBYE.BBS";
    // No entries are needed: at Christmas the run puts up XMAS.BBS instead of drawing from the
    // list, as the expected GOODBYE.BBS shows.
    node_two.count = "0";
    sample.board.write("NODES/NODE2.CFG", node_two.text());
    sample.board.write("DISP/GOODBYE.BBS", "goodbye\r\n");
    // Taken after the second node's files are written, so that they belong to the board that must
    // stay as it is.
    auto before = sample.board.snapshot();
    ProgramRun run = sample.board.run(christmas, {}, c.arguments);
    EXPECT_EQ(run.exit_status, c.exit_status) << "output: " << run.output << "\nerrors: " << run.errors;
    EXPECT_TRUE(run.output.starts_with(c.output_start)) << run.output;
    EXPECT_TRUE(run.errors.starts_with(c.errors_start)) << run.errors;
    // Every string starts with the empty string, so the check above proves nothing for a case that
    // expects no errors. Those cases need this exact comparison.
    if (c.errors_start.empty()) {
      EXPECT_EQ(run.errors, "");
    }
    auto after = sample.board.snapshot();
    if (c.changed) {
      // The rewritten file is checked in full and then taken out of both snapshots, so the
      // comparison below covers the rest of the board. For a case without such a file it covers
      // the whole board.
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
    // For "HR" this builds "attrib +H ... & attrib +R ... & ", and the plain attrib added below
    // lists the result. An empty string sets nothing, so the same helper reads the attributes back
    // after the run.
    for (char attribute : attributes) command += "attrib +" + std::string(1, attribute) + " DISP\\WELCOME1.BBS & ";
    ProgramRun listed = sample.board.run_program("wine", {"cmd", "/c", command + "attrib DISP\\WELCOME1.BBS"});
    // The path has to go before the search: the S in DISP would otherwise count as a system
    // attribute.
    std::string shown = listed.output.substr(0, listed.output.find(":\\"));  // the letters before the path
    std::string kept;
    // Letters are collected in the order H, S, R, whatever order attrib prints them in. The
    // strings in the loop below must be written in that order too, or equal sets would compare
    // unequal.
    for (char attribute : std::string("HSR"))
      if (shown.find(attribute) != std::string::npos) kept += attribute;
    return kept;
  };
  for (const std::string attributes : {"H", "S", "R", "HR", "SR", "HSR"}) {
    SCOPED_TRACE(attributes);
    SampleBoard sample;
    // Unless the attributes were really set before the run, finding them afterwards would say
    // nothing about the program.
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
  // The directory starts out empty, so this run also shows that a display file is made where there
  // was none.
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
  // The holiday screen's name isn't printed on a line of its own before the notice, because its
  // absence is noticed before any copy is tried. A copy that fails later leaves that line in the
  // output, as in the tests below.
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
  // The script's second argument is the whole copy command. "set -- $2" splits it at the blanks,
  // so that $1 is COPY, $2 the source and $3 the target.
  sample.board.write("COPIER.SH", "#!/bin/sh\nset -- $2\necho \"COPYING $2\"\ncp \"$2\" \"$3\"\n");
  std::filesystem::permissions(sample.board.path() + "/COPIER.SH", std::filesystem::perms::owner_all);
  ProgramRun run = sample.board.run(christmas, {"COMSPEC=" + sample.board.path() + "/COPIER.SH"});
  // Compared raw, without program_lines, since order and line ends are the point. The script's
  // line ends in a bare \n, and the usual copied text is absent because this interpreter doesn't
  // print it.
  EXPECT_EQ(run.output, greeting_and_list(sample.entries, "2", "DECEMBER 25, 1992") +
                            "XMAS.BBS\r\nCOPYING HOLIDAY/XMAS.BBS\n" + stamping);
  EXPECT_EQ(sample.board.read("DISP/WELCOME1.BBS"), "XMAS 1992" + credit + "\r\nMerry Christmas\r\n\x1b[0m\r\n");
}

TEST(Program, FatalReports) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  struct Case {
    const char* name;
    // Removed in this order: std::filesystem::remove takes a directory only when it is empty, so
    // DISP has to come after the file in it.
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
  // The address may differ from run to run, so its digits are masked before comparing. The pattern
  // still demands two groups of four capital hex digits; another form stays unmasked and fails.
  const std::regex address("at address [0-9A-F]{4}:[0-9A-F]{4}\r\n");
  for (const Case& c : cases) {
    SampleBoard sample;
    for (const std::string& name : c.remove) std::filesystem::remove(sample.board.path() + "/" + name);
    auto before = sample.board.snapshot();
    ProgramRun run = sample.board.run(christmas);
    EXPECT_EQ(run.exit_status, 0) << c.name;
    std::string head = greeting_and_list(sample.entries, "2", "DECEMBER 25, 1992");
    // A failed match must end the test here, since substr below throws when the output is shorter
    // than the head.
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
  // The entry does exist, so the notice that it doesn't can come only from the copy that was not
  // made. The expected output has no copied or stamping text before that notice.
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

}  // namespace
}  // namespace daygem::testing
