// The run with --also forms: each follows the installed screen, and a kill,
// a failure or a full disk at any operation leaves the set whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/memory/memory_platform.h"
#include "run/daygem_run.h"
#include "support/memory_run_board.h"
#include "textfile/file_replacement.h"
#include "textfile/replacement_set.h"

namespace daygem {
namespace {

using namespace run_test;
using Op = MemoryFileSystem::Op;

/// A board made by `arrange`, and what the display file and its forms show
/// afterwards.
struct SiblingCase {
  const char* name;
  std::function<void(SetBoard&)> arrange;
  std::string display;  // afterwards
  std::string asc;
  std::string rip;
  std::string lines;  // the end of the output; empty: no line of the siblings at all
};

// One data table: a case for each thing a form may meet.
const SiblingCase sibling_cases[] = {
    {"every sibling there", [](SetBoard&) {}, xmas_installed, "XMAS 1992\r\nplain xmas\r\n", "!|*xmas rip\r\n",
     "Adding credits to file...\r\nXMAS.ASC COPIED TO WELCOME1.ASC\r\nXMAS.RIP COPIED TO WELCOME1.RIP\r\n"},
    {"the default's sibling stands in",
     [](SetBoard& board) {
       board.memory.files.files.erase("H\\XMAS.ASC");
       board.memory.files.files["H\\DAYGEM.RIP"] = "!|*default rip\r\n";
       board.memory.files.files.erase("H\\XMAS.RIP");
     },
     xmas_installed, "DEFAULT12\r\nplain default\r\n", "!|*default rip\r\n",
     "XMAS.ASC DOESN'T EXIST.  DAYGEM.ASC COPIED TO WELCOME1.ASC\r\n"
     "XMAS.RIP DOESN'T EXIST.  DAYGEM.RIP COPIED TO WELCOME1.RIP\r\n"},
    {"neither sibling there", [](SetBoard& board) { board.memory.files.files.erase("H\\XMAS.RIP"); }, xmas_installed,
     "XMAS 1992\r\nplain xmas\r\n", "!|*old rip\r\n",
     "XMAS.RIP DOESN'T EXIST, DAYGEM.RIP DOESN'T EXIST.  WELCOME1.RIP LEFT AS IT IS\r\n"},
    {"a sibling display file not there yet", [](SetBoard& board) { board.memory.files.files.erase("D\\WELCOME1.RIP"); },
     xmas_installed, "XMAS 1992\r\nplain xmas\r\n", "!|*xmas rip\r\n", "XMAS.RIP COPIED TO WELCOME1.RIP\r\n"},
    {"a sibling screen that can't be read",
     [](SetBoard& board) {
       board.memory.files.files.erase("H\\XMAS.ASC");
       board.memory.files.specials["H\\XMAS.ASC"] = EntryKind::fifo;
     },
     xmas_installed, "DEFAULT12\r\nplain default\r\n", "!|*xmas rip\r\n",
     "XMAS.ASC CAN'T BE READ.  DAYGEM.ASC COPIED TO WELCOME1.ASC\r\nXMAS.RIP COPIED TO WELCOME1.RIP\r\n"},
    // The recovery installed the default screen: its set goes with it.
    {"the recovery's screen", [](SetBoard& board) { board.memory.files.files.erase("H\\XMAS.BBS"); },
     "DEFAULT12" + credit + "\r\ndefault\r\n", "DEFAULT12\r\nplain default\r\n", "!|*old rip\r\n",
     "Adding credits to file...\r\ndaygem.asc COPIED TO WELCOME1.ASC\r\n"
     "daygem.rip DOESN'T EXIST.  WELCOME1.RIP LEFT AS IT IS\r\n"},
    // Nothing was installed: the set stays with yesterday's, as the display file.
    {"a fatal run",
     [](SetBoard& board) {
       board.memory.files.files.erase("H\\XMAS.BBS");
       board.memory.files.files.erase("H\\DAYGEM.BBS");
     },
     "OLD SCRN1\r\nyesterday\r\n", "old plain\r\n", "!|*old rip\r\n", ""},
    {"a sibling display file that is a FIFO",
     [](SetBoard& board) {
       board.memory.files.files.erase("D\\WELCOME1.RIP");
       board.memory.files.specials["D\\WELCOME1.RIP"] = EntryKind::fifo;
     },
     xmas_installed, "XMAS 1992\r\nplain xmas\r\n", "",
     "XMAS.RIP NOT COPIED TO WELCOME1.RIP: PATH/FILE ACCESS ERROR\r\n"},
    {"a full disk",
     // Room for the display file and the plain-text form, not for the RIP one.
     [](SetBoard& board) { board.memory.files.disk_space = xmas_installed.size() + 23 + 5; }, xmas_installed,
     "XMAS 1992\r\nplain xmas\r\n", "!|*old rip\r\n", "XMAS.RIP NOT COPIED TO WELCOME1.RIP: DISK FULL\r\n"},
    {"a planted link",
     [](SetBoard& board) {
       board.memory.files.files.erase("D\\WELCOME1.RIP");
       board.memory.files.files["ROOT\\KEYS"] = "the keys";
       board.memory.files.links["D\\WELCOME1.RIP"] = "ROOT\\KEYS";
       board.memory.files.refused_links["D\\WELCOME1.RIP"] = {"D/WELCOME1.RIP", 4321, "ROOT/KEYS", 0};
     },
     xmas_installed, "XMAS 1992\r\nplain xmas\r\n", "the keys",
     "XMAS.RIP NOT COPIED TO WELCOME1.RIP: PATH/FILE ACCESS ERROR\r\n"},
};

// Each sibling takes the installed screen's sibling, or else the default's,
// exactly; a line each, after the run's own output.
TEST(DaygemRun, SiblingsFollowTheInstalledScreen) {
  for (const SiblingCase& c : sibling_cases) {
    SetBoard board;
    c.arrange(board);
    EXPECT_EQ(run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip), 0) << c.name;
    EXPECT_EQ(board.display(), c.display) << c.name;
    EXPECT_EQ(board.sibling("ASC"), c.asc) << c.name;
    EXPECT_EQ(board.sibling("RIP"), c.rip) << c.name;
    EXPECT_TRUE(board.out().ends_with(c.lines)) << c.name << ": " << board.out();
    if (c.lines.empty()) {
      EXPECT_EQ(board.out().find("WELCOME1."), std::string::npos) << c.name << ": " << board.out();
    }
    EXPECT_EQ(board.memory.files.open_handles(), 0) << c.name;
    // Whatever the siblings met, the run's own output is what it is without them.
    SetBoard plain;
    c.arrange(plain);
    run_daygem(plain.memory.platform, "DAYGEM.CFG", 0);
    EXPECT_TRUE(board.out().starts_with(plain.out())) << c.name;
    EXPECT_EQ(plain.display(), c.display) << c.name;
  }
}

// A kill at each operation of a run with siblings: each file shows its old
// form or its new one, whole, and the next run finishes the set.
TEST(DaygemRun, KilledAtAnyOperationLeavesAWholeSet) {
  int operations = 0;
  {
    SetBoard board;
    board.memory.files.hard_links["D\\ALSO.ASC"] = "D\\WELCOME1.ASC";
    run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip);
    operations = board.memory.files.operations;
  }
  for (int kill = 1; kill <= operations; ++kill) {
    SetBoard board;
    board.memory.files.hard_links["D\\ALSO.ASC"] = "D\\WELCOME1.ASC";
    board.memory.files.kill_at = kill;
    EXPECT_THROW(run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip), MemoryFileSystem::Killed) << kill;
    expect_whole(board, "killed at operation " + std::to_string(kill));
    EXPECT_TRUE(board.sibling("RIP") == "!|*old rip\r\n" || board.sibling("RIP") == "!|*xmas rip\r\n") << kill;

