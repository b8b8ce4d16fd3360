// daygem-check, the real program, run on scratch boards.
#include "check_program.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

namespace daygem::testing {

std::string own_user_name() {
  const passwd* user = ::getpwuid(::geteuid());
  return user ? user->pw_name : "";
}

namespace {

/// The good board with a display file that is a symbolic link holding `target`.
std::function<void(ScratchBoard&)> display_link_to(const std::string& target,
                                                   const std::function<void(ScratchBoard&)>& more = nullptr) {
  // The function returned is called later, when the arguments may be gone: target can be a
  // temporary made from a literal. It therefore captures copies and no references.
  return [=](ScratchBoard& board) {
    make_good_board(board);
    // The good board has a plain file of this name, and create_symlink fails on a name that is
    // taken.
    remove(board, "DISP/WELCOME1.BBS");
    std::filesystem::create_symlink(target, board.path() + "/DISP/WELCOME1.BBS");
    // The default argument leaves an empty function, and calling one throws. Where it is given, it
    // runs after the link is made and adds to the board, as the loop's second link does.
    if (more) more(board);
  };
}

/// A board whose one screen of the list is `bytes`.
std::function<void(ScratchBoard&)> one_screen_of(const std::string& bytes) {
  // With a list of one screen an ordinary day has no choice to make, so the run is sure to meet
  // the bytes given and the outcome does not hang on a draw.
  return good_board_with("WELCOME1.BBS", "HOLIDAY\\", "DISP\\", {"ONE.BBS"},
                         [=](ScratchBoard& board) { board.write("HOLIDAY/ONE.BBS", bytes); });
}

/// What the check says of a board, then what the run itself prints on it
/// that night: the check's words are the run's fate.
TEST(CheckProgram, PredictsWhereTheRunFails) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const std::string fatal = "File not found in line No line number in module DAYGEMMN at address ";
  struct Prediction {
    const char* name;
    std::function<void(ScratchBoard&)> make;
    std::vector<std::string> run_lines;  // the beginnings of lines the run prints
    bool posix_only = false;
  } predictions[] = {
      {"a line 1 longer than the run reads",
       one_screen_of(std::string(40000, 'A') + "\r\nscreen\r\n"),
       {"ONE.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS"}},
      {"a default screen whose line 1 is longer than the run reads",
       [](ScratchBoard& board) {
         make_good_board(board);
         board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "1", {"GONE.BBS"}));
         board.write("HOLIDAY/DAYGEM.BBS", std::string(40000, 'A') + "\r\n");
       },
       {"GONE.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS",
        "Illegal function call in line No line number in module DAYGEMMN at address "}},
      {"a display link into a missing directory", display_link_to("../NOWHERE/W.BBS"), {fatal}, true},
      {"a display link to itself", display_link_to("WELCOME1.BBS"), {fatal}, true},
      {"a display link round a loop",
       display_link_to(
           "B.BBS",
           [](ScratchBoard& board) { std::filesystem::create_symlink("WELCOME1.BBS", board.path() + "/DISP/B.BBS"); }),
       {fatal},
       true},
  };
  for (const Prediction& p : predictions) {
    SCOPED_TRACE(p.name);
    if (p.posix_only && windows_build()) continue;
    ScratchBoard board;
    p.make(board);
    ProgramRun check = board.run_check({});
    EXPECT_EQ(check.exit_status, 1) << check.output;
    EXPECT_TRUE(keeps_output(case_file_name(std::string("predicts ") + p.name), check.output, board, own_user_name()));
    // An ordinary day, which draws from the list.
    ProgramRun run = board.run("2026-03-10 12:00:00.00");
    std::vector<std::string> lines = lines_of(run.output);
    for (const std::string& expected : p.run_lines)
      EXPECT_TRUE(
          std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(expected); }))
          << expected << "\nin:\n"
          << run.output;
  }
}

// As root the run does whatever its files say; the check names each file
// another user could change.
TEST(CheckProgram, AsRootWarnsOfWhatOthersCanWrite) {
  if (windows_build() || ::geteuid() != 0) GTEST_SKIP() << "not root";
  ScratchBoard board;
  make_holiday_file_board(board);
  ::chmod((board.path() + "/DAYGEM.CFG").c_str(), 0666);
  ::chmod((board.path() + "/daygem.hol").c_str(), 0664);
  ASSERT_EQ(::chown((board.path() + "/HOLIDAY").c_str(), 65534, static_cast<gid_t>(-1)), 0);
  ProgramRun run = board.run_check({});
  EXPECT_TRUE(keeps_output("as-root-warns-of-what-others-can-write.txt", run.output, board, own_user_name()));
}

