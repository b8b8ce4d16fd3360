// The fault tests' board on the real file system, with what it mounts, and
// the case each fault is: how the board is arranged, and how the run ends.
#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <ranges>
#include <span>
#include <string>
#include <vector>

#include "support/board_files.h"
#include "support/christmas_run.h"
#include "support/scratch_board.h"

namespace daygem::testing {

inline const std::string ordinary_day = "1993-03-02 00:00:00.00";
inline const std::string recovery_notice = " DOESN'T EXIST.  WRITING DAYGEM.BBS\r\n";
inline const std::string fatal_location = " in line No line number in module DAYGEMMN at address ";

inline const std::string default_screen = "DEFAULT12\r\nthe default screen\r\n";
inline const std::string default_installed = "DEFAULT12" + credit + "\r\nthe default screen\r\n";

/// Mounts made here live in a mount namespace of this test process alone,
/// so none outlives it, whatever happens to the test.
inline bool can_mount() {
  static const bool ready = [] {
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) return false;
    return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  }();
  return ready;
}

/// The board's configuration: one screen for ordinary days.
struct Config : BoardConfig {
  Config() { entries = {"SPRING1.BBS"}; }
};

/// A Christmas board with its screens in HOLIDAY/ and its display file in DISP/.
class FaultBoard {
 public:
  FaultBoard() {
    board.write("HOLIDAY/XMAS.BBS", "XMAS 1992 old credit\r\nMerry Christmas\r\n");
    board.write("HOLIDAY/SPRING1.BBS", "SPRING 92\r\nspring\r\n");
    board.write("HOLIDAY/DAYGEM.BBS", default_screen);
    board.write("DISP/WELCOME1.BBS", old_display);
    set(Config{});
  }
  ~FaultBoard() {
    for (const std::string& mount : std::ranges::reverse_view(mounts_)) ::umount2(mount.c_str(), MNT_DETACH);
    std::error_code ignored;
    auto it = std::filesystem::recursive_directory_iterator(board.path(), ignored);
    for (; it != std::filesystem::end(it); it.increment(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   ignored);
  }

  void set(const Config& config) {
    config_ = config;
    board.write("DAYGEM.CFG", config.text());
  }
  const Config& config() const { return config_; }
  std::string at(const std::string& name) const { return board.path() + "/" + name; }

  /// A tmpfs of `size` over `dir`, which starts out empty.
  void mount_tmpfs(const std::string& dir, const std::string& size) {
    ASSERT_EQ(::mount("tmpfs", at(dir).c_str(), "tmpfs", 0, ("size=" + size).c_str()), 0) << dir;
    mounts_.push_back(at(dir));
  }
  /// `dir` as it is, but read-only.
  void mount_read_only(const std::string& dir) {
    ASSERT_EQ(::mount(at(dir).c_str(), at(dir).c_str(), nullptr, MS_BIND, nullptr), 0) << dir;
    mounts_.push_back(at(dir));
    const unsigned long read_only = MS_REMOUNT | MS_BIND | MS_RDONLY;
    ASSERT_EQ(::mount(nullptr, at(dir).c_str(), nullptr, read_only, nullptr), 0) << dir;
  }

  ScratchBoard board;

 private:
  Config config_;
  std::vector<std::string> mounts_;
};

enum class Needs { nothing, mounts };

struct FaultCase {
  const char* name;
  Needs needs;
  std::function<void(FaultBoard&)> arrange;
  std::string date = christmas;
  bool recovers = true;                  // the recovery notice is shown
  std::string fatal;                     // the fatal report's message; empty: the run ends normally
  std::optional<std::string> installed;  // the display file afterwards; empty: as it was
  std::vector<std::string> vanish = {};  // screens the case itself removes during the run
  std::string shown = {};                // a line the output ends with, when not empty
  std::vector<std::string> arguments = {};
  std::map<std::string, std::string> siblings = {};  // of the display file, as the run leaves them
};

// Test names show the case's name, not its bytes.
inline void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

/// Every fault, in one table.
std::span<const FaultCase> fault_cases();

}  // namespace daygem::testing
