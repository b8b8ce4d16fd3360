#include "textfile/replacement_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

const std::vector<std::string> targets = {"D\\WELCOME1.BBS", "D\\WELCOME1.ASC"};

// The next start plays only the renames a set of these targets makes: a new
// version of the set's own onto its target or its journal, under the header
// of this display file; nothing else a journal names moves.
TEST(ReplacementSet, NextStartPlaysOnlyTheSetsOwnRenames) {
  struct Case {
    const char* name;
    std::string header;
    std::string from;
    std::string to;
    bool played;
  } cases[] = {
      {"a form's new version", "D\\WELCOME1.BBS", "D\\WELCOME1.ASC.daygem-7", "D\\WELCOME1.ASC", true},
      {"a journal's new version", "D\\WELCOME1.BBS", "D\\WELCOME1.ASC.daygem-7", "D\\WELCOME1.ASC.daygem-journal",
       true},
      {"onto a file not in the set", "D\\WELCOME1.BBS", "DAYGEM.CFG.daygem-7", "DAYGEM.CFG", false},
      {"from a file that is no new version", "D\\WELCOME1.BBS", "H\\XMAS.ASC", "D\\WELCOME1.ASC", false},
      {"from another directory", "D\\WELCOME1.BBS", "D\\WELCOME1.ASC.daygem-7\\..\\X", "D\\WELCOME1.ASC", false},
      {"another display file's set", "D\\OTHER.BBS", "D\\WELCOME1.ASC.daygem-7", "D\\WELCOME1.ASC", false},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files["D\\WELCOME1.BBS"] = "new display\r\n";
    files.files["D\\WELCOME1.ASC"] = "old form\r\n";
    files.files[c.from] = "moved\r\n";
    files.files["D\\WELCOME1.BBS.daygem-set"] = "DAYGEM SET\r\n" + c.header + "\r\n" + c.from + "\r\n" + c.to + "\r\n";
    finish_set(files, targets);
    EXPECT_EQ(files.files.count(c.from) == 0, c.played) << c.name;
    EXPECT_EQ(files.find(c.to) != nullptr && *files.find(c.to) == "moved\r\n", c.played) << c.name;
    EXPECT_EQ(files.find("D\\WELCOME1.BBS.daygem-set"), nullptr) << c.name << ": the run's own journal goes";
  }
}

// A journal cut short, or in another shape, moves nothing.
TEST(ReplacementSet, JournalCutShortMovesNothing) {
  const std::string whole = "DAYGEM SET\r\nD\\WELCOME1.BBS\r\nD\\WELCOME1.ASC.daygem-7\r\nD\\WELCOME1.ASC\r\n";
  for (std::size_t size = 0; size < whole.size(); ++size) {
    MemoryFileSystem files;
    files.files["D\\WELCOME1.ASC"] = "old form\r\n";
    files.files["D\\WELCOME1.ASC.daygem-7"] = "moved\r\n";
    files.files["D\\WELCOME1.BBS.daygem-set"] = whole.substr(0, size);
    finish_set(files, targets);
    EXPECT_EQ(files.files["D\\WELCOME1.ASC"], "old form\r\n") << size << " bytes";
  }
}

}  // namespace
}  // namespace daygem
