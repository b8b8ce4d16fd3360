// The real program as root on a board whose screens others can name or
// plant: a name that climbs out of the screen directory (a `##` range of
// DAYGEM.HOL, the ordinary days' list), another user's link to root's file,
// a screen more private than the display file. None of their bytes ever
// reaches a display file; the run falls back on DAYGEM.BBS as for a missing
// screen, and the check calls each a problem.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/christmas_run.h"
#include "support/good_board.h"
#include "support/other_users.h"
#include "support/scratch_board.h"

namespace daygem::testing {
namespace {

namespace fs = std::filesystem;

const std::string secret = "root:$6$not-for-callers$hash:19000:0:99999:7:::\n";

/// A directory outside the board holding root's private files, as /etc holds /etc/shadow.
class SecretPlace {
 public:
  SecretPlace() {
    char name[] = "/tmp/daygem-secret.XXXXXX";
    path_ = ::mkdtemp(name);
  }
  ~SecretPlace() { fs::remove_all(path_); }
  SecretPlace(const SecretPlace&) = delete;
  SecretPlace& operator=(const SecretPlace&) = delete;

  /// Writes `name` there, owned by `owner`, with `mode`; gives its path.
  std::string write(const std::string& name, const std::string& bytes, uid_t owner = 0, mode_t mode = 0600) const {
    std::string file = path_ + "/" + name;
    FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    EXPECT_EQ(::chown(file.c_str(), owner, owner), 0);
    EXPECT_EQ(::chmod(file.c_str(), mode), 0);
    return file;
  }
  /// The screen name that climbs from HOLIDAY\ to the root, then down to `name` here.
  std::string climbing_name(const std::string& name) const {
    std::string climb;
    for (int i = 0; i < 12; ++i) climb += "..\\";
    std::string below = path_.substr(1) + "/" + name;
    for (char& c : below)
      if (c == '/') c = '\\';
    return climb + below;
  }

