// The real program taking turns on the board: a reader holding every lock it
// can, one wait for the whole run, and twenty runs at once reaching one file
// by names in two directories.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "replacement.h"

namespace daygem::testing {
namespace {

namespace fs = std::filesystem;

/// The lock file of the display file's turn by its identity, as the runs name it.
std::string identity_lock_of(const std::string& path) {
  struct statx info {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_BTIME, &info) != 0) return "";
  const dev_t device = makedev(info.stx_dev_major, info.stx_dev_minor);
  std::string name = "/run/lock/daygem-" + std::to_string(device) + "-" + std::to_string(info.stx_ino);
  if (info.stx_mask & STATX_BTIME)
    name += "-" + std::to_string(info.stx_btime.tv_sec) + "." + std::to_string(info.stx_btime.tv_nsec);
  return name + ".daygem-lock";
}

/// A user who can only read the board, holding all it can: flock and an
/// fcntl read lock on each of `paths` it can open, made first where it may
/// make it. Held until destroyed; `held` names what it holds.
class Reader {
 public:
  Reader(uid_t user, const std::vector<std::string>& paths) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ready[0]);
      if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0) ::_exit(126);
      std::string held;
      for (const std::string& path : paths) {
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0 && errno == ENOENT) fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
        if (fd < 0) continue;
        struct flock range {};
        range.l_type = F_RDLCK;
        range.l_whence = SEEK_SET;
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0 && ::fcntl(fd, F_SETLK, &range) == 0) held += path + "\n";
      }
      if (::write(ready[1], held.data(), held.size() + 1) < 0) ::_exit(126);
      ::pause();
      ::_exit(0);
    }
    ::close(ready[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(ready[0], buffer, sizeof buffer)) > 0) {
      held.append(buffer, static_cast<std::size_t>(got));
      if (held.back() == '\0') break;
    }
    ::close(ready[0]);
    if (!held.empty()) held.pop_back();
  }
  ~Reader() {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    wait_for_run(child_);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  std::string held;

 private:
  pid_t child_ = -1;
};

// Whoever can only read the board can't hold it: a reader's flock and fcntl
// read locks on DAYGEM.CFG, on the display directory and file, and on every
// lock file it can open or make, neither stop the run nor make it wait, as
// root or as the board's own user. The lock files are none of them.
TEST_F(Replacement, ReaderHoldingWhatItCanNeverStopsTheRun) {
  if (::geteuid() != 0) GTEST_SKIP() << "a reader of another user takes root";
  const uid_t board_user = 4322, reader = 4323;
  const RunAs as_board_user{board_user, board_user, {}};
  for (const RunAs* as : {static_cast<const RunAs*>(nullptr), &as_board_user}) {
    SCOPED_TRACE(as ? "the board's user" : "root");
    Board board;
    fs::permissions(board.board.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    if (as) {
      for (const auto& entry : fs::recursive_directory_iterator(board.board.path())) {
        ASSERT_EQ(::lchown(entry.path().c_str(), board_user, board_user), 0);
      }
      ASSERT_EQ(::chown(board.board.path().c_str(), board_user, board_user), 0);
    }
    ASSERT_EQ(wait_for(board.start(christmas, as)), 0) << "a first run makes its lock files";
    board.board.write("DISP/WELCOME1.BBS", old_display);
    if (as) {
      ASSERT_EQ(::chown(board.at("DISP/WELCOME1.BBS").c_str(), board_user, board_user), 0);
    }
    const std::vector<std::string> lock_files = {board.at("DAYGEM.CFG.daygem-lock"), board.at("DISP/.daygem-lock"),
                                                 identity_lock_of(board.at("DISP/WELCOME1.BBS"))};
    std::vector<std::string> paths = {board.at("DAYGEM.CFG"), board.at("DISP"), board.at("DISP/WELCOME1.BBS")};
    paths.insert(paths.end(), lock_files.begin(), lock_files.end());
    Reader holding(reader, paths);
    EXPECT_NE(holding.held.find(board.at("DISP/WELCOME1.BBS")), std::string::npos) << holding.held;
    std::cout << (as ? "as the board's user" : "as root") << ", the reader holds:\n" << holding.held << std::endl;
    const auto started = Clock::now();
    ASSERT_EQ(wait_for(board.start(christmas, as, {"--wait", "5"})), 0);
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(2)) << "no wait for a reader";
    EXPECT_EQ(board.display(), stamped(board.screen));
    for (const std::string& lock : {lock_files[0], lock_files[1]}) {
      EXPECT_EQ(holding.held.find(lock), std::string::npos) << lock << " is open to a reader";
      struct stat info;
      ASSERT_EQ(::lstat(lock.c_str(), &info), 0) << lock;
      EXPECT_EQ(info.st_mode & 07077, 0u) << lock;
      EXPECT_EQ(info.st_uid, as ? board_user : 0u) << lock;
    }
    // The one the reader planted for the display file is the reader's to
    // hold: root put its own in its place, and removed it as it let go; the
    // board's user went on without.
    EXPECT_EQ(fs::exists(lock_files[2]), as != nullptr);
    ::unlink(lock_files[2].c_str());
  }
}

