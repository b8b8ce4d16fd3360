// What the Win32 interpreter adds to the host contract (host_interpreter_test.cpp).
#include <gtest/gtest.h>

#include <fstream>

#include "support/host_interpreter_fixture.h"

namespace daygem {
namespace {

class Win32InterpreterTest : public HostInterpreterFixture {};

TEST_F(Win32InterpreterTest, ComspecRunsTheTextAsItIs) {
  set_environment_variable("COMSPEC", system_command_interpreter());
  std::ofstream(dir_ / "XMAS.BBS", std::ios::binary) << "screen\r\n";
  EXPECT_EQ(interpreter_->run("COPY XMAS.BBS WELCOME1.BBS"), CommandStart::started);
  EXPECT_EQ(file_bytes(dir_ / "WELCOME1.BBS"), "screen\r\n");
  // The interpreter itself takes the text apart: the doubled blank survives.
  EXPECT_EQ(interpreter_->run("ECHO one  two>ECHOED.TXT"), CommandStart::started);
  EXPECT_EQ(file_bytes(dir_ / "ECHOED.TXT"), "one  two\r\n");
  EXPECT_GE(console_.flushes, 2);
  EXPECT_TRUE(files_.files.empty());  // the built-in COPY stayed out of it
}

}  // namespace
}  // namespace daygem
