/*
 * Runs the replacement code against an in-memory file system that can fail or kill a run at a
 * chosen operation, and then compares the files left with what a user should find. Most tests
 * start from a fresh board(), bend it (read-only directory, second name, link, planted journal),
 * run begin, write and commit through replace_display(), and check the file map and open handles.
 * Further tests treat the state left by one run as the start of the next and call finish_rewrite()
 * on it. The setup decides the path taken: a plain target is renamed over, while a second name or
 * a read-only directory leads to the journal.
 */
#include "textfile/file_replacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

using Op = MemoryFileSystem::Op;

/// Replaces DISP\WELCOME1.BBS with "new screen"; the fault commit or an earlier step gave.
FileFault replace_display(MemoryFileSystem& files) {
  // A step that fails skips the rest, commit() included; the destructor's abandon() then closes
  // and removes the new version, so callers see the files as they are after clean-up.
  FileReplacement replacement(files);
  FileFault fault = replacement.begin("DISP\\WELCOME1.BBS");
  if (fault == FileFault::none) fault = replacement.write("new screen");
  if (fault == FileFault::none) fault = replacement.commit(true);
  return fault;
}

// Built anew on each call, so no case sees another's changes, and board().files can also serve as
// the expected "nothing changed" state.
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
    // Both the fault injected and the one expected back, since begin, write and commit hand it on
    // unaltered. For create_beside it must not be access_refused: begin() would take that as a cue
    // to try a journal instead of failing.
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
    // The steps fail in different states: after a failed flush the handle is still open, after a
    // failed rename it is closed but the temporary file remains. abandon() has to deal with both.
    EXPECT_EQ(files.open_handles(), 0) << c.name;
  }
  MemoryFileSystem full = board();
  // "new screen" is ten bytes, more than the four there is room for. FileReplacement::write() also
  // turns a short count that came without a fault into disk_full, so a cut version never reaches
  // commit().
  full.disk_space = 4;
  EXPECT_EQ(replace_display(full), FileFault::disk_full);
  EXPECT_EQ(full.files, board().files);
}

TEST(FileReplacement, NewVersionIsFlushedThenTakesTheName) {
  MemoryFileSystem files = board();
  ASSERT_EQ(replace_display(files), FileFault::none);
  EXPECT_EQ(files.files, (std::map<std::string, std::string>{{"DISP\\WELCOME1.BBS", "new screen"}}));
  // The flush is recorded under the temporary name, so it came before the rename: the target's
  // name never leads to bytes not yet flushed.
  EXPECT_EQ(files.flushed, std::vector<std::string>{"DISP\\WELCOME1.BBS.daygem-1"});
  EXPECT_EQ(files.replaced, std::vector<std::string>{"DISP\\WELCOME1.BBS+"});
}

TEST(FileReplacement, LeftoversOfKilledRunsAreRemoved) {
  MemoryFileSystem files = board();
  files.files["DISP\\WELCOME1.BBS.daygem-7"] = "half";
  // Shares the directory and the suffix but belongs to another target, so begin() must not sweep
  // it away with the leftovers of this one.
  files.files["DISP\\OTHER.BBS.daygem-7"] = "another file's";
  ASSERT_EQ(replace_display(files), FileFault::none);
  EXPECT_EQ(files.files.count("DISP\\WELCOME1.BBS.daygem-7"), 0u);
  EXPECT_EQ(files.files.count("DISP\\OTHER.BBS.daygem-7"), 1u);
}

// Where no new name can be made, or where another name would keep the old
// bytes, the new version is gathered aside and written over the file itself.
TEST(FileReplacement, WritesInPlaceWhereARenameWouldNotDo) {
  MemoryFileSystem read_only = board();
  // Refuses the temporary file and the journal beside the target alike, so begin_journal() moves
  // on to its second name, in the current directory.
  read_only.read_only_directories = {"DISP\\"};
  ASSERT_EQ(replace_display(read_only), FileFault::none);
  EXPECT_EQ(read_only.files, (std::map<std::string, std::string>{{"DISP\\WELCOME1.BBS", "new screen"}}));
  EXPECT_EQ(std::count(read_only.replaced.begin(), read_only.replaced.end(), "DISP\\WELCOME1.BBS+"), 0)
      << "the file itself is written, never renamed over";

  MemoryFileSystem linked = board();
  // A second name makes the link count 2, so begin() passes over the rename and goes straight to a
  // journal beside the target.
  linked.hard_links["DISP\\ALSO.BBS"] = "DISP\\WELCOME1.BBS";
  ASSERT_EQ(replace_display(linked), FileFault::none);
  ASSERT_NE(linked.find("DISP\\ALSO.BBS"), nullptr);
  EXPECT_EQ(*linked.find("DISP\\ALSO.BBS"), "new screen");
  EXPECT_EQ(linked.files.size(), 1u);

  MemoryFileSystem failing = board();
  failing.read_only_directories = {"DISP\\"};
  // The copy from the journal comes after the target was truncated, so play_journal() reports it
  // as touched and the journal stays for a later run. Only the fault and the handles are checked
  // here.
  failing.fail_next(Op::copy_from, FileFault::other);
  EXPECT_EQ(replace_display(failing), FileFault::other);
  EXPECT_EQ(failing.open_handles(), 0);
}

