#include "check/board_setup.h"

#include <gtest/gtest.h>

#include "check/check_run.h"
#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

int run_redirected(MemoryPlatform& memory, const std::vector<std::string>& args) {
  MemoryConsole redirected({}, false);
  Platform platform{memory.files, memory.clock, memory.commands, redirected};
  return run_check(platform, args);
}

// Any operation failing, with any fault: each file is whole or not there,
// nothing stays open, and the status says whether the board is whole.
TEST(BoardSetup, FailureAtAnyOperationLeavesNoPart) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--init"}, std::vector<std::string>{"--write-calendar"},
        std::vector<std::string>{"--write-calendar", "SE"}}) {
    SCOPED_TRACE(args.back());
    MemoryPlatform whole;
    ASSERT_EQ(run_redirected(whole, args), 0);
    ASSERT_FALSE(whole.files.files.empty());
    int operations = whole.files.operations;
    ASSERT_GT(operations, 3);
    for (FileFault fault : {FileFault::disk_full, FileFault::access_refused}) {
      for (int failing = 1; failing <= operations; ++failing) {
        const std::string label = "operation " + std::to_string(failing) + " failing";
        MemoryPlatform memory;
        memory.files.fail_at = MemoryFileSystem::FailAt{failing, fault};
        int status = run_redirected(memory, args);
        for (const auto& [name, bytes] : memory.files.files) EXPECT_EQ(bytes, whole.files.files[name]) << label << name;
        EXPECT_EQ(memory.files.open_handles(), 0) << label;
        if (status == 0) {
          EXPECT_EQ(memory.files.files, whole.files.files) << label;
        } else {
          EXPECT_EQ(status, 1) << label;
        }
        // A second try finishes the board, keeping what the first made.
        memory.files.fail_at.reset();
        if (args.front() == "--init" && !memory.files.files.count("DAYGEM.CFG")) {
          EXPECT_EQ(run_redirected(memory, args), 0) << label;
          EXPECT_EQ(memory.files.files, whole.files.files) << label;
        }
      }
    }
  }
}

}  // namespace
}  // namespace daygem
