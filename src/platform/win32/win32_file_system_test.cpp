// What the Win32 file system adds to the host contract (host_file_system_test.cpp).
#include "platform/win32/win32_file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "support/host_file_system_fixture.h"
#include "support/host_test_support.h"

namespace daygem {
namespace {

// The three bits that replace() carries from the old file to the new one. kept_attributes() masks
// the rest, since Windows sets others, such as ARCHIVE, on its own.
constexpr DWORD hidden = FILE_ATTRIBUTE_HIDDEN;
constexpr DWORD system_file = FILE_ATTRIBUTE_SYSTEM;
constexpr DWORD read_only = FILE_ATTRIBUTE_READONLY;

// The other process of AnotherProcessHoldsUntilItEnds: this binary started
// again with DAYGEM_TEST_HOLD set. Before any test runs it holds the
// configuration and the board's display file, says so in the file HELD, and
// ends without letting go, as a killed run does, once RELEASE is there.
[[maybe_unused]] const bool held_for_another_test = [] {
  // In an ordinary run the variable is unset and this returns at once. In the started process the
  // initializer never returns: it ends in ExitProcess.
  if (!environment_variable("DAYGEM_TEST_HOLD")) return false;
  static Win32FileSystem files;
  FileHandle config = -1, display = -1;
  std::chrono::milliseconds wait{0};
  std::optional<ForeignLock> foreign;
  // The zero wait means one try for each turn. HELD is written after both succeed, so the waiting
  // test can't mistake half a hold for a whole one.
  if (files.take_turn(TurnOn::file, files.file_facts("DAYGEM.CFG"), config, wait, foreign) == FileFault::none &&
      files.take_turn(TurnOn::identity, files.file_facts("Board/WELCOME1.BBS"), display, wait, foreign) ==
          FileFault::none)
    std::ofstream("HELD") << "held";
  // At most 300 pauses of 100 ms, about 30 seconds: a holder whose test never writes RELEASE still
  // ends by itself.
  for (int pause = 0; pause < 300 && GetFileAttributesA("RELEASE") == INVALID_FILE_ATTRIBUTES; ++pause) Sleep(100);
  // Neither turn is closed first. Windows drops the file lock and marks the mutex abandoned, which
  // is the state the test is after.
  ExitProcess(0);
}();

class Win32FileSystemTest : public HostFileSystemFixture {
 protected:
  /// A new version of `name` through create_beside and replace.
  FileFault replace_with(const std::string& name, const std::string& bytes) {
    // Both later steps work from these facts: create_beside() builds the temporary name from
    // target.path, and replace() moves onto that same path.
    FileFacts target = files_.file_facts(name);
    FileHandle made = -1;
    std::string temporary;
    // Nothing was made when this fails, so there is nothing to close or remove.
    if (FileFault fault = files_.create_beside(target, made, temporary); fault != FileFault::none) return fault;
    std::size_t written = 0;
    FileFault fault = files_.write(made, bytes, written);
    // Each step runs only while the fault is still none, so the first failure is the one returned.
    if (fault == FileFault::none) fault = files_.flush(made);
    // Closed whatever happened before: the handle was opened without FILE_SHARE_DELETE, so while
    // it is open neither the move nor the removal below could succeed.
    files_.close(made);
    if (fault == FileFault::none) fault = files_.replace(temporary, target.path, true);
    if (fault != FileFault::none) {
      // Also shows that a failed replace() took the read-only attribute off the new file again;
      // with it, the removal would be refused.
      EXPECT_EQ(files_.remove(temporary), FileFault::none) << "left removable";
    }
    return fault;
  }
  DWORD kept_attributes(const char* name) {
    DWORD attributes = GetFileAttributesA(name);
    // INVALID_FILE_ATTRIBUTES has all bits set, so after the mask a missing file would pass for
    // one that is hidden, system and read-only.
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << name;
    return attributes & (hidden | system_file | read_only);
  }
  // Hidden files and subdirectories are listed too. Comparing whole sets makes a forgotten
  // temporary file fail a test just as a lost file does.
  std::set<std::string> names_in(const std::string& directory) {
    std::set<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(root_ / directory))
      names.insert(entry.path().filename().string());
    return names;
  }
};

TEST_F(Win32FileSystemTest, OpenReadKnowsTheDriveRootAndTheLongestName) {
  // The root exists but is a directory, hence a refusal. The 300-letter directory doesn't exist
  // either, yet its length has to be reported, not its absence.
  expect_open_read({
      {root_.root_name().string() + "\\", FileFault::access_refused, ""},
      {std::string(300, 'A') + "\\XMAS.BBS", FileFault::bad_name, ""},
  });
}

TEST_F(Win32FileSystemTest, FileHeldByAnotherProgramIsALockViolation) {
  // Share mode 0 refuses every further open until CloseHandle, even one that just reads.
  HANDLE held = CreateFileA("DAYGEM.CFG", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  FileHandle handle;
  EXPECT_EQ(files_.open_read("DAYGEM.CFG", handle), FileFault::lock_violation);
  EXPECT_EQ(files_.open_write("daygem.cfg", handle), FileFault::lock_violation);
  CloseHandle(held);
  ASSERT_EQ(files_.open_read("DAYGEM.CFG", handle), FileFault::none);
  EXPECT_EQ(read_all(handle), "cfg");
  files_.close(handle);
}

TEST_F(Win32FileSystemTest, HandlesAreReusedAndAClosedOneIsRefused) {
  FileHandle first, second;
  ASSERT_EQ(files_.open_read("DAYGEM.CFG", first), FileFault::none);
  ASSERT_EQ(files_.open_read("Board/plain", second), FileFault::none);
  EXPECT_NE(first, second);
  files_.close(first);
  char buffer[8];
  // Starts at a value read() would not leave by chance, so the zero below shows that it was set on
  // the failing path too.
  std::size_t got = 99;
  EXPECT_EQ(files_.read(first, buffer, got), FileFault::other);
  EXPECT_EQ(got, 0u);
  FileHandle third;
  ASSERT_EQ(files_.open_read("Board/Screens/XMAS.BBS", third), FileFault::none);
  // The freed slot's number is given out again, so a caller that kept `first` after closing it
  // would now be reading XMAS.BBS.
  EXPECT_EQ(third, first);
  EXPECT_EQ(read_all(third), "xmas");
  EXPECT_EQ(read_all(second), "plain");
  files_.close(second);
  files_.close(third);
}

// What a sysop set on the display file outlives its new version; a
// read-only one is replaced all the same.
TEST_F(Win32FileSystemTest, ReplacementKeepsHiddenSystemAndReadOnly) {
  const char* display = "Board\\WELCOME1.BBS";
  // The eight combinations of three bits, so that no attribute is kept just because another is
  // set.
  const DWORD cases[] = {0,
                         hidden,
                         system_file,
                         read_only,
                         hidden | read_only,
                         system_file | read_only,
                         hidden | system_file,
                         hidden | system_file | read_only};
  for (DWORD attributes : cases) {
    SCOPED_TRACE(attributes);
    put("Board/WELCOME1.BBS", "old screen");
    if (attributes != 0) {
      ASSERT_TRUE(SetFileAttributesA(display, attributes));
    }
    // The name is in lower case on purpose; the listing below must still show WELCOME1.BBS.
    ASSERT_EQ(replace_with("board/welcome1.bbs", "new screen"), FileFault::none);
    EXPECT_EQ(contents("Board/WELCOME1.BBS"), "new screen");
    EXPECT_EQ(kept_attributes(display), attributes);
    EXPECT_EQ(names_in("Board"), (std::set<std::string>{"Screens", "WELCOME1.BBS", "plain"}));
    ASSERT_TRUE(SetFileAttributesA(display, FILE_ATTRIBUTE_NORMAL));  // for the next case's bytes
  }
}

// A move that fails leaves the read-only display file as it was, and the new
// version removable.
TEST_F(Win32FileSystemTest, FailedReplacementLeavesTheAttributesAsTheyWere) {
  const char* display = "Board\\WELCOME1.BBS";
  put("Board/WELCOME1.BBS", "old screen");
  // Read-only makes replace() change both files before the move: the target goes from hidden and
  // read-only to hidden alone, and the new file takes on both. When the move fails, each has to be
  // set back.
  ASSERT_TRUE(SetFileAttributesA(display, hidden | read_only));
  // Open without FILE_SHARE_DELETE, as a caller's viewer may hold it.
  HANDLE viewer = CreateFileA(display, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
  EXPECT_NE(replace_with(display, "new screen"), FileFault::none);
  CloseHandle(viewer);
  EXPECT_EQ(contents("Board/WELCOME1.BBS"), "old screen");
  EXPECT_EQ(kept_attributes(display), hidden | read_only);
  EXPECT_EQ(names_in("Board"), (std::set<std::string>{"Screens", "WELCOME1.BBS", "plain"}));
  SetFileAttributesA(display, FILE_ATTRIBUTE_NORMAL);
}

// Another run's new version, still open for writing, is never taken for a
// killed run's leftover: it was opened without FILE_SHARE_DELETE.
TEST_F(Win32FileSystemTest, LeftoversOfARunStillWritingStay) {
  put("Board/WELCOME1.BBS", "old screen");
  put("Board/WELCOME1.BBS.daygem-0badf00d", "a killed run's");
  put("Board/WELCOME1.BBS.daygem-0000dead", "killed just before its move");
  // DeleteFileA refuses this one with ERROR_ACCESS_DENIED at first; remove_leftovers() then drops
  // the attribute and tries again. The other leftover goes at the first try.
  ASSERT_TRUE(SetFileAttributesA("Board\\WELCOME1.BBS.daygem-0000dead", hidden | read_only));
  FileFacts target = files_.file_facts("Board/WELCOME1.BBS");
  FileHandle writing = -1;
  std::string name;
  ASSERT_EQ(files_.create_beside(target, writing, name), FileFault::none);
  files_.remove_leftovers(target);
  const std::string still_writing = std::filesystem::path(name).filename().string();
  EXPECT_EQ(names_in("Board"), (std::set<std::string>{"Screens", "WELCOME1.BBS", "plain", still_writing}));
  std::size_t written = 0;
  // The open handle must still lead to a live file after the sweep, not merely to a name in the
  // listing.
  EXPECT_EQ(files_.write(writing, std::string_view("new"), written), FileFault::none);
  files_.close(writing);
  EXPECT_EQ(contents("Board/" + still_writing), "new");
  // Being open was its sole protection: once closed, the same name counts as a leftover.
  files_.remove_leftovers(target);
  EXPECT_EQ(names_in("Board"), (std::set<std::string>{"Screens", "WELCOME1.BBS", "plain"})) << "once it is closed";
}

TEST_F(Win32FileSystemTest, DirectoryTurnNeedsTheDirectory) {
  // In the first name the directory is missing; in the second a plain file stands where the
  // directory should be. Both give the same fault.
  for (const char* name : {"Nope/WELCOME1.BBS", "Board/plain/WELCOME1.BBS"}) {
    FileHandle handle = -1;
    std::chrono::milliseconds wait{0};
    std::optional<ForeignLock> foreign;
    EXPECT_EQ(files_.take_turn(TurnOn::directory, files_.file_facts(name), handle, wait, foreign),
              FileFault::dir_missing)
        << name;
  }
}

// The holder is another process here, as another run is; it ends without
// letting go, and the mutex it leaves abandoned lets the waiting run in.
TEST_F(Win32FileSystemTest, AnotherProcessHoldsUntilItEnds) {
  using Seconds = std::chrono::duration<double>;
  put("Board/WELCOME1.BBS", "screen");
  char self[MAX_PATH];
  ASSERT_NE(GetModuleFileNameA(nullptr, self, sizeof self), 0u);
  std::string command = std::string("\"") + self + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION holder{};
  // The child gets a copy of this process's environment. The variable is removed right after the
  // start, before the assertion can leave the test, so that no later child turns into a holder.
  set_environment_variable("DAYGEM_TEST_HOLD", "1");
  const bool started = CreateProcessA(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                      &holder);
  set_environment_variable("DAYGEM_TEST_HOLD", std::nullopt);
  ASSERT_TRUE(started);
  CloseHandle(holder.hThread);
  struct Ended {  // also when an assertion fails, so that no holder outlives the test
    HANDLE process;
    ~Ended() {
      // Harmless when the holder has already ended. The wait gives Windows time to let go of its
      // files.
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 10'000);
      CloseHandle(process);
    }
  } ended{holder.hProcess};
  // Compares the text, not mere existence, because the file appears before its bytes do. Gives up
  // after about 20 seconds.
  for (int pause = 0; pause < 200 && contents("HELD") != "held"; ++pause) Sleep(100);
  ASSERT_EQ(contents("HELD"), "held");

  FileHandle handle = -1;
  // The holder spelt both names in other letter case, so a refusal below shows that the spelling
  // makes no second lock.
  const FileFacts display = files_.file_facts("board\\welcome1.bbs");
  const FileFacts config = files_.file_facts("daygem.cfg");
  std::optional<ForeignLock> foreign;
  auto take = [&](TurnOn on, const FileFacts& target, int wait_ms) {
    // A fresh copy for each call, because take_turn() subtracts the time it waited.
    std::chrono::milliseconds wait{wait_ms};
    return files_.take_turn(on, target, handle, wait, foreign);
  };
  EXPECT_EQ(take(TurnOn::file, config, 0), FileFault::lock_violation);
  EXPECT_EQ(take(TurnOn::identity, display, 0), FileFault::lock_violation);
  auto waiting = std::chrono::steady_clock::now();
  EXPECT_EQ(take(TurnOn::identity, display, 1000), FileFault::lock_violation);
  const double waited = Seconds(std::chrono::steady_clock::now() - waiting).count();
  // A little under the 1000 ms asked for, as the two clocks differ in resolution; the upper bound
  // leaves room for a slow machine.
  EXPECT_GE(waited, 0.9);
  EXPECT_LT(waited, 5.0);

  put("RELEASE", "");
  // The holder sees RELEASE at its next look, up to 100 ms later, so this call polls until
  // WAIT_ABANDONED gives it the mutex.
  ASSERT_EQ(take(TurnOn::identity, display, 10'000), FileFault::none) << "once the holder is gone";
  files_.close(handle);
  // Waits as well, since Windows may take a moment to release a dead process's file locks.
  ASSERT_EQ(take(TurnOn::file, config, 10'000), FileFault::none);
  files_.close(handle);
}

// The faults a test can't easily cause on a real disk.
TEST(Win32FaultFromError, MapsEachCodeInOnePlace) {
  struct Case {
    DWORD error;
    FileFault fault;
  };
  const Case cases[] = {
      {ERROR_SUCCESS, FileFault::none},
      {ERROR_FILE_NOT_FOUND, FileFault::file_missing},
      {ERROR_PATH_NOT_FOUND, FileFault::dir_missing},
      {ERROR_ACCESS_DENIED, FileFault::access_refused},
      {ERROR_SHARING_VIOLATION, FileFault::lock_violation},
      {ERROR_LOCK_VIOLATION, FileFault::lock_violation},
      {ERROR_TOO_MANY_OPEN_FILES, FileFault::no_handle},
      {ERROR_DISK_FULL, FileFault::disk_full},
      {ERROR_HANDLE_DISK_FULL, FileFault::disk_full},
      {ERROR_INVALID_NAME, FileFault::bad_name},
      {ERROR_BAD_PATHNAME, FileFault::bad_name},
      {ERROR_FILENAME_EXCED_RANGE, FileFault::bad_name},
      {ERROR_GEN_FAILURE, FileFault::other},
  };
  // Prints the code on failure, as several codes share a fault and the fault alone wouldn't tell
  // which row is wrong.
  for (const Case& c : cases) EXPECT_EQ(fault_from_win32_error(c.error), c.fault) << c.error;
}

}  // namespace
}  // namespace daygem