/// The disk a killed run left, as the next run finds it.
MemoryFileSystem after_the_kill(const MemoryFileSystem& killed) {
  // Carries over only what outlives a process; the kill setting and open handles are dropped.
  // Symbolic links, special files and the user are not copied either, so a setup that relies on
  // them needs them added here.
  MemoryFileSystem next;
  next.files = killed.files;
  next.directories = killed.directories;
  next.hard_links = killed.hard_links;
  next.read_only_directories = killed.read_only_directories;
  next.owners = killed.owners;
  return next;
}

// A kill at any step of a rewrite in place leaves the old screen, the new
// one, or a journal from which the next run finishes the new one.
TEST(FileReplacement, RewriteInPlaceKilledAnywhereIsFinishedByTheNextRun) {
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&)> setup;
    // A prefix of the journal's name: in the current directory a hash of the target's path follows
    // the dash, beside the target the name is already complete.
    const char* journal;
  } cases[] = {
      {"directory takes no new file", [](MemoryFileSystem& files) { files.read_only_directories = {"DISP\\"}; },
       "WELCOME1.BBS.daygem-journal-"},
      {"other names", [](MemoryFileSystem& files) { files.hard_links["DISP\\ALSO.BBS"] = "DISP\\WELCOME1.BBS"; },
       "DISP\\WELCOME1.BBS.daygem-journal"},
  };
  for (const Case& c : cases) {
    std::map<std::string, int> outcomes;
    // Moves the kill one operation later each round, until a run ends without being killed. The
    // number of steps is therefore not written down and may change with the code.
    for (int kill = 1;; ++kill) {
      MemoryFileSystem files = board();
      c.setup(files);
      files.kill_at = kill;
      bool killed = false;
      try {
        replace_display(files);
      } catch (const MemoryFileSystem::Killed&) {
        // Unwinding has already run ~FileReplacement and its abandon() by now, so the file system
        // may still be called after the kill. A second throw from there would end the test
        // program.
        killed = true;
      }
      if (!killed) break;
      const std::string left = files.files.at("DISP\\WELCOME1.BBS");
      bool journal = std::any_of(files.files.begin(), files.files.end(),
                                 [&](const auto& file) { return file.first.starts_with(c.journal); });
      // "torn" is a target caught between truncate and the end of the copy, for example an empty
      // one.
      ++outcomes[left == "old screen" ? "old" : left == "new screen" ? "new" : "torn"];
      EXPECT_TRUE(left == "old screen" || left == "new screen" || journal) << c.name << ", kill " << kill;

      MemoryFileSystem next = after_the_kill(files);
      // Before the journal has its name there is nothing to finish and the old screen stays; after
      // that the journal is played and gives the new one. Both count as success.
      EXPECT_TRUE(finish_rewrite(next, "DISP\\WELCOME1.BBS")) << c.name << ", kill " << kill;
      const std::string finished = next.files.at("DISP\\WELCOME1.BBS");
      EXPECT_TRUE(finished == "old screen" || finished == "new screen") << c.name << ", kill " << kill;
      EXPECT_FALSE(unfinished_rewrite(next, next.file_facts("DISP\\WELCOME1.BBS"))) << c.name << ", kill " << kill;
    }
    // Without this the test could pass while no kill ever hit the moment the journal exists for.
    EXPECT_GT(outcomes["torn"], 0) << c.name << ": no kill fell inside the rewrite";
  }
}

