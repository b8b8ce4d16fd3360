/*
 * Checks run_command and command_interpreter against an in-memory platform. The tests set COMSPEC,
 * a start result or a fault, then look at what was started, printed or copied. Where the state
 * during the command matters, an on_start hook captures it, since run_command changes the console
 * again before it returns.
 */
#include "screens/run_command.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/memory/memory_platform.h"
#include "support/raised_error.h"

namespace daygem {
namespace {

using Started = MemoryCommandRunner::Started;

constexpr const char* command_com = "C:\\DOS\\COMMAND.COM";

TEST(RunCommand, LengthLimitAndStartFailures) {
  struct Case {
    const char* name;
    std::size_t length;
    CommandStart start;
    int error;
    // Counts attempts, not successes: a missing interpreter still leaves 1, while the text refused
    // for its length leaves 0.
    std::size_t started;
  } cases[] = {
      {"124 characters run", 124, CommandStart::started, 0, 1},
      {"125 characters are refused unrun", 125, CommandStart::started, 5, 0},
      {"interpreter missing", 20, CommandStart::failed, 5, 1},
      {"no memory to start it", 20, CommandStart::no_memory, 7, 1},
  };
  for (const Case& c : cases) {
    MemoryPlatform memory;
    Console console(memory.console);
    memory.commands.variables["COMSPEC"] = command_com;
    memory.commands.result = c.start;
    // "COPY " takes five characters, so 119 letters bring the text to exactly 124 and 120 bring it
    // to 125.
    std::string text = "COPY " + std::string(c.length - 5, 'A');
    EXPECT_EQ(raised_by([&] { run_command(memory.platform, console, text); }), c.error) << c.name;
    EXPECT_EQ(memory.commands.started.size(), c.started) << c.name;
  }
}

TEST(RunCommand, ComspecGetsTheSwitchAndTheTextAfterTheOutputIsFlushed) {
  MemoryPlatform memory;
  memory.console = MemoryConsole({80, 25}, false);  // redirected: the console itself places no cursor
  Console console(memory.console);
  memory.commands.variables["COMSPEC"] = command_com;
  memory.files.files["XMAS.BBS"] = "screen";
  // Stays -1 if the hook never runs, so the check for 1 also proves that the start was reached.
  int flushes_before = -1;
  memory.commands.on_start = [&](const Started&) { flushes_before = memory.console.flushes; };
  // The two spaces between the names must arrive as they are, which shows the text is neither
  // split nor rebuilt.
  run_command(memory.platform, console, "COPY XMAS.BBS  WELCOME1.BBS");
  EXPECT_EQ(memory.commands.started, (std::vector<Started>{{command_com, {"/C", "COPY XMAS.BBS  WELCOME1.BBS"}}}));
  EXPECT_EQ(flushes_before, 1);
  // A copy would have added WELCOME1.BBS and made the count 2.
  EXPECT_EQ(memory.files.files.size(), 1u) << "the built-in COPY stayed out of it";
}

TEST(RunCommand, WithoutComspecTheBuiltInCopyRunsOnThePlatformsFiles) {
  MemoryPlatform memory;
  Console console(memory.console);
  memory.commands.variables["ComSpec"] = command_com;  // not the entry DOS would read
  memory.files.files["XMAS.BBS"] = "screen";
  run_command(memory.platform, console, "COPY XMAS.BBS WELCOME1.BBS");
  EXPECT_EQ(memory.files.files["WELCOME1.BBS"], "screen");
  EXPECT_EQ(memory.console.stdout_bytes, "        1 file(s) copied.\r\n");
  // With the lookup finding nothing under the exact spelling, no start may even be attempted.
  EXPECT_TRUE(memory.commands.started.empty());
}

TEST(RunCommand, InterpreterIsComspecsProgramOrNone) {
  MemoryPlatform memory;
  EXPECT_FALSE(command_interpreter(memory.commands).has_value()) << "the built-in COPY";
  memory.commands.variables["COMSPEC"] = command_com;
  // The fault is set for the program's path, so it comes back only if COMSPEC's value is what gets
  // asked about.
  memory.commands.faults[command_com] = ProgramFault::missing;
  std::optional<InterpreterProgram> program = command_interpreter(memory.commands);
  ASSERT_TRUE(program.has_value());
  EXPECT_EQ(program->name, command_com);
  EXPECT_EQ(program->fault, ProgramFault::missing);
  EXPECT_TRUE(memory.commands.started.empty()) << "told without starting it";
}

TEST(RunCommand, CursorStandsAtThePrintPositionWhileTheCommandRuns) {
  MemoryPlatform memory;
  Console console(memory.console);
  memory.commands.variables["COMSPEC"] = command_com;
  console.clear_screen();
  console.print_line("XMAS.BBS");
  std::optional<CellPosition> seen;
  bool visible = false;
  memory.commands.on_start = [&](const Started&) {
    seen = memory.console.cursor_at;
    visible = memory.console.cursor_visible;
    // Moves the cursor from row 2 to row 3 as a command's output would. The console has to take up
    // row 3 afterwards; if it kept row 2, its next line would land on what the command printed.
    memory.console.cursor_at = {3, 1};  // the command printed one line
  };
  run_command(memory.platform, console, "COPY A B");
  ASSERT_TRUE(seen);
  // One line printed on a cleared screen leaves the print position at row 2, column 1.
  EXPECT_EQ(seen->row, 2);
  EXPECT_EQ(seen->column, 1);
  EXPECT_TRUE(visible);
  EXPECT_EQ(console.row(), 3);
  EXPECT_FALSE(memory.console.cursor_visible);
}

}  // namespace
}  // namespace daygem
