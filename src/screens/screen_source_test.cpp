/*
 * Checks the pure rules that decide whether a screen may be copied, on names, paths and file facts
 * built by hand, so no file system is touched. Each test but the one on paths walks a table whose
 * rows hold the input and the expected answer. The checks are EXPECTs that print the row's name or
 * description, so one failing row doesn't hide those after it.
 */
#include "screens/screen_source.h"

#include <gtest/gtest.h>

namespace daygem {
namespace {

// Dots count only as a whole part of the name: ".." between separators climbs, while "A..B.BBS"
// and "..." are ordinary names. Both separators must be recognised.
TEST(ScreenSource, NamesThatLeaveTheScreenDirectory) {
  ScreenConfig in_holiday;
  in_holiday.source_dir = "HOLIDAY\\";
  // The default source directory puts nothing before the name, so a leading separator or a drive
  // takes effect here, though not under HOLIDAY.
  ScreenConfig here;
  struct Case {
    const char* name;
    bool leaves_holiday;
    bool leaves_here;
  } cases[] = {
      {"XMAS.BBS", false, false},        {"..\\..\\etc\\shad01", true, true},
      {"SUB\\..\\XMAS.BBS", true, true},  // SUB may be a link to anywhere
      {"SUB/../../X", true, true},       {"..", true, true},
      {"A..B.BBS", false, false},        {"...", false, false},
      {"\\etc\\shadow", false, true},  // under HOLIDAY\ it is HOLIDAY\\etc\shadow
      {"/etc/shadow", false, true},      {"C:SECRET", false, true},
      {"c:\\SECRET", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leaves_screen_directory(in_holiday, c.name), c.leaves_holiday) << c.name;
    EXPECT_EQ(leaves_screen_directory(here, c.name), c.leaves_here) << c.name;
  }
}

TEST(ScreenSource, PathsWithinADirectory) {
  EXPECT_TRUE(lies_within("/srv/bbs/HOLIDAY/XMAS.BBS", "/srv/bbs/HOLIDAY"));
  EXPECT_TRUE(lies_within("/srv/bbs/HOLIDAY/SUB/XMAS.BBS", "/srv/bbs/HOLIDAY/"));
  // A bare prefix comparison would accept HOLIDAY2, so the match has to end at a separator. The
  // directory itself is not within itself, and an empty directory holds nothing.
  EXPECT_FALSE(lies_within("/srv/bbs/HOLIDAY2/XMAS.BBS", "/srv/bbs/HOLIDAY"));
  EXPECT_FALSE(lies_within("/srv/bbs/HOLIDAY", "/srv/bbs/HOLIDAY"));
  EXPECT_FALSE(lies_within("/etc/shadow", "/srv/bbs/HOLIDAY"));
  EXPECT_FALSE(lies_within("/etc/shadow", ""));
}

// The numbers are Unix modes in octal. A display of 0640 in group board adds that group's members
// to the readers, so a 0640 screen in group staff fails them.
TEST(ScreenSource, EveryReaderOfTheDisplayFileReadsTheScreen) {
  constexpr std::uint32_t root = 0, bbs = 1000, other = 1001;
  constexpr std::uint32_t board = 100, staff = 101;
  auto file = [](std::uint32_t mode, std::uint32_t owner, std::uint32_t group) {
    FileFacts facts;
    facts.kind = EntryKind::regular;
    facts.mode = mode;
    facts.owner = owner;
    facts.group = group;
    return facts;
  };
  // Owners need care: a display of 0200 still counts bbs as a reader, since an owner can change
  // the mode. A 0640 screen of another user passes for bbs's 0600 display because both files share
  // the group board.
  struct Case {
    const char* what;
    FileFacts screen;
    FileFacts display;
    bool covered;
  } cases[] = {
      {"both readable by all", file(0644, bbs, board), file(0644, root, board), true},
      {"a private screen, a display for all", file(0600, root, root), file(0644, root, board), false},
      {"a group's screen, a display for all", file(0640, root, board), file(0644, root, board), false},
      {"a group's screen, a display for that group", file(0640, root, board), file(0640, root, board), true},
      {"a group's screen, a display for another group", file(0640, root, staff), file(0640, root, board), false},
      {"a private screen, a root's private display", file(0600, bbs, board), file(0600, root, root), true},
      {"root's private screen, a display of another user", file(0600, root, root), file(0600, bbs, board), false},
      {"the user's own screen, the user's display", file(0600, bbs, staff), file(0600, bbs, board), true},
      {"another user's screen, read by the group", file(0640, other, board), file(0600, bbs, board), true},
      {"a display the owner can't read yet may be made readable", file(0600, root, root), file(0200, bbs, board),
       false},
      {"no modes kept (Windows)", file(0, 0, 0), file(0, 0, 0), true},
  };
  for (const Case& c : cases) EXPECT_EQ(readers_covered(c.screen, c.display), c.covered) << c.what;
}

// The kind alone doesn't settle it: a missing entry counts only with no fault or with
// file_missing, and any other fault leaves open that something is there.
TEST(ScreenSource, OnlyAScreenWithNothingAtItsNameIsMissing) {
  auto facts = [](EntryKind kind, FileFault fault) {
    FileFacts f;
    f.kind = kind;
    f.fault = fault;
    return f;
  };
  struct Case {
    const char* what;
    FileFacts facts;
    bool missing;
  } cases[] = {
      {"nothing there", facts(EntryKind::missing, FileFault::none), true},
      {"nothing there, so told", facts(EntryKind::missing, FileFault::file_missing), true},
      {"a file", facts(EntryKind::regular, FileFault::none), false},
      {"a directory", facts(EntryKind::directory, FileFault::none), false},
      // What can't be looked at may be there: the run's recovery says why it fails.
      {"a planted link or no permission", facts(EntryKind::missing, FileFault::access_refused), false},
      {"no screen directory", facts(EntryKind::missing, FileFault::dir_missing), false},
      {"a fault of the disk", facts(EntryKind::missing, FileFault::other), false},
  };
  for (const Case& c : cases) EXPECT_EQ(nothing_there(c.facts), c.missing) << c.what;
}

}  // namespace
}  // namespace daygem