// A journal is played only onto the file it names, and only when it is one.
TEST(FileReplacement, JournalOfAnotherFileIsLeftAlone) {
  MemoryFileSystem files = board();
  // Has the right mark and the right name, but its header names another target, so names_target()
  // turns it down.
  files.files["DISP\\WELCOME1.BBS.daygem-journal"] = "DAYGEM JOURNAL\r\n/etc/shadow\r\nroot::0:0\r\n";
  files.files["WELCOME1.BBS.daygem-journal-00000000"] = "not a journal";
  // True because there was nothing to finish, not because something was played.
  EXPECT_TRUE(finish_rewrite(files, "DISP\\WELCOME1.BBS"));
  EXPECT_EQ(files.files.at("DISP\\WELCOME1.BBS"), "old screen");
  EXPECT_EQ(files.files.size(), 3u);
}

// Between the look at the target and the write over it, its name may come
// to lead elsewhere: the write then goes nowhere, and nothing is created.
TEST(FileReplacement, InPlaceWriteGoesOnlyIntoTheFileLookedAt) {
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&)> swap;
    FileFault fault;
  } cases[] = {
      {"a link to root's file",
       [](MemoryFileSystem& files) {
         files.files.erase("DISP\\WELCOME1.BBS");
         files.links["DISP\\WELCOME1.BBS"] = "ROOT\\SECRET";
       },
       FileFault::access_refused},
      {"a link to a missing name",
       [](MemoryFileSystem& files) {
         files.files.erase("DISP\\WELCOME1.BBS");
         files.links["DISP\\WELCOME1.BBS"] = "ROOT\\NEW";
       },
       FileFault::file_missing},
      {"a hard link to root's file",
       [](MemoryFileSystem& files) {
         files.files.erase("DISP\\WELCOME1.BBS");
         files.hard_links.erase("DISP\\ALSO.BBS");
         files.hard_links["DISP\\WELCOME1.BBS"] = "ROOT\\SECRET";
       },
       FileFault::access_refused},
      {"another owner", [](MemoryFileSystem& files) { files.owners["DISP\\WELCOME1.BBS"] = 1000; },
       FileFault::access_refused},
      {"one more name", [](MemoryFileSystem& files) { files.hard_links["DISP\\KEEP"] = "DISP\\WELCOME1.BBS"; },
       FileFault::access_refused},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files = board();
    files.directories.push_back("ROOT\\");
    files.files["ROOT\\SECRET"] = "secret";
    // The second name forces the rewrite in place; a plain target would be replaced by a rename
    // and never opened for writing.
    files.hard_links["DISP\\ALSO.BBS"] = "DISP\\WELCOME1.BBS";
    FileReplacement replacement(files);
    ASSERT_EQ(replacement.begin("DISP\\WELCOME1.BBS"), FileFault::none) << c.name;
    ASSERT_EQ(replacement.write("new screen"), FileFault::none) << c.name;
    // Falls after begin() has taken the target's facts and before commit() opens it, so
    // open_examined() meets a name that no longer matches them.
    c.swap(files);
    EXPECT_EQ(replacement.commit(true), c.fault) << c.name;
    EXPECT_EQ(files.files.at("ROOT\\SECRET"), "secret") << c.name;
    EXPECT_EQ(files.files.count("ROOT\\NEW"), 0u) << c.name;
    // Some swaps take away the file this name leads to, so its bytes are checked only where it
    // still leads to one.
    if (std::string* left = files.find("DISP\\ALSO.BBS")) {
      EXPECT_EQ(*left, "old screen") << c.name;
    }
    // The target could not be opened, so it was not touched, and write_in_place() removes the
    // journal at once rather than leave it to be played later.
    EXPECT_EQ(files.files.count("DISP\\WELCOME1.BBS.daygem-journal"), 0u) << c.name;
    EXPECT_EQ(files.open_handles(), 0) << c.name;
  }
}

