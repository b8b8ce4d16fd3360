/*
 * Runs write_files_whole() on a file system in memory, where a chosen operation can be made to
 * fail, and on the host's disk for letter case and links. After each run the tests compare the
 * error text with what is left: the files in place, the directories and the open handles. The
 * three-file `page` is used throughout, so a missing or extra file shows in a count.
 */
#include "preview/page_files.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <map>
#include <string>
#include <vector>

#include "platform/memory/memory_platform.h"
#include "support/host_file_system_fixture.h"

namespace daygem {
namespace {

using Op = MemoryFileSystem::Op;

// The order matters: files take their names in this order, so index.html, which names the
// pictures, must stay last.
const std::vector<NamedFile> page = {
    {"a.png", "picture a"}, {"b.png", "picture b"}, {"index.html", "<img src=a.png><img src=b.png>"}};

MemoryFileSystem board() {
  MemoryFileSystem files;
  files.files["DAYGEM.CFG"] = "cfg";
  return files;
}

/// The files in PAGE\, by their names there.
std::map<std::string, std::string> in_page(const MemoryFileSystem& files) {
  // Temporary files left beside the page would turn up here too, under their own names. The 5 is
  // the length of "PAGE/".
  std::map<std::string, std::string> found;
  for (const auto& [name, bytes] : files.files)
    if (name.starts_with("PAGE/")) found[name.substr(5)] = bytes;
  return found;
}

TEST(PageFiles, MakesTheDirectoryAndPutsThePageInPlaceLast) {
  MemoryFileSystem files = board();
  EXPECT_EQ(write_files_whole(files, "PAGE", page), "");
  EXPECT_EQ(in_page(files), (std::map<std::string, std::string>{
                                {"a.png", "picture a"}, {"b.png", "picture b"}, {"index.html", page[2].bytes}}));
  // The order in which the files took their names, not just that they did.
  EXPECT_EQ(files.replaced, (std::vector<std::string>{"PAGE/a.png", "PAGE/b.png", "PAGE/index.html"}));
  EXPECT_EQ(files.open_handles(), 0);

  // Named as a temporary of index.html, so remove_leftovers() takes it away before the new one is
  // written.
  files.files["PAGE/index.html.daygem-9"] = "a killed run's";
  EXPECT_EQ(write_files_whole(files, "page", {{"index.html", "again"}}), "") << "into the directory that is there";
  EXPECT_EQ(in_page(files).at("index.html"), "again");
  EXPECT_EQ(in_page(files).size(), 3u) << "the killed run's leftover is gone";
}

TEST(PageFiles, DirectoryThatCantTakeThemGetsNothingAndSaysWhy) {
  // The reason comes from walking up the path. For DAYGEM.CFG/a/page the parent is missing, but
  // the one above it is a file, hence "Not a directory"; for none/page the walk runs out of
  // parents, hence "No such file or directory".
  struct Case {
    const char* dir;
    const char* says;
  } cases[] = {
      {"DAYGEM.CFG", "DAYGEM.CFG is there but is no directory"},
      {"DAYGEM.CFG/page", "can't make the directory DAYGEM.CFG/page: Not a directory"},
      {"DAYGEM.CFG/a/page", "can't make the directory DAYGEM.CFG/a/page: Not a directory"},
      {"none/page", "can't make the directory none/page: No such file or directory"},
      {"LOCKED", "can't write in LOCKED: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    MemoryFileSystem files = board();
    files.directories = {"LOCKED\\"};
    files.read_only_directories = {"LOCKED\\"};
    const MemoryFileSystem before = files;
    EXPECT_EQ(write_files_whole(files, c.dir, page), c.says);
    EXPECT_EQ(files.files, before.files);
    EXPECT_EQ(files.directories, before.directories);
    EXPECT_EQ(files.open_handles(), 0);
  }
}

// Any operation failing, with any fault: either every file is in place, or
// the error says why and no file shows a part; the page never stands
// without its pictures, and nothing is left beside them.
TEST(PageFiles, FailureAtAnyOperationLeavesNoPart) {
  // A run without faults counts the operations, so the loops below can fail each one in turn.
  int operations = 0;
  {
    MemoryFileSystem files = board();
    ASSERT_EQ(write_files_whole(files, "PAGE", page), "");
    operations = files.operations;
  }
  // Without a real count the loops below would pass while testing little or nothing.
  ASSERT_GT(operations, 10);
  for (FileFault fault : {FileFault::disk_full, FileFault::access_refused, FileFault::other}) {
    for (int failing = 1; failing <= operations; ++failing) {
      const std::string label = "operation " + std::to_string(failing) + " failing";
      MemoryFileSystem files = board();
      files.fail_at = MemoryFileSystem::FailAt{failing, fault};
      std::string error = write_files_whole(files, "PAGE", page);
      std::map<std::string, std::string> found = in_page(files);
      for (const auto& [name, bytes] : found) {
        EXPECT_TRUE(name == "a.png" || name == "b.png" || name == "index.html") << label << ": " << name;
        EXPECT_TRUE(bytes.starts_with("picture") || bytes == page[2].bytes) << label << ": " << name;
      }
      if (found.count("index.html")) {
        EXPECT_EQ(found.size(), 3u) << label;
      }
      // A fault need not surface: write_files_whole() looks at no result of remove_leftovers(),
      // for one. With no error reported, all three files must be there.
      if (error.empty()) {
        EXPECT_EQ(found.size(), 3u) << label;
      } else {
        EXPECT_LT(found.size(), 3u) << label << ": " << error;
      }
      EXPECT_EQ(files.open_handles(), 0) << label;
    }
  }
}

TEST(PageFiles, FailureHalfWayKeepsOnlyWhatWasPutInPlace) {
  MemoryFileSystem files = board();
  files.fail_next(Op::write, FileFault::disk_full);
  EXPECT_EQ(write_files_whole(files, "PAGE", page), "can't write PAGE/a.png: No space left on device");
  EXPECT_EQ(files.files, board().files);
  // The directory was made by this run and nothing was put in place, so it is removed again.
  EXPECT_TRUE(files.directories.empty());

  MemoryFileSystem half = board();
  // By now a.png has its name, so it stays and the directory with it; the two temporaries still
  // waiting are removed.
  half.fail_next(Op::replace, FileFault::access_refused, "PAGE/b.png");
  EXPECT_EQ(write_files_whole(half, "PAGE", page), "can't put in place PAGE/b.png: Permission denied");
  EXPECT_EQ(in_page(half), (std::map<std::string, std::string>{{"a.png", "picture a"}})) << "a.png was whole";
  EXPECT_EQ(half.directories, std::vector<std::string>{"PAGE\\"});

  MemoryFileSystem taken = board();
  // A directory stands where b.png should go. The refusal is then worded by what is found at the
  // target, not as a lack of permission.
  taken.directories = {"PAGE\\", "PAGE\\b.png\\"};
  EXPECT_EQ(write_files_whole(taken, "PAGE", page), "can't put in place PAGE/b.png: Is a directory");
  EXPECT_EQ(in_page(taken), (std::map<std::string, std::string>{{"a.png", "picture a"}}));
}

#ifndef _WIN32
// Needs a real disk: the file system in memory takes "page" for "PAGE", as the first test shows.
class PageFilesOnDisk : public HostFileSystemFixture {};

// A browser matches letter case, and a page's files are its own: each name
// is taken as the page spells it, and a link there is replaced, not followed.
TEST_F(PageFilesOnDisk, NamesAreTakenAsThePageSpellsThem) {
  put("page/A.PNG", "another picture");
  put("elsewhere.html", "not the page's");
  // The link is relative to page/, so it leads to the elsewhere.html written above. Writing
  // through it would change that file, which the last check would catch.
  ASSERT_EQ(::symlink("../elsewhere.html", (root_ / "page/index.html").c_str()), 0);
  EXPECT_EQ(write_files_whole(files_, "page", page), "");
  EXPECT_EQ(contents("page/a.png"), "picture a");
  EXPECT_EQ(contents("page/A.PNG"), "another picture");
  EXPECT_EQ(contents("page/index.html"), page[2].bytes);
  EXPECT_FALSE(std::filesystem::is_symlink(root_ / "page/index.html"));
  EXPECT_EQ(contents("elsewhere.html"), "not the page's");
}
#endif

}  // namespace
}  // namespace daygem
