#include "run/daygem_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/memory/memory_platform.h"
#include "support/memory_board.h"
#include "textfile/file_replacement.h"
#include "textfile/replacement_set.h"

namespace daygem {
namespace {

using Op = MemoryFileSystem::Op;

const std::string credit = "DayGem Ver1.2 Holiday Screen Swapper by Quenlor";

/// A Christmas board in memory, without COMSPEC: the built-in COPY copies.
struct MemoryBoard {
  MemoryPlatform memory;
  MemoryBoard() {
    memory.console = MemoryConsole({80, 25}, false);
    testing::BoardConfig config;
    config.board = "OWL";
    config.sysop = "JANE";
    config.screen_dir = "H\\";
    config.display_dir = "D\\";
    config.count = "0";
    put_board(memory.files, testing::christmas_board(config, "XMAS 1992\r\nxmas\r\n", "DEFAULT12\r\ndefault\r\n"));
  }
  std::string& display() { return memory.files.files["D\\WELCOME1.BBS"]; }
  /// How many copies the built-in COPY reported done.
  int copies() const {
    int count = 0;
    const std::string& out = memory.console.stdout_bytes;
    for (std::size_t at = out.find("1 file(s) copied."); at != std::string::npos;
         at = out.find("1 file(s) copied.", at + 1))
      ++count;
    return count;
  }
};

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
  board.display() = "OLD SCRN1\r\nyesterday\r\n";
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
    board.display() = "OLD SCRN1\r\nyesterday\r\n";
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
    board.display() = "OLD SCRN1\r\nyesterday\r\n";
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

/// What the board may show after a run stopped or failed anywhere: one of
/// these, never a part of one.
std::vector<std::string> whole_screens() {
  return {"OLD SCRN1\r\nyesterday\r\n", "OLD SCRN1" + credit + "\r\nyesterday\r\n",
          "XMAS 1992\r\nxmas\r\n",      "XMAS 1992" + credit + "\r\nxmas\r\n",
          "DEFAULT12\r\ndefault\r\n",   "DEFAULT12" + credit + "\r\ndefault\r\n"};
}

/// The board's files but for the display file, which must be one of whole_screens().
void expect_whole(MemoryBoard& board, const std::string& label) {
  const std::vector<std::string> whole = whole_screens();
  EXPECT_NE(std::find(whole.begin(), whole.end(), board.display()), whole.end()) << label << ": " << board.display();
}

// A kill at each operation of a run, in the copy or in the stamp: the board
// shows yesterday's screen, today's copied or today's stamped; the next run
// cleans up and installs today's.
TEST(DaygemRun, KilledAtAnyOperationLeavesAWholeScreen) {
  int operations = 0;
  {
    MemoryBoard board;
    board.display() = "OLD SCRN1\r\nyesterday\r\n";
    run_daygem(board.memory.platform);
    operations = board.memory.files.operations;
  }
  ASSERT_GT(operations, 10);
  for (int kill = 1; kill <= operations; ++kill) {
    MemoryBoard board;
    board.display() = "OLD SCRN1\r\nyesterday\r\n";
    board.memory.files.kill_at = kill;
    EXPECT_THROW(run_daygem(board.memory.platform), MemoryFileSystem::Killed) << kill;
    expect_whole(board, "killed at operation " + std::to_string(kill));
    EXPECT_NE(board.display(), "DEFAULT12\r\ndefault\r\n") << kill;
    EXPECT_NE(board.display(), "XMAS 1992\r\nxmas\r\n") << kill << ": copied in one pass with the stamp, never alone";

    MemoryBoard next;
    next.memory.files.files = board.memory.files.files;
    run_daygem(next.memory.platform);
    EXPECT_EQ(next.display(), "XMAS 1992" + credit + "\r\nxmas\r\n") << kill;
    EXPECT_EQ(next.memory.files.files.size(), 4u) << kill << ": the killed run's leftovers are gone";
  }
}

// A display file with another name is rewritten in place: a kill there may
// leave a part, but the next run finishes it from the journal before
// anything else, the interpreter's copy included.
TEST(DaygemRun, KilledRewriteInPlaceIsWholeBeforeTheNextRunCopies) {
  int operations = 0;
  int torn = 0;
  for (int kill = 1; operations == 0 || kill <= operations; ++kill) {
    MemoryBoard board;
    board.display() = "OLD SCRN1\r\nyesterday\r\n";
    board.memory.files.hard_links["D\\ALSO.BBS"] = "D\\WELCOME1.BBS";
    board.memory.files.kill_at = kill;
    try {
      run_daygem(board.memory.platform);
      break;
    } catch (const MemoryFileSystem::Killed&) {
      operations = std::max(operations, kill + 1);
    }
    const std::vector<std::string> whole = whole_screens();
    if (std::find(whole.begin(), whole.end(), board.display()) == whole.end()) ++torn;

    MemoryBoard next;
    next.memory.files.files = board.memory.files.files;
    next.memory.files.hard_links = board.memory.files.hard_links;
    next.memory.commands.variables["COMSPEC"] = "C:\\DOS\\COMMAND.COM";
    std::string at_the_copy;
    next.memory.commands.on_start = [&](const MemoryCommandRunner::Started&) { at_the_copy = next.display(); };
    run_daygem(next.memory.platform);
    EXPECT_NE(std::find(whole.begin(), whole.end(), at_the_copy), whole.end())
        << "killed at " << kill << ", the interpreter found: " << at_the_copy;
  }
  EXPECT_GT(torn, 0) << "no kill fell inside a rewrite";
}

// Any operation of a rewrite in place failing, the opening of the file
// looked at among them: whole once the next start has played what journal
// the failure left, both names alike, nothing left open.
TEST(DaygemRun, FailedOperationOfARewriteInPlaceIsWholeOnceFinished) {
  int operations = 0;
  {
    MemoryBoard board;
    board.memory.files.hard_links["D\\ALSO.BBS"] = "D\\WELCOME1.BBS";
    run_daygem(board.memory.platform);
    operations = board.memory.files.operations;
  }
  for (FileFault fault : {FileFault::disk_full, FileFault::other, FileFault::access_refused}) {
    for (int failing = 1; failing <= operations; ++failing) {
      MemoryBoard board;
      board.display() = "OLD SCRN1\r\nyesterday\r\n";
      board.memory.files.hard_links["D\\ALSO.BBS"] = "D\\WELCOME1.BBS";
      board.memory.files.fail_at = MemoryFileSystem::FailAt{failing, fault};
      EXPECT_EQ(run_daygem(board.memory.platform), 0);
      const std::string label = "operation " + std::to_string(failing) + " failing";
      EXPECT_EQ(board.memory.files.open_handles(), 0) << label;
      board.memory.files.fail_at.reset();
      EXPECT_TRUE(finish_rewrite(board.memory.files, "D\\WELCOME1.BBS")) << label;
      expect_whole(board, label);
      EXPECT_EQ(*board.memory.files.find("D\\ALSO.BBS"), board.display()) << label;
      EXPECT_EQ(board.memory.files.files.size(), 4u) << label << ": no journal is left once it is played";
    }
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

// Any operation failing, with any fault: never a part of a screen, nothing
// left beside it, nothing left open.
TEST(DaygemRun, FailedOperationLeavesAWholeScreenAndNothingBeside) {
  int operations = 0;
  {
    MemoryBoard board;
    run_daygem(board.memory.platform);
    operations = board.memory.files.operations;
  }
  for (FileFault fault : {FileFault::disk_full, FileFault::other, FileFault::access_refused}) {
    for (int failing = 1; failing <= operations; ++failing) {
      MemoryBoard board;
      board.display() = "OLD SCRN1\r\nyesterday\r\n";
      board.memory.files.fail_at = MemoryFileSystem::FailAt{failing, fault};
      EXPECT_EQ(run_daygem(board.memory.platform), 0);
      const std::string label = "operation " + std::to_string(failing) + " failing";
      expect_whole(board, label);
      EXPECT_EQ(board.memory.files.files.size(), 4u) << label;
      EXPECT_EQ(board.memory.files.open_handles(), 0) << label;
    }
  }
}

// A full disk: the copy that does not fit leaves yesterday's screen whole;
// one that fits with no room for its stamped version is never installed half.
TEST(DaygemRun, FullDiskKeepsTheOldScreenWhole) {
  for (std::size_t space = 0; space < 80; ++space) {
    MemoryBoard board;
    board.display() = "OLD SCRN1\r\nyesterday\r\n";
    board.memory.files.disk_space = space;
    EXPECT_EQ(run_daygem(board.memory.platform), 0);
    expect_whole(board, std::to_string(space) + " bytes free");
    EXPECT_EQ(board.memory.files.files.size(), 4u) << space;
  }
}

/// The Christmas board with plain-text and RIP forms of its screens and of
/// its display file; the default screen has a plain-text form only.
struct SetBoard : MemoryBoard {
  SetBoard() {
    display() = "OLD SCRN1\r\nyesterday\r\n";
    memory.files.files["H\\XMAS.ASC"] = "XMAS 1992\r\nplain xmas\r\n";
    memory.files.files["H\\XMAS.RIP"] = "!|*xmas rip\r\n";
    memory.files.files["H\\DAYGEM.ASC"] = "DEFAULT12\r\nplain default\r\n";
    memory.files.files["D\\WELCOME1.ASC"] = "old plain\r\n";
    memory.files.files["D\\WELCOME1.RIP"] = "!|*old rip\r\n";
  }
  /// What the display file's sibling shows, through links; empty when it holds no bytes.
  std::string sibling(const std::string& extension) {
    const std::string* bytes = memory.files.find("D\\WELCOME1." + extension);
    return bytes ? *bytes : "";
  }
  const std::string& out() const { return memory.console.stdout_bytes; }
};

const std::vector<std::string> asc_and_rip = {"ASC", "RIP"};
const std::string xmas_installed = "XMAS 1992" + credit + "\r\nxmas\r\n";

// Each sibling takes the installed screen's sibling, or else the default's,
// exactly; a line each, after the run's own output.
TEST(DaygemRun, SiblingsFollowTheInstalledScreen) {
  struct Case {
    const char* name;
    std::function<void(SetBoard&)> arrange;
    std::string display;  // afterwards
    std::string asc;
    std::string rip;
    std::string lines;  // the end of the output; empty: no line of the siblings at all
  } cases[] = {
      {"every sibling there", [](SetBoard&) {}, xmas_installed, "XMAS 1992\r\nplain xmas\r\n", "!|*xmas rip\r\n",
       "Adding credits to file...\r\nXMAS.ASC COPIED TO WELCOME1.ASC\r\nXMAS.RIP COPIED TO WELCOME1.RIP\r\n"},
      {"the default's sibling stands in",
       [](SetBoard& board) {
         board.memory.files.files.erase("H\\XMAS.ASC");
         board.memory.files.files["H\\DAYGEM.RIP"] = "!|*default rip\r\n";
         board.memory.files.files.erase("H\\XMAS.RIP");
       },
       xmas_installed, "DEFAULT12\r\nplain default\r\n", "!|*default rip\r\n",
       "XMAS.ASC DOESN'T EXIST.  DAYGEM.ASC COPIED TO WELCOME1.ASC\r\n"
       "XMAS.RIP DOESN'T EXIST.  DAYGEM.RIP COPIED TO WELCOME1.RIP\r\n"},
      {"neither sibling there", [](SetBoard& board) { board.memory.files.files.erase("H\\XMAS.RIP"); }, xmas_installed,
       "XMAS 1992\r\nplain xmas\r\n", "!|*old rip\r\n",
       "XMAS.RIP DOESN'T EXIST, DAYGEM.RIP DOESN'T EXIST.  WELCOME1.RIP LEFT AS IT IS\r\n"},
      {"a sibling display file not there yet",
       [](SetBoard& board) { board.memory.files.files.erase("D\\WELCOME1.RIP"); }, xmas_installed,
       "XMAS 1992\r\nplain xmas\r\n", "!|*xmas rip\r\n", "XMAS.RIP COPIED TO WELCOME1.RIP\r\n"},
      {"a sibling screen that can't be read",
       [](SetBoard& board) {
         board.memory.files.files.erase("H\\XMAS.ASC");
         board.memory.files.specials["H\\XMAS.ASC"] = EntryKind::fifo;
       },
       xmas_installed, "DEFAULT12\r\nplain default\r\n", "!|*xmas rip\r\n",
       "XMAS.ASC CAN'T BE READ.  DAYGEM.ASC COPIED TO WELCOME1.ASC\r\nXMAS.RIP COPIED TO WELCOME1.RIP\r\n"},
      // The recovery installed the default screen: its set goes with it.
      {"the recovery's screen", [](SetBoard& board) { board.memory.files.files.erase("H\\XMAS.BBS"); },
       "DEFAULT12" + credit + "\r\ndefault\r\n", "DEFAULT12\r\nplain default\r\n", "!|*old rip\r\n",
       "Adding credits to file...\r\ndaygem.asc COPIED TO WELCOME1.ASC\r\n"
       "daygem.rip DOESN'T EXIST.  WELCOME1.RIP LEFT AS IT IS\r\n"},
      // Nothing was installed: the set stays with yesterday's, as the display file.
      {"a fatal run",
       [](SetBoard& board) {
         board.memory.files.files.erase("H\\XMAS.BBS");
         board.memory.files.files.erase("H\\DAYGEM.BBS");
       },
       "OLD SCRN1\r\nyesterday\r\n", "old plain\r\n", "!|*old rip\r\n", ""},
      {"a sibling display file that is a FIFO",
       [](SetBoard& board) {
         board.memory.files.files.erase("D\\WELCOME1.RIP");
         board.memory.files.specials["D\\WELCOME1.RIP"] = EntryKind::fifo;
       },
       xmas_installed, "XMAS 1992\r\nplain xmas\r\n", "",
       "XMAS.RIP NOT COPIED TO WELCOME1.RIP: PATH/FILE ACCESS ERROR\r\n"},
      {"a full disk",
       // Room for the display file and the plain-text form, not for the RIP one.
       [](SetBoard& board) { board.memory.files.disk_space = xmas_installed.size() + 23 + 5; }, xmas_installed,
       "XMAS 1992\r\nplain xmas\r\n", "!|*old rip\r\n", "XMAS.RIP NOT COPIED TO WELCOME1.RIP: DISK FULL\r\n"},
      {"a planted link",
       [](SetBoard& board) {
         board.memory.files.files.erase("D\\WELCOME1.RIP");
         board.memory.files.files["ROOT\\KEYS"] = "the keys";
         board.memory.files.links["D\\WELCOME1.RIP"] = "ROOT\\KEYS";
         board.memory.files.refused_links["D\\WELCOME1.RIP"] = {"D/WELCOME1.RIP", 4321, "ROOT/KEYS", 0};
       },
       xmas_installed, "XMAS 1992\r\nplain xmas\r\n", "the keys",
       "XMAS.RIP NOT COPIED TO WELCOME1.RIP: PATH/FILE ACCESS ERROR\r\n"},
  };
  for (const Case& c : cases) {
    SetBoard board;
    c.arrange(board);
    EXPECT_EQ(run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip), 0) << c.name;
    EXPECT_EQ(board.display(), c.display) << c.name;
    EXPECT_EQ(board.sibling("ASC"), c.asc) << c.name;
    EXPECT_EQ(board.sibling("RIP"), c.rip) << c.name;
    EXPECT_TRUE(board.out().ends_with(c.lines)) << c.name << ": " << board.out();
    if (c.lines.empty()) {
      EXPECT_EQ(board.out().find("WELCOME1."), std::string::npos) << c.name << ": " << board.out();
    }
    EXPECT_EQ(board.memory.files.open_handles(), 0) << c.name;
    // Whatever the siblings met, the run's own output is what it is without them.
    SetBoard plain;
    c.arrange(plain);
    run_daygem(plain.memory.platform, "DAYGEM.CFG", 0);
    EXPECT_TRUE(board.out().starts_with(plain.out())) << c.name;
    EXPECT_EQ(plain.display(), c.display) << c.name;
  }
}

// A kill at each operation of a run with siblings: each file shows its old
// form or its new one, whole, and the next run finishes the set.
TEST(DaygemRun, KilledAtAnyOperationLeavesAWholeSet) {
  int operations = 0;
  {
    SetBoard board;
    board.memory.files.hard_links["D\\ALSO.ASC"] = "D\\WELCOME1.ASC";
    run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip);
    operations = board.memory.files.operations;
  }
  for (int kill = 1; kill <= operations; ++kill) {
    SetBoard board;
    board.memory.files.hard_links["D\\ALSO.ASC"] = "D\\WELCOME1.ASC";
    board.memory.files.kill_at = kill;
    EXPECT_THROW(run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip), MemoryFileSystem::Killed) << kill;
    expect_whole(board, "killed at operation " + std::to_string(kill));
    EXPECT_TRUE(board.sibling("RIP") == "!|*old rip\r\n" || board.sibling("RIP") == "!|*xmas rip\r\n") << kill;

    SetBoard next;
    next.memory.files.files = board.memory.files.files;
    next.memory.files.hard_links = board.memory.files.hard_links;
    run_daygem(next.memory.platform, "DAYGEM.CFG", 0, asc_and_rip);
    EXPECT_EQ(next.display(), xmas_installed) << kill;
    EXPECT_EQ(next.sibling("ASC"), "XMAS 1992\r\nplain xmas\r\n") << kill;
    EXPECT_EQ(*next.memory.files.find("D\\ALSO.ASC"), "XMAS 1992\r\nplain xmas\r\n") << kill;
    EXPECT_EQ(next.sibling("RIP"), "!|*xmas rip\r\n") << kill;
    EXPECT_EQ(next.memory.files.files.size(), 9u) << kill << ": the killed run's leftovers are gone";
  }
}

// A kill at each operation of a run with siblings, renamed or rewritten in
// place: the set is yesterday's or today's but for a kill between two of
// the renames (or in a rewrite in place, after every journal is whole), and
// the next run's start, before it copies anything, makes it whole.
TEST(DaygemRun, KilledSetIsWholeAtTheNextStart) {
  const std::string old_asc = "old plain\r\n";
  const std::string new_asc = "XMAS 1992\r\nplain xmas\r\n";
  for (bool in_place : {false, true}) {
    // Where the forms take their places in a whole run: one rename after
    // another, then the rewrite in place.
    std::size_t first_rename = 0;
    std::size_t last_change = 0;
    {
      SetBoard board;
      if (in_place) board.memory.files.hard_links["D\\ALSO.ASC"] = "D\\WELCOME1.ASC";
      run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip);
      const auto& kinds = board.memory.files.operation_kinds;
      const auto& names = board.memory.files.operation_names;
      std::vector<std::size_t> renames;
      for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == MemoryFileSystem::Op::replace && names[i].find("daygem-set") == std::string::npos)
          renames.push_back(i);
      ASSERT_EQ(renames.size(), 3u);
      first_rename = renames.front();
      // Nothing is written or flushed between them: a look at a journal's name is all.
      for (std::size_t i = first_rename; i <= renames.back(); ++i)
        EXPECT_TRUE(kinds[i] == MemoryFileSystem::Op::replace || kinds[i] == MemoryFileSystem::Op::facts)
            << "operation " << i + 1 << " on " << names[i];
      last_change = renames.back();
      // In place, the journal's bytes then go over the file, and it goes.
      if (in_place)
        for (std::size_t i = renames.back() + 1; i < kinds.size(); ++i)
          if (names[i].find("WELCOME1.ASC") != std::string::npos) last_change = i;
    }
    int kills = 0;
    int mixed = 0;
    int torn = 0;
    int mixed_outside = 0;  // mixed or torn, killed anywhere but at a rename or a rewrite in place
    for (int kill = 1;; ++kill) {
      SetBoard board;
      if (in_place) board.memory.files.hard_links["D\\ALSO.ASC"] = "D\\WELCOME1.ASC";
      board.memory.files.kill_at = kill;
      try {
        run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip);
        break;
      } catch (const MemoryFileSystem::Killed&) {
      }
      ++kills;
      const std::string label = std::string(in_place ? "in place" : "renamed") + ", killed at " + std::to_string(kill);
      // Which forms show today's screen; a form that is neither day's is torn.
      auto state = [&](SetBoard& b, int& forms_new) {
        const std::vector<std::string> whole = whole_screens();
        bool whole_set = std::find(whole.begin(), whole.end(), b.display()) != whole.end();
        whole_set = whole_set && (b.sibling("ASC") == old_asc || b.sibling("ASC") == new_asc);
        whole_set = whole_set && (b.sibling("RIP") == "!|*old rip\r\n" || b.sibling("RIP") == "!|*xmas rip\r\n");
        forms_new = (b.display() == xmas_installed) + (b.sibling("ASC") == new_asc) +
                    (b.sibling("RIP") == "!|*xmas rip\r\n");
        return whole_set;
      };
      int forms_new = 0;
      const bool whole = state(board, forms_new);
      const bool is_mixed = whole && forms_new != 0 && forms_new != 3;
      torn += !whole;
      mixed += is_mixed;
      // Operation `kill` is the one that never happened.
      const auto at = static_cast<std::size_t>(kill - 1);
      if ((is_mixed || !whole) && !(at > first_rename && at <= last_change)) ++mixed_outside;
      EXPECT_TRUE(whole || in_place) << label << ": only a rewrite in place leaves a part";

