#include "platform/win32/win32_interpreter.h"

#include <gtest/gtest.h>
#include <windows.h>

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

std::optional<std::string> environment(const char* name) {
  char value[MAX_PATH];
  DWORD size = GetEnvironmentVariableA(name, value, sizeof value);
  if (size == 0 || size >= sizeof value) return std::nullopt;
  return std::string(value, size);
}

// Sets COMSPEC spelt as given; Windows matches the names without regard to case.
void set_comspec(const char* spelling, const std::optional<std::string>& value) {
  SetEnvironmentVariableA("COMSPEC", nullptr);
  if (value) SetEnvironmentVariableA(spelling, value->c_str());
}

std::string system_cmd() {
  char dir[MAX_PATH];
  UINT size = GetSystemDirectoryA(dir, sizeof dir);
  return std::string(dir, size) + "\\cmd.exe";
}

// A temporary current directory, and COMSPEC as the test found it put back afterwards.
class Win32InterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_comspec_ = environment("COMSPEC");
    dir_ = fs::temp_directory_path() / ("daygem_interp_" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir_);
    previous_dir_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    set_comspec("COMSPEC", saved_comspec_);
    fs::current_path(previous_dir_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string contents(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  MemoryFileSystem files_;
  FlushCountingConsole console_;
  Win32Interpreter interpreter_{files_, console_};
  fs::path dir_;
  fs::path previous_dir_;
  std::optional<std::string> saved_comspec_;
};

TEST_F(Win32InterpreterTest, ComspecRunsTheTextAsItIs) {
  set_comspec("COMSPEC", system_cmd());
  std::ofstream(dir_ / "XMAS.BBS", std::ios::binary) << "screen\r\n";
  EXPECT_EQ(interpreter_.run("COPY XMAS.BBS WELCOME1.BBS"), CommandStart::started);
  EXPECT_EQ(contents("WELCOME1.BBS"), "screen\r\n");
  // The interpreter itself takes the text apart: the doubled blank survives.
  EXPECT_EQ(interpreter_.run("ECHO one  two>ECHOED.TXT"), CommandStart::started);
  EXPECT_EQ(contents("ECHOED.TXT"), "one  two\r\n");
  EXPECT_GE(console_.flushes, 2);
  EXPECT_TRUE(files_.files.empty());  // the built-in COPY stayed out of it
}

TEST_F(Win32InterpreterTest, ComspecThatWillNotStartFails) {
  set_comspec("COMSPEC", (dir_ / "NOCOMMAND.COM").string());
  EXPECT_EQ(interpreter_.run("COPY A B"), CommandStart::failed);
}

TEST_F(Win32InterpreterTest, WithoutComspecTheBuiltInCopyRuns) {
  set_comspec("ComSpec", system_cmd());  // Windows' own spelling is not the entry DOS would read
  files_.files["XMAS.BBS"] = "screen";
  EXPECT_EQ(interpreter_.run("COPY XMAS.BBS WELCOME1.BBS"), CommandStart::started);
  EXPECT_EQ(files_.files["WELCOME1.BBS"], "screen");
  EXPECT_EQ(console_.stdout_bytes, "        1 file(s) copied.\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "WELCOME1.BBS"));
}

}  // namespace
}  // namespace daygem
