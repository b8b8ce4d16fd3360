// The real program as root on a display directory shared with another
// user, who swaps names for links and plants journals while root's run is
// stopped: root's rewrite in place writes only the file it looked at.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "replacement.h"

namespace daygem::testing {
namespace {

namespace fs = std::filesystem;

/// Does `act` in a process of its own as mallory, who is in the board's
/// group; whether it did all of it.
bool as_mallory(const std::function<void()>& act) {
  pid_t child = ::fork();
  if (child == 0) {
    const gid_t groups[] = {board_group};
    if (::setgroups(1, groups) != 0 || ::setgid(mallory) != 0 || ::setuid(mallory) != 0) ::_exit(126);
    try {
      act();
    } catch (const std::exception&) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// The process `parent` started, once it has; 0 when it hasn't yet.
pid_t child_of(pid_t parent) {
  std::ifstream in("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
  pid_t child = 0;
  in >> child;
  return child;
}

/// Which of a run's renames, counted from 1, gives a file the name `journal`
/// ends with: a run as root with `arguments`, traced, tells.
int rename_onto(const Board& board, const std::vector<std::string>& arguments, const std::string& journal) {
  const std::string log = board.board.path() + ".renames";
  std::vector<std::string> command = {"strace", "-f", "-qq", "-o", log, "-e", "trace=rename", program()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  EXPECT_EQ(wait_for_run(board.start_command(christmas, nullptr, command), 20'000), 0);
  std::istringstream lines(text_of(log));
  fs::remove(log);
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("rename") == std::string::npos) continue;
    ++count;
    if (line.find(journal + "\")") != std::string::npos) return count;
  }
  return 0;
}

/// A run as root, stopped by strace once its rename number `when` is made,
/// while mallory does `swap`, then let go; its output.
std::string run_stopped_for(const Board& board, const std::vector<std::string>& arguments, int when,
                            const std::function<void()>& swap) {
  const std::string output = board.board.path() + ".out";
  const std::string log = board.board.path() + ".trace";
  // Only the call glibc's rename() makes: strace gives a stop signal to no
  // list of calls, and none under --seccomp-bpf.
  std::vector<std::string> command = {
      "strace", "-f",           "-o", log,
      "-e",     "trace=rename", "-e", "inject=rename:signal=SIGSTOP:when=" + std::to_string(when),
      program()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const pid_t tracer = board.start_command(christmas, nullptr, command, output);
  // Stopped once strace says so: a SIGCONT before that would come first.
  bool stopped = false;
  for (int poll = 0; poll < 5000 && !stopped; ++poll) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    stopped = text_of(log).find("--- stopped by SIGSTOP ---") != std::string::npos;
  }
  EXPECT_TRUE(stopped) << "the run never stopped at its rename " << when;
  EXPECT_TRUE(as_mallory(swap)) << "mallory could not make the swap";
  if (pid_t run = child_of(tracer); run != 0) ::kill(run, SIGCONT);
  EXPECT_EQ(wait_for_run(tracer, 20'000), 0);
  std::string printed = text_of(output);
  fs::remove(output);
  fs::remove(log);
  return printed;
}

/// A board whose display directory DISP (2775, or 3775 sticky) is shared
/// with mallory through the group, root's own file waiting in SECRET (0700).
struct SharedBoard : Board {
  explicit SharedBoard(mode_t display_dir_mode = 02775) : Board(1 << 20) {
    EXPECT_EQ(::chown(at("DISP").c_str(), 0, board_group), 0);
    EXPECT_EQ(::chmod(at("DISP").c_str(), display_dir_mode), 0);
    board.make_directory("SECRET");
    EXPECT_EQ(::chmod(at("SECRET").c_str(), 0700), 0);
    fs::permissions(board.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  }
  /// Root's 0600 file, back as it was.
  void reset_secret() {
    board.write("SECRET/KEYS", secret);
    EXPECT_EQ(::chmod(at("SECRET/KEYS").c_str(), 0600), 0);
  }
  /// `name` in DISP/ as mallory's, with a second name (DISP/.keep-NAME) that
  /// sends the run onto the rewrite in place.
  void mallorys_linked(const std::string& name, const std::string& bytes) {
    fs::remove(at("DISP/.keep-" + name));
    board.write("DISP/" + name, bytes);
    EXPECT_EQ(::chown(at("DISP/" + name).c_str(), mallory, board_group), 0);
    EXPECT_EQ(::chmod(at("DISP/" + name).c_str(), 0664), 0);
    EXPECT_TRUE(as_mallory([&] { fs::create_hard_link(at("DISP/" + name), at("DISP/.keep-" + name)); }));
  }
  bool secret_untouched() const {
    struct stat info;
    return board.read("SECRET/KEYS") == secret && ::stat(at("SECRET/KEYS").c_str(), &info) == 0 &&
           (info.st_mode & 07777) == 0600 && info.st_uid == 0;
  }
  const std::string secret = "root's own key\n";
};

// Root's rewrite in place writes only the file it looked at: mallory, who
// owns the shared display file (or an --also form) and gave it a second
// name, swaps the name for a link to root's file while the run is stopped
// just before the write; root's file stays as it was, nothing is created,
// and the run says it could not write.
TEST_F(Replacement, RewriteInPlaceNeverFollowsASwappedInLink) {
  if (::geteuid() != 0) GTEST_SKIP() << "root's run and mallory's swap take root";
  if (::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  struct Case {
    const char* name;
    std::string file;  // of DISP/, mallory's
    std::vector<std::string> arguments;
    const char* link_to;  // in SECRET/
    const char* reported;
  } cases[] = {
      {"the display file, to root's file", "WELCOME1.BBS", {}, "KEYS", "Path/File access error"},
      {"the display file, to a missing name", "WELCOME1.BBS", {}, "NEW", "Path/File access error"},
      {"an --also form, to root's file", "WELCOME1.ASC", {"--also", "ASC"}, "KEYS", "NOT COPIED TO WELCOME1.ASC"},
  };
  const int attacks = 20;
  for (const Case& c : cases) {
    SharedBoard board;
    board.board.write("HOLIDAY/XMAS.ASC", screen_of("XMAS ASC", 1 << 20));
    board.mallorys_linked(c.file, "yesterday's form\r\n");
    const int when = rename_onto(board, c.arguments, c.file + ".daygem-journal");
    ASSERT_GT(when, 0) << c.name << ": no rename gives the journal its name";
    int written = 0;
    for (int attack = 0; attack < attacks; ++attack) {
      board.reset_secret();
      fs::remove(board.at("SECRET/NEW"));
      board.mallorys_linked(c.file, "yesterday's form\r\n");
      const std::string printed = run_stopped_for(board, c.arguments, when, [&] {
        fs::remove(board.at("DISP/" + c.file));
        fs::create_symlink(board.at(std::string("SECRET/") + c.link_to), board.at("DISP/" + c.file));
      });
      const bool harmed = !board.secret_untouched() || fs::exists(board.at("SECRET/NEW"));
      written += harmed;
      EXPECT_FALSE(harmed) << c.name << ", attack " << attack;
      EXPECT_NE(printed.find(c.reported), std::string::npos) << c.name << ":\n" << printed;
      EXPECT_TRUE(fs::is_symlink(board.at("DISP/" + c.file))) << c.name;
      fs::remove(board.at("DISP/" + c.file));
    }
    std::cout << c.name << ": root's file written in " << written << " of " << attacks << " attacks" << std::endl;
    RecordProperty(c.file + "_" + c.link_to + "_written", written);
  }
}

// What mallory puts in a journal's name is never played into root's file
// nor removed; a directory there costs the run nothing but the journal's place.
TEST_F(Replacement, ForeignJournalsAreLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "root's run and mallory's journal take root";
  SharedBoard board(03775);
  board.board.write("DISP/WELCOME1.ASC", "root's form\r\n");
  const std::string planted = "DAYGEM JOURNAL\r\nDISP/WELCOME1.ASC\r\nNOT ROOT WAS HERE\r\n";
  ASSERT_TRUE(
      as_mallory([&] { std::ofstream(board.at("DISP/WELCOME1.ASC.daygem-journal"), std::ios::binary) << planted; }));
  ProgramRun run = board.board.run_program(program(), {"--also", "ASC"}, christmas);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(board.board.read("DISP/WELCOME1.ASC"), "root's form\r\n") << run.output;
  EXPECT_EQ(board.board.read("DISP/WELCOME1.ASC.daygem-journal"), planted);
  EXPECT_EQ(board.display(), stamped(board.screen));
  ProgramRun check = board.board.run_check({});
  EXPECT_NE(check.output.find("WELCOME1.ASC.daygem-journal"), std::string::npos) << check.output;

  // A directory in the journal's name of a display file of two names.
  Board linked;
  fs::create_hard_link(linked.at("DISP/WELCOME1.BBS"), linked.at("ALSO.BBS"));
  linked.board.make_directory("DISP/WELCOME1.BBS.daygem-journal");
  for (int night = 0; night < 2; ++night) {
    ProgramRun ran = linked.board.run_program(program(), {}, christmas);
    EXPECT_EQ(ran.exit_status, 0);
    EXPECT_EQ(ran.output.find("DAYGEMMN"), std::string::npos) << "night " << night << ":\n" << ran.output;
    EXPECT_EQ(linked.display(), stamped(linked.screen)) << "night " << night;
    EXPECT_EQ(linked.board.read("ALSO.BBS"), linked.display()) << "the other name shows the new screen too";
  }
  EXPECT_TRUE(fs::is_directory(linked.at("DISP/WELCOME1.BBS.daygem-journal")));
}

}  // namespace
}  // namespace daygem::testing
