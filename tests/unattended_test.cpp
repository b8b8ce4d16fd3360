// The real program as a scheduler starts it, with nobody watching: another
// run holding the board, many runs at once over one display file, and
// output that goes nowhere. Each run ends with status 0 and a board that
// shows a whole screen, or the one it showed before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/board_files.h"
#include "support/christmas_run.h"
#include "support/scratch_board.h"

namespace daygem::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string xmas = "XMAS 1992\r\nthe christmas screen\r\n";

/// A Christmas board with '/' in its directories: HOLIDAY/XMAS.BBS goes over DISP/WELCOME1.BBS.
struct Board {
  ScratchBoard board;
  BoardConfig config;

  Board() {
    config.screen_dir = "HOLIDAY/";
    config.display_dir = "DISP/";
    config.count = "0";
    board.write(christmas_board(config, xmas).display(old_display));
  }
  std::string at(const std::string& name) const { return board.path() + "/" + name; }
  std::string display() const { return board.read("DISP/WELCOME1.BBS").value_or("<missing>"); }
  std::vector<std::string> display_dir() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(at("DISP")))
      if (entry.path().filename() != ".daygem-lock") names.push_back(entry.path().filename().string());
    return names;
  }
};

/// Standard output and error into files, standard input from /dev/null.
std::function<void()> into_files(const std::string& output, const std::string& errors) {
  return [output, errors] {
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
  };
}

/// Starts the program in `board`'s directory, in a process group of its
/// own, its clock stopped at `moment` (through the test launcher's
/// libfaketime); `handles` sets up its standard handles in the child.
pid_t start_run(const Board& board, const std::string& moment, const std::vector<std::string>& arguments,
                const std::function<void()>& handles, const std::vector<std::string>& environment = {}) {
  std::vector<std::string> entries = frozen_clock(moment);
  entries.insert(entries.end(), environment.begin(), environment.end());
  entries.emplace_back("TZ=UTC");
  std::vector<std::string> words = {DAYGEM_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    if (::chdir(board.board.path().c_str()) != 0) ::_exit(126);
    handles();
    ::unsetenv("COMSPEC");
    for (std::string& entry : entries) ::putenv(entry.data());
    ::execv(DAYGEM_PROGRAM, argv.data());
    ::_exit(127);
  }
  ::setpgid(child, child);
  return child;
}

/// The lock file of a run's turn on the configuration, or on a directory.
std::string lock_of(const std::string& held) {
  return fs::is_directory(held) ? held + "/.daygem-lock" : held + ".daygem-lock";
}

