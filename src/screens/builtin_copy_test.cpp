/*
 * Runs the built-in COPY against an in-memory file system and checks both what it prints and what
 * it leaves on the disk. A table drives successes, refused commands and file faults through one
 * loop, which builds a fresh file system for each row, so no armed fault or changed file carries
 * over. Two further tests cover a target that does not exist yet and a source that is its own
 * target. In the table, a failed copy must leave the old target intact, with no handle open and no
 * extra file behind.
 */
#include "screens/builtin_copy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

using Op = MemoryFileSystem::Op;

// The length is given because the second byte is NUL: built from the bare literal, the string
// would end after "A".
const std::string screen("A\0B\x1A\xFF\r\nC", 8);  // bytes a text copy would mangle
constexpr const char* copied = "        1 file(s) copied.\r\n";
constexpr const char* not_copied = "        0 file(s) copied.\r\n";

struct Failure {
  Op op;
  FileFault fault;
};

struct Case {
  const char* label;
  std::string command;
  // Armed before the command runs; when empty, any failure comes from the command text or the
  // state of the disk.
  std::optional<Failure> failure;
  std::optional<std::size_t> disk_space;
  std::string printed;
  std::optional<std::string> display;  // DISP\WELCOME1.BBS afterwards; unchecked when empty
};

// Long by its one data table: a command, a fault and what COPY prints.
TEST(BuiltinCopy, PrintsWhatAnInterpreterPrints) {
  // The blank inside a path gives four words where COPY takes exactly three, so that row is
  // refused before any file is opened.
  const Case cases[] = {
      {"good copy", "COPY SCREENS\\XMAS.BBS DISP\\WELCOME1.BBS", {}, {}, copied, screen},
      {"lower case, extra blanks", "copy  screens\\xmas.bbs \t disp\\welcome1.bbs ", {}, {}, copied, screen},
      {"missing source",
       "COPY SCREENS\\NOPE.BBS DISP\\WELCOME1.BBS",
       {},
       {},
       std::string("The system cannot find the file specified.\r\n") + not_copied,
       "old"},
      {"source is a directory",
       "COPY SCREENS\\ DISP\\WELCOME1.BBS",
       {},
       {},
       std::string("Access is denied.\r\n") + not_copied,
       "old"},
      {"locked source",
       "COPY SCREENS\\XMAS.BBS DISP\\WELCOME1.BBS",
       Failure{Op::copy_from, FileFault::lock_violation},
       {},
       std::string("The process cannot access the file because it is being used by another process.\r\n") + not_copied,
       "old"},
      {"missing target directory",
       "COPY SCREENS\\XMAS.BBS NODIR\\WELCOME1.BBS",
       Failure{Op::create_beside, FileFault::dir_missing},
       {},
       std::string("The system cannot find the path specified.\r\n") + not_copied,
       "old"},
      {"disk full",
       "COPY SCREENS\\XMAS.BBS DISP\\WELCOME1.BBS",
       {},
       3,
       std::string("There is not enough space on the disk.\r\n") + not_copied,
       "old"},
      {"target only",
       "COPY SCREENS\\XMAS.BBS",
       {},
       {},
       std::string("The syntax of the command is incorrect.\r\n") + not_copied,
       "old"},
      {"blank inside a path",
       "COPY C:\\MY SCREENS\\XMAS.BBS DISP\\WELCOME1.BBS",
       {},
       {},
       std::string("The syntax of the command is incorrect.\r\n") + not_copied,
       "old"},
      {"not a copy", "DEL DISP\\WELCOME1.BBS", {}, {}, std::string("Bad command or file name\r\n") + not_copied, "old"},
      {"empty text", "", {}, {}, std::string("Bad command or file name\r\n") + not_copied, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MemoryFileSystem files;
    files.files["SCREENS\\XMAS.BBS"] = screen;
    files.files["DISP\\WELCOME1.BBS"] = "old";
    files.directories = {"SCREENS\\", "DISP\\"};
    if (c.failure) files.fail_next(c.failure->op, c.failure->fault);
    // The disk-full row leaves room for 3 bytes while the screen needs 8, so the copy fails
    // without an armed fault.
    files.disk_space = c.disk_space;
    std::string printed;
    // Appends, because a refused command prints its message and the count line in two separate
    // calls.
    builtin_copy(files, c.command, [&](std::string_view text) { printed += text; });
    EXPECT_EQ(printed, c.printed);
    if (c.display) {
      EXPECT_EQ(files.files["DISP\\WELCOME1.BBS"], *c.display);
    }
    EXPECT_EQ(files.open_handles(), 0);
    EXPECT_EQ(files.files.size(), 2u) << "nothing left beside the target";
  }
}

TEST(BuiltinCopy, CreatesAMissingTarget) {
  MemoryFileSystem files;
  files.files["XMAS.BBS"] = screen;
  std::string printed;
  builtin_copy(files, "COPY XMAS.BBS NEW.BBS", [&](std::string_view text) { printed += text; });
  EXPECT_EQ(printed, copied);
  // Stops the test here on a missing file, since the next line dereferences the pointer.
  ASSERT_NE(files.find("NEW.BBS"), nullptr);
  EXPECT_EQ(*files.find("NEW.BBS"), screen);
}

TEST(BuiltinCopy, CopyOntoItselfKeepsTheFile) {
  MemoryFileSystem files;
  files.files["XMAS.BBS"] = screen;
  std::string printed;
  // The two names differ only in case, so the new version replaces the very file it was read from.
  builtin_copy(files, "COPY XMAS.BBS xmas.bbs", [&](std::string_view text) { printed += text; });
  EXPECT_EQ(printed, copied);
  EXPECT_EQ(files.files.size(), 1u);
  EXPECT_EQ(files.files["XMAS.BBS"], screen);
}

}  // namespace
}  // namespace daygem
