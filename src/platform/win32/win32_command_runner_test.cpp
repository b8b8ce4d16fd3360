// What the Win32 command runner adds to the host contract (host_command_runner_test.cpp).
#include <gtest/gtest.h>

#include <fstream>

#include "support/host_command_runner_fixture.h"

namespace daygem {
namespace {

class Win32CommandRunnerTest : public HostCommandRunnerFixture {};

TEST_F(Win32CommandRunnerTest, InterpreterTakesItsCommandLineAsItIs) {
  std::ofstream(dir_ / "XMAS.BBS", std::ios::binary) << "screen\r\n";
  const std::string cmd = system_command_interpreter();
  EXPECT_EQ(commands_.start(cmd, {"/C", "COPY XMAS.BBS WELCOME1.BBS"}), CommandStart::started);
  EXPECT_EQ(file_bytes(dir_ / "WELCOME1.BBS"), "screen\r\n");
  // The interpreter itself takes the text apart: the doubled blank survives.
  EXPECT_EQ(commands_.start(cmd, {"/C", "ECHO one  two>ECHOED.TXT"}), CommandStart::started);
  EXPECT_EQ(file_bytes(dir_ / "ECHOED.TXT"), "one  two\r\n");
}

TEST_F(Win32CommandRunnerTest, GatheringTakesWhatTheInterpreterPrints) {
  std::string printed;
  ASSERT_EQ(commands_.start_gathering(system_command_interpreter(), {"/C", "ECHO gathered"}, printed),
            CommandStart::started);
  EXPECT_EQ(printed, "gathered\r\n");
}

}  // namespace
}  // namespace daygem
