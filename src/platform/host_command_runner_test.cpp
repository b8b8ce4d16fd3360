// The command runner's contract, checked on whichever host the tests run on.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/host_command_runner_fixture.h"

namespace daygem {
namespace {

// Starts programs, judges beforehand whether one could start, and reads environment entries, all
// through the fixture's commands_, with dir_ for paths that must be absent or a directory.
class HostCommandRunnerTest : public HostCommandRunnerFixture {};

TEST_F(HostCommandRunnerTest, ProgramThatIsNotThereFailsToStart) {
  EXPECT_EQ(commands_.start((dir_ / "NOCOMMAND.COM").string(), {"/C", "COPY A B"}), CommandStart::failed);
}

TEST_F(HostCommandRunnerTest, ProgramFaultTellsWhetherAProgramCouldStart) {
  std::filesystem::create_directory(dir_ / "DIR");
  struct Case {
    std::string program;
    ProgramFault fault;
  } cases[] = {
      {system_command_interpreter(), ProgramFault::none},
      {(dir_ / "NOCOMMAND.COM").string(), ProgramFault::missing},
      {(dir_ / "DIR").string(), ProgramFault::directory},
      {"", ProgramFault::missing},
  };
  // A directory is told apart from a missing program, and an empty name counts as missing.
  for (const Case& c : cases) EXPECT_EQ(commands_.program_fault(c.program), c.fault) << c.program;
}

TEST_F(HostCommandRunnerTest, EnvironmentEntryMustBeSpeltExactly) {
  set_environment_variable("COMSPEC", std::nullopt);
  set_environment_variable("ComSpec", system_command_interpreter());  // not the entry DOS would read
  // COMSPEC was unset first, so the only candidate left is the other spelling; a lookup that
  // ignored case would return it here.
  EXPECT_EQ(commands_.environment("COMSPEC"), std::nullopt);
  set_environment_variable("COMSPEC", "C:\\DOS\\COMMAND.COM");
  EXPECT_EQ(commands_.environment("COMSPEC"), "C:\\DOS\\COMMAND.COM");
  // COMSPEC is still set, so a lookup comparing just the six letters asked for would match it.
  EXPECT_EQ(commands_.environment("COMSPE"), std::nullopt) << "a name's beginning is no name";
}

}  // namespace
}  // namespace daygem
