// The real program replacing the display file as the board keeps it: a
// symbolic link, other hard links, the file's mode and owner, a leftover of
// a killed run, the memory a large screen takes, links another user planted
// and set journals that are not the run's own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "replacement.h"

namespace daygem::testing {
namespace {

namespace fs = std::filesystem;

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

// A set journal is played only when it is the run's own: a regular file of
// one name, root's for a root run. Another user's, or one with another name,
// never puts its bytes into the board's files, and the check tells of it.
TEST_F(Replacement, OnlyTheRunsOwnSetJournalIsPlayed) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's journal takes root";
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

}  // namespace
}  // namespace daygem::testing
