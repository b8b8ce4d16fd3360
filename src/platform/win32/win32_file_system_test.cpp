#include "platform/win32/win32_file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace daygem {
namespace {

namespace fs = std::filesystem;

// A board directory in a fresh temporary directory, which is also the
// current directory while a test runs.
class Win32FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int made = 0;
    root_ = fs::temp_directory_path() /
            ("daygem_fs_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++made));
    fs::create_directories(root_);
    previous_dir_ = fs::current_path();
    fs::current_path(root_);
    put("DAYGEM.CFG", "cfg");
    put("Board/Screens/XMAS.BBS", "xmas");
    put("Board/plain", "plain");
  }
  void TearDown() override {
    fs::current_path(previous_dir_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  void put(const std::string& name, const std::string& bytes) {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  std::string contents(const std::string& name) {
    std::ifstream in(root_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::string read_all(FileHandle handle) {
    std::string bytes;
    char buffer[512];
    std::size_t got;
    while (files_.read(handle, buffer, got) == FileFault::none && got > 0) bytes.append(buffer, got);
    return bytes;
  }

  Win32FileSystem files_;
  fs::path root_;
  fs::path previous_dir_;
};

TEST_F(Win32FileSystemTest, OpenReadFindsNamesAsDosWould) {
  struct Case {
    std::string name;
    FileFault fault;
    std::string bytes;  // what the opened file holds
  };
  const Case cases[] = {
      {"DAYGEM.CFG", FileFault::none, "cfg"},
      {"daygem.cfg", FileFault::none, "cfg"},
      {"board\\screens\\xmas.bbs", FileFault::none, "xmas"},
      {"BOARD/Screens\\Xmas.Bbs", FileFault::none, "xmas"},
      {root_.string() + "\\BOARD\\SCREENS\\XMAS.BBS", FileFault::none, "xmas"},
      {"Board/Screens/NOPE.BBS", FileFault::file_missing, ""},
      {"Board/Nope/XMAS.BBS", FileFault::dir_missing, ""},
      {"Board/plain/XMAS.BBS", FileFault::dir_missing, ""},
      {"Nope\\", FileFault::dir_missing, ""},
      {"Board\\Screens", FileFault::access_refused, ""},
      {"Board\\Screens\\", FileFault::access_refused, ""},
      {root_.root_name().string() + "\\", FileFault::access_refused, ""},
      {"Board/Screens/*.BBS", FileFault::bad_name, ""},
      {"Board/Screens/XMAS.BB?", FileFault::bad_name, ""},
      {std::string("XMAS.BBS\0.EXE", 13), FileFault::bad_name, ""},
      {std::string(300, 'A') + "\\XMAS.BBS", FileFault::bad_name, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileHandle handle = -1;
    ASSERT_EQ(files_.open_read(c.name, handle), c.fault);
    if (c.fault != FileFault::none) continue;
    EXPECT_EQ(read_all(handle), c.bytes);
    files_.close(handle);
  }
}

TEST_F(Win32FileSystemTest, OpenWriteFindsTheFileOrCreatesIt) {
  struct Case {
    const char* name;
    FileFault fault;
    const char* real_name;  // where the bytes land
  };
  const Case cases[] = {
      {"board\\screens\\xmas.bbs", FileFault::none, "Board/Screens/XMAS.BBS"},
      {"BOARD/SCREENS\\New.bbs", FileFault::none, "Board/Screens/New.bbs"},
      {"Board", FileFault::access_refused, ""},
      {"Board/", FileFault::access_refused, ""},
      {"Board/Nope/NEW.BBS", FileFault::dir_missing, ""},
      {"Board/plain/NEW.BBS", FileFault::dir_missing, ""},
      {"NEW*.BBS", FileFault::bad_name, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileHandle handle = -1;
    ASSERT_EQ(files_.open_write(c.name, handle), c.fault);
    if (c.fault != FileFault::none) continue;
    std::size_t written = 0;
    ASSERT_EQ(files_.truncate(handle), FileFault::none);
    ASSERT_EQ(files_.write(handle, std::string_view("new!"), written), FileFault::none);
    EXPECT_EQ(written, 4u);
    files_.close(handle);
    EXPECT_EQ(contents(c.real_name), "new!");
  }
  std::set<std::string> names;
  for (auto& entry : fs::directory_iterator(root_ / "Board/Screens")) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"New.bbs", "XMAS.BBS"}));
}

TEST_F(Win32FileSystemTest, OpenWriteKeepsTheBytesUntilTruncate) {
  FileHandle handle;
  std::size_t written;
  ASSERT_EQ(files_.open_write("DAYGEM.CFG", handle), FileFault::none);
  EXPECT_EQ(contents("DAYGEM.CFG"), "cfg");
  ASSERT_EQ(files_.write(handle, std::string_view("X"), written), FileFault::none);
  EXPECT_EQ(contents("DAYGEM.CFG"), "Xfg");
  ASSERT_EQ(files_.truncate(handle), FileFault::none);
  EXPECT_EQ(contents("DAYGEM.CFG"), "");
  ASSERT_EQ(files_.write(handle, std::string_view("YZ"), written), FileFault::none);
  files_.close(handle);
  EXPECT_EQ(contents("DAYGEM.CFG"), "YZ");
}

TEST_F(Win32FileSystemTest, FileHeldByAnotherProgramIsALockViolation) {
  HANDLE held = CreateFileA("DAYGEM.CFG", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  FileHandle handle;
  EXPECT_EQ(files_.open_read("DAYGEM.CFG", handle), FileFault::lock_violation);
  EXPECT_EQ(files_.open_write("daygem.cfg", handle), FileFault::lock_violation);
  CloseHandle(held);
  ASSERT_EQ(files_.open_read("DAYGEM.CFG", handle), FileFault::none);
  EXPECT_EQ(read_all(handle), "cfg");
  files_.close(handle);
}

TEST_F(Win32FileSystemTest, ReadOnlyFileRefusesWriting) {
  ASSERT_TRUE(SetFileAttributesA("DAYGEM.CFG", FILE_ATTRIBUTE_READONLY));
  HANDLE probe = CreateFileA("DAYGEM.CFG", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    SetFileAttributesA("DAYGEM.CFG", FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "this file system lets a read-only file be written (wine run as root)";
  }
  FileHandle handle;
  EXPECT_EQ(files_.open_write("daygem.cfg", handle), FileFault::access_refused);
  SetFileAttributesA("DAYGEM.CFG", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Win32FileSystemTest, HandlesAreReusedAndAClosedOneIsRefused) {
  FileHandle first, second;
  ASSERT_EQ(files_.open_read("DAYGEM.CFG", first), FileFault::none);
  ASSERT_EQ(files_.open_read("Board/plain", second), FileFault::none);
  EXPECT_NE(first, second);
  files_.close(first);
  char buffer[8];
  std::size_t got = 99;
  EXPECT_EQ(files_.read(first, buffer, got), FileFault::other);
  EXPECT_EQ(got, 0u);
  FileHandle third;
  ASSERT_EQ(files_.open_read("Board/Screens/XMAS.BBS", third), FileFault::none);
  EXPECT_EQ(third, first);
  EXPECT_EQ(read_all(third), "xmas");
  EXPECT_EQ(read_all(second), "plain");
  files_.close(second);
  files_.close(third);
}

// The faults a test can't easily cause on a real disk.
TEST(Win32FaultFromError, MapsEachCodeInOnePlace) {
  struct Case {
    DWORD error;
    FileFault fault;
  };
  const Case cases[] = {
      {ERROR_SUCCESS, FileFault::none},
      {ERROR_FILE_NOT_FOUND, FileFault::file_missing},
      {ERROR_PATH_NOT_FOUND, FileFault::dir_missing},
      {ERROR_ACCESS_DENIED, FileFault::access_refused},
      {ERROR_SHARING_VIOLATION, FileFault::lock_violation},
      {ERROR_LOCK_VIOLATION, FileFault::lock_violation},
      {ERROR_TOO_MANY_OPEN_FILES, FileFault::no_handle},
      {ERROR_DISK_FULL, FileFault::disk_full},
      {ERROR_HANDLE_DISK_FULL, FileFault::disk_full},
      {ERROR_INVALID_NAME, FileFault::bad_name},
      {ERROR_BAD_PATHNAME, FileFault::bad_name},
      {ERROR_FILENAME_EXCED_RANGE, FileFault::bad_name},
      {ERROR_GEN_FAILURE, FileFault::other},
  };
  for (const Case& c : cases) EXPECT_EQ(fault_from_win32_error(c.error), c.fault) << c.error;
}

}  // namespace
}  // namespace daygem
