#include "platform/posix/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace daygem {
namespace {

namespace fs = std::filesystem;

// A board directory in a fresh temporary directory, which is also the
// current directory while a test runs.
class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/daygem_fs_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    previous_dir_ = fs::current_path();
    fs::current_path(root_);
    put("DAYGEM.CFG", "cfg");
    put("Board/Screens/XMAS.BBS", "xmas");
    put("Board/Screens/Case.txt", "mixed");
    put("Board/Screens/CASE.TXT", "upper");
    put("Board/plain", "plain");
  }
  void TearDown() override {
    fs::current_path(previous_dir_);
    fs::remove_all(root_);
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

  PosixFileSystem files_;
  fs::path root_;
  fs::path previous_dir_;
};

TEST_F(PosixFileSystemTest, OpenReadResolvesNamesAsDosWould) {
  std::string dos_root = root_.string();
  std::replace(dos_root.begin(), dos_root.end(), '/', '\\');
  struct Case {
    std::string name;
    FileFault fault;
    std::string bytes;  // what the opened file holds
  };
  const Case cases[] = {
      {"DAYGEM.CFG", FileFault::none, "cfg"},
      {"daygem.cfg", FileFault::none, "cfg"},
      {"board\\screens\\xmas.bbs", FileFault::none, "xmas"},
      {"C:BOARD/Screens\\Xmas.Bbs", FileFault::none, "xmas"},
      {"c:" + dos_root + "\\BOARD\\\\SCREENS\\XMAS.BBS", FileFault::none, "xmas"},
      {"Board/Screens/Case.txt", FileFault::none, "mixed"},  // the exact match wins
      {"board/screens/CASE.TXT", FileFault::none, "upper"},
      {"Board/Screens/case.TXT", FileFault::file_missing, ""},  // two matches, neither exact
      {"Board/Screens/NOPE.BBS", FileFault::file_missing, ""},
      {"Board/Nope/XMAS.BBS", FileFault::dir_missing, ""},
      {"Board/plain/XMAS.BBS", FileFault::dir_missing, ""},
      {"Nope\\", FileFault::dir_missing, ""},
      {"Board\\Screens", FileFault::access_refused, ""},
      {"Board\\Screens\\", FileFault::access_refused, ""},
      {"C:\\", FileFault::access_refused, ""},
      {"Board/Screens/*.BBS", FileFault::bad_name, ""},
      {"Board/Screens/XMAS.BB?", FileFault::bad_name, ""},
      {std::string("XMAS.BBS\0.EXE", 13), FileFault::bad_name, ""},
      {std::string(NAME_MAX + 1, 'A') + "\\XMAS.BBS", FileFault::bad_name, ""},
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

TEST_F(PosixFileSystemTest, OpenWriteFindsTheFileOrCreatesItInTheRealDirectory) {
  struct Case {
    const char* name;
    FileFault fault;
    const char* real_name;  // where the bytes land
  };
  const Case cases[] = {
      {"board\\screens\\xmas.bbs", FileFault::none, "Board/Screens/XMAS.BBS"},
      {"BOARD\\SCREENS\\New.bbs", FileFault::none, "Board/Screens/New.bbs"},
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
  int entries = 0;
  for ([[maybe_unused]] auto& entry : fs::directory_iterator(root_ / "Board/Screens")) ++entries;
  EXPECT_EQ(entries, 4);  // no second XMAS.BBS in another case
}

TEST_F(PosixFileSystemTest, OpenWriteKeepsTheBytesUntilTruncate) {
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

TEST_F(PosixFileSystemTest, NewFileGetsMode0644LessUmask) {
  mode_t previous = ::umask(027);
  FileHandle handle;
  FileFault fault = files_.open_write("NEW.BBS", handle);
  ::umask(previous);
  ASSERT_EQ(fault, FileFault::none);
  files_.close(handle);
  struct stat info;
  ASSERT_EQ(::stat((root_ / "NEW.BBS").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(PosixFileSystemTest, ReadOnlyFileRefusesWriting) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  fs::permissions(root_ / "DAYGEM.CFG", fs::perms::owner_read);
  FileHandle handle;
  EXPECT_EQ(files_.open_write("daygem.cfg", handle), FileFault::access_refused);
}

TEST_F(PosixFileSystemTest, FullDiskIsReported) {
  FileHandle handle;
  ASSERT_EQ(files_.open_write("/dev/full", handle), FileFault::none);
  std::size_t written = 99;
  EXPECT_EQ(files_.write(handle, std::string_view("bytes"), written), FileFault::disk_full);
  EXPECT_EQ(written, 0u);
  files_.close(handle);
}

// The faults a test can't easily cause on a real disk.
TEST(PosixFaultFromErrno, MapsTheRarerErrors) {
  struct Case {
    int error_number;
    FileFault fault;
  };
  const Case cases[] = {
      {EROFS, FileFault::access_refused}, {EPERM, FileFault::access_refused},
      {ETXTBSY, FileFault::lock_violation}, {EAGAIN, FileFault::lock_violation},
      {EMFILE, FileFault::no_handle},     {ENFILE, FileFault::no_handle},
      {EDQUOT, FileFault::disk_full},     {EFBIG, FileFault::disk_full},
      {ENAMETOOLONG, FileFault::bad_name}, {EIO, FileFault::other},
  };
  for (const Case& c : cases) EXPECT_EQ(fault_from_errno(c.error_number), c.fault) << c.error_number;
}

}  // namespace
}  // namespace daygem
