// The real program replacing the display file: killed at random moments,
// two runs at once, a symbolic link, other hard links, the file's mode and
// owner, a leftover of a killed run, the memory a large screen takes, and
// another user's swaps and journals under root's rewrite in place.
// Whatever happens, the board shows yesterday's screen, today's as copied,
// or today's stamped, and never anything else.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/board_files.h"
#include "support/scratch_board.h"

namespace daygem::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string credit = "DayGem Ver1.2 Holiday Screen Swapper by Quenlor";
const std::string christmas = "1992-12-25 12:00:00.00";
const std::string old_display = "OLD SCRN1\r\nyesterday\r\n";

/// A screen of `size` bytes or a little more: `header` as line 1, then rows
/// of 80 columns, each row telling its number so that a splice shows.
std::string screen_of(const std::string& header, std::size_t size) {
  std::string screen = header + " old credit\r\n";
  for (std::size_t row = 0; screen.size() < size; ++row) {
    std::string text = header + " row " + std::to_string(row) + " ";
    screen += text + std::string(78 - text.size(), '\xdb') + "\r\n";
  }
  return screen;
}

/// What the stamp makes of a screen from screen_of().
std::string stamped(const std::string& screen) {
  return screen.substr(0, 9) + credit + screen.substr(screen.find('\r'));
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
    for (const auto& entry : fs::directory_iterator(at("DISP"))) {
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
void kill_run(pid_t child) {
  ::kill(-child, SIGKILL);
  wait_for_run(child);
}

int wait_for(pid_t child, rusage* usage = nullptr) { return wait_for_run(child, -1, usage); }

class Replacement : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
    if (std::getenv("DAYGEM_PROGRAM_WRAPPER")) GTEST_SKIP() << "these runs signal the program itself";
  }
};

// A kill at any moment, in the copy or in the stamp, leaves one of the three
// whole screens; the next run cleans up what the killed one left.
TEST_F(Replacement, KillAtRandomMomentsLeavesAWholeScreen) {
  Board board(24 << 20);
  const std::string copied = board.screen;
  const std::string installed = stamped(copied);

  auto started = Clock::now();
  ASSERT_EQ(wait_for(board.start(christmas)), 0);
  const auto whole_run = Clock::now() - started;
  ASSERT_EQ(board.display(), installed);

  std::mt19937 random(20261225);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(whole_run).count());
  std::map<std::string, int> outcomes;
  const int kills = 30;
  for (int kill = 0; kill < kills; ++kill) {
    board.board.write("DISP/WELCOME1.BBS", old_display);
    pid_t child = board.start(christmas);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill_run(child);
    const std::string shown = board.display();
    const char* outcome = shown == old_display ? "old"
                          : shown == copied    ? "copied"
                          : shown == installed ? "stamped"
                                               : "broken";
    ++outcomes[outcome];
    EXPECT_NE(std::string(outcome), "broken") << "kill " << kill << ": " << shown.size() << " bytes";
  }
  std::cout << "kills: " << kills << ", display afterwards: old " << outcomes["old"] << ", copied "
            << outcomes["copied"] << ", stamped " << outcomes["stamped"] << ", broken " << outcomes["broken"]
            << std::endl;
  RecordProperty("old", outcomes["old"]);
  RecordProperty("copied", outcomes["copied"]);
  RecordProperty("stamped", outcomes["stamped"]);

  EXPECT_EQ(outcomes["copied"], 0) << "the built-in COPY and the stamp are one pass";

  ASSERT_EQ(wait_for(board.start(christmas)), 0);
  EXPECT_EQ(board.display(), installed);
  EXPECT_EQ(board.others_in_display_dir(), std::vector<std::string>{}) << "what killed runs left is gone";
}

