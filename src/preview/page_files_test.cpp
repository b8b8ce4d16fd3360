#include "preview/page_files.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/memory/memory_platform.h"
#include "support/host_file_system_fixture.h"
#include "text/ascii.h"

namespace daygem {
namespace {

using Op = MemoryFileSystem::Op;

const std::vector<NamedFile> pictures = {{"01-A.png", "picture a"}, {"02-B.png", "picture b"}};

/// A page naming `pictures` under the run's prefix, as the check's page does; `run` marks it.
PageMaker page_of(const std::vector<NamedFile>& shown, const std::string& run = "") {
  return [shown, run](const std::string& prefix) {
    std::string html = "<p>" + run + "</p>";
    for (const NamedFile& picture : shown)
      html += "<a href=\"" + prefix + picture.name + "\"><img src=\"" + prefix + picture.name + "\"></a>";
    return html;
  };
}
const PageMaker page = page_of(pictures);

MemoryFileSystem board() {
  MemoryFileSystem files;
  files.files["DAYGEM.CFG"] = "cfg";
  return files;
}

/// The files in PAGE\ (in any letter case), by their names there.
std::map<std::string, std::string> in_page(const MemoryFileSystem& files) {
  std::map<std::string, std::string> found;
  for (const auto& [name, bytes] : files.files)
    if (name.size() > 5 && same_ignoring_case(name.substr(0, 5), "PAGE/")) found[name.substr(5)] = bytes;
  return found;
}

/// The disk as another run finds it after `files` was killed.
MemoryFileSystem after(const MemoryFileSystem& files) {
  MemoryFileSystem next;
  next.files = files.files;
  next.directories = files.directories;
  return next;
}

TEST(PageFiles, MakesTheDirectoryAndPutsThePageInPlaceLast) {
  MemoryFileSystem files = board();
  EXPECT_EQ(write_page_whole(files, "PAGE", pictures, page), "");
  const std::string first = page("p1-");
  EXPECT_EQ(in_page(files), (std::map<std::string, std::string>{
                                {"p1-01-A.png", "picture a"}, {"p1-02-B.png", "picture b"}, {"index.html", first}}));
  EXPECT_EQ(files.replaced, (std::vector<std::string>{"PAGE/p1-01-A.png", "PAGE/p1-02-B.png", "PAGE/index.html+"}));
  EXPECT_EQ(files.flushed.size(), 3u) << "each file is on the disk before the page names it";
  EXPECT_EQ(files.open_handles(), 0);

  // What killed runs left, and the operator's own files beside the page.
  files.files["PAGE/index.html.daygem-9"] = "a killed run's page";
  files.files["PAGE/p2-01-A.png"] = "a killed run's picture";
  files.files["PAGE/p7-02-B.png.daygem-3"] = "a killed run's half picture";
  files.files["PAGE/01-logo.png"] = "the operator's";
  files.files["PAGE/p2-notes.txt"] = "the operator's too";
  EXPECT_EQ(write_page_whole(files, "page", {{"01-A.png", "again"}}, page_of({{"01-A.png", ""}})), "")
      << "into the directory that is there";
  // Past every run the names there tell of.
  EXPECT_EQ(in_page(files), (std::map<std::string, std::string>{{"p8-01-A.png", "again"},
                                                                {"index.html", page_of({{"01-A.png", ""}})("p8-")},
                                                                {"01-logo.png", "the operator's"},
                                                                {"p2-notes.txt", "the operator's too"}}))
      << "the old page's pictures and the killed runs' files are gone";
}

// A page as earlier versions wrote it, its pictures under their plain
// names: they go once the new page is in; a picture's name the page never
// showed is the operator's, and stays.
TEST(PageFiles, AnEarlierPageAndItsLeftoversGoOnceTheNewPageIsIn) {
  MemoryFileSystem files = board();
  files.directories = {"PAGE\\"};
  files.files["PAGE/index.html"] = "<a href=\"01-A.png\"><img src=\"01-A.png\"></a><img src=\"02-B.png\">";
  files.files["PAGE/01-A.png"] = "old a";
  files.files["PAGE/02-B.png"] = "old b";
  files.files["PAGE/03-C.png.daygem-7"] = "a killed run's";
  files.files["PAGE/01-logo.png"] = "the operator's";
  EXPECT_EQ(write_page_whole(files, "PAGE", pictures, page), "");
  EXPECT_EQ(in_page(files), (std::map<std::string, std::string>{{"p1-01-A.png", "picture a"},
                                                                {"p1-02-B.png", "picture b"},
                                                                {"index.html", page("p1-")},
                                                                {"01-logo.png", "the operator's"}}));
}

TEST(PageFiles, DirectoryThatCantTakeThemGetsNothingAndSaysWhy) {
  struct Case {
    const char* dir;
    const char* says;
  } cases[] = {
      {"DAYGEM.CFG", "DAYGEM.CFG is there but is no directory"},
      {"DAYGEM.CFG/page", "can't make the directory DAYGEM.CFG/page: Not a directory"},
      {"DAYGEM.CFG/a/page", "can't make the directory DAYGEM.CFG/a/page: Not a directory"},
      {"none/page", "can't make the directory none/page: No such file or directory"},
      {"LOCKED", "can't write in LOCKED: Permission denied"},
      {"BUSY", "can't write in BUSY: another run is writing a page there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    MemoryFileSystem files = board();
    files.directories = {"LOCKED\\", "BUSY\\"};
    files.read_only_directories = {"LOCKED\\"};
    files.held_elsewhere = {"BUSY/"};
    const MemoryFileSystem before = files;
    EXPECT_EQ(write_page_whole(files, c.dir, pictures, page), c.says);
    EXPECT_EQ(files.files, before.files);
    EXPECT_EQ(files.directories, before.directories);
    EXPECT_EQ(files.open_handles(), 0);
  }
}

/// Whether PAGE\ holds one page whole: the page and every picture it
/// names, each of one run (`runs`: what each run's pictures hold). Empty
/// when so; `beside` counts the other files there.
std::string whole_page(const MemoryFileSystem& files, const std::map<std::string, std::string>& runs,
                       std::size_t& beside) {
  std::map<std::string, std::string> found = in_page(files);
  auto index = found.find("index.html");
  beside = found.size();
  if (index == found.end()) return "";
  std::string run = index->second.substr(3, index->second.find('<', 3) - 3);
  if (!runs.contains(run)) return "a page of no run";
  --beside;
  for (std::size_t at = index->second.find("src=\""); at != std::string::npos;
       at = index->second.find("src=\"", at + 1), --beside) {
    std::string name = index->second.substr(at + 5, index->second.find('"', at + 5) - at - 5);
    if (!found.contains(name)) return "the page shows the missing " + name;
    if (found.at(name) != runs.at(run) + name.substr(name.find('-') + 1)) return name + " is of another run";
  }
  return "";
}

/// Three pictures, each holding its run's mark and its own name.
std::vector<NamedFile> pictures_of(const std::string& run) {
  std::vector<NamedFile> drawn;
  for (const char* name : {"01-A.png", "02-B.png", "03-C.png"}) drawn.push_back({name, run + name});
  return drawn;
}

const std::map<std::string, std::string> two_runs = {{"old", "old"}, {"new", "new"}};

/// The board with the old page on it.
MemoryFileSystem with_old_page() {
  MemoryFileSystem files = board();
  EXPECT_EQ(write_page_whole(files, "PAGE", pictures_of("old"), page_of(pictures_of("old"), "old")), "");
  files.operations = 0;
  files.flushed.clear();
  files.replaced.clear();
  return files;
}

// Any operation failing, with any fault: either the new page is in place,
// or the error says why and the old page stands; either way it is whole,
// and nothing is left beside it.
TEST(PageFiles, FailureAtAnyOperationLeavesOnePageWhole) {
  int operations = 0;
  {
    MemoryFileSystem files = with_old_page();
    ASSERT_EQ(write_page_whole(files, "PAGE", pictures_of("new"), page_of(pictures_of("new"), "new")), "");
    operations = files.operations;
  }
  ASSERT_GT(operations, 10);
  for (bool first : {true, false}) {
    for (FileFault fault : {FileFault::disk_full, FileFault::access_refused, FileFault::other}) {
      for (int failing = 1; failing <= operations; ++failing) {
        const std::string label = std::string(first ? "a first page" : "over the old page") + ", operation " +
                                  std::to_string(failing);
        MemoryFileSystem files = first ? board() : with_old_page();
        files.fail_at = MemoryFileSystem::FailAt{failing, fault};
        std::string error = write_page_whole(files, "PAGE", pictures_of("new"), page_of(pictures_of("new"), "new"));
        std::size_t beside = 0;
        EXPECT_EQ(whole_page(files, two_runs, beside), "") << label << ": " << error;
        std::string shown = in_page(files).contains("index.html") ? in_page(files).at("index.html") : "";
        if (error.empty()) {
          EXPECT_TRUE(shown.starts_with("<p>new<")) << label;
        } else if (!first) {
          EXPECT_TRUE(shown.starts_with("<p>old<")) << label << ": " << error;
        }
        // Only a failed removal leaves a file, for the next run to remove.
        if (beside > 0) {
          MemoryFileSystem next = after(files);
          ASSERT_EQ(write_page_whole(next, "PAGE", pictures_of("new"), page_of(pictures_of("new"), "new")), "");
          EXPECT_EQ(whole_page(next, two_runs, beside), "") << label;
          EXPECT_EQ(beside, 0u) << label << ": " << error;
        }
        EXPECT_EQ(files.open_handles(), 0) << label;
      }
    }
  }
}

TEST(PageFiles, FailureHalfWayLeavesTheOldPage) {
  MemoryFileSystem files = board();
  files.fail_next(Op::write, FileFault::disk_full);
  EXPECT_EQ(write_page_whole(files, "PAGE", pictures, page), "can't write PAGE/p1-01-A.png: No space left on device");
  EXPECT_EQ(files.files, board().files);
  EXPECT_TRUE(files.directories.empty());

  MemoryFileSystem half = with_old_page();
  const auto old_page = in_page(half);
  half.fail_next(Op::replace, FileFault::access_refused, "PAGE/p2-02-B.png");
  EXPECT_EQ(write_page_whole(half, "PAGE", pictures, page), "can't put in place PAGE/p2-02-B.png: Permission denied");
  EXPECT_EQ(in_page(half), old_page) << "p2-01-A.png, whole, went again";

  MemoryFileSystem unread = with_old_page();
  unread.fail_next(Op::open_read, FileFault::access_refused);
  EXPECT_EQ(write_page_whole(unread, "PAGE", pictures, page), "can't read PAGE/index.html: Permission denied");
  EXPECT_EQ(in_page(unread), old_page) << "its pictures are never taken for a killed run's";

  MemoryFileSystem taken = board();
  taken.directories = {"PAGE\\", "PAGE\\index.html\\"};
  EXPECT_EQ(write_page_whole(taken, "PAGE", pictures, page), "can't put in place PAGE/index.html: Is a directory");
  EXPECT_TRUE(in_page(taken).empty());

  // What can't be removed is stepped over, not written into.
  MemoryFileSystem stepped = with_old_page();
  stepped.directories.push_back("PAGE\\p2-02-B.png\\");
  EXPECT_EQ(write_page_whole(stepped, "PAGE", pictures, page), "");
  EXPECT_EQ(in_page(stepped).at("index.html"), page("p3-"));
}

// A kill at every operation of a run over the old page: the page a reader
// finds is the old one or the new one, each with every picture it names,
// and once the next run is through nothing else is left.
TEST(PageFiles, KilledAtAnyOperationLeavesOnePageWholeAndTheNextRunNothingElse) {
  int operations = 0;
  {
    MemoryFileSystem files = with_old_page();
    ASSERT_EQ(write_page_whole(files, "PAGE", pictures_of("new"), page_of(pictures_of("new"), "new")), "");
    operations = files.operations;
  }
  std::map<std::string, int> left;
  int kills = 0, left_over = 0, kills_again = 0;
  const std::map<std::string, std::string> three_runs = {{"old", "old"}, {"new", "new"}, {"next", "next"}};
  for (int kill = 1; kill <= operations; ++kill, ++kills) {
    const std::string label = "killed at operation " + std::to_string(kill);
    MemoryFileSystem files = with_old_page();
    files.kill_at = kill;
    EXPECT_THROW(write_page_whole(files, "PAGE", pictures_of("new"), page_of(pictures_of("new"), "new")),
                 MemoryFileSystem::Killed)
        << label;
    std::map<std::string, std::string> found = in_page(files);
    ++left[found.at("index.html").substr(3, 3)];
    std::size_t beside = 0;
    EXPECT_EQ(whole_page(files, two_runs, beside), "") << label;
    if (beside > 0) ++left_over;
    EXPECT_LE(beside, 4u) << label << ": at most the killed run's pictures and the file it was writing";

    // The next run killed too, at each of its operations: still one page
    // whole, and never more than one run's files beside it.
    for (int second = 1;; ++second, ++kills_again) {
      MemoryFileSystem again = after(files);
      again.kill_at = second;
      try {
        write_page_whole(again, "PAGE", pictures_of("next"), page_of(pictures_of("next"), "next"));
        break;
      } catch (const MemoryFileSystem::Killed&) {
      }
      EXPECT_EQ(whole_page(again, three_runs, beside), "") << label << ", then at " << second;
      EXPECT_LE(beside, 4u) << label << ", then at " << second;
    }

    MemoryFileSystem next = after(files);
    ASSERT_EQ(write_page_whole(next, "PAGE", pictures_of("next"), page_of(pictures_of("next"), "next")), "") << label;
    EXPECT_EQ(whole_page(next, {{"next", "next"}}, beside), "") << label;
    EXPECT_EQ(beside, 0u) << label;
  }
  std::cout << kills << " kills: the old page whole after " << left["old"] << ", the new page whole after "
            << left["new"] << ", files of the killed run beside it after " << left_over << "; " << kills_again
            << " kills of the run after: one page whole, one run's files at most; after the next run nothing else"
            << std::endl;
  EXPECT_EQ(left["old"] + left["new"], kills);
  EXPECT_GT(left["new"], 0);
}

#ifndef _WIN32
class PageFilesOnDisk : public HostFileSystemFixture {};

// A browser matches letter case, and a page's files are its own: each name
// is taken as the page spells it, and a link there is replaced or removed,
// never followed.
TEST_F(PageFilesOnDisk, NamesAreTakenAsThePageSpellsThem) {
  put("page/P5-01-A.PNG", "another picture");
  put("elsewhere.html", "not the page's");
  ASSERT_EQ(::symlink("../elsewhere.html", (root_ / "page/index.html").c_str()), 0);
  ASSERT_EQ(::symlink("../elsewhere.html", (root_ / "page/p4-01-A.png").c_str()), 0);
  ASSERT_EQ(::symlink("../elsewhere.html", (root_ / "page/index.html.daygem-0000abcd").c_str()), 0);
  EXPECT_EQ(write_page_whole(files_, "page", pictures, page), "");
  EXPECT_EQ(contents("page/p5-01-A.png"), "picture a") << "past the run the link's name tells of";
  EXPECT_EQ(contents("page/P5-01-A.PNG"), "another picture");
  EXPECT_EQ(contents("page/index.html"), page("p5-"));
  EXPECT_FALSE(std::filesystem::is_symlink(root_ / "page/index.html"));
  EXPECT_FALSE(std::filesystem::is_symlink(root_ / "page/p4-01-A.png")) << "a link in a picture's name goes";
  EXPECT_TRUE(std::filesystem::is_symlink(root_ / "page/index.html.daygem-0000abcd")) << "no leftover of ours";
  EXPECT_EQ(contents("elsewhere.html"), "not the page's");
}
#endif

}  // namespace
}  // namespace daygem