    SetBoard next;
    next.memory.files.files = board.memory.files.files;
    next.memory.files.hard_links = board.memory.files.hard_links;
    run_daygem(next.memory.platform, "DAYGEM.CFG", 0, asc_and_rip);
    EXPECT_EQ(next.display(), xmas_installed) << kill;
    EXPECT_EQ(next.sibling("ASC"), "XMAS 1992\r\nplain xmas\r\n") << kill;
    EXPECT_EQ(*next.memory.files.find("D\\ALSO.ASC"), "XMAS 1992\r\nplain xmas\r\n") << kill;
    EXPECT_EQ(next.sibling("RIP"), "!|*xmas rip\r\n") << kill;
    EXPECT_EQ(next.memory.files.files.size(), 9u) << kill << ": the killed run's leftovers are gone";
  }
}

/// Where the forms take their places in a whole run: one rename after
/// another, then, in place, the journal's bytes over the file.
struct SetChanges {
  std::size_t first_rename = 0;
  std::size_t last_change = 0;
};

/// The set's board, its plain-text form with a second name when it is rewritten in place.
void give_second_name(SetBoard& board, bool in_place) {
  if (in_place) board.memory.files.hard_links["D\\ALSO.ASC"] = "D\\WELCOME1.ASC";
}

void find_set_changes(bool in_place, SetChanges& changes) {
  SetBoard board;
  give_second_name(board, in_place);
  run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip);
  const auto& kinds = board.memory.files.operation_kinds;
  const auto& names = board.memory.files.operation_names;
  std::vector<std::size_t> renames;
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i] == MemoryFileSystem::Op::replace && names[i].find("daygem-set") == std::string::npos)
      renames.push_back(i);
  ASSERT_EQ(renames.size(), 3u);
  changes.first_rename = renames.front();
  // Nothing is written or flushed between them: a look at a journal's name is all.
  for (std::size_t i = changes.first_rename; i <= renames.back(); ++i)
    EXPECT_TRUE(kinds[i] == MemoryFileSystem::Op::replace || kinds[i] == MemoryFileSystem::Op::facts)
        << "operation " << i + 1 << " on " << names[i];
  changes.last_change = renames.back();
  // In place, the journal's bytes then go over the file, and it goes.
  if (in_place)
    for (std::size_t i = renames.back() + 1; i < kinds.size(); ++i)
      if (names[i].find("WELCOME1.ASC") != std::string::npos) changes.last_change = i;
}

