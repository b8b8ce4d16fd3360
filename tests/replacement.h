// The whole-program tests of the display file's replacement: a Christmas
// board whose runs are started, killed and traced here, as root or as
// another user.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/board_files.h"
#include "support/christmas_run.h"
#include "support/other_users.h"
#include "support/scratch_board.h"

namespace daygem::testing {

using Clock = std::chrono::steady_clock;

/// A screen of `size` bytes or a little more: `header` as line 1, then rows
/// of 80 columns, each row telling its number so that a splice shows.
inline std::string screen_of(const std::string& header, std::size_t size) {
  std::string screen = header + " old credit\r\n";
  for (std::size_t row = 0; screen.size() < size; ++row) {
    std::string text = header + " row " + std::to_string(row) + " ";
    screen += text + std::string(78 - text.size(), '\xdb') + "\r\n";
  }
  return screen;
}

/// A user the run is started as, with the groups it belongs to.
struct RunAs {
  uid_t user;
  gid_t group;
  std::vector<gid_t> groups;
};

/// A Christmas board: HOLIDAY/XMAS.BBS goes over DISP/WELCOME1.BBS.
struct Board {
  ScratchBoard board;
  std::string screen;

  explicit Board(std::size_t screen_size = 1000, std::vector<std::string> entries = {"SPRING1.BBS"}) {
    screen = screen_of("XMAS 1992", screen_size);
    BoardConfig config;
    config.entries = std::move(entries);
    board.write(christmas_board(config, screen).display(old_display));
  }
  std::string at(const std::string& name) const { return board.path() + "/" + name; }
  std::string display() const { return board.read("DISP/WELCOME1.BBS").value_or("<missing>"); }
  /// The names in DISP/ besides the display file and the runs' lock file:
  /// leftovers, where there should be none.
  std::vector<std::string> others_in_display_dir(const std::vector<std::string>& expected = {}) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(at("DISP"))) {
      std::string name = entry.path().filename().string();
      if (name != "WELCOME1.BBS" && name != ".daygem-lock" &&
          std::find(expected.begin(), expected.end(), name) == expected.end())
        names.push_back(name);
    }
    return names;
  }

  /// Starts the program at `frozen_time` in a process group of its own,
  /// its output thrown away; as another user when `as` is given, with
  /// `arguments`, and through `wrapper` (a full path and its arguments).
  pid_t start(const std::string& frozen_time, const RunAs* as = nullptr, const std::vector<std::string>& arguments = {},
              const std::vector<std::string>& wrapper = {}) const {
    std::vector<std::string> words = wrapper;
    words.emplace_back(DAYGEM_PROGRAM);
    words.insert(words.end(), arguments.begin(), arguments.end());
    return start_command(frozen_time, as, std::move(words));
  }
  /// The same for `command`, a full path and its arguments, its output into `output`.
  pid_t start_command(const std::string& frozen_time, const RunAs* as, std::vector<std::string> command,
                      const std::string& output = "/dev/null") const {
    std::vector<std::string> clock = frozen_clock(frozen_time);
    std::vector<char*> argv;
    for (std::string& arg : command) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
      ::setpgid(0, 0);
      if (as && (::setgroups(as->groups.size(), as->groups.data()) != 0 || ::setgid(as->group) != 0 ||
                 ::setuid(as->user) != 0))
        ::_exit(126);
      if (::chdir(board.path().c_str()) != 0) ::_exit(126);
      if (!std::freopen(output.c_str(), "wb", stdout) || !std::freopen("/dev/null", "rb", stdin)) ::_exit(126);
      ::unsetenv("COMSPEC");
      ::setenv("TZ", "UTC", 1);
      for (std::string& entry : clock) ::putenv(entry.data());
      untraced_leak_check_only(argv[0]);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    ::setpgid(child, child);
    return child;
  }
};

/// Kills the run started by Board::start and everything in it.
inline void kill_run(pid_t child) {
  ::kill(-child, SIGKILL);
  wait_for_run(child);
}

inline int wait_for(pid_t child, rusage* usage = nullptr) { return wait_for_run(child, -1, usage); }

/// The program these runs start: DAYGEM_PROGRAM may name another build.
inline std::string program() {
  const char* other = std::getenv("DAYGEM_PROGRAM");
  return other && *other ? other : DAYGEM_PROGRAM;
}

class Replacement : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
    if (std::getenv("DAYGEM_PROGRAM_WRAPPER")) GTEST_SKIP() << "these runs signal the program itself";
  }
};

}  // namespace daygem::testing
