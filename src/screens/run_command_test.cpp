#include "screens/run_command.h"

#include <gtest/gtest.h>

#include "platform/memory/memory_platform.h"
#include "support/raised_error.h"
#include "core/errors.h"

namespace daygem {
namespace {

TEST(RunCommand, LengthLimitAndStartFailures) {
  struct Case {
    const char* name;
    std::size_t length;
    CommandStart start;
    int error;
    std::size_t commands_run;
  } cases[] = {
      {"124 characters run", 124, CommandStart::started, 0, 1},
      {"125 characters are refused unrun", 125, CommandStart::started, 5, 0},
      {"interpreter missing", 20, CommandStart::failed, 5, 1},
      {"no memory to start it", 20, CommandStart::no_memory, 7, 1},
  };
  for (const Case& c : cases) {
    MemoryPlatform memory;
    Console console(memory.console);
    memory.interpreter.result = c.start;
    std::string text = "COPY " + std::string(c.length - 5, 'A');
    EXPECT_EQ(raised_by([&] { run_command(memory.interpreter, console, text); }), c.error) << c.name;
    EXPECT_EQ(memory.interpreter.commands.size(), c.commands_run) << c.name;
  }
}

TEST(RunCommand, CursorStandsAtThePrintPositionWhileTheCommandRuns) {
  MemoryPlatform memory;
  Console console(memory.console);
  console.clear_screen();
  console.print_line("XMAS.BBS");
  std::optional<CellPosition> seen;
  bool visible = false;
  memory.interpreter.on_run = [&](std::string_view) {
    seen = memory.console.cursor_at;
    visible = memory.console.cursor_visible;
    memory.console.cursor_at = {3, 1};  // the command printed one line
  };
  run_command(memory.interpreter, console, "COPY A B");
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->row, 2);
  EXPECT_EQ(seen->column, 1);
  EXPECT_TRUE(visible);
  EXPECT_EQ(console.row(), 3);
  EXPECT_FALSE(memory.console.cursor_visible);
}

}  // namespace
}  // namespace daygem
