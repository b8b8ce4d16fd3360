// The run killed or failing at each of its operations, and on a full disk:
// the board shows a whole screen, and the next run finishes what was left.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/memory/memory_platform.h"
#include "run/daygem_run.h"
#include "support/memory_run_board.h"
#include "textfile/file_replacement.h"
#include "textfile/replacement_set.h"

namespace daygem {
namespace {

using namespace run_test;
using Op = MemoryFileSystem::Op;

// A kill at each operation of a run, in the copy or in the stamp: the board
// shows yesterday's screen, today's copied or today's stamped; the next run
// cleans up and installs today's.
TEST(DaygemRun, KilledAtAnyOperationLeavesAWholeScreen) {
  int operations = 0;
  {
    MemoryBoard board;
    board.display() = old_display;
    run_daygem(board.memory.platform);
    operations = board.memory.files.operations;
  }
  ASSERT_GT(operations, 10);
  for (int kill = 1; kill <= operations; ++kill) {
    MemoryBoard board;
    board.display() = old_display;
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
    board.display() = old_display;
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
      board.display() = old_display;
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
      board.display() = old_display;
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
    board.display() = old_display;
    board.memory.files.disk_space = space;
    EXPECT_EQ(run_daygem(board.memory.platform), 0);
    expect_whole(board, std::to_string(space) + " bytes free");
    EXPECT_EQ(board.memory.files.files.size(), 4u) << space;
  }
}

}  // namespace
}  // namespace daygem