// Two runs at once that draw different screens: the second waits for the
// first, and the board shows one whole stamped screen.
TEST_F(Replacement, TwoRunsAtOnceLeaveOneWholeScreen) {
  Board board(1000, {"ONE.BBS", "TWO.BBS"});
  const std::string one = screen_of("ONE 1993", 8 << 20);
  const std::string two = screen_of("TWO 1993", 8 << 20);
  board.board.write("HOLIDAY/ONE.BBS", one);
  board.board.write("HOLIDAY/TWO.BBS", two);
  // Two moments of an ordinary day at which the draw differs.
  std::map<std::string, std::string> drawn;
  for (int second = 0; second < 60 && drawn.size() < 2; ++second) {
    std::string moment = "1993-03-02 00:00:" + std::string(second < 10 ? "0" : "") + std::to_string(second) + ".00";
    ASSERT_EQ(wait_for(board.start(moment)), 0);
    drawn.emplace(board.display(), moment);
  }
  ASSERT_EQ(drawn.size(), 2u) << "no two moments draw different screens";
  const std::vector<std::string> whole = {stamped(one), stamped(two)};
  for (int round = 0; round < 5; ++round) {
    std::vector<pid_t> runs;
    for (const auto& [screen, moment] : drawn) runs.push_back(board.start(moment));
    for (pid_t run : runs) EXPECT_EQ(wait_for(run), 0);
    EXPECT_TRUE(board.display() == whole[0] || board.display() == whole[1])
        << "round " << round << ": " << board.display().size() << " bytes";
    EXPECT_EQ(board.others_in_display_dir(), std::vector<std::string>{});
  }
}

