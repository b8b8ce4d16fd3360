// What the POSIX command runner adds to the host contract (host_command_runner_test.cpp).
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/host_command_runner_fixture.h"

namespace daygem {
namespace {

namespace fs = std::filesystem;

class PosixCommandRunnerTest : public HostCommandRunnerFixture {
 protected:
  // A program that writes its argument count and each argument, one a line.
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

TEST_F(PosixCommandRunnerTest, ArgumentsReachTheProgramUnparsed) {
  const std::string text = "COPY A;touch " + (dir_ / "hacked").string() + " $(id) `id` | \"B C\" 'D' > E";
  EXPECT_EQ(commands_.start(recording_script(), {"/C", text}),
            CommandStart::started);  // its exit status 3 is not looked at
  EXPECT_EQ(file_bytes(dir_ / "argv.txt"), "2\n/C\n" + text + "\n");
  EXPECT_FALSE(fs::exists(dir_ / "hacked"));
  EXPECT_FALSE(fs::exists("E"));
}

// The host platform ignores SIGPIPE for itself; the interpreter must not
// inherit that, or its COPY would go on writing into a closed pipe.
TEST_F(PosixCommandRunnerTest, ProgramStartsWithSigpipeAtItsDefault) {
  ASSERT_EQ(::signal(SIGPIPE, SIG_IGN), SIG_IGN) << "the host platform ignores it";
  fs::path script = dir_ / "comspec.sh";
  std::ofstream(script) << "#!/bin/sh\n"
                           "sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status > \"$(dirname \"$0\")/ignored.txt\"\n";
  fs::permissions(script, fs::perms::owner_all);
  ASSERT_EQ(commands_.start(script.string(), {}), CommandStart::started);
  const unsigned long long ignored = std::stoull(file_bytes(dir_ / "ignored.txt"), nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << std::hex << ignored;
}

// A trial gathers both streams, reads nothing from ours, and keeps a bounded part.
TEST_F(PosixCommandRunnerTest, GatheringTakesBothStreamsAndGivesNoInput) {
  std::string printed;
  ASSERT_EQ(commands_.start_gathering("/bin/sh", {"-c", "echo out; cat; echo err >&2"}, printed),
            CommandStart::started);
  EXPECT_EQ(printed, "out\nerr\n");
  ASSERT_EQ(commands_.start_gathering("/bin/sh", {"-c", "head -c 100000 /dev/zero"}, printed), CommandStart::started);
  EXPECT_EQ(printed, std::string(max_gathered, '\0'));
  EXPECT_EQ(commands_.start_gathering((dir_ / "NOCOMMAND.COM").string(), {}, printed), CommandStart::failed);
}

TEST_F(PosixCommandRunnerTest, ProgramThatIsNoExecutableFileWouldNotStart) {
  std::ofstream(dir_ / "script.sh") << "#!/bin/sh\n";
  fs::permissions(dir_ / "script.sh", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(commands_.program_fault((dir_ / "script.sh").string()), ProgramFault::not_executable);
  EXPECT_EQ(commands_.program_fault("/dev/null"), ProgramFault::not_regular);
}

}  // namespace
}  // namespace daygem
