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
namespace {

/// The good board with a display file that is a symbolic link holding `target`.
std::function<void(ScratchBoard&)> display_link_to(const std::string& target,
                                                   const std::function<void(ScratchBoard&)>& more = nullptr) {
  return [=](ScratchBoard& board) {
    make_good_board(board);
    remove(board, "DISP/WELCOME1.BBS");
    std::filesystem::create_symlink(target, board.path() + "/DISP/WELCOME1.BBS");
    if (more) more(board);
  };
}

/// A board whose one screen of the list is `bytes`.
std::function<void(ScratchBoard&)> one_screen_of(const std::string& bytes) {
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
    std::vector<std::string> check_lines;
    std::vector<std::string> run_lines;  // the beginnings of lines the run prints
    bool posix_only = false;
  } predictions[] = {
      {"a line 1 longer than the run reads",
       one_screen_of(std::string(40000, 'A') + "\r\nscreen\r\n"),
       {"PROBLEM  line 7: screen 1 of the list, HOLIDAY\\ONE.BBS, is longer on line 1",
        "         than the 32767 bytes the run reads (the stamp fails with ERROR # 5,",
        "         Illegal function call, and the run says the screen DOESN'T EXIST): on",
        "         the days it is drawn the run installs DAYGEM.BBS instead.", "Not ready: 1 problem."},
       {"ONE.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS"}},
      {"a default screen whose line 1 is longer than the run reads",
       [](ScratchBoard& board) {
         make_good_board(board);
         board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "1", {"GONE.BBS"}));
         board.write("HOLIDAY/DAYGEM.BBS", std::string(40000, 'A') + "\r\n");
       },
       {"PROBLEM  HOLIDAY\\DAYGEM.BBS, the default screen, is longer on line 1 than the",
        "         32767 bytes the run reads (the stamp fails with ERROR # 5, Illegal"},
       {"GONE.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS",
        "Illegal function call in line No line number in module DAYGEMMN at address "}},
      {"a display link into a missing directory",
       display_link_to("../NOWHERE/W.BBS"),
       {"PROBLEM  lines 3, 5: the display file DISP\\WELCOME1.BBS is a symbolic link to",
        "         ../NOWHERE/W.BBS, in a directory that is not there: the copy can't",
        "         write through it, the stamp meets ERROR # 53, File not found, and so",
        "         does its fall-back: the run ends with a fatal report.", "Not ready: 1 problem."},
       {fatal},
       true},
      {"a display link to itself",
       display_link_to("WELCOME1.BBS"),
       {"PROBLEM  lines 3, 5: the display file DISP\\WELCOME1.BBS is a symbolic link to",
        "         WELCOME1.BBS, and the chain of links never ends in a file (it leads",
        "         back to itself): the copy can't write through it, the stamp meets", "Not ready: 1 problem."},
       {fatal},
       true},
      {"a display link round a loop",
       display_link_to(
           "B.BBS",
           [](ScratchBoard& board) { std::filesystem::create_symlink("WELCOME1.BBS", board.path() + "/DISP/B.BBS"); }),
       {"PROBLEM  lines 3, 5: the display file DISP\\WELCOME1.BBS is a symbolic link to",
        "         B.BBS, and the chain of links never ends in a file (it leads back to", "Not ready: 1 problem."},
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
    std::vector<std::string> lines = lines_of(check.output);
    for (const std::string& expected : p.check_lines)
      EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << "\nin:\n" << check.output;
    // An ordinary day, which draws from the list.
    ProgramRun run = board.run("2026-03-10 12:00:00.00");
    lines = lines_of(run.output);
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
  std::vector<std::string> lines = lines_of(run.output);
  for (std::string_view expected : {"warning  the check runs as root, as the run beside it may: other users can",
                                    "           DAYGEM.CFG: writable by every user (mode 0666)",
                                    "           DAYGEM.HOL: writable by its group (mode 0664)",
                                    "           the screen directory HOLIDAY\\: owned by user 65534"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << "\nin:\n" << run.output;
}

TEST(CheckProgram, Boards) {
  auto user_name = [](uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return std::string(user ? user->pw_name : "");
  };
  // The kept files were written with boards under /tmp, as root.
  const std::size_t scratch_length = std::string("/tmp/daygem-test.XXXXXX").size();
  const bool as_root = !windows_build() && ::geteuid() == 0;
  constexpr uid_t other_user = 65534;
  std::vector<CheckCase> cases;
  for (std::span<const CheckCase> table : {board_cases(), date_cases(), display_cases()})
    cases.insert(cases.end(), table.begin(), table.end());
  std::set<std::string> files;
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool root_file : {false, true})
      if (!root_file || c.as_root_apart)
        EXPECT_TRUE(files.insert(case_file_name(c.name, root_file)).second) << "two cases keep one file";
    if (c.posix_only && windows_build()) continue;
    if (c.root_only && !as_root) continue;
    if (c.frozen_time && !have_faketime()) continue;
    ScratchBoard board;
    c.make(board);
    auto before = board.snapshot();
    // `printed` against the case's file; the scratch directory's name and
    // the user's own stand for themselves, and where their length differs
    // from the kept file's, lines break elsewhere.
    auto compare = [&](const std::string& printed, bool root_file, const std::string& user) {
      std::string kept = with_token(with_token(printed, board.path()), "user " + user, "user {user}");
      bool rewrapped = kept != printed && (board.path().size() != scratch_length || user != "root");
      EXPECT_TRUE(matches_golden(std::string(DAYGEM_CHECK_VIEWS) + "/cases/" + case_file_name(c.name, root_file), kept,
                                 windows_build(), rewrapped));
      for (const std::string& line : lines_of(printed)) EXPECT_LE(line.size(), 80u) << line;
    };
    ProgramRun run = board.run_check(c.arguments, c.environment, c.frozen_time);
    EXPECT_EQ(run.exit_status, c.exit_status) << run.output;
    // A usage error, and only that, goes to standard error.
    EXPECT_EQ(run.errors.empty(), c.exit_status != 2) << run.errors;
    compare(run.exit_status == 2 ? run.errors : run.output, c.as_root_apart && as_root, user_name(::geteuid()));
    if (c.as_root_apart && as_root) {
      // Another user's words too, on a board of that user's, so that one
      // run as root keeps both files.
      for (const auto& entry : std::filesystem::recursive_directory_iterator(board.path()))
        ASSERT_EQ(::lchown(entry.path().c_str(), other_user, other_user), 0);
      ASSERT_EQ(::chown(board.path().c_str(), other_user, other_user), 0);
      board.run_as = std::pair<uid_t, gid_t>{other_user, other_user};
      compare(board.run_check(c.arguments, c.environment, c.frozen_time).output, false, user_name(other_user));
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
    std::vector<std::string> texts;  // each in the report, its lines joined; {dir} the board's directory
  } cases[] = {
      {"no configuration",
       [](ScratchBoard&) {},
       {},
       {"PROBLEM there is no DAYGEM.CFG in {dir}, the current directory: ERROR # 53, File not found. Run the check "
        "in the board's directory, or name its configuration with --config FILE."}},
      {"no configuration of that name",
       make_good_board,
       {"--config", "NODE3.CFG"},
       {"PROBLEM there is no NODE3.CFG in {dir} (--config NODE3.CFG): ERROR # 53, File not found."}},
      {"no directory of that name",
       make_good_board,
       {"--config", "NODES/NODE3.CFG"},
       {"PROBLEM there is no directory NODES/, where --config NODES/NODE3.CFG looks for the file: ERROR # 76, Path "
        "not found."}},
      {"a missing display directory",
       [](ScratchBoard& board) {
         make_good_board(board);
         remove(board, "DISP");
       },
       {},
       {"PROBLEM line 5: the display directory DISP\\ does not exist in {dir}, the current directory: the copy "
        "fails,"}},
      {"another board's configuration, run elsewhere",
       [](ScratchBoard&) {},
       {"--config", elsewhere},
       {"note --config " + elsewhere +
            ": as daygem --config does, the run reads the directories and names in it from the current directory, "
            "{dir}, not from the file's own, " +
            std::filesystem::canonical(other.path()).string() +
            ". There is no DAYGEM.HOL in {dir}: the table's dates stand.",
        "PROBLEM line 4: the screen directory HOLIDAY\\ does not exist in {dir}, the current directory."}},
      {"a configuration beside the board's own DAYGEM.HOL",
       [](ScratchBoard& board) {
         make_holiday_file_board(board);
         board.write("NODES/NODE2.CFG", *board.read("DAYGEM.CFG"));
       },
       {"--config", "NODES/NODE2.CFG"},
       {"note --config NODES/NODE2.CFG: as daygem --config does, the run reads the directories and names in it "
        "from the current directory, {dir}, not from the file's own, {dir}/NODES. Its DAYGEM.HOL is "
        "{dir}/daygem.hol."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    c.make(board);
    std::string output = board.run_check(c.arguments).output;
    // The lines joined again, each wrap and each run of blanks one blank.
    std::string joined;
    for (char ch : output) {
      if (ch == '\r') continue;
      if (ch == '\n' || ch == ' ') {
        if (!joined.empty() && joined.back() != ' ') joined += ' ';
      } else {
        joined += ch;
      }
    }
    std::string dir = std::filesystem::canonical(board.path()).string();
    for (std::string text : c.texts) {
      for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir);
      EXPECT_NE(joined.find(text), std::string::npos) << text << "\nin:\n" << output;
    }
  }
}

// The check's own text is the system's: `daygem-check --plan 2027 | grep 'there$'`
// finds its rows on Linux. The run's own output keeps DOS's CR LF.
TEST(CheckProgram, ItsLinesEndAsTheSystemEndsThem) {
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"}, "\n"));
  const std::vector<std::vector<std::string>> views = {
      {}, {"--quiet"}, {"--plan", "2027"}, {"--date", "12-25-2027"}, {"--plan", "next"}};
  for (const std::vector<std::string>& arguments : views) {
    std::string text = arguments.empty() ? "the report" : arguments[0];
    SCOPED_TRACE(text);
    ProgramRun run = board.run_check(arguments);
    std::string printed = run.output + run.errors;
    ASSERT_FALSE(printed.empty());
    const auto lines = std::count(printed.begin(), printed.end(), '\n');
    const auto crs = std::count(printed.begin(), printed.end(), '\r');
    EXPECT_EQ(crs, windows_build() ? lines : 0) << printed;
  }
  make_good_board(board);
  std::vector<std::string> rows = lines_of(board.run_check({"--plan", "2027"}).output);
  EXPECT_GE(std::count_if(rows.begin(), rows.end(), [](const std::string& row) { return row.ends_with(": there"); }),
            30);
  EXPECT_NE(board.run().output.find("\r\n"), std::string::npos) << "the run's own";
}

// The LF finding's command, pasted into a shell as printed, mends the file
// (named as given); pasted again, it changes nothing.
TEST(CheckProgram, TheCommandForLfLineEndsMendsTheFile) {
  if (windows_build()) GTEST_SKIP() << "the command is for Linux";
  const std::string mended = config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"});
  for (std::string name : {"DAYGEM.CFG", "NODES/it's node 2.CFG"}) {
    SCOPED_TRACE(name);
    ScratchBoard board;
    make_good_board(board);
    board.write(name, config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"}, "\n"));
    std::vector<std::string> arguments;
    if (name != "DAYGEM.CFG") arguments = {"--config", name};
    ProgramRun check = board.run_check(arguments);
    ASSERT_EQ(check.exit_status, 1);
    std::string command;
    for (const std::string& line : lines_of(check.output))
      if (std::size_t at = line.find("sed -i "); at != std::string::npos) command = line.substr(at);
    ASSERT_FALSE(command.empty()) << check.output;
    for (int paste = 1; paste <= 2; ++paste) {
      EXPECT_EQ(board.run_program("/bin/sh", {"-c", command}).exit_status, 0) << command;
      EXPECT_EQ(board.read(name), mended) << "after paste " << paste;
    }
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
      EXPECT_TRUE(std::any_of(c.starts.begin(), c.starts.end(), [&](const std::string& start) {
        return line.starts_with(start);
      })) << line;
      if (!line.starts_with("         ")) ++findings;
    }
    EXPECT_EQ(findings, c.findings) << run.output;
  }
  ScratchBoard board;
  make_good_board(board);
  EXPECT_EQ(board.run_check({"--quiet", "--plan", "2027"}).exit_status, 2);
}

}  // namespace
}  // namespace daygem::testing