TEST(CheckProgram, Boards) {
  const bool as_root = !windows_build() && ::geteuid() == 0;
  constexpr uid_t other_user = 65534;
  const passwd* other = ::getpwuid(other_user);
  const std::string other_name = other ? other->pw_name : "";
  std::vector<CheckCase> cases;
  for (std::span<const CheckCase> table : {board_cases(), date_cases(), display_cases()})
    cases.insert(cases.end(), table.begin(), table.end());
  std::set<std::string> files;
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool root_file : {false, true}) {
      if (!root_file || c.as_root_apart) {
        EXPECT_TRUE(files.insert(case_file_name(c.name, root_file)).second) << "two cases keep one file";
      }
    }
    if (c.posix_only && windows_build()) continue;
    if (c.root_only && !as_root) continue;
    if (c.frozen_time && !have_faketime()) continue;
    ScratchBoard board;
    c.make(board);
    auto before = board.snapshot();
    ProgramRun run = board.run_check(c.arguments, c.environment, c.frozen_time);
    EXPECT_EQ(run.exit_status, c.exit_status) << run.output;
    // A usage error, and only that, goes to standard error.
    EXPECT_EQ(run.errors.empty(), c.exit_status != 2) << run.errors;
    const std::string& printed = run.exit_status == 2 ? run.errors : run.output;
    EXPECT_TRUE(keeps_output(case_file_name(c.name, c.as_root_apart && as_root), printed, board, own_user_name()));
    for (const std::string& line : lines_of(printed)) EXPECT_LE(line.size(), 80u) << line;
    if (c.as_root_apart && as_root) {
      // Another user's words too, on a board of that user's, so that one
      // run as root keeps both files.
      for (const auto& entry : std::filesystem::recursive_directory_iterator(board.path()))
        ASSERT_EQ(::lchown(entry.path().c_str(), other_user, other_user), 0);
      ASSERT_EQ(::chown(board.path().c_str(), other_user, other_user), 0);
      board.run_as = std::pair<uid_t, gid_t>{other_user, other_user};
      ProgramRun theirs = board.run_check(c.arguments, c.environment, c.frozen_time);
      EXPECT_TRUE(keeps_output(case_file_name(c.name), theirs.output, board, other_name));
    }
    EXPECT_EQ(board.snapshot(), before) << "the check changed the board";
  }
}

