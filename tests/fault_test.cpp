// The real program against faults of the real file system: read-only and
// full disks, directories where files belong, missing directories, wild
// cards, and a screen that vanishes during the run. Whatever goes wrong,
// the run ends with status 0, leaves the screens alone, and leaves a
// display file that is either completely installed and stamped or shows
// that the recovery was tried.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <ranges>
#include <string>
#include <vector>

#include "support/board_files.h"
#include "support/scratch_board.h"

namespace daygem::testing {
namespace {

namespace fs = std::filesystem;

const std::string credit = "DayGem Ver1.2 Holiday Screen Swapper by Quenlor";
const std::string christmas = "1992-12-25 12:00:00.00";
const std::string ordinary_day = "1993-03-02 00:00:00.00";
const std::string recovery_notice = " DOESN'T EXIST.  WRITING DAYGEM.BBS\r\n";
const std::string fatal_location = " in line No line number in module DAYGEMMN at address ";

const std::string default_screen = "DEFAULT12\r\nthe default screen\r\n";
const std::string default_installed = "DEFAULT12" + credit + "\r\nthe default screen\r\n";
const std::string old_display = "OLD SCRN1\r\nyesterday\r\n";

/// Mounts made here live in a mount namespace of this test process alone,
/// so none outlives it, whatever happens to the test.
bool can_mount() {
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
    auto it = fs::recursive_directory_iterator(board.path(), ignored);
    for (; it != fs::end(it); it.increment(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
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

/// A screen of about `size` bytes: a header line, then rows of 80 columns.
std::string screen_of(std::size_t size) {
  std::string screen = "XMAS 1992 old credit\r\n";
  while (screen.size() < size) screen += std::string(78, '*') + "\r\n";
  return screen;
}

Config display_at(const std::string& dir, const std::string& file) {
  Config config;
  config.display_dir = dir;
  config.display_file = file;
  return config;
}

void make_fifo(FaultBoard& fault, const std::string& name) {
  fs::remove(fault.at(name));
  ASSERT_EQ(::mkfifo(fault.at(name).c_str(), 0644), 0) << name;
}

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
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

/// An interpreter whose screen file vanishes right before its COPY runs. It
/// gets "/C" and "COPY <screen> <display>", names as DOS writes them.
void vanishing_interpreter(FaultBoard& fault) {
  fault.board.write("vanish.sh",
                    "#!/bin/sh\n"
                    "set -f\n"
                    "set -- $2\n"
                    "screen=$(printf '%s' \"$2\" | tr '\\\\' /)\n"
                    "display=$(printf '%s' \"$3\" | tr '\\\\' /)\n"
                    "case \"$screen\" in *XMAS.BBS) rm -f \"$screen\" ;; esac\n"
                    "[ -e \"$screen\" ] ||\n"
                    "  screen=$(dirname \"$screen\")/$(basename \"$screen\" | tr a-z A-Z)\n"
                    "cp \"$screen\" \"$display\" 2>/dev/null && echo '        1 file(s) copied.' ||"
                    " echo '        0 file(s) copied.'\n");
  fs::permissions(fault.at("vanish.sh"), fs::perms::owner_exec, fs::perm_options::add);
}

const FaultCase fault_cases[] = {
    {"ReadOnlyTargetDir", Needs::nothing,
     [](FaultBoard& fault) {
       if (::geteuid() != 0) {
         // Without root, permissions are enough.
         fs::permissions(fault.at("DISP/WELCOME1.BBS"), fs::perms::all, fs::perm_options::remove);
         fs::permissions(fault.at("DISP/WELCOME1.BBS"), fs::perms::owner_read, fs::perm_options::add);
         const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
         fs::permissions(fault.at("DISP"), writable, fs::perm_options::remove);
       } else if (can_mount()) {
         fault.mount_read_only("DISP");
       } else {
         GTEST_SKIP() << "root ignores permissions, and mounting a read-only file system is not allowed here";
       }
     },
     christmas, true, "Path/File access error", std::nullopt},
    {"DisplayFileIsADirectory", Needs::nothing,
     [](FaultBoard& fault) {
       fs::remove(fault.at("DISP/WELCOME1.BBS"));
       fault.board.make_directory("DISP/WELCOME1.BBS");
     },
     christmas, true, "Path/File access error", std::nullopt},
    // The copy that does not fit goes unnoticed and leaves yesterday's
    // screen whole, which the stamp then stamps.
    {"DiskFullDuringTheCopy", Needs::mounts,
     [](FaultBoard& fault) {
       fault.board.write("HOLIDAY/XMAS.BBS", screen_of(40000));
       fault.mount_tmpfs("DISP", "16k");
       fault.board.write("DISP/WELCOME1.BBS", old_display);
     },
     christmas, false, "", "OLD SCRN1" + credit + "\r\nyesterday\r\n"},
    // The copy and the stamp are one pass: a screen that fits once is
    // installed where a copy and its stamped version beside it would not fit.
    {"ScreenThatFitsOnlyOnce", Needs::mounts,
     [](FaultBoard& fault) {
       fault.board.write("HOLIDAY/XMAS.BBS", screen_of(40000));
       fault.mount_tmpfs("DISP", "64k");
       fault.board.write("DISP/WELCOME1.BBS", old_display);
     },
     christmas, false, "", "XMAS 1992" + credit + screen_of(40000).substr(20)},
    // A device or a FIFO is refused at once: never waited for, never read.
    {"DisplayFileIsDevFull", Needs::nothing, [](FaultBoard& fault) { fault.set(display_at("/dev/", "full")); },
     christmas, true, "Path/File access error", std::nullopt},
    {"DisplayFileIsDevZero", Needs::nothing, [](FaultBoard& fault) { fault.set(display_at("/dev/", "zero")); },
     christmas, true, "Path/File access error", std::nullopt},
    {"DisplayFileIsAFifo", Needs::nothing, [](FaultBoard& fault) { make_fifo(fault, "DISP/WELCOME1.BBS"); }, christmas,
     true, "Path/File access error", std::nullopt},
    {"ScreenIsAFifo", Needs::nothing, [](FaultBoard& fault) { make_fifo(fault, "HOLIDAY/XMAS.BBS"); }, christmas, true,
     "", default_installed},
    {"ScreenIsDevZero", Needs::nothing,
     [](FaultBoard& fault) {
       fs::remove(fault.at("HOLIDAY/XMAS.BBS"));
       fs::create_symlink("/dev/zero", fault.at("HOLIDAY/XMAS.BBS"));
     },
     christmas, true, "", default_installed},
    {"ConfigurationIsAFifo",
     Needs::nothing,
     [](FaultBoard& fault) { make_fifo(fault, "DAYGEM.CFG"); },
     christmas,
     false,
     "",
     std::nullopt,
     {},
     "TRY CREATING A .CFG FILE.  THANKS. ERROR # 75 \r\n"},
    {"ConfigurationIsDevZero",
     Needs::nothing,
     [](FaultBoard& fault) {
       fs::remove(fault.at("DAYGEM.CFG"));
       fs::create_symlink("/dev/zero", fault.at("DAYGEM.CFG"));
     },
     christmas,
     false,
     "",
     std::nullopt,
     {},
     "TRY CREATING A .CFG FILE.  THANKS. ERROR # 75 \r\n"},
    {"SourceDirMissing", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.screen_dir = "NOSUCH\\";
       fault.set(config);
     },
     christmas, true, "Path not found", std::nullopt},
    {"TargetDirMissingBelowAnExistingOne", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.display_dir = "DISP\\NEW\\";
       fault.set(config);
     },
     christmas, true, "Path not found", std::nullopt},
    {"SourceDirThroughAFile", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.screen_dir = "HOLIDAY\\XMAS.BBS\\";
       fault.set(config);
     },
     christmas, true, "Path not found", std::nullopt},
    {"TargetDirThroughAFile", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.display_dir = "DISP\\WELCOME1.BBS\\";
       fault.set(config);
     },
     christmas, true, "Path not found", std::nullopt},
    {"WildCardInTheScreenName", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.entries = {"SPRING?.BBS"};
       fault.set(config);
     },
     ordinary_day, true, "", default_installed},
    {"WildCardInTheSourceDir", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.screen_dir = "HOLI*\\";
       fault.set(config);
     },
     christmas, true, "Bad file name", std::nullopt},
    {"WildCardInTheDisplayName", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.display_file = "WELCOME*.BBS";
       fault.set(config);
     },
     christmas, true, "Bad file name", std::nullopt},
    // The copy's failure goes unnoticed; the stamp then finds yesterday's screen, whole.
    {"ScreenVanishesBeforeTheCopy",
     Needs::nothing,
     vanishing_interpreter,
     christmas,
     false,
     "",
     "OLD SCRN1" + credit + "\r\nyesterday\r\n",
     {"HOLIDAY/XMAS.BBS"}},
    {"ScreenVanishesBeforeTheFirstCopy",
     Needs::nothing,
     [](FaultBoard& fault) {
       vanishing_interpreter(fault);
       fs::remove(fault.at("DISP/WELCOME1.BBS"));
     },
     christmas,
     true,
     "",
     default_installed,
     {"HOLIDAY/XMAS.BBS"}},
    // What a sibling meets leaves the display file's outcome alone.
    {"DiskFullDuringASiblingsCopy",
     Needs::mounts,
     [](FaultBoard& fault) {
       fault.board.write("HOLIDAY/XMAS.ASC", screen_of(40000));
       fault.board.write("HOLIDAY/DAYGEM.ASC", default_screen);
       fault.mount_tmpfs("DISP", "16k");
       fault.board.write("DISP/WELCOME1.BBS", old_display);
       fault.board.write("DISP/WELCOME1.ASC", old_display);
     },
     christmas,
     false,
     "",
     "XMAS 1992" + credit + "\r\nMerry Christmas\r\n",
     {},
     "Adding credits to file...\r\nXMAS.ASC NOT COPIED TO WELCOME1.ASC: DISK FULL\r\n",
     {"--also", "ASC"}},
    {"SiblingIsAFifo",
     Needs::nothing,
     [](FaultBoard& fault) {
       fault.board.write("HOLIDAY/XMAS.ASC", "plain\r\n");
       make_fifo(fault, "DISP/WELCOME1.ASC");
     },
     christmas,
     false,
     "",
     "XMAS 1992" + credit + "\r\nMerry Christmas\r\n",
     {},
     "Adding credits to file...\r\nXMAS.ASC NOT COPIED TO WELCOME1.ASC: PATH/FILE ACCESS ERROR\r\n",
     {"--also", "ASC"}},
    {"SiblingScreenIsAFifo",
     Needs::nothing,
     [](FaultBoard& fault) {
       make_fifo(fault, "HOLIDAY/XMAS.ASC");
       fault.board.write("HOLIDAY/DAYGEM.ASC", "default plain\r\n");
       fault.board.write("DISP/WELCOME1.ASC", "old plain\r\n");
     },
     christmas,
     false,
     "",
     "XMAS 1992" + credit + "\r\nMerry Christmas\r\n",
     {},
     "XMAS.ASC CAN'T BE READ.  DAYGEM.ASC COPIED TO WELCOME1.ASC\r\n",
     {"--also", "ASC"},
     {{"DISP/WELCOME1.ASC", "default plain\r\n"}}},
    {"PlantedSiblingLink",
     Needs::nothing,
     [](FaultBoard& fault) {
       if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link takes root";
       fault.board.write("HOLIDAY/XMAS.ASC", "plain\r\n");
       fault.board.write("SECRET/KEYS", "the keys\n");
       fs::create_symlink(fault.at("SECRET/KEYS"), fault.at("DISP/WELCOME1.ASC"));
       ASSERT_EQ(::lchown(fault.at("DISP/WELCOME1.ASC").c_str(), 4321, 4321), 0);
     },
     christmas,
     false,
     "",
     "XMAS 1992" + credit + "\r\nMerry Christmas\r\n",
     {},
     "XMAS.ASC NOT COPIED TO WELCOME1.ASC: PATH/FILE ACCESS ERROR\r\n",
     {"--also", "ASC"}},
};

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, EndsAsTheErrorTablesSay) {
  const FaultCase& c = GetParam();
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  if (c.needs == Needs::mounts && !can_mount())
    GTEST_SKIP() << "mounting a small file system needs root and a mount namespace of its own";

  FaultBoard fault;
  c.arrange(fault);
  if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
  std::string display = fault.config().display_path();
  std::replace(display.begin(), display.end(), '\\', '/');
  const bool on_board = !display.starts_with("/");  // not a device such as /dev/full
  const std::string display_file = on_board ? fault.at(display) : display;
  auto before = fault.board.snapshot();
  // Only a regular file is read here: a FIFO would wait for a writer.
  const bool display_was_file = on_board && fs::is_regular_file(display_file);
  std::optional<std::string> display_before = display_was_file ? fault.board.read(display) : std::nullopt;
  const bool display_was_directory = fs::is_directory(display_file);
  const bool display_was_fifo = fs::is_fifo(display_file);

  std::vector<std::string> environment;
  if (c.vanish.size() > 0) environment.push_back("COMSPEC=" + fault.at("vanish.sh"));
  ProgramRun run = fault.board.run(c.date, environment, c.arguments);

  EXPECT_EQ(run.exit_status, 0) << run.output << run.errors;
  EXPECT_EQ(run.output.find(recovery_notice) != std::string::npos, c.recovers) << run.output;
  if (c.fatal.empty()) {
    EXPECT_EQ(run.output.find(fatal_location), std::string::npos) << run.output;
  } else {
    // The report is the last line: the message, where, and the address "1A2B:3C4D".
    std::size_t report = run.output.rfind("\r\n" + c.fatal + fatal_location);
    ASSERT_NE(report, std::string::npos) << run.output;
    EXPECT_EQ(run.output.size(), report + 2 + c.fatal.size() + fatal_location.size() + 11) << run.output;
  }

  auto after = fault.board.snapshot();
  for (const auto& name : c.vanish) before.erase(name);
  for (const auto& [name, bytes] : c.siblings) {
    EXPECT_EQ(after[name], bytes) << name;
    before.erase(name);
    after.erase(name);
  }
  before.erase(display);
  after.erase(display);
  EXPECT_EQ(after, before) << "the screens and the configuration are as they were";
  if (!c.shown.empty()) {
    EXPECT_TRUE(run.output.ends_with(c.shown)) << run.output;
  }
  if (c.installed) {
    EXPECT_EQ(fault.board.read(display), *c.installed);
  } else if (display_was_fifo) {
    EXPECT_TRUE(fs::is_fifo(display_file));
  } else if (display_was_directory) {
    EXPECT_TRUE(fs::is_directory(display_file));
    EXPECT_TRUE(fs::is_empty(display_file));
  } else if (display_was_file) {
    EXPECT_EQ(fault.board.read(display), display_before) << "the display file is as it was";
  }
}

INSTANTIATE_TEST_SUITE_P(RealFileSystem, FaultTest, ::testing::ValuesIn(fault_cases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
}  // namespace daygem::testing
