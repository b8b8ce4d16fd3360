#include "textfile/file_replacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

using Op = MemoryFileSystem::Op;

/// Replaces DISP\WELCOME1.BBS with "new screen"; the fault commit or an earlier step gave.
FileFault replace_display(MemoryFileSystem& files) {
  FileReplacement replacement(files);
  FileFault fault = replacement.begin("DISP\\WELCOME1.BBS");
  if (fault == FileFault::none) fault = replacement.write("new screen");
  if (fault == FileFault::none) fault = replacement.commit(true);
  return fault;
}

MemoryFileSystem board() {
  MemoryFileSystem files;
  files.directories = {"DISP\\"};
  files.files["DISP\\WELCOME1.BBS"] = "old screen";
  return files;
}

TEST(FileReplacement, FailureAtAnyStepKeepsTheOldFileAndLeavesNothing) {
  struct Case {
    const char* name;
    Op op;
    FileFault fault;
  } cases[] = {
      {"no new file beside", Op::create_beside, FileFault::no_handle},
      {"write refused", Op::write, FileFault::other},
      {"flush fails", Op::flush, FileFault::other},
      {"rename fails", Op::replace, FileFault::access_refused},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files = board();
    files.fail_next(c.op, c.fault);
    EXPECT_EQ(replace_display(files), c.fault) << c.name;
    EXPECT_EQ(files.files, board().files) << c.name;
    EXPECT_EQ(files.open_handles(), 0) << c.name;
  }
  MemoryFileSystem full = board();
  full.disk_space = 4;
  EXPECT_EQ(replace_display(full), FileFault::disk_full);
  EXPECT_EQ(full.files, board().files);
}

TEST(FileReplacement, NewVersionIsFlushedThenTakesTheName) {
  MemoryFileSystem files = board();
  ASSERT_EQ(replace_display(files), FileFault::none);
  EXPECT_EQ(files.files, (std::map<std::string, std::string>{{"DISP\\WELCOME1.BBS", "new screen"}}));
  EXPECT_EQ(files.flushed, std::vector<std::string>{"DISP\\WELCOME1.BBS.daygem-1"});
  EXPECT_EQ(files.replaced, std::vector<std::string>{"DISP\\WELCOME1.BBS+"});
}

TEST(FileReplacement, LeftoversOfKilledRunsAreRemoved) {
  MemoryFileSystem files = board();
  files.files["DISP\\WELCOME1.BBS.daygem-7"] = "half";
  files.files["DISP\\OTHER.BBS.daygem-7"] = "another file's";
  ASSERT_EQ(replace_display(files), FileFault::none);
  EXPECT_EQ(files.files.count("DISP\\WELCOME1.BBS.daygem-7"), 0u);
  EXPECT_EQ(files.files.count("DISP\\OTHER.BBS.daygem-7"), 1u);
}

// Where no new name can be made, or where another name would keep the old
// bytes, the new version is gathered aside and written over the file itself.
TEST(FileReplacement, WritesInPlaceWhereARenameWouldNotDo) {
  MemoryFileSystem read_only = board();
  read_only.read_only_directories = {"DISP\\"};
  ASSERT_EQ(replace_display(read_only), FileFault::none);
  EXPECT_EQ(read_only.files, (std::map<std::string, std::string>{{"DISP\\WELCOME1.BBS", "new screen"}}));
  EXPECT_TRUE(read_only.replaced.empty());

  MemoryFileSystem linked = board();
  linked.hard_links["DISP\\ALSO.BBS"] = "DISP\\WELCOME1.BBS";
  ASSERT_EQ(replace_display(linked), FileFault::none);
  ASSERT_NE(linked.find("DISP\\ALSO.BBS"), nullptr);
  EXPECT_EQ(*linked.find("DISP\\ALSO.BBS"), "new screen");
  EXPECT_EQ(linked.files.size(), 1u);

  MemoryFileSystem failing = board();
  failing.read_only_directories = {"DISP\\"};
  failing.fail_next(Op::copy_from, FileFault::other);
  EXPECT_EQ(replace_display(failing), FileFault::other);
  EXPECT_EQ(failing.open_handles(), 0);
}

TEST(FileReplacement, SymbolicLinkStaysALink) {
  MemoryFileSystem files = board();
  files.files.erase("DISP\\WELCOME1.BBS");
  files.files["SHOWN\\REAL.BBS"] = "old screen";
  files.links["DISP\\WELCOME1.BBS"] = "SHOWN\\REAL.BBS";
  ASSERT_EQ(replace_display(files), FileFault::none);
  EXPECT_EQ(files.links.at("DISP\\WELCOME1.BBS"), "SHOWN\\REAL.BBS");
  EXPECT_EQ(files.files, (std::map<std::string, std::string>{{"SHOWN\\REAL.BBS", "new screen"}}));
}

TEST(FileReplacement, DeviceIsRefusedBeforeAnythingIsMade) {
  MemoryFileSystem files = board();
  files.specials = {{"DISP\\WELCOME1.BBS", EntryKind::fifo}};
  EXPECT_EQ(replace_display(files), FileFault::access_refused);
  EXPECT_EQ(files.files, board().files);
  EXPECT_EQ(files.operations, 1) << "only the look at what the name is";
}

}  // namespace
}  // namespace daygem
