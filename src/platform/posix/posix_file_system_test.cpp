// What the POSIX file system adds to the host contract (host_file_system_test.cpp).
#include "platform/posix/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/host_file_system_fixture.h"

namespace daygem {
namespace {

namespace fs = std::filesystem;

class PosixFileSystemTest : public HostFileSystemFixture {};

// A case-sensitive disk may hold names that DOS would take for one; DOS's
// drive letter and root stand for the real root here.
TEST_F(PosixFileSystemTest, OpenReadResolvesLetterCaseAndDriveAsDosWould) {
  put("Board/Screens/Case.txt", "mixed");
  put("Board/Screens/CASE.TXT", "upper");
  std::string dos_root = root_.string();
  std::replace(dos_root.begin(), dos_root.end(), '/', '\\');
  expect_open_read({
      {"C:BOARD/Screens\\Xmas.Bbs", FileFault::none, "xmas"},
      {"c:" + dos_root + "\\BOARD\\\\SCREENS\\XMAS.BBS", FileFault::none, "xmas"},
      {"Board/Screens/Case.txt", FileFault::none, "mixed"},  // the exact match wins
      {"board/screens/CASE.TXT", FileFault::none, "upper"},
      {"Board/Screens/case.TXT", FileFault::file_missing, ""},  // two matches, neither exact
      {"C:\\", FileFault::access_refused, ""},
      {std::string(NAME_MAX + 1, 'A') + "\\XMAS.BBS", FileFault::bad_name, ""},
  });
}

// A relative TMPDIR would name a directory of the board the check runs in.
TEST_F(PosixFileSystemTest, TemporaryDirectoryIsFromTheRoot) {
  std::optional<std::string> saved = environment_variable("TMPDIR");
  PosixFileSystem files;
  for (const auto& [tmpdir, expected] : std::vector<std::pair<std::optional<std::string>, std::string>>{
           {std::nullopt, "/tmp/"}, {"/var/tmp", "/var/tmp/"}, {"/scratch/", "/scratch/"}, {"HOLIDAY", "/tmp/"}}) {
    set_environment_variable("TMPDIR", tmpdir);
    EXPECT_EQ(files.temporary_directory(), expected) << tmpdir.value_or("(unset)");
  }
  set_environment_variable("TMPDIR", saved);
}

TEST_F(PosixFileSystemTest, NewFileGetsMode0644LessUmask) {
  mode_t previous = ::umask(027);
  FileHandle handle;
  FileFault fault = files_.open_write("NEW.BBS", handle);
  ::umask(previous);
  ASSERT_EQ(fault, FileFault::none);
  files_.close(handle);
  struct stat info;
  ASSERT_EQ(::stat((root_ / "NEW.BBS").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A FIFO would block the open until a writer came; a device would read
// forever. Both are refused at once, for reading and for writing.
TEST_F(PosixFileSystemTest, FifoAndDevicesAreRefusedWithoutWaiting) {
  const std::string fifo = (root_ / "PIPE.BBS").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  for (const std::string& name : {fifo, std::string("/dev/zero"), std::string("/dev/full")}) {
    FileHandle handle = -1;
    EXPECT_EQ(files_.open_read(name, handle), FileFault::access_refused) << name;
    EXPECT_EQ(files_.open_write(name, handle), FileFault::access_refused) << name;
    FileFacts facts = files_.file_facts(name);
    EXPECT_EQ(facts.fault, FileFault::none) << name;
    EXPECT_EQ(facts.kind, name == fifo ? EntryKind::fifo : EntryKind::device) << name;
    EXPECT_TRUE(facts.is_special()) << name;
  }
}

TEST_F(PosixFileSystemTest, FileFactsTellFifosDevicesAndLinks) {
  ASSERT_EQ(::mkfifo((root_ / "Board/pipe").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("Screens/XMAS.BBS", (root_ / "Board/link").c_str()), 0);
  ASSERT_EQ(::symlink("Screens/GONE.BBS", (root_ / "Board/dangling").c_str()), 0);
  EXPECT_EQ(files_.file_facts("board/PIPE").kind, EntryKind::fifo);
  EXPECT_EQ(files_.file_facts("/dev/null").kind, EntryKind::device);
  FileFacts link = files_.file_facts("BOARD\\LINK");
  EXPECT_EQ(link.kind, EntryKind::regular);
  EXPECT_EQ(link.link_target, "Screens/XMAS.BBS");
  EXPECT_EQ(link.identity, files_.file_facts("Board/Screens/XMAS.BBS").identity);
  ASSERT_EQ(::symlink("link", (root_ / "Board/chain").c_str()), 0);
  FileFacts chain = files_.file_facts("Board/Chain");
  EXPECT_EQ(chain.link_target, "link") << "the first link, as written";
  EXPECT_EQ(chain.path, "Board/Screens/XMAS.BBS") << "the end of the chain, where a replacement writes";
  EXPECT_EQ(chain.identity, link.identity);
  FileFacts dangling = files_.file_facts("Board/dangling");
  EXPECT_EQ(dangling.kind, EntryKind::missing);
  EXPECT_EQ(dangling.link_target, "Screens/GONE.BBS");
  EXPECT_FALSE(files_.has_drive_letters());
}

// The program's own names (its journals) are looked at as written; a name
// nothing matches in any letter case is missing without hiding a dangling
// link that differs only in case.
// Only the file the facts told of opens: whatever took its name since, a
// link above all, stays as it is, and nothing is created.
TEST_F(PosixFileSystemTest, OpenExaminedOpensOnlyTheFileLookedAt) {
  struct Case {
    const char* name;
    std::function<void()> change;
    FileFault fault;
  } cases[] = {
      {"nothing changed", [] {}, FileFault::none},
      {"a link in its place",
       [&] {
         fs::remove(root_ / "Board/shown");
         fs::create_symlink("plain", root_ / "Board/shown");
       },
       FileFault::access_refused},
      {"a link to a missing name",
       [&] {
         fs::remove(root_ / "Board/shown");
         fs::create_symlink("NEW", root_ / "Board/shown");
       },
       FileFault::access_refused},
      {"new bytes in the same file",
       [&] { fs::copy_file(root_ / "Board/plain", root_ / "Board/shown", fs::copy_options::overwrite_existing); },
       FileFault::none},
      {"a second name", [&] { fs::create_hard_link(root_ / "Board/shown", root_ / "Board/kept"); },
       FileFault::access_refused},
      {"renamed over", [&] { fs::rename(root_ / "Board/plain", root_ / "Board/shown"); }, FileFault::access_refused},
      {"gone", [&] { fs::remove(root_ / "Board/shown"); }, FileFault::file_missing},
  };
  for (const Case& c : cases) {
    put("Board/plain", "plain");
    fs::remove(root_ / "Board/kept");
    fs::remove(root_ / "Board/shown");
    put("Board/shown", "shown");
    const FileFacts facts = files_.file_facts("board/SHOWN");
    c.change();
    for (bool writing : {false, true}) {
      FileHandle handle = -1;
      EXPECT_EQ(files_.open_examined(facts, writing, handle), c.fault) << c.name;
      if (c.fault == FileFault::none) files_.close(handle);
    }
    EXPECT_FALSE(fs::exists(root_ / "Board/NEW")) << c.name;
    if (fs::exists(root_ / "Board/plain")) {
      EXPECT_EQ(contents("Board/plain"), "plain") << c.name;
    }
  }
}

TEST_F(PosixFileSystemTest, FileFactsAsWrittenTakeNoOtherLetterCase) {
  ASSERT_EQ(::symlink("Screens/GONE.BBS", (root_ / "Board/dangling").c_str()), 0);
  struct Case {
    std::string name;
    bool as_written;
    EntryKind kind;
    std::string link_target;
    FileFault fault = FileFault::none;
  };
  for (const Case& c : std::vector<Case>{
           {"board/screens/xmas.bbs", false, EntryKind::regular, ""},
           {"Board/Screens/XMAS.BBS", true, EntryKind::regular, ""},
           {"Board/Screens/xmas.bbs", true, EntryKind::missing, ""},
           {"Board/DANGLING", false, EntryKind::missing, "Screens/GONE.BBS"},
           {"Board/dangling", true, EntryKind::missing, "Screens/GONE.BBS"},
           {"Board/NOTHING.BBS", false, EntryKind::missing, ""},
           {"Nope/NOTHING.BBS", false, EntryKind::missing, "", FileFault::dir_missing},
           {"Nope/NOTHING.BBS", true, EntryKind::missing, "", FileFault::dir_missing},
       }) {
    FileFacts facts = c.as_written ? files_.file_facts_as_written(c.name) : files_.file_facts(c.name);
    EXPECT_EQ(facts.kind, c.kind) << c.name << (c.as_written ? " as written" : "");
    EXPECT_EQ(facts.link_target, c.link_target) << c.name;
    EXPECT_EQ(facts.fault, c.fault) << c.name;
  }
}

// The faults a test can't easily cause on a real disk.
// The directory held is the one the display file's bytes are in: a run that
// reaches the file through a link and one that names it take turns.
TEST_F(PosixFileSystemTest, DirectoryTurnHoldsTheDirectoryALinkLeadsTo) {
  ASSERT_EQ(::mkdir((root_ / "Disp").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("../Board/Screens/XMAS.BBS", (root_ / "Disp/WELCOME1.BBS").c_str()), 0);
  FileHandle held = -1;
  FileHandle other = -1;
  std::chrono::milliseconds wait{0};
  std::optional<ForeignLock> foreign;
  auto take = [&](const char* name, FileHandle& handle) {
    return files_.take_turn(TurnOn::directory, files_.file_facts(name), handle, wait, foreign);
  };
  ASSERT_EQ(take("disp/welcome1.bbs", held), FileFault::none);
  EXPECT_EQ(take("Board/Screens/XMAS.BBS", other), FileFault::lock_violation);
  ASSERT_EQ(take("Disp/GOODBYE.BBS", other), FileFault::none) << "the link's own directory stays free";
  files_.close(other);
  files_.close(held);
  EXPECT_EQ(take("Nope/WELCOME1.BBS", other), FileFault::dir_missing) << "never the current directory in its place";
}

// A lock file is made so that only those who may write what it guards can
// open it; one that others could open, or that is no plain file of one
// name, is never held: root makes its own in its place, any other user
// leaves it and is refused.
TEST_F(PosixFileSystemTest, LockFileOnlyWritersCanOpen) {
  const std::string lock = (root_ / "DAYGEM.CFG.daygem-lock").string();
  const std::string config = (root_ / "DAYGEM.CFG").string();
  auto take = [&](FileHandle& handle, std::optional<ForeignLock>& foreign) {
    std::chrono::milliseconds wait{0};
    return files_.take_turn(TurnOn::file, files_.file_facts("DAYGEM.CFG"), handle, wait, foreign);
  };
  for (const auto& [config_mode, lock_mode] : {std::pair{0644, 0600}, {0664, 0660}, {0666, 0666}, {0640, 0600}}) {
    ASSERT_EQ(::chmod(config.c_str(), static_cast<mode_t>(config_mode)), 0);
    ::unlink(lock.c_str());
    FileHandle held = -1;
    std::optional<ForeignLock> foreign;
    ASSERT_EQ(take(held, foreign), FileFault::none);
    files_.close(held);
    struct stat info;
    ASSERT_EQ(::lstat(lock.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, static_cast<mode_t>(lock_mode)) << std::oct << config_mode;
    EXPECT_FALSE(foreign);
  }
  ASSERT_EQ(::chmod(config.c_str(), 0644), 0);
  const std::string elsewhere = (root_ / "Board/plain").string();
  struct Case {
    const char* planted;
    std::function<void()> plant;
  } cases[] = {
      {"one that readers can open",
       [&] {
         put("DAYGEM.CFG.daygem-lock", "");
         ::chmod(lock.c_str(), 0644);
       }},
      {"a symbolic link", [&] { ::symlink(elsewhere.c_str(), lock.c_str()); }},
      {"a second name of another file", [&] { ::link(elsewhere.c_str(), lock.c_str()); }},
      {"a FIFO", [&] { ::mkfifo(lock.c_str(), 0600); }},
      {"a directory", [&] { ::mkdir(lock.c_str(), 0700); }},
  };
  const bool root = ::geteuid() == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planted);
    ::unlink(lock.c_str());
    c.plant();
    FileHandle held = -1;
    std::optional<ForeignLock> foreign;
    EXPECT_EQ(take(held, foreign), root ? FileFault::none : FileFault::access_refused);
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->path, "DAYGEM.CFG.daygem-lock");
    EXPECT_EQ(contents("Board/plain"), "plain") << "never written through";
    struct stat info;
    ASSERT_EQ(::lstat(lock.c_str(), &info), 0);
    if (root) {
      files_.close(held);
      EXPECT_TRUE(S_ISREG(info.st_mode) && info.st_nlink == 1 && (info.st_mode & 07777) == 0600);
    }
    ::rmdir(lock.c_str());
  }
}

TEST(PosixFaultFromErrno, MapsTheRarerErrors) {
  struct Case {
    int error_number;
    FileFault fault;
  };
  const Case cases[] = {
      {EROFS, FileFault::access_refused},   {EPERM, FileFault::access_refused},
      {ETXTBSY, FileFault::lock_violation}, {EAGAIN, FileFault::lock_violation},
      {EMFILE, FileFault::no_handle},       {ENFILE, FileFault::no_handle},
      {EDQUOT, FileFault::disk_full},       {EFBIG, FileFault::disk_full},
      {ENAMETOOLONG, FileFault::bad_name},  {EIO, FileFault::other},
  };
  for (const Case& c : cases) EXPECT_EQ(fault_from_errno(c.error_number), c.fault) << c.error_number;
}

}  // namespace
}  // namespace daygem