// The display file as the board keeps it: a link stays a link, every name of
// the file shows the new screen, and its mode (and owner, for root) stay.
TEST_F(Replacement, DisplayFileKeepsItsLinksModeAndOwner) {
  Board board;
  const std::string installed = stamped(board.screen);
  board.board.write("SHOWN/REAL.BBS", old_display);
  fs::remove(board.at("DISP/WELCOME1.BBS"));
  fs::create_symlink("../SHOWN/REAL.BBS", board.at("DISP/WELCOME1.BBS"));
  fs::create_hard_link(board.at("SHOWN/REAL.BBS"), board.at("SHOWN/ALSO.BBS"));
  ASSERT_EQ(::chmod(board.at("SHOWN/REAL.BBS").c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(board.at("SHOWN/REAL.BBS").c_str(), 4321, 4322), 0);
  }

  ProgramRun run = board.board.run(christmas);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(fs::is_symlink(board.at("DISP/WELCOME1.BBS")));
  EXPECT_EQ(board.board.read("SHOWN/REAL.BBS"), installed);
  EXPECT_EQ(board.board.read("SHOWN/ALSO.BBS"), installed) << "the other name shows the new screen too";
  struct stat info;
  ASSERT_EQ(::stat(board.at("SHOWN/REAL.BBS").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
  }

  // Once the other name is gone, the file is replaced whole, and still keeps all.
  fs::remove(board.at("SHOWN/ALSO.BBS"));
  board.board.write("SHOWN/REAL.BBS", old_display);
  EXPECT_EQ(board.board.run(christmas).exit_status, 0);
  EXPECT_TRUE(fs::is_symlink(board.at("DISP/WELCOME1.BBS")));
  EXPECT_EQ(board.board.read("SHOWN/REAL.BBS"), installed);
  ASSERT_EQ(::stat(board.at("SHOWN/REAL.BBS").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(info.st_uid, 4321u);
  }
  // Beside it, only the runs' lock file, which only the file's writers can open.
  EXPECT_EQ(std::distance(fs::directory_iterator(board.at("SHOWN")), fs::directory_iterator()), 2);
  ASSERT_EQ(::stat(board.at("SHOWN/.daygem-lock").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07077, 0u);
}

TEST_F(Replacement, LeftoverOfAKilledRunIsCleanedUp) {
  Board board;
  board.board.write("DISP/WELCOME1.BBS.daygem-0badf00d", "half a screen");
  board.board.write("DISP/OTHER.BBS", "another board file");
  EXPECT_EQ(board.board.run(christmas).exit_status, 0);
  EXPECT_EQ(board.display(), stamped(board.screen));
  EXPECT_EQ(board.others_in_display_dir({"OTHER.BBS"}), std::vector<std::string>{});
  EXPECT_EQ(board.board.read("DISP/OTHER.BBS"), "another board file");
}

// The screen streams through: no whole-file string, whatever its size.
TEST_F(Replacement, LargeScreenInstallsInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a child starts out holding this process's memory, and AddressSanitizer keeps freed memory";
#endif
  Board board(100'000'000);
  // A child starts out as large as this process: let go of the screen first.
  std::string().swap(board.screen);
  rusage usage{};
  ASSERT_EQ(wait_for(board.start(christmas), &usage), 0);
  EXPECT_EQ(board.display(), stamped(screen_of("XMAS 1992", 100'000'000)));
  const long peak_kib = usage.ru_maxrss;
  std::cout << "100 MB screen: memory peak " << peak_kib << " KiB" << std::endl;
  RecordProperty("peak_kib", static_cast<int>(peak_kib));
  EXPECT_LT(peak_kib, 32 * 1024);
}

// Whatever the display file is a link to, a link another user could have
// planted never steers the run, root above all, into a file that user
// doesn't own: the run ends in its report and leaves link and file alone.
TEST_F(Replacement, PlantedLinkIsNeverFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link takes root";
  const uid_t mallory = 4321;
  struct Case {
    const char* name;
    uid_t link_owner;
    uid_t target_owner;
    bool target_there;
    bool through_a_hop;  // root's link to the other user's link
    bool followed;
  } cases[] = {
      {"another user's link to root's file", mallory, 0, true, false, false},
      {"another user's link to a file to be made in root's directory", mallory, 0, false, false, false},
      {"root's link to another user's link to root's file", mallory, 0, true, true, false},
      {"another user's link to that user's own file", mallory, mallory, true, false, true},
      {"root's link to another user's file", 0, mallory, true, false, true},
  };
  for (const Case& c : cases) {
    Board board;
    const std::string secret = "ssh-ed25519 AAAA the keys\n";
    board.board.make_directory("SECRET");
    if (c.target_there) board.board.write("SECRET/KEYS", secret);
    ASSERT_EQ(::chown(board.at("SECRET").c_str(), c.target_owner, c.target_owner), 0);
    if (c.target_there) {
      ASSERT_EQ(::chown(board.at("SECRET/KEYS").c_str(), c.target_owner, c.target_owner), 0);
    }
    fs::remove(board.at("DISP/WELCOME1.BBS"));
    const std::string planted = c.through_a_hop ? "DISP/HOP" : "DISP/WELCOME1.BBS";
    fs::create_symlink(board.at("SECRET/KEYS"), board.at(planted));
    ASSERT_EQ(::lchown(board.at(planted).c_str(), c.link_owner, c.link_owner), 0);
    if (c.through_a_hop) fs::create_symlink("HOP", board.at("DISP/WELCOME1.BBS"));

    ProgramRun run = board.board.run(christmas);
    EXPECT_EQ(run.exit_status, 0) << c.name;
    EXPECT_TRUE(fs::is_symlink(board.at(planted))) << c.name;
    if (c.followed) {
      EXPECT_EQ(board.board.read("SECRET/KEYS"), stamped(board.screen)) << c.name;
      continue;
    }
    EXPECT_EQ(board.board.read("SECRET/KEYS"), c.target_there ? std::optional(secret) : std::nullopt) << c.name;
    EXPECT_NE(run.output.find("Path/File access error"), std::string::npos) << c.name << ":\n" << run.output;
    EXPECT_EQ(std::distance(fs::directory_iterator(board.at("SECRET")), fs::directory_iterator()),
              c.target_there ? 1 : 0)
        << c.name << ": nothing is made beside the file either";
  }
}

/// What a kill left on the board, and what the next run's start makes of it.
struct KillCounts {
  std::map<std::string, int> left;      // old, copied, stamped, torn
  std::map<std::string, int> finished;  // the same after the next run's start
};

/// Kills runs of `board` at random moments; after each, starts a run that
/// can't install anything (its screens are hidden), so that what it finds
/// and finishes shows. Every finished display must be whole.
KillCounts kill_at_random(Board& board, int kills, const RunAs* as, const std::function<void()>& reset) {
  const std::string copied = board.screen;
  const std::string installed = stamped(copied);
  auto started = Clock::now();
  EXPECT_EQ(wait_for(board.start(christmas, as)), 0);
  const auto whole_run = Clock::now() - started;
  EXPECT_EQ(board.display(), installed) << "the run itself installs the screen";

  std::mt19937 random(20261224);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(whole_run).count());
  auto outcome = [&](const std::string& shown) {
    return shown == old_display ? "old" : shown == copied ? "copied" : shown == installed ? "stamped" : "torn";
  };
  KillCounts counts;
  for (int kill = 0; kill < kills; ++kill) {
    reset();
    pid_t child = board.start(christmas, as);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill_run(child);
    ++counts.left[outcome(board.display())];

    fs::rename(board.at("HOLIDAY"), board.at("HIDDEN"));
    EXPECT_EQ(wait_for(board.start(christmas, as)), 0);
    fs::rename(board.at("HIDDEN"), board.at("HOLIDAY"));
    const std::string finished = outcome(board.display());
    ++counts.finished[finished];
    EXPECT_NE(finished, "torn") << "kill " << kill << ": " << board.display().size() << " bytes after the next start";
  }
  EXPECT_EQ(wait_for(board.start(christmas, as)), 0);
  EXPECT_EQ(board.display(), installed);
  return counts;
}

std::string counted(const std::map<std::string, int>& counts) {
  std::string text;
  for (const char* outcome : {"old", "copied", "stamped", "torn"}) {
    auto found = counts.find(outcome);
    text += std::string(text.empty() ? "" : ", ") + outcome + " " +
            std::to_string(found == counts.end() ? 0 : found->second);
  }
  return text;
}

// The two ways a display file that can't simply be renamed over is still
// never torn: another user's file shared through a group is replaced all the
// same, keeping its group and mode; a file with other names is rewritten in
// place through a journal that the next run's start finishes.
TEST_F(Replacement, KilledRunsOnTheSharedAndLinkedPathsLeaveNoTornScreen) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file and a run as a third user take root";
  const uid_t owner = 4321, sysop = 4322;
  const gid_t shared = 4400;
  const RunAs as_sysop{sysop, sysop, {shared}};
  const RunAs outside_the_group{sysop, sysop, {}};
  struct Case {
    const char* name;
    const RunAs* as;
    mode_t mode;
    bool hard_link;
    const char* path;  // what the display file is replaced by
  } cases[] = {
      {"another user's file, shared through a group", &as_sysop, 0664, false, "rename"},
      {"another user's file, writable by all, the group not the sysop's", &outside_the_group, 0666, false, "journal"},
      {"a file with another name", nullptr, 0644, true, "journal"},
  };
  for (const Case& c : cases) {
    Board board(8 << 20);
    for (const char* dir : {"", "/DISP", "/HOLIDAY"}) fs::permissions(board.board.path() + dir, fs::perms::all);
    auto reset = [&] {
      board.board.write("DISP/WELCOME1.BBS", old_display);
      ASSERT_EQ(::chown(board.at("DISP/WELCOME1.BBS").c_str(), owner, shared), 0);
      ASSERT_EQ(::chmod(board.at("DISP/WELCOME1.BBS").c_str(), c.mode), 0);
      if (c.hard_link && !fs::exists(board.at("ALSO.BBS")))
        fs::create_hard_link(board.at("DISP/WELCOME1.BBS"), board.at("ALSO.BBS"));
    };
    reset();
    KillCounts counts = kill_at_random(board, 20, c.as, reset);
    std::cout << c.name << " (" << c.path << "): killed runs left " << counted(counts.left)
              << "; after the next run's start " << counted(counts.finished) << std::endl;
    RecordProperty(std::string(c.path) + "_torn_left", counts.left["torn"]);

    struct stat info;
    ASSERT_EQ(::stat(board.at("DISP/WELCOME1.BBS").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode) << c.name;
    EXPECT_EQ(info.st_gid, shared) << c.name;
    EXPECT_EQ(info.st_uid, std::string(c.path) == "rename" ? sysop : owner) << c.name;
    if (c.hard_link) {
      EXPECT_EQ(board.board.read("ALSO.BBS"), board.display()) << c.name;
    }
    if (std::string(c.path) == "rename") {
      EXPECT_EQ(counts.left["torn"], 0) << c.name;
    }
    EXPECT_EQ(board.others_in_display_dir(), std::vector<std::string>{}) << c.name;
  }
}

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

// The display file and its plain form as one set, renamed or rewritten in
// place: killed at random moments, and at each flush, rename and removal of
// the run (through strace, where it is installed). A kill leaves yesterday's
// set or today's but between two renames (or in a rewrite in place), and the
// next run's start makes the set whole before it does anything else.
TEST_F(Replacement, KilledSetIsWholeAfterTheNextStart) {
  const std::string old_asc = "OLD PLAIN\r\nyesterday\r\n";
  const bool have_strace = ::access("/usr/bin/strace", X_OK) == 0;
  if (!have_strace) std::cout << "strace is not installed: random kills only" << std::endl;
  const std::vector<std::string> also = {"--also", "ASC"};
  for (bool in_place : {false, true}) {
    Board board(4 << 20);
    const std::string new_asc = screen_of("XMAS ASC", 4 << 20);
    const std::string installed = stamped(board.screen);
    board.board.write("HOLIDAY/XMAS.ASC", new_asc);
    auto reset = [&] {
      board.board.write("DISP/WELCOME1.BBS", old_display);
      board.board.write("DISP/WELCOME1.ASC", old_asc);
      if (in_place && !fs::exists(board.at("ALSO.BBS"))) {
        fs::create_hard_link(board.at("DISP/WELCOME1.BBS"), board.at("ALSO.BBS"));
        fs::create_hard_link(board.at("DISP/WELCOME1.ASC"), board.at("ALSO.ASC"));
      }
    };
    auto set_state = [&] {
      const std::string display = board.display();
      const std::string asc = board.board.read("DISP/WELCOME1.ASC").value_or("");
      const char* shown = display == old_display ? "old" : display == installed ? "new" : "torn";
      const char* plain = asc == old_asc ? "old" : asc == new_asc ? "new" : "torn";
      if (std::string(shown) == "torn" || std::string(plain) == "torn") return std::string("torn");
      return std::string(shown) == plain ? std::string(shown) : std::string("mixed");
    };
    std::map<std::string, int> left, finished;
    std::string mixes;  // the kills that left a mix, or a part
    int kills = 0;
    // After each kill, a run that can't install anything (its screens are
    // hidden) shows what the next start finishes.
    auto count = [&](const std::string& how) {
      ++kills;
      const std::string state = set_state();
      ++left[state];
      if (state == "mixed" || state == "torn") mixes += (mixes.empty() ? "" : ", ") + how + " (" + state + ")";
      fs::rename(board.at("HOLIDAY"), board.at("HIDDEN"));
      EXPECT_EQ(wait_for(board.start(christmas, nullptr, also)), 0);
      fs::rename(board.at("HIDDEN"), board.at("HOLIDAY"));
      const std::string after = set_state();
      ++finished[after];
      EXPECT_TRUE(after == "old" || after == "new") << how << ": left " << state << ", then " << after;
      if (in_place) {
        EXPECT_EQ(board.board.read("ALSO.ASC"), board.board.read("DISP/WELCOME1.ASC")) << how;
      }
      // Only a kill in the renames or in a rewrite in place leaves a mix.
      if (!in_place && !how.starts_with("at rename") && !how.starts_with("at random")) {
        EXPECT_TRUE(state == "old" || state == "new") << how << ": " << state;
      }
    };

    reset();
    auto started = Clock::now();
    ASSERT_EQ(wait_for(board.start(christmas, nullptr, also)), 0);
    const auto whole_run = Clock::now() - started;
    ASSERT_EQ(set_state(), "new");
    std::mt19937 random(20261230);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(whole_run).count());
    for (int kill = 0; kill < 30; ++kill) {
      reset();
      pid_t child = board.start(christmas, nullptr, also);
      std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
      kill_run(child);
      count("at random " + std::to_string(kill));
    }
    for (const char* call : {"fdatasync", "fsync", "rename", "unlink", "pwrite64", "write"}) {
      if (!have_strace) break;
      for (int when = 1; when < 64; ++when) {
        reset();
        const std::string inject = std::string("inject=") + call + ":signal=KILL:when=" + std::to_string(when);
        pid_t child = board.start(christmas, nullptr, also,
                                  {"/usr/bin/strace", "-qq", "-o", "/dev/null", "-e", inject});
        int status = wait_for(child);
        // Once the run gets past the last such call, the sweep is done.
        if (status == 0 && set_state() == "new") break;
        count(std::string("at ") + call + " " + std::to_string(when));
      }
    }
    const char* path = in_place ? "in place" : "renamed";
    std::cout << path << ", --also ASC: " << kills << " kills; left old " << left["old"] << ", new " << left["new"]
              << ", mixed " << left["mixed"] << ", torn " << left["torn"] << "; after the next start old "
              << finished["old"] << ", new " << finished["new"] << ", mixed " << finished["mixed"] << ", torn "
              << finished["torn"] << "; mixed or torn by the kills " << mixes << std::endl;
    RecordProperty(std::string(in_place ? "in_place" : "renamed") + "_mixed_left", left["mixed"]);
    EXPECT_EQ(finished["mixed"] + finished["torn"], 0) << path;
    if (!in_place) {
      EXPECT_EQ(left["torn"], 0) << path;
    }
    reset();
    ASSERT_EQ(wait_for(board.start(christmas, nullptr, also)), 0);
    EXPECT_EQ(set_state(), "new") << path;
    EXPECT_EQ(board.others_in_display_dir({"WELCOME1.ASC"}), std::vector<std::string>{}) << path;
  }
}

// A set journal is played only when it is the run's own: a regular file of
// one name, root's for a root run. Another user's, or one with another name,
// never puts its bytes into the board's files, and the check tells of it.
TEST_F(Replacement, OnlyTheRunsOwnSetJournalIsPlayed) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's journal takes root";
  const uid_t mallory = 4321;
  struct Case {
    const char* name;
    uid_t owner;
    bool hard_link;
    bool played;
  } cases[] = {
      {"root's own", 0, false, true},
      {"another user's", mallory, false, false},
      {"root's, with another name", 0, true, false},
  };
  for (const Case& c : cases) {
    Board board;
    const std::string own = "root's own plain form\r\n";
    const std::string planted = "NOT ROOT WAS HERE\r\n";
    board.board.write("DISP/WELCOME1.ASC", own);
    board.board.write("DISP/WELCOME1.ASC.daygem-0badf00d", planted);
    board.board.write("DISP/WELCOME1.BBS.daygem-set",
                      "DAYGEM SET\r\nDISP/WELCOME1.BBS\r\nDISP/WELCOME1.ASC.daygem-0badf00d\r\nDISP/WELCOME1.ASC\r\n");
    for (const char* name : {"DISP/WELCOME1.ASC.daygem-0badf00d", "DISP/WELCOME1.BBS.daygem-set"})
      ASSERT_EQ(::chown(board.at(name).c_str(), c.owner, c.owner), 0);
    if (c.hard_link) fs::create_hard_link(board.at("DISP/WELCOME1.BBS.daygem-set"), board.at("SET.KEPT"));

    ProgramRun check = board.board.run_check({"--also", "ASC"});
    EXPECT_EQ(check.output.find("is never played") != std::string::npos, !c.played) << c.name << ":\n" << check.output;
    // Only the start: the screens are hidden, and the run installs nothing.
    fs::rename(board.at("HOLIDAY"), board.at("HIDDEN"));
    EXPECT_EQ(wait_for(board.start(christmas, nullptr, {"--also", "ASC"})), 0) << c.name;
    fs::rename(board.at("HIDDEN"), board.at("HOLIDAY"));
    EXPECT_EQ(board.board.read("DISP/WELCOME1.ASC"), c.played ? planted : own) << c.name;
    EXPECT_EQ(fs::exists(board.at("DISP/WELCOME1.BBS.daygem-set")), !c.played) << c.name;
    EXPECT_EQ(board.display(), old_display) << c.name;
  }
}

const uid_t mallory = 4321;
const gid_t board_group = 4400;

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

std::string text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// The process `parent` started, once it has; 0 when it hasn't yet.
pid_t child_of(pid_t parent) {
  std::ifstream in("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
  pid_t child = 0;
  in >> child;
  return child;
}

/// The program these runs start: DAYGEM_PROGRAM may name another build.
std::string program() {
  const char* other = std::getenv("DAYGEM_PROGRAM");
  return other && *other ? other : DAYGEM_PROGRAM;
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