// Each finding about a directory or a missing configuration names where it
// looked, from the root; with --config, where the names and DAYGEM.HOL are read.
TEST(CheckProgram, WhereItLooksIsNamed) {
  if (windows_build()) GTEST_SKIP() << "the paths are Linux's";
  ScratchBoard other;
  make_good_board(other);
  const std::string elsewhere = other.path() + "/DAYGEM.CFG";
  struct Case {
    const char* name;
    std::function<void(ScratchBoard&)> make;
    std::vector<std::string> arguments;
  } cases[] = {
      {"no configuration", [](ScratchBoard&) {}, {}},
      {"no configuration of that name", make_good_board, {"--config", "NODE3.CFG"}},
      {"no directory of that name", make_good_board, {"--config", "NODES/NODE3.CFG"}},
      {"a missing display directory",
       [](ScratchBoard& board) {
         make_good_board(board);
         remove(board, "DISP");
       },
       {}},
      {"another board's configuration, run elsewhere", [](ScratchBoard&) {}, {"--config", elsewhere}},
      {"a configuration beside the board's own DAYGEM.HOL",
       [](ScratchBoard& board) {
         make_holiday_file_board(board);
         board.write("NODES/NODE2.CFG", *board.read("DAYGEM.CFG"));
       },
       {"--config", "NODES/NODE2.CFG"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    c.make(board);
    std::string output = board.run_check(c.arguments).output;
    EXPECT_TRUE(keeps_output(case_file_name(std::string("where it looks ") + c.name), output, board, own_user_name(),
                             {other.path()}));
  }
}

// The check's own text is the system's: `daygem-check --plan 2027 | grep 'there$'`
// finds its rows on Linux. The run's own output keeps DOS's CR LF.
TEST(CheckProgram, ItsLinesEndAsTheSystemEndsThem) {
  ScratchBoard board;
  make_good_board(board);
  // With LF line ends the full report also quotes the message the run would print, so text taken
  // from there is counted along with the check's own.
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"}, "\n"));
  // The last view is a usage error, which brings the text on standard error under the same rule as
  // the report, the quiet report, the plan and the single day.
  const std::vector<std::vector<std::string>> views = {
      {}, {"--quiet"}, {"--plan", "2027"}, {"--date", "12-25-2027"}, {"--plan", "next"}};
  for (const std::vector<std::string>& arguments : views) {
    std::string text = arguments.empty() ? "the report" : arguments[0];
    SCOPED_TRACE(text);
    ProgramRun run = board.run_check(arguments);
    // The two streams are joined because a view writes to one or the other, and the count is to
    // hold for either.
    std::string printed = run.output + run.errors;
    ASSERT_FALSE(printed.empty());
    const auto lines = std::count(printed.begin(), printed.end(), '\n');
    const auto crs = std::count(printed.begin(), printed.end(), '\r');
    // On Windows there must be as many CRs as LFs, on Linux none at all. One stray CR is enough to
    // fail, and it would also keep a grep for the end of a line from matching.
    EXPECT_EQ(crs, windows_build() ? lines : 0) << printed;
  }
  // Puts the CR LF configuration back: with the LF one the board's directories can't be read, and
  // the plan would have no rows ending in ": there".
  make_good_board(board);
  std::vector<std::string> rows = lines_of(board.run_check({"--plan", "2027"}).output);
  // Counts rows as the grep would find them. The row for ordinary days ends in "all 3 there",
  // without the colon, and is not among them.
  EXPECT_GE(std::count_if(rows.begin(), rows.end(), [](const std::string& row) { return row.ends_with(": there"); }),
            30);
  EXPECT_NE(board.run().output.find("\r\n"), std::string::npos) << "the run's own";
}

// The LF finding's command, pasted into a shell as printed, mends the file
// (named as given); pasted again, it changes nothing.
TEST(CheckProgram, TheCommandForLfLineEndsMendsTheFile) {
  if (windows_build()) GTEST_SKIP() << "the command is for Linux";
  // The same content with the line ends config writes when none are given, CR LF. Comparing the
  // whole file shows that the command changes the line ends and nothing else.
  const std::string mended = config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"});
  // The second name has blanks, an apostrophe and a directory in it, so the printed command works
  // only if the name is quoted for the shell.
  for (std::string name : {"DAYGEM.CFG", "NODES/it's node 2.CFG"}) {
    SCOPED_TRACE(name);
    ScratchBoard board;
    make_good_board(board);
    board.write(name, config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"}, "\n"));
    std::vector<std::string> arguments;
    // DAYGEM.CFG is what the check reads by default, so only the other name has to be given, and
    // both ways of naming the file are tried.
    if (name != "DAYGEM.CFG") arguments = {"--config", name};
    ProgramRun check = board.run_check(arguments);
    ASSERT_EQ(check.exit_status, 1);
    std::string command;
    // Takes the text from "sed -i " to the end of its line, as a person would copy it. The command
    // must therefore be printed on one line: a wrapped one would be cut short here and fail in the
    // shell.
    for (const std::string& line : lines_of(check.output))
      if (std::size_t at = line.find("sed -i "); at != std::string::npos) command = line.substr(at);
    ASSERT_FALSE(command.empty()) << check.output;
    // The second round is the point of the loop: a command that simply put a CR before each LF
    // would pass the first and leave two CRs on each line after the second.
    for (int paste = 1; paste <= 2; ++paste) {
      EXPECT_EQ(board.run_program("/bin/sh", {"-c", command}).exit_status, 0) << command;
      EXPECT_EQ(board.read(name), mended) << "after paste " << paste;
    }
    // The finding made the status 1 before the command ran. That it is now 0 shows the finding is
    // gone and that the mended file reads as a whole.
    EXPECT_EQ(board.run_check(arguments).exit_status, 0);
  }
}

// For a nightly log: what would go wrong, or may, and nothing else; the
// status as the full report's.
TEST(CheckProgram, QuietKeepsOnlyProblemsAndWarnings) {
  struct Case {
    const char* name;
    std::function<void(ScratchBoard&)> make;
    int exit_status;
    std::vector<std::string> starts;  // each line of the output starts with one of these
    // Counted apart from the starts, which would accept any number of findings. In the second case
    // these are the missing default and the missing XMAS.BBS.
    std::size_t findings;             // how many lines start a finding
  } cases[] = {
      {"a good board", make_good_board, 0, {}, 0},
      {"a missing holiday screen and no default",
       [](ScratchBoard& board) {
         make_good_board(board);
         remove(board, "HOLIDAY/XMAS.BBS");
         remove(board, "HOLIDAY/DAYGEM.BBS");
       },
       1,
       {"PROBLEM  ", "warning  ", "         "},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    c.make(board);
    ProgramRun run = board.run_check({"--quiet"});
    EXPECT_EQ(run.exit_status, c.exit_status) << run.output;
    std::size_t findings = 0;
    for (const std::string& line : lines_of(run.output)) {
      // For the good board the list of starts is empty, and any_of is false for an empty range, so
      // a single line of output fails the case: quiet has to mean no output there.
      EXPECT_TRUE(std::any_of(c.starts.begin(), c.starts.end(), [&](const std::string& start) {
        return line.starts_with(start);
      })) << line;
      // "PROBLEM  " and "warning  " are nine characters wide, and the lines that continue a
      // finding begin with nine blanks instead. A line without that indent therefore opens a new
      // finding.
      if (!line.starts_with("         ")) ++findings;
    }
    EXPECT_EQ(findings, c.findings) << run.output;
  }
  ScratchBoard board;
  make_good_board(board);
  // A plan is not a list of findings, so the two options together are refused as a usage error.
  EXPECT_EQ(board.run_check({"--quiet", "--plan", "2027"}).exit_status, 2);
}

// A Synchronet screen: the check's "keeps" is what the run's copy keeps
// before the credit, the Ctrl-A pair the cut falls in whole.
TEST(CheckProgram, SaysWhatTheStampKeepsOfEveryBoardsCodes) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  ScratchBoard board;
  one_screen_of(
      "\x01N\x01L\x01H\x01"
      "C\x01Y* Welcome\r\nscreen\r\n")(board);
  ProgramRun check = board.run_check({});
  EXPECT_TRUE(
      has_line_starting(check.output, "           HOLIDAY\\ONE.BBS: keeps \"^AN^AL^AH^AC^AY\", loses \"* Welcome\""))
      << check.output;
  board.run("2026-03-10 12:00:00.00");
  EXPECT_EQ(board.read("DISP/WELCOME1.BBS"),
            "\x01N\x01L\x01H\x01"
            "C\x01YDayGem Ver1.2 Holiday Screen Swapper by Quenlor\r\nscreen\r\n");
}

// A board on Linux in lower case: the form --also makes is logon.asc, as
// the check names it, and one there already in capitals keeps its name.
TEST(CheckProgram, NamesTheFormTheRunMakesInTheDisplayFilesCase) {
  if (!have_faketime() || windows_build()) GTEST_SKIP() << "a case-sensitive file system with libfaketime";
  ScratchBoard board;
  board.write(
      "daygem.cfg",
      BoardConfig{
          .display_file = "logon.ans", .screen_dir = "holiday\\", .display_dir = "disp\\", .entries = {"day1.ans"}}
          .text());
  board.write("holiday/day1.ans", "day1\r\nscreen\r\n");
  board.write("holiday/day1.asc", "day1 plain\r\n");
  board.write("holiday/day1.rip", "!|day1 rip\r\n");
  board.write("holiday/daygem.bbs", "default\r\n");
  board.write("disp/logon.ans", "old\r\n");
  board.write("disp/LOGON.RIP", "old rip\r\n");
  const std::vector<std::string> also = {"--also", "asc", "--also", "rip"};
  std::vector<std::string> arguments = also;
  arguments.insert(arguments.end(), {"--date", "03-10"});
  ProgramRun check = board.run_check(arguments);
  std::vector<std::string> lines = lines_of(check.output);
  for (const char* expected : {"    logon.asc takes holiday\\day1.asc", "    logon.rip takes holiday\\day1.rip"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << "\nin:\n" << check.output;
  ProgramRun run = board.run("2026-03-10 12:00:00.00", {}, also);
  EXPECT_NE(run.output.find("day1.asc COPIED TO logon.asc\r\nday1.rip COPIED TO logon.rip\r\n"), std::string::npos)
      << run.output;
  std::set<std::string> names;
  for (const auto& [name, bytes] : board.snapshot())
    if (name.starts_with("disp/")) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"disp/LOGON.RIP", "disp/logon.ans", "disp/logon.asc"}));
  EXPECT_EQ(board.read("disp/logon.asc"), "day1 plain\r\n");
  EXPECT_EQ(board.read("disp/LOGON.RIP"), "!|day1 rip\r\n");
}

}  // namespace
}  // namespace daygem::testing
