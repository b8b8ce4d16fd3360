#include "run/daygem_run.h"

#include <gtest/gtest.h>

#include "platform/builtin_copy.h"
#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

using Op = MemoryFileSystem::Op;

const std::string credit = "DayGem Ver1.2 Holiday Screen Swapper by Quenlor";

/// A Christmas board in memory whose interpreter copies with the built-in COPY.
struct MemoryBoard {
  MemoryPlatform memory;
  int copies = 0;
  std::function<void()> after_copy;
  MemoryBoard() {
    memory.console = MemoryConsole({80, 25}, false);
    memory.files.files["DAYGEM.CFG"] = "OWL\r\nJANE\r\nWELCOME1.BBS\r\nH\\\r\nD\\\r\n0\r\n";
    memory.files.files["H\\XMAS.BBS"] = "XMAS 1992\r\nxmas\r\n";
    memory.files.files["H\\DAYGEM.BBS"] = "DEFAULT12\r\ndefault\r\n";
    memory.interpreter.on_run = [this](std::string_view text) {
      builtin_copy(memory.files, text, [this](std::string_view out) { memory.console.write_stdout(out); });
      ++copies;
      if (after_copy) after_copy();
    };
  }
  std::string& display() { return memory.files.files["D\\WELCOME1.BBS"]; }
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
  // The copy writes in the kernel; the stamp's first write is the one that fails.
  board.after_copy = [&] {
    if (board.copies == 1) board.memory.files.fail_next(Op::write, FileFault::disk_full);
  };
  run_daygem(board.memory.platform);
  EXPECT_EQ(board.copies, 2);
  EXPECT_NE(board.memory.console.stdout_bytes.find("XMAS.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS\r\ndaygem.bbs\r\n"),
            std::string::npos)
      << board.memory.console.stdout_bytes;
  EXPECT_EQ(board.display(), "DEFAULT12" + credit + "\r\ndefault\r\n");
  EXPECT_EQ(board.memory.files.open_handles(), 0);
}

TEST(DaygemRun, SecondFailureEndsWithTheFatalReportAndClosesEverything) {
  MemoryBoard board;
  board.after_copy = [&] { board.memory.files.fail_next(Op::write, FileFault::disk_full); };
  EXPECT_EQ(run_daygem(board.memory.platform), 0);
  EXPECT_EQ(board.copies, 2);
  const std::string& out = board.memory.console.stdout_bytes;
  EXPECT_NE(out.find("\r\nDisk full in line No line number in module DAYGEMMN at address "), std::string::npos) << out;
  EXPECT_EQ(board.memory.files.open_handles(), 0);
}

}  // namespace
}  // namespace daygem
