#include "run/daygem_run.h"

#include <gtest/gtest.h>

#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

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
  EXPECT_EQ(memory.console.row_text(1).substr(0, 46), "TRY CREATING A .CFG FILE.  THANKS. ERROR # 53 ");
  EXPECT_TRUE(memory.console.cursor_visible);
  EXPECT_TRUE(memory.console.restored);
  EXPECT_EQ(memory.console.keys_read, 0);
}

}  // namespace
}  // namespace daygem