const std::string old_asc = "old plain\r\n";
const std::string new_asc = "XMAS 1992\r\nplain xmas\r\n";

/// Whether each form shows a whole screen of one day or the other; how many
/// show today's, into `forms_new`.
bool whole_set(SetBoard& board, int& forms_new) {
  const std::vector<std::string> whole = whole_screens();
  bool whole_set = std::find(whole.begin(), whole.end(), board.display()) != whole.end();
  whole_set = whole_set && (board.sibling("ASC") == old_asc || board.sibling("ASC") == new_asc);
  whole_set = whole_set && (board.sibling("RIP") == "!|*old rip\r\n" || board.sibling("RIP") == "!|*xmas rip\r\n");
  forms_new = (board.display() == xmas_installed) + (board.sibling("ASC") == new_asc) +
              (board.sibling("RIP") == "!|*xmas rip\r\n");
  return whole_set;
}

/// The next start on what `killed` left, and nothing more: the set is whole,
/// all of one day.
void expect_whole_after_the_next_start(const SetBoard& killed, bool in_place, const std::string& label) {
  SetBoard next;
  next.memory.files.files = killed.memory.files.files;
  next.memory.files.hard_links = killed.memory.files.hard_links;
  finish_set(next.memory.files, {"D\\WELCOME1.BBS", "D\\WELCOME1.ASC", "D\\WELCOME1.RIP"});
  int forms_new = 0;
  EXPECT_TRUE(whole_set(next, forms_new)) << label << ", after the next start";
  EXPECT_TRUE(forms_new == 0 || forms_new == 3) << label << ", after the next start: " << forms_new << " forms new";
  if (in_place) {
    EXPECT_EQ(*next.memory.files.find("D\\ALSO.ASC"), next.sibling("ASC")) << label;
  }
}