// One wait for the whole run: a run of --wait 2 that waits a second for the
// configuration, then for the display directory, gives up two seconds after
// it began, not three.
TEST_F(Replacement, WaitIsOneBudgetForTheWholeRun) {
  Board board;
  ASSERT_EQ(wait_for(board.start(christmas)), 0);
  board.board.write("DISP/WELCOME1.BBS", old_display);
  auto hold = [&](const std::string& lock) {
    int fd = ::open(board.at(lock).c_str(), O_WRONLY | O_CLOEXEC);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << lock;
    return fd;
  };
  const int config = hold("DAYGEM.CFG.daygem-lock");
  const int directory = hold("DISP/.daygem-lock");
  std::thread letting_go([&] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ::close(config);
  });
  const auto started = Clock::now();
  const ProgramRun run = board.board.run(christmas, {}, {"--wait", "2"});
  const double took = std::chrono::duration<double>(Clock::now() - started).count();
  letting_go.join();
  ::close(directory);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_GE(took, 1.9);
  EXPECT_LT(took, 2.5);
  std::cout << "--wait 2 with both held in turn took " << took << " s" << std::endl;
  EXPECT_NE(run.output.find("DAYGEM.CFG IS IN USE BY ANOTHER RUN.  WAITING UP TO 2 SECONDS\r\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("ANOTHER RUN IS WRITING BESIDE DISP\\WELCOME1.BBS.  WAITING UP TO 1 SECOND\r\n"),
            std::string::npos)
      << run.output;
  EXPECT_TRUE(run.output.ends_with("GIVING UP, NOTHING CHANGED\r\n")) << run.output;
  EXPECT_EQ(board.display(), old_display);
}

// One display file with names in two directories, each the display file of
// a configuration of its own: twenty runs at once, half of each, take turns
// on the file itself, so every round leaves one whole screen.
TEST_F(Replacement, RunsReachingOneFileByNamesInTwoDirectoriesTakeTurns) {
  Board board;
  // Of two sizes, so that a write cut short by the other's shows.
  const std::string one = screen_of("ONE 1992A", 512 << 10);
  const std::string two = screen_of("TWO 1992B", 300 << 10);
  board.board.write("HOLA/XMAS.BBS", one);
  board.board.write("HOLB/XMAS.BBS", two);
  board.board.write("HOLA/DAYGEM.BBS", "DEFAULT12\r\nthe default screen\r\n");
  board.board.write("HOLB/DAYGEM.BBS", "DEFAULT12\r\nthe default screen\r\n");
  BoardConfig a, b;
  a.entries = b.entries = {"SPRING1.BBS"};
  a.screen_dir = "HOLA\\";
  a.display_dir = "DISPA\\";
  b.screen_dir = "HOLB\\";
  b.display_dir = "DISPB\\";
  board.board.write("DAYGEM.CFG", a.text());
  board.board.write("B.CFG", b.text());
  board.board.write("DISPA/WELCOME1.BBS", old_display);
  board.board.make_directory("DISPB");
  fs::create_hard_link(board.at("DISPA/WELCOME1.BBS"), board.at("DISPB/WELCOME1.BBS"));
  const std::vector<std::string> whole = {stamped(one), stamped(two)};
  const char* asked = std::getenv("DAYGEM_LOCK_ROUNDS");
  const int rounds = asked ? std::atoi(asked) : 4;
  int torn = 0;
  for (int round = 0; round < rounds; ++round) {
    board.board.write("DISPA/WELCOME1.BBS", old_display);
    std::vector<pid_t> runs;
    for (int run = 0; run < 20; ++run)
      runs.push_back(board.start(christmas, nullptr,
                                 run % 2 ? std::vector<std::string>{"--config", "B.CFG"} : std::vector<std::string>{}));
    for (pid_t run : runs) EXPECT_EQ(wait_for(run), 0);
    const std::string shown = board.board.read("DISPA/WELCOME1.BBS").value_or("");
    const bool is_whole = shown == whole[0] || shown == whole[1];
    torn += is_whole ? 0 : 1;
    EXPECT_TRUE(is_whole) << "round " << round << ": " << shown.size() << " bytes";
    EXPECT_EQ(board.board.read("DISPB/WELCOME1.BBS").value_or(""), shown) << "still one file";
  }
  std::cout << rounds << " rounds of 20 runs at once on two names of one file: " << torn << " torn" << std::endl;
  EXPECT_FALSE(fs::exists(identity_lock_of(board.at("DISPA/WELCOME1.BBS")))) << "the last run removed it";
  RecordProperty("torn", torn);
}

}  // namespace
}  // namespace daygem::testing
