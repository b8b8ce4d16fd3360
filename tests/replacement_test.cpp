// The real program replacing the display file, killed at random moments and
// at each call that writes, and two runs at once. Whatever happens, the board
// shows yesterday's screen, today's as copied, or today's stamped, and never
// anything else; a set of forms is made whole at the next run's start.
#include "replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace daygem::testing {
namespace {

namespace fs = std::filesystem;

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

/// The display file and its plain form as one set, on a board whose runs
/// are killed: what each kill left, and what the next run's start made of it.
class KilledSet {
 public:
  explicit KilledSet(bool in_place) : in_place_(in_place), board_(4 << 20) {
    board_.board.write("HOLIDAY/XMAS.ASC", new_asc_);
  }

  /// Kills runs at random moments of a whole run's length.
  void kill_at_random_moments(int kills) {
    reset();
    auto started = Clock::now();
    ASSERT_EQ(wait_for(board_.start(christmas, nullptr, also_)), 0);
    const auto whole_run = Clock::now() - started;
    ASSERT_EQ(state(), "new");
    std::mt19937 random(20261230);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(whole_run).count());
    for (int kill = 0; kill < kills; ++kill) {
      reset();
      pid_t child = board_.start(christmas, nullptr, also_);
      std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
      kill_run(child);
      count("at random " + std::to_string(kill));
    }
  }

  /// Kills a run at its first `call`, the next at its second, and so on
  /// through strace, until a run gets past the last such call.
  void kill_at_each(const char* call) {
    for (int when = 1; when < 64; ++when) {
      reset();
      const std::string inject = std::string("inject=") + call + ":signal=KILL:when=" + std::to_string(when);
      pid_t child = board_.start(christmas, nullptr, also_,
                                 {"/usr/bin/strace", "-qq", "-o", "/dev/null", "-e", inject});
      int status = wait_for(child);
      if (status == 0 && state() == "new") break;
      count(std::string("at ") + call + " " + std::to_string(when));
    }
  }

  /// Tells what the kills left; nothing stays mixed or torn past the next
  /// start, and a run afterwards installs the whole set, leaving nothing beside.
  void expect_whole_afterwards() {
    const char* path = in_place_ ? "in place" : "renamed";
    std::cout << path << ", --also ASC: " << kills_ << " kills; left old " << left_["old"] << ", new " << left_["new"]
              << ", mixed " << left_["mixed"] << ", torn " << left_["torn"] << "; after the next start old "
              << finished_["old"] << ", new " << finished_["new"] << ", mixed " << finished_["mixed"] << ", torn "
              << finished_["torn"] << "; mixed or torn by the kills " << mixes_ << std::endl;
    ::testing::Test::RecordProperty(std::string(in_place_ ? "in_place" : "renamed") + "_mixed_left", left_["mixed"]);
    EXPECT_EQ(finished_["mixed"] + finished_["torn"], 0) << path;
    if (!in_place_) {
      EXPECT_EQ(left_["torn"], 0) << path;
    }
    reset();
    ASSERT_EQ(wait_for(board_.start(christmas, nullptr, also_)), 0);
    EXPECT_EQ(state(), "new") << path;
    EXPECT_EQ(board_.others_in_display_dir({"WELCOME1.ASC"}), std::vector<std::string>{}) << path;
  }

 private:
  /// Yesterday's set; rewritten in place, each form has a second name.
  void reset() {
    board_.board.write("DISP/WELCOME1.BBS", old_display);
    board_.board.write("DISP/WELCOME1.ASC", old_asc_);
    if (in_place_ && !fs::exists(board_.at("ALSO.BBS"))) {
      fs::create_hard_link(board_.at("DISP/WELCOME1.BBS"), board_.at("ALSO.BBS"));
      fs::create_hard_link(board_.at("DISP/WELCOME1.ASC"), board_.at("ALSO.ASC"));
    }
  }

  /// old or new, both forms alike; mixed; or torn, a form being neither day's.
  std::string state() const {
    const std::string display = board_.display();
    const std::string asc = board_.board.read("DISP/WELCOME1.ASC").value_or("");
    const char* shown = display == old_display ? "old" : display == installed_ ? "new" : "torn";
    const char* plain = asc == old_asc_ ? "old" : asc == new_asc_ ? "new" : "torn";
    if (std::string(shown) == "torn" || std::string(plain) == "torn") return "torn";
    return std::string(shown) == plain ? shown : "mixed";
  }

  /// Counts what the kill `how` left; then a run that can't install anything
  /// (its screens are hidden) shows what the next start finishes.
  void count(const std::string& how) {
    ++kills_;
    const std::string state_left = state();
    ++left_[state_left];
    if (state_left == "mixed" || state_left == "torn")
      mixes_ += (mixes_.empty() ? "" : ", ") + how + " (" + state_left + ")";
    fs::rename(board_.at("HOLIDAY"), board_.at("HIDDEN"));
    EXPECT_EQ(wait_for(board_.start(christmas, nullptr, also_)), 0);
    fs::rename(board_.at("HIDDEN"), board_.at("HOLIDAY"));
    const std::string after = state();
    ++finished_[after];
    EXPECT_TRUE(after == "old" || after == "new") << how << ": left " << state_left << ", then " << after;
    if (in_place_) {
      EXPECT_EQ(board_.board.read("ALSO.ASC"), board_.board.read("DISP/WELCOME1.ASC")) << how;
    }
    // Only a kill in the renames or in a rewrite in place leaves a mix.
    if (!in_place_ && !how.starts_with("at rename") && !how.starts_with("at random")) {
      EXPECT_TRUE(state_left == "old" || state_left == "new") << how << ": " << state_left;
    }
  }

  const bool in_place_;
  Board board_;
  const std::string old_asc_ = "OLD PLAIN\r\nyesterday\r\n";
  const std::string new_asc_ = screen_of("XMAS ASC", 4 << 20);
  const std::string installed_ = stamped(board_.screen);
  const std::vector<std::string> also_ = {"--also", "ASC"};
  std::map<std::string, int> left_, finished_;
  std::string mixes_;  // the kills that left a mix, or a part
  int kills_ = 0;
};

// The display file and its plain form as one set, renamed or rewritten in
// place: killed at random moments, and at each flush, rename and removal of
// the run (through strace, where it is installed). A kill leaves yesterday's
// set or today's but between two renames (or in a rewrite in place), and the
// next run's start makes the set whole before it does anything else.
TEST_F(Replacement, KilledSetIsWholeAfterTheNextStart) {
  const bool have_strace = ::access("/usr/bin/strace", X_OK) == 0;
  if (!have_strace) std::cout << "strace is not installed: random kills only" << std::endl;
  for (bool in_place : {false, true}) {
    KilledSet set(in_place);
    ASSERT_NO_FATAL_FAILURE(set.kill_at_random_moments(30));
    for (const char* call : {"fdatasync", "fsync", "rename", "unlink", "pwrite64", "write"})
      if (have_strace) set.kill_at_each(call);
    set.expect_whole_afterwards();
  }
}

}  // namespace
}  // namespace daygem::testing