// A kill at each operation of a run with siblings, renamed or rewritten in
// place: the set is yesterday's or today's but for a kill between two of
// the renames (or in a rewrite in place, after every journal is whole), and
// the next run's start, before it copies anything, makes it whole.
TEST(DaygemRun, KilledSetIsWholeAtTheNextStart) {
  for (bool in_place : {false, true}) {
    SetChanges changes;
    ASSERT_NO_FATAL_FAILURE(find_set_changes(in_place, changes));
    int kills = 0;
    int mixed = 0;
    int torn = 0;
    int mixed_outside = 0;  // mixed or torn, killed anywhere but at a rename or a rewrite in place
    for (int kill = 1;; ++kill) {
      SetBoard board;
      give_second_name(board, in_place);
      board.memory.files.kill_at = kill;
      try {
        run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip);
        break;
      } catch (const MemoryFileSystem::Killed&) {
      }
      ++kills;
      const std::string label = std::string(in_place ? "in place" : "renamed") + ", killed at " + std::to_string(kill);
      int forms_new = 0;
      const bool whole = whole_set(board, forms_new);
      const bool is_mixed = whole && forms_new != 0 && forms_new != 3;
      torn += !whole;
      mixed += is_mixed;
      // Operation `kill` is the one that never happened.
      const auto at = static_cast<std::size_t>(kill - 1);
      if ((is_mixed || !whole) && !(at > changes.first_rename && at <= changes.last_change)) ++mixed_outside;
      EXPECT_TRUE(whole || in_place) << label << ": only a rewrite in place leaves a part";
      expect_whole_after_the_next_start(board, in_place, label);
    }
    EXPECT_EQ(mixed_outside, 0);
    std::cout << (in_place ? "in place" : "renamed") << ": kills " << kills << ", mixed " << mixed << ", torn " << torn
              << "; after the next start: 0 mixed, 0 torn" << std::endl;
  }
}

// Any operation failing with any fault: each sibling old or new, nothing left
// beside, nothing open; a failure among the siblings' operations leaves the
// display file as the run without siblings leaves it.
TEST(DaygemRun, FailedOperationLeavesAWholeSet) {
  int own = 0;
  int operations = 0;
  {
    SetBoard board;
    run_daygem(board.memory.platform);
    own = board.memory.files.operations;
    SetBoard with;
    run_daygem(with.memory.platform, "DAYGEM.CFG", 0, asc_and_rip);
    operations = with.memory.files.operations;
  }
  ASSERT_GT(operations, own + 6);
  for (FileFault fault : {FileFault::disk_full, FileFault::other, FileFault::access_refused}) {
    for (int failing = 1; failing <= operations; ++failing) {
      SetBoard board;
      board.memory.files.fail_at = MemoryFileSystem::FailAt{failing, fault};
      EXPECT_EQ(run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip), 0);
      const std::string label = "operation " + std::to_string(failing) + " failing";
      expect_whole(board, label);
      const std::vector<std::string> asc = {"old plain\r\n", "XMAS 1992\r\nplain xmas\r\n",
                                            "DEFAULT12\r\nplain default\r\n"};
      EXPECT_NE(std::find(asc.begin(), asc.end(), board.sibling("ASC")), asc.end()) << label;
      EXPECT_TRUE(board.sibling("RIP") == "!|*old rip\r\n" || board.sibling("RIP") == "!|*xmas rip\r\n") << label;
      // A failure of a form's own leaves the display file to the set.
      const std::string& on = board.memory.files.operation_names.at(failing - 1);
      if (on.find(".ASC") != std::string::npos || on.find(".RIP") != std::string::npos) {
        EXPECT_EQ(board.display(), xmas_installed) << label << " on " << on;
      }
      // The set's journal a failed removal keeps is the next run's to remove.
      const bool journal_kept = on.ends_with(".daygem-set") && board.memory.files.find(on);
      EXPECT_EQ(board.memory.files.files.size(), journal_kept ? 10u : 9u) << label << " on " << on;
      EXPECT_EQ(board.memory.files.open_handles(), 0) << label;
    }
  }
}

// A disk that fills at any byte: the display file as a run without
// siblings leaves it, each sibling old or new, nothing left beside.
TEST(DaygemRun, FullDiskLeavesAWholeSet) {
  for (std::size_t space = 0; space < 120; ++space) {
    SetBoard board;
    board.memory.files.disk_space = space;
    SetBoard alone;
    alone.memory.files.disk_space = space;
    EXPECT_EQ(run_daygem(board.memory.platform, "DAYGEM.CFG", 0, asc_and_rip), 0);
    run_daygem(alone.memory.platform);
    const std::string label = std::to_string(space) + " bytes free";
    EXPECT_EQ(board.display(), alone.display()) << label;
    EXPECT_TRUE(board.sibling("ASC") == "old plain\r\n" || board.sibling("ASC") == "XMAS 1992\r\nplain xmas\r\n")
        << label;
    EXPECT_TRUE(board.sibling("RIP") == "!|*old rip\r\n" || board.sibling("RIP") == "!|*xmas rip\r\n") << label;
    EXPECT_EQ(board.memory.files.files.size(), 9u) << label;
  }
}

}  // namespace
}  // namespace daygem
