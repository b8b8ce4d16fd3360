// A board directory on the real disk, current while a test runs, reached
// through the host's file system.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host_platform.h"
#include "support/host_test_support.h"

namespace daygem {

class HostFileSystemFixture : public ::testing::Test {
 protected:
  struct OpenReadCase {
    std::string name;
    FileFault fault;
    std::string bytes;  // what the opened file holds
  };

  HostFileSystemFixture() {
    put("DAYGEM.CFG", "cfg");
    put("Board/Screens/XMAS.BBS", "xmas");
    put("Board/plain", "plain");
  }

  void put(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  std::string contents(const std::string& name) { return file_bytes(root_ / name); }
  std::string read_all(FileHandle handle) {
    std::string bytes;
    char buffer[512];
    std::size_t got;
    while (files_.read(handle, buffer, got) == FileFault::none && got > 0) bytes.append(buffer, got);
    return bytes;
  }
  void expect_open_read(const std::vector<OpenReadCase>& cases) {
    for (const OpenReadCase& c : cases) {
      SCOPED_TRACE(c.name);
      FileHandle handle = -1;
      ASSERT_EQ(files_.open_read(c.name, handle), c.fault);
      if (c.fault != FileFault::none) continue;
      EXPECT_EQ(read_all(handle), c.bytes);
      files_.close(handle);
    }
  }

  ScratchDirectory scratch_{"daygem_fs_"};
  const std::filesystem::path& root_ = scratch_.path();
  HostPlatform host_;
  FileSystem& files_ = host_.platform().files;
};

}  // namespace daygem