/// Another run's hold on a file or a directory, by flock on its lock file as the program takes it.
class OtherRun {
 public:
  explicit OtherRun(const std::string& path)
      : fd_(::open(lock_of(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~OtherRun() { let_go(); }
  OtherRun(const OtherRun&) = delete;
  OtherRun& operator=(const OtherRun&) = delete;
  bool held() const { return held_; }
  void let_go() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  bool held_ = false;
};

class Unattended : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
    if (windows_build()) GTEST_SKIP() << "POSIX locks and handles; Windows takes its own";
  }
  std::string output_file() const { return board_.board.path() + ".out"; }
  std::string errors_file() const { return board_.board.path() + ".err"; }
  void TearDown() override {
    fs::remove(output_file());
    fs::remove(errors_file());
  }

  Board board_;
};

// `flock DAYGEM.CFG sleep ...` in front of it: the run says so, waits as
// long as --wait says, says it gives up, and leaves every file as it was.
TEST_F(Unattended, BoardHeldThroughTheWaitIsLeftAsItWas) {
  struct Case {
    const char* held;
    std::string before;  // what the run prints before its two lines
    std::string lines;
  } cases[] = {
      {"DAYGEM.CFG", "",
       "DAYGEM.CFG IS IN USE BY ANOTHER RUN.  WAITING UP TO 1 SECOND\r\n"
       "DAYGEM.CFG IS STILL IN USE.  GIVING UP, NOTHING CHANGED\r\n"},
      // Held by a run of another configuration that writes there.
      {"DISP", "DECEMBER 25, 1992\r\n",
       "ANOTHER RUN IS WRITING BESIDE DISP/WELCOME1.BBS.  WAITING UP TO 1 SECOND\r\n"
       "OTHER RUN STILL WRITING BESIDE DISP/WELCOME1.BBS.  GIVING UP, NOTHING CHANGED\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    OtherRun other(board_.at(c.held));
    ASSERT_TRUE(other.held());
    const auto before = board_.board.snapshot();
    const auto started = std::chrono::steady_clock::now();
    pid_t run = start_run(board_, christmas, {"--wait", "1"}, into_files(output_file(), errors_file()));
    EXPECT_EQ(wait_for_run(run, 20'000), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 8s) << "a wait of 1 second";
    const std::string output = text_of(output_file());
    if (c.before.empty()) {
      EXPECT_EQ(output, c.lines);
    } else {
      EXPECT_TRUE(output.starts_with("Welcome SYSOP JANE from THE NIGHT OWL.\r\n")) << output;
      EXPECT_TRUE(output.ends_with(c.before + c.lines)) << output;
    }
    EXPECT_EQ(text_of(errors_file()), "");
    EXPECT_EQ(board_.board.snapshot(), before);
  }
}

// The other run ends while this one waits: this one goes on and installs today's screen.
TEST_F(Unattended, RunGoesOnOnceTheOtherLetsGo) {
  for (const char* held : {"DAYGEM.CFG", "DISP"}) {
    SCOPED_TRACE(held);
    board_.board.write("DISP/WELCOME1.BBS", old_display);
    fs::remove(output_file());  // the last run's line is not this one's
    OtherRun other(board_.at(held));
    ASSERT_TRUE(other.held());
    pid_t run = start_run(board_, christmas, {"--wait", "20"}, into_files(output_file(), errors_file()));
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (text_of(output_file()).find("WAITING UP TO 20 SECONDS") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(20ms);
    EXPECT_EQ(board_.display(), old_display) << "nothing written while it waits";
    other.let_go();
    EXPECT_EQ(wait_for_run(run, 20'000), 0);
    const std::string output = text_of(output_file());
    EXPECT_NE(output.find("WAITING UP TO 20 SECONDS\r\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("GIVING UP"), std::string::npos) << output;
    EXPECT_EQ(board_.display(), stamped(xmas));
  }
}

// A second node's DAYGEM.CFG, and more: twenty configurations that name
// one display file, run at once. Each waits its turn at the display
// directory, so none removes another's new screen from under it.
TEST_F(Unattended, RunsOfManyConfigurationsOnOneDisplayFileTakeTurns) {
  const int runs = 20;
  std::vector<std::string> whole;
  for (int node = 1; node <= runs; ++node) {
    const std::string number = (node < 10 ? "0" : "") + std::to_string(node);
    BoardConfig config = board_.config;
    config.board = "NODE " + number;
    config.entries = {"NODE" + number + ".BBS"};
    config.count = "1";
    std::string screen = "NODE " + number + " SCREEN\r\n";
    while (screen.size() < (1u << 20)) screen += "node " + number + " " + std::string(70, '\xdb') + "\r\n";
    board_.board.write("HOLIDAY/" + config.entries[0], screen);
    board_.board.write("DAYGEM" + number + ".CFG", config.text());
    whole.push_back(stamped(screen));
  }
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    board_.board.write("DISP/WELCOME1.BBS", old_display);
    std::vector<pid_t> started;
    for (int node = 1; node <= runs; ++node) {
      const std::string number = (node < 10 ? "0" : "") + std::to_string(node);
      const std::string out = output_file() + number;
      started.push_back(
          start_run(board_, "1993-03-02 00:00:00.00", {"--config", "DAYGEM" + number + ".CFG"}, into_files(out, out)));
    }
    for (int node = 1; node <= runs; ++node) {
      EXPECT_EQ(wait_for_run(started[node - 1], 60'000), 0) << node;
      const std::string out = output_file() + (node < 10 ? "0" : "") + std::to_string(node);
      const std::string output = text_of(out);
      fs::remove(out);
      EXPECT_NE(output.find("Adding credits to file..."), std::string::npos) << node << ": " << output;
      for (const char* failure : {"DOESN'T EXIST", "DAYGEMMN", "GIVING UP"})
        EXPECT_EQ(output.find(failure), std::string::npos) << node << ": " << output;
    }
    EXPECT_NE(std::find(whole.begin(), whole.end(), board_.display()), whole.end()) << board_.display().substr(0, 80);
    EXPECT_EQ(board_.display_dir(), std::vector<std::string>{"WELCOME1.BBS"});
  }
}

// `daygem | head -c 10`, `daygem >&-`, `daygem 2>&-`: the run goes on to the
// end with status 0, the screen is installed, and no console byte lands in a
// file the run opened in place of a closed handle. An interpreter that has
// something to say on both streams runs the copy in the second half.
TEST_F(Unattended, OutputThatGoesNowhereNeverStopsTheRun) {
  const std::string interpreter = board_.at("COMSPEC.SH");
  board_.board.write("COMSPEC.SH",
                     "#!/bin/sh\n"
                     "set -- $2\n"
                     "cp \"$2\" \"$3\"\n"
                     "echo '        1 file(s) copied.'\n"
                     "echo 'COMSPEC ON STANDARD ERROR' >&2\n");
  fs::permissions(interpreter, fs::perms::owner_all);
  int unread[2];
  ASSERT_EQ(::pipe(unread), 0);
  ::close(unread[0]);  // the reader is gone before the first byte
  const int pipe_end = unread[1];
  struct Case {
    const char* name;
    std::function<void()> handles;
  } cases[] = {
      {"a pipe nobody reads",
       [&] {
         into_files("/dev/null", "/dev/null")();
         ::dup2(pipe_end, 1);
         ::dup2(pipe_end, 2);
       }},
      {"standard output closed",
       [&] {
         into_files("/dev/null", errors_file())();
         ::close(1);
       }},
      {"standard error closed",
       [&] {
         into_files(output_file(), "/dev/null")();
         ::close(2);
       }},
      {"every standard handle closed",
       [] {
         for (int fd = 0; fd <= 2; ++fd) ::close(fd);
       }},
  };
  for (const Case& c : cases) {
    for (bool through_interpreter : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (through_interpreter ? ", through COMSPEC" : ""));
      board_.board.write("DISP/WELCOME1.BBS", old_display);
      std::vector<std::string> environment;
      if (through_interpreter) environment.push_back("COMSPEC=" + interpreter);
      pid_t run = start_run(board_, christmas, {}, c.handles, environment);
      EXPECT_EQ(wait_for_run(run, 20'000), 0);
      EXPECT_EQ(board_.display(), stamped(xmas));
      EXPECT_EQ(board_.display_dir(), std::vector<std::string>{"WELCOME1.BBS"});
      EXPECT_EQ(board_.board.read("DAYGEM.CFG"), board_.config.text());
    }
  }
  ::close(pipe_end);
}

}  // namespace
}  // namespace daygem::testing
