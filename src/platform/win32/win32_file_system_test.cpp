// What the Win32 file system adds to the host contract (host_file_system_test.cpp).
#include "platform/win32/win32_file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/host_file_system_fixture.h"

namespace daygem {
namespace {

class Win32FileSystemTest : public HostFileSystemFixture {};

TEST_F(Win32FileSystemTest, OpenReadKnowsTheDriveRootAndTheLongestName) {
  expect_open_read({
      {root_.root_name().string() + "\\", FileFault::access_refused, ""},
      {std::string(300, 'A') + "\\XMAS.BBS", FileFault::bad_name, ""},
  });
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
