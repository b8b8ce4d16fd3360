// What the POSIX interpreter adds to the host contract (host_interpreter_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/host_interpreter_fixture.h"

namespace daygem {
namespace {

namespace fs = std::filesystem;

class PosixInterpreterTest : public HostInterpreterFixture {
 protected:
  // An interpreter that writes its argument count and each argument, one a line.
  std::string recording_script() {
    fs::path script = dir_ / "comspec.sh";
    std::ofstream(script) << "#!/bin/sh\n"
                             "out=\"$(dirname \"$0\")/argv.txt\"\n"
                             "echo \"$#\" > \"$out\"\n"
                             "for arg in \"$@\"; do printf '%s\\n' \"$arg\" >> \"$out\"; done\n"
                             "exit 3\n";
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
  }
};

TEST_F(PosixInterpreterTest, ComspecGetsSwitchAndTextAsTwoArgumentsUnparsed) {
  set_environment_variable("COMSPEC", recording_script());
  const std::string text = "COPY A;touch " + (dir_ / "hacked").string() + " $(id) `id` | \"B C\" 'D' > E";
  EXPECT_EQ(interpreter_->run(text), CommandStart::started);  // its exit status 3 is not looked at
  EXPECT_EQ(file_bytes(dir_ / "argv.txt"), "2\n/C\n" + text + "\n");
  EXPECT_FALSE(fs::exists(dir_ / "hacked"));
  EXPECT_FALSE(fs::exists("E"));
  EXPECT_GE(console_.flushes, 1);
  EXPECT_TRUE(files_.files.empty());  // the built-in COPY stayed out of it
}

TEST_F(PosixInterpreterTest, ProgramThatIsNoExecutableFileWouldNotStart) {
  std::ofstream(dir_ / "script.sh") << "#!/bin/sh\n";
  fs::permissions(dir_ / "script.sh", fs::perms::owner_read | fs::perms::owner_write);
  set_environment_variable("COMSPEC", (dir_ / "script.sh").string());
  EXPECT_EQ(interpreter_->program()->fault, ProgramFault::not_executable);
  set_environment_variable("COMSPEC", "/dev/null");
  EXPECT_EQ(interpreter_->program()->fault, ProgramFault::not_regular);
}

}  // namespace
}  // namespace daygem
