// The command interpreter's contract, checked on whichever host the tests run on.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/host_interpreter_fixture.h"

namespace daygem {
namespace {

// Runs command lines through interpreter_ with COMSPEC naming a real interpreter, naming something
// that can't start, or not set at all. Without it a built-in COPY does the work on the fixture's
// files_ and console_, so its result is looked for there and not on the host's disk.
class HostInterpreterTest : public HostInterpreterFixture {};

TEST_F(HostInterpreterTest, ComspecThatWillNotStartFails) {
  set_environment_variable("COMSPEC", (dir_ / "NOCOMMAND.COM").string());
  EXPECT_EQ(interpreter_->run("COPY A B"), CommandStart::failed);
}

TEST_F(HostInterpreterTest, ProgramTellsWhetherComspecCouldStart) {
  set_environment_variable("COMSPEC", std::nullopt);
  // No COMSPEC gives no program at all, which is different from a program with a fault.
  EXPECT_FALSE(interpreter_->program().has_value());
  std::filesystem::create_directory(dir_ / "DIR");
  struct Case {
    std::string comspec;
    ProgramFault fault;
  } cases[] = {
      {system_command_interpreter(), ProgramFault::none},
      {(dir_ / "NOCOMMAND.COM").string(), ProgramFault::missing},
      {(dir_ / "DIR").string(), ProgramFault::directory},
  };
  for (const Case& c : cases) {
    // Set anew for each row while interpreter_ stays the same, so program() has to read the entry
    // when called and not keep an earlier one.
    set_environment_variable("COMSPEC", c.comspec);
    std::optional<InterpreterProgram> program = interpreter_->program();
    ASSERT_TRUE(program.has_value()) << c.comspec;
    EXPECT_EQ(program->name, c.comspec);
    EXPECT_EQ(program->fault, c.fault) << c.comspec;
  }
}

TEST_F(HostInterpreterTest, WithoutComspecTheBuiltInCopyRuns) {
  set_environment_variable("COMSPEC", std::nullopt);
  set_environment_variable("ComSpec", system_command_interpreter());  // not the entry DOS would read
  files_.files["XMAS.BBS"] = "screen";
  EXPECT_EQ(interpreter_->run("COPY XMAS.BBS WELCOME1.BBS"), CommandStart::started);
  EXPECT_EQ(files_.files["WELCOME1.BBS"], "screen");
  EXPECT_EQ(console_.stdout_bytes, "        1 file(s) copied.\r\n");
  // The copy went to files_ alone; a file here would mean that a real interpreter had run.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "WELCOME1.BBS"));
}

}  // namespace
}  // namespace daygem
