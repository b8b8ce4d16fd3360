/*
 * Runs the board check against an in-memory board and compares what it reports with exact texts.
 * Each table case starts from a fresh, complete board, spoils one aspect of it, then sends the
 * configuration through read_config_for_check, check_board and report_board, whose findings are
 * searched in order. The same pass confirms that checking leaves the files as they were and no
 * handle open. A second test builds screen records by hand and checks the short outcome wording
 * and its severity without a file system.
 */
#include "check/board_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "check/memory_board.h"

namespace daygem {
namespace {

using check_test::make_board;

// One way to alter the complete board, with the findings that must result. Findings beyond the
// listed ones are tolerated, so a case lists just those it is about.
struct Case {
  const char* name;
  std::function<void(MemoryFileSystem&)> change;
  Findings expected;  // found among the findings, in this order
};

// The line numbers in these texts are those of DAYGEM.CFG (count on 6, list from 7), and totals
// such as 34 screens or 42 characters follow from the board that make_board sets up. Changing that
// board means changing these texts.
const Case cases[] = {
    {"everything in place",
     [](MemoryFileSystem&) {},
     {{Severity::ok, "lines 7-8: the 2 screens for ordinary days are all there."},
      {Severity::ok, "DAYGEM.BBS, the default screen, is there: HOLIDAY\\DAYGEM.BBS."},
      {Severity::ok, "all 34 holiday screens are there."},
      {Severity::ok,
       "lines 3, 5: the display file DISP\\WELCOME1.BBS is there and can be written (it was opened for "
       "writing; "
       "nothing was written)."},
      {Severity::ok,
       "every copy command fits in the 124 characters the command interpreter takes (the longest, for "
       "SPRING1.BBS, has 42)."}}},
    {"missing screens fall back",
     [](MemoryFileSystem& files) {
       // One holiday screen and one list entry go missing, so the two groups are counted apart:
       // the list drops from 2 screens to 1, and XMAS.BBS is counted with the holidays.
       files.files.erase("HOLIDAY\\XMAS.BBS");
       files.files.erase("HOLIDAY\\SUMMER1.BBS");
       // The name stays but the content goes, so the screen opens with no first line and is
       // reported apart from the missing one.
       files.files["HOLIDAY\\EAST.BBS"] = "";
     },
     {{Severity::warning,
       "line 8: screen 2 of the list, HOLIDAY\\SUMMER1.BBS, is missing: on the days it is drawn the run "
       "installs "
       "DAYGEM.BBS instead."},
      {Severity::ok, "line 7: 1 of the 2 screens for ordinary days is there."},
      {Severity::warning,
       "1 holiday screen in HOLIDAY\\ (line 4) is empty, so the stamp finds no first line (ERROR # 62, Input "
       "past "
       "end of file): on its date the run installs DAYGEM.BBS instead: EAST.BBS."},
      {Severity::warning,
       "1 holiday screen in HOLIDAY\\ (line 4) is missing: on its date the run installs DAYGEM.BBS instead: "
       "XMAS.BBS."}}},
    {"no default to fall back on",
     [](MemoryFileSystem& files) {
       // With a holiday screen gone the default is really needed, which makes its absence a
       // problem; the next case removes the default alone and gets a warning.
       files.files.erase("HOLIDAY\\XMAS.BBS");
       files.files.erase("HOLIDAY\\DAYGEM.BBS");
     },
     {{Severity::problem,
       "HOLIDAY\\DAYGEM.BBS, the default screen, is missing: where the run falls back on it, it ends with a "
       "fatal "
       "report."},
      {Severity::problem,
       "1 holiday screen in HOLIDAY\\ (line 4) is missing: on its date the run ends with a fatal report, as "
       "DAYGEM.BBS cannot stand in: XMAS.BBS."}}},
    {"no default, but nothing needs it",
     [](MemoryFileSystem& files) { files.files.erase("HOLIDAY\\DAYGEM.BBS"); },
     {{Severity::warning,
       "HOLIDAY\\DAYGEM.BBS, the default screen, is missing: the run has nothing to fall back on if a screen "
       "goes "
       "missing."}}},
    {"a count of 0 installs the default on ordinary days",
     [](MemoryFileSystem& files) { files.files["DAYGEM.CFG"] = check_test::board_config("0", {}); },
     {{Severity::note, "line 6: the count is 0: on ordinary days the run installs DAYGEM.BBS."}}},
    {"the display directory is missing",
     [](MemoryFileSystem& files) {
       files.fail_next(MemoryFileSystem::Op::open_read, FileFault::dir_missing, "DISP\\WELCOME1.BBS");
     },
     {{Severity::problem,
       "line 5: the display directory DISP\\ does not exist: the copy fails, the stamp meets ERROR # 76, "
       "Path not "
       "found, and so does its fall-back: the run ends with a fatal report."}}},
    {"the display file cannot be written",
     [](MemoryFileSystem& files) {
       // Only the open for writing fails. The file must still open for reading, since writing is
       // tried only on a file that is there.
       files.fail_next(MemoryFileSystem::Op::open_write, FileFault::access_refused, "DISP\\WELCOME1.BBS");
     },
     {{Severity::problem,
       "lines 3, 5: the display file DISP\\WELCOME1.BBS cannot be written: the stamp meets ERROR # 75, "
       "Path/File "
       "access error, and so does its fall-back: the run ends with a fatal report."}}},
    {"the display file is not there yet",
     [](MemoryFileSystem& files) { files.files.erase("DISP\\WELCOME1.BBS"); },
     {{Severity::warning,
       "lines 3, 5: the display file DISP\\WELCOME1.BBS is not there yet. The run's copy creates it; whether "
       "DISP\\ "
       "lets it is not tried, as the check changes nothing on the board."}}},
    {"a copy command over 124 characters",
     [](MemoryFileSystem& files) {
       // The name has 94 characters. SPRING1.BBS has 11 and gives a command of 42, so 31 belong to
       // the rest: 31 + 94 = 125, one over the limit.
       std::string entry = std::string(90, 'E') + ".BBS";
       files.files["DAYGEM.CFG"] = check_test::board_config("1", {entry});
       // The file must exist, or the entry would be reported as missing and not as too long.
       files.files["HOLIDAY\\" + entry] = "long\r\n";
     },
     {{Severity::warning,
       "1 copy command is longer than the 124 characters the command interpreter takes: for this screen the "
       "run "
       "installs DAYGEM.BBS instead: " +
           std::string(90, 'E') + ".BBS (125). Lines 3-5 make them long."}}},
};

TEST(CheckBoard, Findings) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    make_board(files);
    // The change has to come before the configuration is read, as some cases replace DAYGEM.CFG
    // itself.
    c.change(files);
    ConfigReading reading = read_config_for_check(files);
    ASSERT_EQ(reading.error, 0);
    // Copied after the case's own change, so the later comparison sees only what the check does.
    auto before = files.files;
    Findings findings;
    report_board(check_board(files, reading.config), reading, findings);
    auto at = findings.begin();
    for (const Finding& expected : c.expected) {
      // Each search starts where the last match was, which enforces the order while letting other
      // findings stand in between.
      at = std::find_if(at, findings.end(), [&](const Finding& f) {
        return f.severity == expected.severity && printable(f.text) == expected.text;
      });
      EXPECT_NE(at, findings.end()) << "missing, or out of order: " << expected.text;
      // After a miss the search restarts from the top, so one absent text does not make every
      // later one fail too.
      if (at == findings.end()) at = findings.begin();
    }
    // Compares names and contents together, so a file created, removed or emptied by a probe would
    // show.
    EXPECT_EQ(files.files, before) << "nothing on the board changes";
    EXPECT_EQ(files.open_handles(), 0);
  }
}

