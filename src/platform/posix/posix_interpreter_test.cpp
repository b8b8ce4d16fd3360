#include "platform/posix/posix_interpreter.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

namespace fs = std::filesystem;

class FlushCountingConsole : public MemoryConsole {
 public:
  int flushes = 0;
  void flush() override { ++flushes; }
};

// A temporary directory, and COMSPEC as the test found it put back afterwards.
class PosixInterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* value = ::getenv("COMSPEC")) saved_comspec_ = value;
    if (const char* value = ::getenv("comspec")) saved_lower_comspec_ = value;
    char pattern[] = "/tmp/daygem_interp_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    restore("COMSPEC", saved_comspec_);
    restore("comspec", saved_lower_comspec_);
    fs::remove_all(dir_);
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }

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
  std::string recorded() {
    std::ifstream in(dir_ / "argv.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  MemoryFileSystem files_;
  FlushCountingConsole console_;
  PosixInterpreter interpreter_{files_, console_};
  fs::path dir_;
  std::optional<std::string> saved_comspec_;
  std::optional<std::string> saved_lower_comspec_;
};

TEST_F(PosixInterpreterTest, ComspecGetsSwitchAndTextAsTwoArgumentsUnparsed) {
  ::setenv("COMSPEC", recording_script().c_str(), 1);
  const std::string text = "COPY A;touch " + (dir_ / "hacked").string() + " $(id) `id` | \"B C\" 'D' > E";
  EXPECT_EQ(interpreter_.run(text), CommandStart::started);  // its exit status 3 is not looked at
  EXPECT_EQ(recorded(), "2\n/C\n" + text + "\n");
  EXPECT_FALSE(fs::exists(dir_ / "hacked"));
  EXPECT_FALSE(fs::exists("E"));
  EXPECT_GE(console_.flushes, 1);
  EXPECT_TRUE(files_.files.empty());  // the built-in COPY stayed out of it
}

TEST_F(PosixInterpreterTest, ComspecThatWillNotStartFails) {
  ::setenv("COMSPEC", (dir_ / "NOCOMMAND.COM").c_str(), 1);
  EXPECT_EQ(interpreter_.run("COPY A B"), CommandStart::failed);
}

TEST_F(PosixInterpreterTest, WithoutComspecTheBuiltInCopyRuns) {
  ::unsetenv("COMSPEC");
  ::setenv("comspec", recording_script().c_str(), 1);  // not the entry DOS would read
  files_.files["XMAS.BBS"] = "screen";
  EXPECT_EQ(interpreter_.run("COPY XMAS.BBS WELCOME1.BBS"), CommandStart::started);
  EXPECT_EQ(files_.files["WELCOME1.BBS"], "screen");
  EXPECT_EQ(console_.stdout_bytes, "        1 file(s) copied.\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "argv.txt"));
}

}  // namespace
}  // namespace daygem
