// The file system's contract, checked on the real disk of whichever host the tests run on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "support/host_file_system_fixture.h"

namespace daygem {
namespace {

namespace fs = std::filesystem;

// Adds nothing of its own: it gives these tests their suite name, while files_, root_ and the
// helpers come from the fixture.
class HostFileSystemTest : public HostFileSystemFixture {};

// The fault tells which part of the name failed. A missing last part is file_missing; a missing
// part before it, or a plain file standing where a directory is needed, is dir_missing. A
// directory that exists but is opened as a file is access_refused, with or without a trailing
// separator. The name with a NUL is given its length of 13, or it would shrink to XMAS.BBS and the
// NUL would go untested.
TEST_F(HostFileSystemTest, OpenReadResolvesNamesAsDosWould) {
  expect_open_read({
      {"DAYGEM.CFG", FileFault::none, "cfg"},
      {"daygem.cfg", FileFault::none, "cfg"},
      {"board\\screens\\xmas.bbs", FileFault::none, "xmas"},
      {"BOARD/Screens\\Xmas.Bbs", FileFault::none, "xmas"},
      {root_.string() + "\\BOARD\\SCREENS\\XMAS.BBS", FileFault::none, "xmas"},
      {"Board/Screens/NOPE.BBS", FileFault::file_missing, ""},
      {"Board/Nope/XMAS.BBS", FileFault::dir_missing, ""},
      {"Board/plain/XMAS.BBS", FileFault::dir_missing, ""},
      {"Nope\\", FileFault::dir_missing, ""},
      {"Board\\Screens", FileFault::access_refused, ""},
      {"Board\\Screens\\", FileFault::access_refused, ""},
      {"Board/Screens/*.BBS", FileFault::bad_name, ""},
      {"Board/Screens/XMAS.BB?", FileFault::bad_name, ""},
      {std::string("XMAS.BBS\0.EXE", 13), FileFault::bad_name, ""},
  });
}

// An existing file is found whatever case the name is written in. A new one keeps the case of its
// own name, but lands in the directory that is already there: BOARD\SCREENS\New.bbs becomes
// Board/Screens/New.bbs.
TEST_F(HostFileSystemTest, OpenWriteFindsTheFileOrCreatesItInTheRealDirectory) {
  struct Case {
    const char* name;
    FileFault fault;
    const char* real_name;  // where the bytes land
  };
  const Case cases[] = {
      {"board\\screens\\xmas.bbs", FileFault::none, "Board/Screens/XMAS.BBS"},
      {"BOARD\\SCREENS\\New.bbs", FileFault::none, "Board/Screens/New.bbs"},
      {"BOARD/SCREENS\\Mixed.bbs", FileFault::none, "Board/Screens/Mixed.bbs"},
      {"Board", FileFault::access_refused, ""},
      {"Board/", FileFault::access_refused, ""},
      {"Board/Nope/NEW.BBS", FileFault::dir_missing, ""},
      {"Board/plain/NEW.BBS", FileFault::dir_missing, ""},
      {"NEW*.BBS", FileFault::bad_name, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileHandle handle = -1;
    ASSERT_EQ(files_.open_write(c.name, handle), c.fault);
    // A refused open gave no handle, so there is nothing to write or close.
    if (c.fault != FileFault::none) continue;
    std::size_t written = 0;
    ASSERT_EQ(files_.truncate(handle), FileFault::none);
    ASSERT_EQ(files_.write(handle, std::string_view("new!"), written), FileFault::none);
    EXPECT_EQ(written, 4u);
    files_.close(handle);
    EXPECT_EQ(contents(c.real_name), "new!");
  }
  std::set<std::string> names;  // no second XMAS.BBS in another case
  for (auto& entry : fs::directory_iterator(root_ / "Board/Screens")) names.insert(entry.path().filename().string());
  // On a disk that tells case apart, a failed match would show here as an extra xmas.bbs beside
  // XMAS.BBS.
  EXPECT_EQ(names, (std::set<std::string>{"Mixed.bbs", "New.bbs", "XMAS.BBS"}));
}

// Opening for writing must not empty the file, so a caller can still back out before truncate. The
// contents are read while the handle is open, so each step has to be visible without a close.
TEST_F(HostFileSystemTest, OpenWriteKeepsTheBytesUntilTruncate) {
  FileHandle handle;
  std::size_t written;
  ASSERT_EQ(files_.open_write("DAYGEM.CFG", handle), FileFault::none);
  EXPECT_EQ(contents("DAYGEM.CFG"), "cfg");
  ASSERT_EQ(files_.write(handle, std::string_view("X"), written), FileFault::none);
  // One byte written at the start replaces the c of cfg and leaves the other two.
  EXPECT_EQ(contents("DAYGEM.CFG"), "Xfg");
  ASSERT_EQ(files_.truncate(handle), FileFault::none);
  EXPECT_EQ(contents("DAYGEM.CFG"), "");
  ASSERT_EQ(files_.write(handle, std::string_view("YZ"), written), FileFault::none);
  files_.close(handle);
  // The earlier write had moved the position to 1. Truncate has to bring it back to 0, or a gap
  // byte would stand before YZ.
  EXPECT_EQ(contents("DAYGEM.CFG"), "YZ");
}

TEST_F(HostFileSystemTest, ReadOnlyFileRefusesWriting) {
  const fs::path config = root_ / "DAYGEM.CFG";
  fs::permissions(config, fs::perms::owner_read);
  // Some users may write whatever the permissions say, so the test tries it first. Append mode
  // leaves the contents as they are.
  const bool writable_anyway = std::ofstream(config, std::ios::app).is_open();
  FileHandle handle;
  FileFault fault = writable_anyway ? FileFault::none : files_.open_write("daygem.cfg", handle);
  // The permissions go back before the skip and the check, since GTEST_SKIP leaves the test at
  // once.
  fs::permissions(config, fs::perms::owner_all);  // Windows removes no read-only file
  if (writable_anyway) GTEST_SKIP() << "this user may write a read-only file (root, or wine run as root)";
  EXPECT_EQ(fault, FileFault::access_refused);
}

TEST_F(HostFileSystemTest, FileFactsTellKindAndIdentityWithoutOpening) {
  FileFacts config = files_.file_facts("DAYGEM.CFG");
  EXPECT_EQ(config.kind, EntryKind::regular);
  EXPECT_FALSE(config.identity.empty());
  EXPECT_TRUE(config.link_target.empty());
  EXPECT_EQ(config.link_count, 1u);
  EXPECT_EQ(files_.file_facts("daygem.cfg").identity, config.identity);
  EXPECT_EQ(files_.file_facts("board\\screens\\xmas.bbs").kind, EntryKind::regular);
  EXPECT_NE(files_.file_facts("Board/plain").identity, config.identity);
  EXPECT_EQ(files_.file_facts("Board\\Screens\\").kind, EntryKind::directory);
  EXPECT_EQ(files_.file_facts("Board/Screens").kind, EntryKind::directory);
  EXPECT_EQ(files_.file_facts("Board/NEW.BBS").fault, FileFault::none) << "a missing file is no fault";
  // A missing file, a missing directory and a plain file used as a directory all read as missing
  // here. The empty identity keeps them from passing for a real file.
  for (const char* missing : {"NOPE.BBS", "Nope\\XMAS.BBS", "Board/plain/XMAS.BBS"}) {
    FileFacts facts = files_.file_facts(missing);
    EXPECT_EQ(facts.kind, EntryKind::missing) << missing;
    EXPECT_TRUE(facts.identity.empty()) << missing;
  }
}

TEST_F(HostFileSystemTest, ListsADirectoryNamedAsThePrefixIsWritten) {
  // The names go into a set because the order of a listing isn't part of the contract. EXPECT is
  // used since ASSERT returns without a value, which a lambda that returns one can't do.
  auto listed = [&](std::string_view directory, FileFault expected) {
    std::vector<std::string> names;
    EXPECT_EQ(files_.list_directory(directory, names), expected) << directory;
    return std::set<std::string>(names.begin(), names.end());
  };
  EXPECT_EQ(listed("board\\", FileFault::none), (std::set<std::string>{"Screens", "plain"}));
  EXPECT_EQ(listed("Board/Screens/", FileFault::none), (std::set<std::string>{"XMAS.BBS"}));
  // The empty prefix lists the directory that relative names start from, here root_.
  EXPECT_EQ(listed("", FileFault::none), (std::set<std::string>{"Board", "DAYGEM.CFG"}));
  EXPECT_EQ(listed("Nope\\", FileFault::dir_missing), std::set<std::string>{});
}

TEST_F(HostFileSystemTest, DirectoriesAreMadeAndRemovedAsNamed) {
  ASSERT_EQ(files_.make_directory("board\\Page"), FileFault::none);
  EXPECT_TRUE(fs::is_directory(root_ / "Board/Page")) << "in the directory that is there";
  EXPECT_EQ(files_.file_facts("BOARD/PAGE").kind, EntryKind::directory);
  // Just the failure is required here and for the directory that isn't empty, not a particular
  // fault.
  EXPECT_NE(files_.make_directory("Board/Page"), FileFault::none) << "already there";
  EXPECT_EQ(files_.make_directory("Nope/Page"), FileFault::dir_missing);
  EXPECT_EQ(files_.make_directory("Board/plain/Page"), FileFault::dir_missing);
  put("Board/Page/index.html", "page");
  EXPECT_NE(files_.remove_directory("Board/Page"), FileFault::none) << "not empty";
  // The refused removal must not have deleted the file on its way to failing.
  EXPECT_EQ(contents("Board/Page/index.html"), "page");
  fs::remove(root_ / "Board/Page/index.html");
  EXPECT_EQ(files_.remove_directory("BOARD/PAGE"), FileFault::none);
  EXPECT_FALSE(fs::exists(root_ / "Board/Page"));
}

// The pieces of a whole replacement, on the host's own disk.
TEST_F(HostFileSystemTest, ReplacementTakesTheNameOnlyWhenWhole) {
  // Three files set the scene: the screen to be replaced, a leftover beside it and the source of
  // the bytes to copy.
  put("Board/WELCOME1.BBS", "old screen");
  put("Board/WELCOME1.BBS.daygem-0badf00d", "a killed run's");
  put("Board/SOURCE.BBS", "line 1\r\nthe rest");
  FileFacts target = files_.file_facts("board\\welcome1.bbs");
  ASSERT_EQ(target.fault, FileFault::none);
  EXPECT_EQ(target.kind, EntryKind::regular);
  EXPECT_EQ(target.link_count, 1u);
  files_.remove_leftovers(target);
  EXPECT_FALSE(fs::exists(root_ / "Board/WELCOME1.BBS.daygem-0badf00d"));

  FileHandle made = -1;
  std::string name;
  // The new file is made in the target's own directory, and its name comes back in `name` for the
  // rename below.
  ASSERT_EQ(files_.create_beside(target, made, name), FileFault::none);
  std::size_t written = 0;
  ASSERT_EQ(files_.write(made, std::string_view("LINE 1"), written), FileFault::none);
  FileHandle source = -1;
  ASSERT_EQ(files_.open_read("Board/SOURCE.BBS", source), FileFault::none);
  std::uint64_t copied = 0;
  ASSERT_EQ(files_.copy_from(source, 6, made, copied), FileFault::none);
  EXPECT_EQ(copied, 10u);
  files_.close(source);
  // The order matters: flush first, so the bytes are on the disk before the name leads to them,
  // then close, since Windows may refuse to rename a file that is still open.
  ASSERT_EQ(files_.flush(made), FileFault::none);
  files_.close(made);
  EXPECT_EQ(contents("Board/WELCOME1.BBS"), "old screen") << "untouched until the rename";
  ASSERT_EQ(files_.replace(name, target.path, true), FileFault::none);
  EXPECT_EQ(contents("Board/WELCOME1.BBS"), "LINE 1\r\nthe rest");
  std::set<std::string> names;
  for (auto& entry : fs::directory_iterator(root_ / "Board")) names.insert(entry.path().filename().string());
  // Neither the old leftover nor the working file may remain; Screens and plain were there before.
  EXPECT_EQ(names, (std::set<std::string>{"SOURCE.BBS", "Screens", "WELCOME1.BBS", "plain"}));
}

TEST_F(HostFileSystemTest, TurnIsHeldUntilClosedAndLeavesReadingOpen) {
  FileHandle lock = -1;
  // With no time to wait, a turn that isn't free would be refused at once instead of holding up
  // the test.
  std::chrono::milliseconds wait{0};
  std::optional<ForeignLock> foreign;
  ASSERT_EQ(files_.take_turn(TurnOn::file, files_.file_facts("DAYGEM.CFG"), lock, wait, foreign), FileFault::none);
  expect_open_read({{"DAYGEM.CFG", FileFault::none, "cfg"}});
  files_.close(lock);
  // Asking under another spelling also shows that the turn goes by the file and not by the text of
  // its name.
  ASSERT_EQ(files_.take_turn(TurnOn::file, files_.file_facts("daygem.cfg"), lock, wait, foreign), FileFault::none)
      << "free again once closed";
  files_.close(lock);
  EXPECT_EQ(files_.take_turn(TurnOn::file, files_.file_facts("Board/NOPE.CFG"), lock, wait, foreign),
            FileFault::file_missing);
  EXPECT_FALSE(fs::exists(root_ / "Board/NOPE.CFG.daygem-lock")) << "no lock for a file that isn't there";
  EXPECT_FALSE(foreign);
}

// A second holder, as a second run is: refused at once without a wait,
// after about the wait with one, and let in as soon as the first lets go;
// each wait takes off the budget what it waited. A directory is held
// whichever of its files is named, and a file whichever of its names.
TEST_F(HostFileSystemTest, ASecondHolderWaitsItsTimeThenGivesUp) {
  using Seconds = std::chrono::duration<double>;
  using std::chrono::milliseconds;
  put("Board/WELCOME1.BBS", "screen");
  // A second name in another directory: the two share neither path nor directory, so just the
  // identity case can make them clash.
  fs::create_hard_link(root_ / "Board/WELCOME1.BBS", root_ / "Board/Screens/ALSO.BBS");
  auto turn = [&](TurnOn on, const char* name) {
    // The facts are looked up when the turn is taken, not when the table is built. `wait` is a
    // reference, so the caller sees what is left of it.
    return [this, on, name](FileHandle& handle, milliseconds& wait) {
      std::optional<ForeignLock> foreign;
      return files_.take_turn(on, files_.file_facts(name), handle, wait, foreign);
    };
  };
  struct Case {
    const char* what;
    // `first` and `second` ask for the same turn under different names and must clash. `elsewhere`
    // asks for the same kind of turn on something else and must get it while `first` is held.
    std::function<FileFault(FileHandle&, milliseconds&)> first, second, elsewhere;
  };
  const Case cases[] = {
      {"file", turn(TurnOn::file, "DAYGEM.CFG"), turn(TurnOn::file, "daygem.cfg"), turn(TurnOn::file, "Board/plain")},
      {"directory", turn(TurnOn::directory, "Board/WELCOME1.BBS"), turn(TurnOn::directory, "board\\plain"),
       turn(TurnOn::directory, "DAYGEM.CFG")},
      {"identity", turn(TurnOn::identity, "Board/WELCOME1.BBS"), turn(TurnOn::identity, "board/screens/also.bbs"),
       turn(TurnOn::identity, "Board/plain")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileHandle first = -1, second = -1, elsewhere = -1;
    milliseconds none{0};
    ASSERT_EQ(c.first(first, none), FileFault::none);
    ASSERT_EQ(c.elsewhere(elsewhere, none), FileFault::none) << "another file or directory is free";
    files_.close(elsewhere);
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(c.second(second, none), FileFault::lock_violation);
    EXPECT_LT(Seconds(std::chrono::steady_clock::now() - started).count(), 0.5);
    started = std::chrono::steady_clock::now();
    milliseconds wait{1000};
    EXPECT_EQ(c.second(second, wait), FileFault::lock_violation);
    const double waited = Seconds(std::chrono::steady_clock::now() - started).count();
    // The bounds leave room for timer steps and a busy host around the one second asked for.
    EXPECT_GE(waited, 0.9);
    EXPECT_LT(waited, 1.5);
    EXPECT_EQ(wait.count(), 0) << "all of it waited";
    // A wait ends early once the holder lets go, and keeps what it didn't wait.
    std::thread letting_go([&] {
      std::this_thread::sleep_for(milliseconds(300));
      // The main thread doesn't touch `first` again before the join, so the two threads share it
      // without a lock.
      files_.close(first);
    });
    wait = milliseconds(20'000);
    EXPECT_EQ(c.second(second, wait), FileFault::none);
    // Joined before `letting_go` goes out of scope, because destroying a thread that is still
    // joinable ends the program.
    letting_go.join();
    EXPECT_GT(wait.count(), 15'000);
    // About 300 of the 20000 ms should be gone, leaving near 19700. At most 19800 shows the wait
    // was charged, and over 15000 shows it ended soon after the release.
    EXPECT_LE(wait.count(), 19'800);
    // The next case then starts with no turn held.
    files_.close(second);
  }
}

}  // namespace
}  // namespace daygem
