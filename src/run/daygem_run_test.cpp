#include "run/daygem_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/memory/memory_platform.h"
#include "support/memory_run_board.h"
#include "textfile/file_replacement.h"
#include "textfile/replacement_set.h"

namespace daygem {
namespace {

using namespace run_test;
using Op = MemoryFileSystem::Op;

TEST(DaygemRun, NoConfigurationFileEndsWithTheFailureLine) {
  MemoryPlatform memory;
  memory.console = MemoryConsole({80, 25}, false);
  EXPECT_EQ(run_daygem(memory.platform), 0);
  EXPECT_EQ(memory.console.stdout_bytes, "TRY CREATING A .CFG FILE.  THANKS. ERROR # 53 \r\n");
  EXPECT_EQ(memory.console.keys_read, 0);
}

TEST(DaygemRun, ClearsTheScreenAndRestoresItAtTheEnd) {
  MemoryPlatform memory;
  for (auto& row : memory.console.cells)
    for (auto& cell : row) cell = {'#', 0x4F};
  run_daygem(memory.platform);
  EXPECT_EQ(memory.console.row_text(25), std::string(80, ' '));
  EXPECT_EQ(memory.console.cells[24][0].attribute, 0x07);
  EXPECT_EQ(memory.console.shown(1), "TRY CREATING A .CFG FILE.  THANKS. ERROR # 53");
  EXPECT_TRUE(memory.console.cursor_visible);
  EXPECT_TRUE(memory.console.restored);
  EXPECT_EQ(memory.console.keys_read, 0);
}

TEST(DaygemRun, StampThatFailsToReachTheDiskTakesTheRecovery) {
  MemoryBoard board;
  // The copy and the stamp are one pass: its flush is the one that fails.
  board.memory.files.fail_next(Op::flush, FileFault::disk_full);
  run_daygem(board.memory.platform);
  EXPECT_EQ(board.copies(), 2);
  EXPECT_NE(board.memory.console.stdout_bytes.find("XMAS.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS\r\ndaygem.bbs\r\n"),
            std::string::npos)
      << board.memory.console.stdout_bytes;
  EXPECT_EQ(board.display(), "DEFAULT12" + credit + "\r\ndefault\r\n");
  EXPECT_EQ(board.memory.files.open_handles(), 0);
}

TEST(DaygemRun, SecondFailureEndsWithTheFatalReportAndClosesEverything) {
  MemoryBoard board;
  board.memory.files.fail_next(Op::flush, FileFault::disk_full);  // the stamp's
  board.memory.files.fail_next(Op::flush, FileFault::disk_full);  // the recovery's stamp's
  EXPECT_EQ(run_daygem(board.memory.platform), 0);
  EXPECT_EQ(board.copies(), 2);
  const std::string& out = board.memory.console.stdout_bytes;
  EXPECT_NE(out.find("\r\nDisk full in line No line number in module DAYGEMMN at address "), std::string::npos) << out;
  EXPECT_EQ(board.memory.files.open_handles(), 0);
}

// Without an interpreter the copy and the stamp are one new file beside the
// display file, flushed once and renamed once; the console tells both steps.
TEST(DaygemRun, BuiltInCopyAndStampAreOnePass) {
  MemoryBoard board;
  run_daygem(board.memory.platform);
  EXPECT_EQ(board.display(), "XMAS 1992" + credit + "\r\nxmas\r\n");
  EXPECT_EQ(board.memory.files.replaced, std::vector<std::string>{"D\\WELCOME1.BBS+"});
  EXPECT_EQ(board.memory.files.flushed.size(), 1u);
  EXPECT_NE(board.memory.console.stdout_bytes.find(
                "XMAS.BBS\r\n        1 file(s) copied.\r\nOne moment please...\r\nAdding credits to file...\r\n"),
            std::string::npos)
      << board.memory.console.stdout_bytes;
}

TEST(DaygemRun, SecondRunOnTheBoardWaitsForTheFirst) {
  MemoryBoard board;
  bool locked_during_copy = false;
  board.memory.commands.variables["COMSPEC"] = "C:\\DOS\\COMMAND.COM";
  board.memory.commands.on_start = [&](const MemoryCommandRunner::Started&) {
    locked_during_copy = board.memory.files.is_locked("DAYGEM.CFG");
  };
  run_daygem(board.memory.platform);
  EXPECT_TRUE(locked_during_copy);
  EXPECT_FALSE(board.memory.files.is_locked("DAYGEM.CFG"));
}

// Runs of other configurations that write beside the same display file take turns too.
TEST(DaygemRun, DisplayDirectoryIsHeldThroughTheCopyAndTheStamp) {
  MemoryBoard board;
  board.display() = old_display;
  bool held_during_copy = false;
  board.memory.commands.variables["COMSPEC"] = "C:\\DOS\\COMMAND.COM";
  board.memory.commands.on_start = [&](const MemoryCommandRunner::Started&) {
    held_during_copy = board.memory.files.is_locked("D\\");
  };
  run_daygem(board.memory.platform);
  EXPECT_TRUE(held_during_copy);
  // The interpreter's copy is only recorded: the stamp went over the old screen.
  EXPECT_EQ(board.display(), "OLD SCRN1" + credit + "\r\nyesterday\r\n");
  EXPECT_FALSE(board.memory.files.is_locked("D\\"));
  EXPECT_EQ(board.memory.files.open_handles(), 0);
}

// Another run keeps the board: a line says so, the run waits as long as it
// is told, then says it gives up; nothing on the board has changed. All the
// waits of a run share the one it is told.
// Long by its one data table: what is held, the wait and what the run says.
TEST(DaygemRun, BoardHeldByAnotherRunIsWaitedForThenLeftAlone) {
  const std::string config_waits = "DAYGEM.CFG IS IN USE BY ANOTHER RUN.  WAITING UP TO 600 SECONDS\r\n";
  const std::string config_gives_up = "DAYGEM.CFG IS STILL IN USE.  GIVING UP, NOTHING CHANGED\r\n";
  const std::string directory_waits = "ANOTHER RUN IS WRITING BESIDE D\\WELCOME1.BBS.  WAITING UP TO 1 SECOND\r\n";
  const std::string directory_gives_up =
      "OTHER RUN STILL WRITING BESIDE D\\WELCOME1.BBS.  GIVING UP, NOTHING CHANGED\r\n";
  const std::string file_waits = "ANOTHER RUN IS WRITING D\\WELCOME1.BBS.  WAITING UP TO 1 SECOND\r\n";
  const std::string file_gives_up = "OTHER RUN STILL WRITING D\\WELCOME1.BBS.  GIVING UP, NOTHING CHANGED\r\n";
  const std::string display_identity = std::string(MemoryFileSystem::identity_turn) + "D\\WELCOME1.BBS";
  const std::string installed = "XMAS 1992" + credit + "\r\nxmas\r\n";
  struct Case {
    std::vector<std::string> held;
    int wait;
    bool lets_go;
    std::string out_start;  // empty: the run's own output from its start
    std::string out_end;    // empty: the run's own output to its end
    std::vector<int> waits;
    int let_go_after = 0;  // milliseconds
  } cases[] = {
      {{"daygem.cfg"}, 600, false, config_waits + config_gives_up, config_gives_up, {0, 600'000}},
      {{"DAYGEM.CFG"}, 0, false, config_gives_up, config_gives_up, {0}},
      {{"DAYGEM.CFG"}, 600, true, config_waits + "Welcome JANE from OWL.", "", {0, 600'000, 0, 0}},
      {{"d/"}, 1, false, "Welcome JANE from OWL.", "1992\r\n" + directory_waits + directory_gives_up, {0, 0, 1000}},
      {{"D\\"}, 1, true, "Welcome JANE from OWL.", "", {0, 0, 1000, 0}},
      // Another name of the display file, in another directory, held by a run of another board.
      {{display_identity},
       1,
       false,
       "Welcome JANE from OWL.",
       "1992\r\n" + file_waits + file_gives_up,
       {0, 0, 0, 1000}},
      {{display_identity}, 1, true, "Welcome JANE from OWL.", "", {0, 0, 0, 1000}},
      // One wait for the run: what the configuration's took, the directory's can't.
      {{"DAYGEM.CFG", "D\\"},
       2,
       true,
       "DAYGEM.CFG IS IN USE BY ANOTHER RUN.  WAITING UP TO 2 SECONDS\r\nWelcome JANE from OWL.",
       "1992\r\n" + directory_waits + directory_gives_up,
       {0, 2000, 0, 500},
       1500},
  };
  for (const Case& c : cases) {
    const std::string label = c.held.front() + " held, wait " + std::to_string(c.wait);
    MemoryBoard board;
    board.display() = old_display;
    const auto before = board.memory.files.files;
    board.memory.files.held_elsewhere = c.held;
    board.memory.files.holders_let_go_in_wait = c.lets_go;
    board.memory.files.let_go_after = std::chrono::milliseconds(c.let_go_after);
    EXPECT_EQ(run_daygem(board.memory.platform, "DAYGEM.CFG", c.wait), 0) << label;
    const std::string& out = board.memory.console.stdout_bytes;
    EXPECT_TRUE(out.starts_with(c.out_start)) << label << ": " << out;
    if (c.out_end.empty()) {
      EXPECT_EQ(board.display(), installed) << label;
      EXPECT_TRUE(out.ends_with("Adding credits to file...\r\n")) << label << ": " << out;
    } else {
      EXPECT_EQ(board.memory.files.files, before) << label;
      EXPECT_TRUE(out.ends_with(c.out_end)) << label << ": " << out;
    }
    EXPECT_EQ(board.memory.files.lock_waits, c.waits) << label;
    EXPECT_EQ(board.memory.files.open_handles(), 0) << label;
  }
}

// A lock file another user planted neither stops the run nor steers it:
// root makes its own in its place, any other run goes on without it; a
// line says which.
TEST(DaygemRun, PlantedLockFileIsSaidAndNeverStopsTheRun) {
  const std::string installed = "XMAS 1992" + credit + "\r\nxmas\r\n";
  for (bool root : {false, true}) {
    MemoryBoard board;
    board.display() = old_display;
    board.memory.files.root = root;
    board.memory.files.user_names[4321] = "mallory";
    board.memory.files.foreign_locks = {{"D\\", 4321}};
    run_daygem(board.memory.platform);
    EXPECT_EQ(board.display(), installed) << root;
    const std::string line = std::string("LOCK D\\.daygem-lock IS mallory'S, NOT THIS BOARD'S.  ") +
                             (root ? "MADE AFRESH" : "GOING ON WITHOUT IT") + "\r\n";
    EXPECT_NE(board.memory.console.stdout_bytes.find(line), std::string::npos)
        << root << ": " << board.memory.console.stdout_bytes;
    EXPECT_EQ(board.memory.files.open_handles(), 0);
  }
}

// A display link another user planted: nothing is written through it, by the
// built-in COPY or by an interpreter, and the run ends in its report.
TEST(DaygemRun, PlantedDisplayLinkIsNeverWrittenThrough) {
  for (bool interpreter : {false, true}) {
    MemoryBoard board;
    board.memory.files.files.erase("D\\WELCOME1.BBS");
    board.memory.files.files["ROOT\\KEYS"] = "the keys";
    board.memory.files.links["D\\WELCOME1.BBS"] = "ROOT\\KEYS";
    board.memory.files.refused_links["D\\WELCOME1.BBS"] = {"D/WELCOME1.BBS", 4321, "ROOT/KEYS", 0};
    if (interpreter) board.memory.commands.variables["COMSPEC"] = "C:\\DOS\\COMMAND.COM";
    EXPECT_EQ(run_daygem(board.memory.platform), 0);
    EXPECT_EQ(board.memory.files.files.at("ROOT\\KEYS"), "the keys") << interpreter;
    EXPECT_TRUE(board.memory.commands.started.empty()) << interpreter;
    const std::string& out = board.memory.console.stdout_bytes;
    EXPECT_NE(out.find("XMAS.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\nPath/File access error in line"), std::string::npos) << out;
  }
}

/// A disk on which another user swaps the screen for a link to a secret
/// just before the run's `swap_at`-th open of it.
class SwappingFiles : public MemoryFileSystem {
 public:
  explicit SwappingFiles(int swap_at) : swap_at_(swap_at) {}
  FileFault open_read(std::string_view name, FileHandle& handle) override {
    if (name == "H\\XMAS.BBS" && ++opens_ == swap_at_) {
      files.erase("H\\XMAS.BBS");
      links["H\\XMAS.BBS"] = "SECRET\\KEYS";
    }
    return MemoryFileSystem::open_read(name, handle);
  }

 private:
  int swap_at_;
  int opens_ = 0;
};

// The screen the run judged is the one it copies: a link swapped in after
// the judgement is never read, at the probe or at the copy.
TEST(DaygemRun, AScreenSwappedAfterItsJudgementIsNeverCopied) {
  struct Case {
    int swap_at;
    std::string display_starts;
    std::string said;
  } cases[] = {
      {1, "DEFAULT12", "XMAS.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS"},
      {2, "OLD", "Access is denied."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swap_at);
    MemoryBoard board;
    SwappingFiles files(c.swap_at);
    files.files = board.memory.files.files;
    files.files["SECRET\\KEYS"] = "ssh-ed25519 the keys\r\n";
    files.files["D\\WELCOME1.BBS"] = "OLD\r\n";
    Platform platform{files, board.memory.clock, board.memory.commands, board.memory.console};
    EXPECT_EQ(run_daygem(platform), 0);
    const std::string& display = files.files["D\\WELCOME1.BBS"];
    EXPECT_TRUE(display.starts_with(c.display_starts)) << display;
    EXPECT_EQ(display.find("keys"), std::string::npos) << display;
    EXPECT_NE(board.memory.console.stdout_bytes.find(c.said), std::string::npos) << board.memory.console.stdout_bytes;
  }
}

}  // namespace
}  // namespace daygem
