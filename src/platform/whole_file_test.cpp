#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

// The cap cuts the bytes and says so, however many reads the file takes;
// a file of exactly the cap is whole.
TEST(WholeFile, ReadsUpToTheCap) {
  const std::string big(200000, 'x');
  struct Case {
    std::size_t size;
    std::size_t cap;
    bool more;
  } cases[] = {
      {0, 10, false},
      {10, 10, false},
      {11, 10, true},
      {200000, 200000, false},
      {200000, 199999, true},
      {200000, 70000, true},
      {200000, std::string::npos, false},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files["F"] = big.substr(0, c.size);
    WholeFile file = read_whole_file(files, "F", c.cap);
    EXPECT_TRUE(file.opened);
    EXPECT_EQ(file.fault, FileFault::none);
    EXPECT_EQ(file.more, c.more) << c.size << " bytes, cap " << c.cap;
    EXPECT_EQ(file.bytes, big.substr(0, std::min(c.size, c.cap))) << c.size << " bytes, cap " << c.cap;
    EXPECT_EQ(file.whole(), !c.more);
    EXPECT_EQ(files.open_handles(), 0);
  }
}

// What won't open is told by its fault, and nothing waits on a FIFO.
TEST(WholeFile, WhatWontOpenGivesItsFault) {
  MemoryFileSystem files;
  files.directories.push_back("D\\");
  files.specials["P"] = EntryKind::fifo;
  for (const char* name : {"MISSING", "D", "P"}) {
    WholeFile file = read_whole_file(files, name);
    EXPECT_FALSE(file.opened) << name;
    EXPECT_NE(file.fault, FileFault::none) << name;
    EXPECT_FALSE(file.whole()) << name;
  }
  EXPECT_EQ(read_whole_file(files, "MISSING").fault, FileFault::file_missing);
}

// A read that fails ends the reading, with what came before it kept.
TEST(WholeFile, FailedReadKeepsWhatCameBefore) {
  MemoryFileSystem files;
  files.files["F"] = std::string(100000, 'y');
  files.fail_at = MemoryFileSystem::FailAt{3, FileFault::other};  // open, the first read, the second
  WholeFile file = read_whole_file(files, "F");
  EXPECT_TRUE(file.opened);
  EXPECT_EQ(file.fault, FileFault::other);
  EXPECT_EQ(file.bytes, std::string(1 << 16, 'y'));
  EXPECT_FALSE(file.whole());
  EXPECT_EQ(files.open_handles(), 0);
}

}  // namespace
}  // namespace daygem