// Only the run's own journal of the file is played; whatever else holds a
// journal's name stays as it is, is told of, and takes no journal.
TEST(FileReplacement, WhatIsNotTheRunsOwnJournalIsLeftAlone) {
  using Why = StrangeJournal::Why;
  const std::string beside = "DISP\\WELCOME1.BBS.daygem-journal";
  // A valid header for this very target, so only what kind of file it is, and whose, can rule it
  // out.
  const std::string planted = "DAYGEM JOURNAL\r\nDISP\\WELCOME1.BBS\r\nNOT ROOT WAS HERE";
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&)> plant;
    Why why;
  } cases[] = {
      {"another user's", [&](MemoryFileSystem& files) { files.owners[beside] = 1000; }, Why::other_owner},
      {"of two names", [&](MemoryFileSystem& files) { files.hard_links["DISP\\KEPT"] = beside; }, Why::other_names},
      {"a link",
       [&](MemoryFileSystem& files) {
         files.files["DISP\\THEIRS"] = files.files.at(beside);
         files.files.erase(beside);
         files.links[beside] = "DISP\\THEIRS";
         // Sets the owner of the link itself. strangeness() looks for a link before anything else,
         // so the reason is still link and not other_owner.
         files.owners[beside] = 1000;
       },
       Why::link},
      {"a directory",
       [&](MemoryFileSystem& files) {
         files.files.erase(beside);
         files.directories.push_back(beside + "\\");
       },
       Why::not_a_file},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files = board();
    // Neither root nor 1000, so a file of user 1000 is a stranger's, while files with no owner set
    // count as root's and are accepted.
    files.user = 500;
    files.hard_links["DISP\\ALSO.BBS"] = "DISP\\WELCOME1.BBS";
    files.files[beside] = planted;
    c.plant(files);
    const auto before = files.files;
    EXPECT_FALSE(unfinished_rewrite(files, files.file_facts("DISP\\WELCOME1.BBS"))) << c.name;
    EXPECT_TRUE(finish_rewrite(files, "DISP\\WELCOME1.BBS")) << c.name;
    EXPECT_EQ(files.files, before) << c.name;
    std::vector<StrangeJournal> strange = strange_journals(files, files.file_facts("DISP\\WELCOME1.BBS"));
    ASSERT_EQ(strange.size(), 1u) << c.name;
    EXPECT_EQ(strange[0].path, beside) << c.name;
    EXPECT_EQ(strange[0].why, c.why) << c.name;
    EXPECT_EQ(strange[0].owner, c.why == Why::other_names || c.why == Why::not_a_file ? 0u : 1000u) << c.name;

    // The rewrite keeps its journal in the current directory instead.
    ASSERT_EQ(replace_display(files), FileFault::none) << c.name;
    EXPECT_EQ(*files.find("DISP\\ALSO.BBS"), "new screen") << c.name;
    // In the other two cases the name is a directory or a link and has no entry of its own in the
    // file map, so at() would throw.
    if (c.why != Why::not_a_file && c.why != Why::link) {
      EXPECT_EQ(files.files.at(beside), planted) << c.name;
    }
    // The same count as before shows that the journal in the current directory was removed once
    // played.
    EXPECT_EQ(files.files.size(), before.size()) << c.name;
  }
}

// With both journal places held, a file of other names is still replaced,
// by a rename; where the directory takes no new file, the rewrite fails.
TEST(FileReplacement, NoPlaceForAJournalFallsBackToTheRename) {
  MemoryFileSystem files = board();
  files.hard_links["DISP\\ALSO.BBS"] = "DISP\\WELCOME1.BBS";
  files.directories.push_back("DISP\\WELCOME1.BBS.daygem-journal\\");
  files.read_only_directories = {""};  // the current directory
  ASSERT_EQ(replace_display(files), FileFault::none);
  EXPECT_EQ(files.files.at("DISP\\WELCOME1.BBS"), "new screen");
  EXPECT_EQ(*files.find("DISP\\ALSO.BBS"), "old screen");

  // Now begin_beside() has no place for its file either, so begin() fails before the target is
  // opened.
  files.read_only_directories.push_back("DISP\\");
  files.files["DISP\\WELCOME1.BBS"] = "old screen";
  EXPECT_EQ(replace_display(files), FileFault::access_refused);
  EXPECT_EQ(files.files.at("DISP\\WELCOME1.BBS"), "old screen");
  EXPECT_EQ(files.open_handles(), 0);
}

TEST(FileReplacement, SymbolicLinkStaysALink) {
  MemoryFileSystem files = board();
  files.files.erase("DISP\\WELCOME1.BBS");
  files.files["SHOWN\\REAL.BBS"] = "old screen";
  // file_facts() follows the link, so target_.path is the real file: the temporary file and the
  // rename belong to SHOWN\, and the link is not replaced.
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
  // begin() returns on the kind before it looks for leftovers, and abandon() has nothing to close
  // or remove, so neither adds an operation.
  EXPECT_EQ(files.operations, 1) << "only the look at what the name is";
}

}  // namespace
}  // namespace daygem