TEST(CheckBoard, ScreenOutcomes) {
  // The values are name, path, open error, empty flag and command length; the remaining members
  // keep their defaults, so each is a regular file.
  ScreenCheck there{"XMAS.BBS", "XMAS.BBS", 0, false, 40};
  ScreenCheck missing{"XMAS.BBS", "XMAS.BBS", 53, false, 40};
  // Opens without error but is one character over 124, so there() holds while fits() does not.
  ScreenCheck too_long{"XMAS.BBS", "XMAS.BBS", 0, false, 125};
  ScreenCheck unreadable{"XMAS.BBS", "XMAS.BBS", 75, false, 40};
  EXPECT_EQ(outcome(there, missing), "there");
  // The fallback passed here is itself named XMAS.BBS, yet the text says DAYGEM.BBS: the wording
  // does not take the name from the record.
  EXPECT_EQ(outcome(missing, there), "missing: DAYGEM.BBS instead");
  EXPECT_EQ(outcome(too_long, there), "copy command too long: DAYGEM.BBS instead");
  EXPECT_EQ(outcome(unreadable, missing), "ERROR # 75; DAYGEM.BBS missing too: the run fails");
  EXPECT_EQ(outcome_severity(missing, there), Severity::warning);
  // A fallback that exists but whose command is too long cannot be installed either, so this ranks
  // as a problem, not a warning.
  EXPECT_EQ(outcome_severity(missing, too_long), Severity::problem);
}

}  // namespace
}  // namespace daygem