      // The next start, and nothing more.
      SetBoard next;
      next.memory.files.files = board.memory.files.files;
      next.memory.files.hard_links = board.memory.files.hard_links;
      finish_set(next.memory.files, {"D\\WELCOME1.BBS", "D\\WELCOME1.ASC", "D\\WELCOME1.RIP"});
      EXPECT_TRUE(state(next, forms_new)) << label << ", after the next start";
      EXPECT_TRUE(forms_new == 0 || forms_new == 3) << label << ", after the next start: " << forms_new << " forms new";
      if (in_place) {
        EXPECT_EQ(*next.memory.files.find("D\\ALSO.ASC"), next.sibling("ASC")) << label;
      }
    }
    EXPECT_EQ(mixed_outside, 0);
    std::cout << (in_place ? "in place" : "renamed") << ": kills " << kills << ", mixed " << mixed << ", torn " << torn
              << "; after the next start: 0 mixed, 0 torn" << std::endl;
  }
}

// Any operation failing with any fault: each sibling old or new, nothing left
// beside, nothing open; a failure among the siblings' operations leaves the
// display file as the run without siblings leaves it.
TEST(DaygemRun, FailedOperationLeavesAWholeSet) {
  int own = 0;
  int operations = 0;
  {
    SetBoard board;
    run_daygem(board.memory.platform);
    own = board.memory.files.operations;
    SetBoard with;
    run_daygem(with.memory.platform, "DAYGEM.CFG", 0, asc_and_rip);
    operations = with.memory.files.operations;
  }
  ASSERT_GT(operations, own + 6);
  for (FileFault fault : {FileFault::disk_full, FileFault::other, FileFault::access_refused}) {
    for (int failing = 1; failing <= operations; ++failing) {
      SetBoard board;
      board.memory.files.fail_at = MemoryFileSystem::FailAt{failing, fault};
      EXPECT_EQ(run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip), 0);
      const std::string label = "operation " + std::to_string(failing) + " failing";
      expect_whole(board, label);
      const std::vector<std::string> asc = {"old plain\r\n", "XMAS 1992\r\nplain xmas\r\n",
                                            "DEFAULT12\r\nplain default\r\n"};
      EXPECT_NE(std::find(asc.begin(), asc.end(), board.sibling("ASC")), asc.end()) << label;
      EXPECT_TRUE(board.sibling("RIP") == "!|*old rip\r\n" || board.sibling("RIP") == "!|*xmas rip\r\n") << label;
      // A failure of a form's own leaves the display file to the set.
      const std::string& on = board.memory.files.operation_names.at(failing - 1);
      if (on.find(".ASC") != std::string::npos || on.find(".RIP") != std::string::npos) {
        EXPECT_EQ(board.display(), xmas_installed) << label << " on " << on;
      }
      // The set's journal a failed removal keeps is the next run's to remove.
      const bool journal_kept = on.ends_with(".daygem-set") && board.memory.files.find(on);
      EXPECT_EQ(board.memory.files.files.size(), journal_kept ? 10u : 9u) << label << " on " << on;
      EXPECT_EQ(board.memory.files.open_handles(), 0) << label;
    }
  }
}

// A disk that fills at any byte: the display file as a run without
// siblings leaves it, each sibling old or new, nothing left beside.
TEST(DaygemRun, FullDiskLeavesAWholeSet) {
  for (std::size_t space = 0; space < 120; ++space) {
    SetBoard board;
    board.memory.files.disk_space = space;
    SetBoard alone;
    alone.memory.files.disk_space = space;
    EXPECT_EQ(run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip), 0);
    run_daygem(alone.memory.platform);
    const std::string label = std::to_string(space) + " bytes free";
    EXPECT_EQ(board.display(), alone.display()) << label;
    EXPECT_TRUE(board.sibling("ASC") == "old plain\r\n" || board.sibling("ASC") == "XMAS 1992\r\nplain xmas\r\n")
        << label;
    EXPECT_TRUE(board.sibling("RIP") == "!|*old rip\r\n" || board.sibling("RIP") == "!|*xmas rip\r\n") << label;
    EXPECT_EQ(board.memory.files.files.size(), 9u) << label;
  }
}

}  // namespace
}  // namespace daygem

namespace daygem {
namespace {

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