 private:
  std::string path_;
};

/// `name` below the board becomes a symbolic link to `target`, owned by `owner`.
void plant_link(ScratchBoard& board, const std::string& name, const std::string& target, uid_t owner) {
  const std::string link = board.path() + "/" + name;
  fs::remove(link);
  fs::create_symlink(target, link);
  ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
}

/// The screen directory shared with a group another user belongs to, as boards share it.
void share_screen_directory(ScratchBoard& board) {
  const std::string holiday = board.path() + "/HOLIDAY";
  ASSERT_EQ(::chown(holiday.c_str(), 0, board_group), 0);
  ASSERT_EQ(::chmod(holiday.c_str(), 02775), 0);
}

const std::string new_year_week = "1992-01-05 12:00:00.00";
const std::string fallback = "DAYGEM";  // line 1 of the good board's DAYGEM.BBS

/// A screen named or planted by others, and where the run and the check end.
struct ForeignCase {
  const char* name;
  std::function<void(ScratchBoard&, const SecretPlace&)> make;
  std::string day;
  std::vector<std::string> arguments;
  std::string display;    // the file looked at
  std::string installed;  // what it must begin with afterwards
  std::string said;       // a part of the run's output
  std::string check;      // a part of the check's PROBLEM; empty: the check is ready
};

// One data table: a case for each way a screen comes from others.
const ForeignCase foreign_cases[] = {
    {"a DAYGEM.HOL range whose ## name climbs to root's file",
     [](ScratchBoard& board, const SecretPlace& place) {
       place.write("shad05", secret);
       board.write("DAYGEM.HOL", "NEWT 01-01..12-31 " + place.climbing_name("shad##") + "\r\n");
     },
     new_year_week,
     {},
     "DISP/WELCOME1.BBS",
     fallback,
     "DOESN'T EXIST.  WRITING DAYGEM.BBS",
     "screen names leave the screen"},
    {"a name of the ordinary days' list that climbs to root's file",
     [](ScratchBoard& board, const SecretPlace& place) {
       place.write("shadow", secret);
       board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "1", {place.climbing_name("shadow")}));
     },
     new_year_week,
     {},
     "DISP/WELCOME1.BBS",
     fallback,
     "DOESN'T EXIST.  WRITING DAYGEM.BBS",
     "1 screen name leaves the screen"},
    {"another user's link in a group-writable screen directory to root's 0600 file",
     [](ScratchBoard& board, const SecretPlace& place) {
       share_screen_directory(board);
       plant_link(board, "HOLIDAY/XMAS.BBS", place.write("shadow", secret), mallory);
     },
     christmas,
     {},
     "DISP/WELCOME1.BBS",
     fallback,
     "XMAS.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS",
     "could have planted"},
    {"another user's link to that user's own file outside the board",
     [](ScratchBoard& board, const SecretPlace& place) {
       share_screen_directory(board);
       plant_link(board, "HOLIDAY/XMAS.BBS", place.write("own", "MALLORY\r\n" + secret, mallory, 0644), mallory);
     },
     christmas,
     {},
     "DISP/WELCOME1.BBS",
     fallback,
     "XMAS.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS",
     "out of the screen directory"},
    {"another user's link to that user's own file in the screen directory",
     [](ScratchBoard& board, const SecretPlace&) {
       share_screen_directory(board);
       board.write("HOLIDAY/ART/XMAS92.BBS", "XMASART\r\nmerry\r\n");
       ASSERT_EQ(::chown((board.path() + "/HOLIDAY/ART/XMAS92.BBS").c_str(), mallory, mallory), 0);
       plant_link(board, "HOLIDAY/XMAS.BBS", "ART/XMAS92.BBS", mallory);
     },
     christmas,
     {},
     "DISP/WELCOME1.BBS",
     "XMASART",
     "XMAS.BBS",
     ""},
    {"root's own screen of mode 0600 and a display file of 0644",
     [](ScratchBoard& board, const SecretPlace&) {
       board.write("HOLIDAY/XMAS.BBS", "XMAS\r\n" + secret);
       ASSERT_EQ(::chmod((board.path() + "/HOLIDAY/XMAS.BBS").c_str(), 0600), 0);
       ASSERT_EQ(::chmod((board.path() + "/DISP/WELCOME1.BBS").c_str(), 0644), 0);
     },
     christmas,
     {},
     "DISP/WELCOME1.BBS",
     fallback,
     "XMAS.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS",
     "readable by fewer users"},
    // A run as any user: the display file's readers would read what the screen's can't.
    {"the board's own user, that user's 0600 screen and a display file of 0644",
     [](ScratchBoard& board, const SecretPlace&) {
       board.write("HOLIDAY/XMAS.BBS", "XMAS\r\n" + secret);
       ASSERT_EQ(::chmod((board.path() + "/HOLIDAY/XMAS.BBS").c_str(), 0600), 0);
       ASSERT_EQ(::chmod((board.path() + "/DISP/WELCOME1.BBS").c_str(), 0644), 0);
       fs::permissions(board.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
       for (const auto& entry : fs::recursive_directory_iterator(board.path()))
         ASSERT_EQ(::lchown(entry.path().c_str(), mallory, mallory), 0);
       ASSERT_EQ(::chown(board.path().c_str(), mallory, mallory), 0);
       board.run_as = std::pair<uid_t, gid_t>{mallory, mallory};
     },
     christmas,
     {},
     "DISP/WELCOME1.BBS",
     fallback,
     "XMAS.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS",
     "readable by fewer users"},
    {"a form of --also that is another user's link to root's file",
     [](ScratchBoard& board, const SecretPlace& place) {
       share_screen_directory(board);
       board.write("DISP/WELCOME1.ASC", "OLD ASC\r\n");
       plant_link(board, "HOLIDAY/XMAS.ASC", place.write("shadow", secret), mallory);
     },
     christmas,
     {"--also", "ASC"},
     "DISP/WELCOME1.ASC",
     "OLD ASC",
     "XMAS.ASC CAN'T BE READ",
     "is refused, never read by the run"},
    {"the default screen planted too: the recovery ends in the fatal report",
     [](ScratchBoard& board, const SecretPlace& place) {
       share_screen_directory(board);
       const std::string shadow = place.write("shadow", secret);
       plant_link(board, "HOLIDAY/XMAS.BBS", shadow, mallory);
       plant_link(board, "HOLIDAY/DAYGEM.BBS", shadow, mallory);
     },
     christmas,
     {},
     "DISP/WELCOME1.BBS",
     "yesterday's screen",
     "Path/File access error",
     "could have planted"},
};

/// The check tells of the case's screen as a problem, or is ready where
/// there is none; never a byte of the secret.
void expect_check_says(const ScratchBoard& board, const ForeignCase& c) {
  ProgramRun check = board.run_check(c.arguments);
  EXPECT_EQ(check.output.find("not-for-callers"), std::string::npos) << check.output;
  if (c.check.empty()) {
    EXPECT_EQ(check.exit_status, 0) << check.output;
    EXPECT_EQ(check.output.find("PROBLEM"), std::string::npos) << check.output;
    return;
  }
  EXPECT_EQ(check.exit_status, 1) << check.output;
  EXPECT_NE(check.output.find("PROBLEM  "), std::string::npos) << check.output;
  EXPECT_NE(check.output.find(c.check), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("Not ready:"), std::string::npos) << check.output;
}

TEST(ForeignScreens, NeverReachTheDisplayFile) {
  if (windows_build() || ::geteuid() != 0) GTEST_SKIP() << "another user's links and root's files take root";
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  for (const ForeignCase& c : foreign_cases) {
    SCOPED_TRACE(c.name);
    SecretPlace place;
    ScratchBoard board;
    make_good_board(board);
    c.make(board, place);
    ProgramRun run = board.run(c.day, {}, c.arguments);
    std::string shown = board.read(c.display).value_or("<missing>");
    EXPECT_TRUE(shown.starts_with(c.installed)) << shown;
    EXPECT_EQ(shown.find("not-for-callers"), std::string::npos) << shown;
    EXPECT_EQ(board.read("DISP/WELCOME1.BBS").value_or("").find("not-for-callers"), std::string::npos);
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("not-for-callers"), std::string::npos) << run.output;
    expect_check_says(board, c);
  }
}

}  // namespace
}  // namespace daygem::testing
