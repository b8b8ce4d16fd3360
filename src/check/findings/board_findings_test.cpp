/*
 * Checks the board's findings against a table of boards held in memory. Each case starts from the
 * same good board, changes it, and lists the findings it must give as severity, kind, name and
 * figures. The first test reads the configuration and then the board, reports on it, and looks for
 * the expected findings in order; it also checks that files, directories and open handles are left
 * as they were. The texts of all cases gather in one report, which is checked once the loop is
 * over. A second test looks at the exact command the COMSPEC trial starts.
 */
#include "check/findings/board_findings.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "screens/builtin_copy.h"
#include "support/finding_facts.h"
#include "support/memory_board.h"
#include "text/ascii.h"

namespace daygem {
namespace {

using check_test::make_board;

// A row names just what it cares about: findings beyond the expected ones do not fail it, unless
// problems is set, and then a second problem from the same cause does.
struct Case {
  const char* name;
  std::function<void(MemoryFileSystem&)> change;
  std::vector<check_test::FindingFacts> expected;  // found among the findings, in this order
  int problems = -1;                               // all the problems found, when counted: one cause gives one
  std::optional<InterpreterProgram> interpreter = std::nullopt;
  /// What the interpreter does when started: copies as COPY would, and prints.
  bool copies = false;
  std::string prints = "";
};

std::string config_with(const std::string& target_file, const std::string& source_dir, const std::string& target_dir) {
  testing::BoardConfig config = check_test::check_board_config();
  config.display_file = target_file;
  config.screen_dir = source_dir;
  config.display_dir = target_dir;
  return config.text();
}

const Case cases[] = {
    {"everything in place",
     [](MemoryFileSystem&) {},
     {{Severity::ok, FindingKind::ordinary_screens_there, "", {7, 8, 2, 2}},
      {Severity::ok, FindingKind::default_there, "HOLIDAY\\DAYGEM.BBS", {}},
      {Severity::ok, FindingKind::holiday_screens_there, "", {34, 34}},
      {Severity::ok, FindingKind::display_ready, "DISP\\WELCOME1.BBS", {3, 5}},
      {Severity::ok, FindingKind::copy_commands_fit, "SPRING1.BBS", {42}}}},
    {"missing screens fall back",
     [](MemoryFileSystem& files) {
       // The default screen is still there, so two absent screens and an empty one are warnings:
       // the run installs the default in their place.
       files.files.erase("HOLIDAY\\XMAS.BBS");
       files.files.erase("HOLIDAY\\SUMMER1.BBS");
       files.files["HOLIDAY\\EAST.BBS"] = "";
     },
     {{Severity::warning, FindingKind::list_screen_faulty, "HOLIDAY\\SUMMER1.BBS", {8}},
      {Severity::ok, FindingKind::ordinary_screens_there, "", {7, 1, 2}},
      {Severity::warning, FindingKind::holiday_screens_faulty, "EAST.BBS", {1}},
      {Severity::warning, FindingKind::holiday_screens_faulty, "XMAS.BBS", {1}}}},
    {"no default to fall back on",
     [](MemoryFileSystem& files) {
       // The same absent XMAS.BBS that was a warning in the row before is now a problem, because
       // the default that would stand in is gone too.
       files.files.erase("HOLIDAY\\XMAS.BBS");
       files.files.erase("HOLIDAY\\DAYGEM.BBS");
     },
     {{Severity::problem, FindingKind::default_faulty_needed, "HOLIDAY\\DAYGEM.BBS", {}},
      {Severity::problem, FindingKind::holiday_screens_faulty, "XMAS.BBS", {1}}}},
    {"no default, but nothing needs it",
     [](MemoryFileSystem& files) { files.files.erase("HOLIDAY\\DAYGEM.BBS"); },
     {{Severity::warning, FindingKind::default_faulty_spare, "HOLIDAY\\DAYGEM.BBS", {}}}},
    {"a count of 0 installs the default on ordinary days",
     [](MemoryFileSystem& files) { files.files["DAYGEM.CFG"] = check_test::board_config("0", {}); },
     {{Severity::note, FindingKind::ordinary_count_zero, "", {6}}}},
    {"the display directory is missing",
     [](MemoryFileSystem& files) {
       // Nothing is removed from the board: the fault waits for the next time the display file is
       // opened for reading, so the row depends on the check doing that.
       files.fail_next(MemoryFileSystem::Op::open_read, FileFault::dir_missing, "DISP\\WELCOME1.BBS");
     },
     {{Severity::problem, FindingKind::display_directory_missing, "DISP\\", {5, 76}}}},
    {"the display file cannot be written",
     [](MemoryFileSystem& files) {
       files.fail_next(MemoryFileSystem::Op::open_write, FileFault::access_refused, "DISP\\WELCOME1.BBS");
     },
     {{Severity::problem, FindingKind::display_unwritable, "DISP\\WELCOME1.BBS", {3, 5, 75}}}},
    {"the display file is not there yet",
     [](MemoryFileSystem& files) { files.files.erase("DISP\\WELCOME1.BBS"); },
     {{Severity::warning, FindingKind::display_not_there_yet, "DISP\\WELCOME1.BBS", {3, 5}}}},
    {"a copy command over 124 characters",
     [](MemoryFileSystem& files) {
       std::string entry = std::string(90, 'E') + ".BBS";
       files.files["DAYGEM.CFG"] = check_test::board_config("1", {entry});
       files.files["HOLIDAY\\" + entry] = "long\r\n";
     },
     {{Severity::warning, FindingKind::copy_commands_too_long, std::string(90, 'E') + ".BBS", {1, 125}}}},

    {"a screen directory without its separator: one problem, the screens it costs under it",
     [](MemoryFileSystem& files) { files.files["DAYGEM.CFG"] = config_with("WELCOME1.BBS", "HOLIDAY", "DISP\\"); },
     {{Severity::problem, FindingKind::directory_no_separator, "HOLIDAY", {4, 2, 34, 1}}},
     1},
    {"a display directory without its separator",
     [](MemoryFileSystem& files) {
       files.files["DAYGEM.CFG"] = config_with("WELCOME1.BBS", "HOLIDAY\\", "DISP/SCREENS");
     },
     {{Severity::problem, FindingKind::directory_no_separator, "DISP/SCREENS", {5}}},
     1},
    {"a screen directory that is not there",
     [](MemoryFileSystem& files) { files.files["DAYGEM.CFG"] = config_with("WELCOME1.BBS", "HOLIDAYS\\", "DISP\\"); },
     {{Severity::problem, FindingKind::screen_directory_missing, "HOLIDAYS\\", {4, 2, 34, 1}}},
     1},
    {"a drive letter where drives have none",
     [](MemoryFileSystem& files) {
       // The run reduces this to /WC/HOLIDAY/, which this board lacks, hence a problem and not a
       // warning.
       files.files["DAYGEM.CFG"] = config_with("WELCOME1.BBS", "C:\\WC\\HOLIDAY\\", "DISP\\");
     },
     {{Severity::problem, FindingKind::directory_drive_letter, "C:\\WC\\HOLIDAY\\", {4, 2, 34, 1}}},
     1},
    {"names that differ only in letter case",
     [](MemoryFileSystem& files) { files.files["HOLIDAY\\xmas.bbs"] = "another\r\n"; },
     {{Severity::warning, FindingKind::case_twins, "", {1}}},
     0},
    {"a screen that is a FIFO",
     [](MemoryFileSystem& files) { files.specials["HOLIDAY\\XMAS.BBS"] = EntryKind::fifo; },
     {{Severity::warning, FindingKind::holiday_screens_faulty, "XMAS.BBS", {1}}},
     0},
    {"a display file that is a device",
     [](MemoryFileSystem& files) { files.specials["DISP\\WELCOME1.BBS"] = EntryKind::device; },
     {{Severity::problem, FindingKind::display_not_regular, "DISP\\WELCOME1.BBS", {3, 5}}},
     1},
    {"a display file that is a link",
     [](MemoryFileSystem& files) {
       files.files.erase("DISP\\WELCOME1.BBS");
       files.links["DISP\\WELCOME1.BBS"] = "NODE2\\W.BBS";
       files.files["NODE2\\W.BBS"] = "yesterday\r\n";
     },
     {{Severity::note, FindingKind::display_link, "DISP\\WELCOME1.BBS", {3, 5}}},
     0},
    {"a display file that is the configuration",
     [](MemoryFileSystem& files) { files.files["DAYGEM.CFG"] = config_with("daygem.cfg", "HOLIDAY\\", ""); },
     {{Severity::problem, FindingKind::display_is_config, "daygem.cfg", {3, 5}}},
     1},
    {"a display file that is DAYGEM.HOL, in another spelling",
     [](MemoryFileSystem& files) {
       // The empty display directory puts the display file in the current one, where only letter
       // case tells its name from DAYGEM.HOL.
       files.files["DAYGEM.CFG"] = config_with("daygem.hol", "HOLIDAY\\", "");
       files.files["DAYGEM.HOL"] = "EAST EASTER\r\n";
     },
     {{Severity::problem, FindingKind::display_is_holiday_file, "daygem.hol", {3, 5}}},
     1},
    {"a display file that is a screen",
     [](MemoryFileSystem& files) { files.files["DAYGEM.CFG"] = config_with("SUMMER1.BBS", "HOLIDAY\\", "holiday\\"); },
     {{Severity::problem, FindingKind::display_is_screen, "holiday\\SUMMER1.BBS", {3, 5, 1}}},
     1},
    {"COMSPEC names no program",
     [](MemoryFileSystem&) {},
     {{Severity::problem, FindingKind::comspec_cannot_start, "C:\\DOS\\COMMAND.COM", {}}},
     1,
     InterpreterProgram{"C:\\DOS\\COMMAND.COM", ProgramFault::missing}},
    {"COMSPEC names an interpreter whose trial copy works",
     [](MemoryFileSystem&) {},
     {{Severity::ok, FindingKind::comspec_tried, "C:\\DOS\\COMMAND.COM", {}}},
     0,
     InterpreterProgram{"C:\\DOS\\COMMAND.COM", ProgramFault::none},
     true},
    {"COMSPEC names a program that starts and copies nothing: its words, escaped",
     [](MemoryFileSystem&) {},
     {{Severity::problem, FindingKind::comspec_copies_nothing, "/bin/sh", {}}},
     1,
     InterpreterProgram{"/bin/sh", ProgramFault::none},
     false,
     "/bin/sh: 0: cannot open /C\r\n\r\n  \x1b[1mNo such file\n"},
    {"a trial that prints at length, with no display file yet",
     [](MemoryFileSystem& files) { files.files.erase("DISP\\WELCOME1.BBS"); },
     {{Severity::problem, FindingKind::comspec_copies_nothing, "/bin/false", {}}},
     1,
     InterpreterProgram{"/bin/false", ProgramFault::none},
     false,
     std::string(200, 'x')},
    {"no place to try COMSPEC",
     [](MemoryFileSystem& files) { files.temporary = "NOWHERE\\"; },
     {{Severity::warning, FindingKind::comspec_untried, "/bin/sh", {}}},
     0,
     InterpreterProgram{"/bin/sh", ProgramFault::none}},
};

TEST(CheckBoard, Findings) {
  std::string report;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new platform for each row: an injected fault, a removed file or a COMSPEC value must not
    // reach the next one.
    MemoryPlatform memory;
    MemoryFileSystem& files = memory.files;
    make_board(files);
    c.change(files);
    if (c.interpreter) {
      memory.commands.variables["COMSPEC"] = c.interpreter->name;
      memory.commands.faults[c.interpreter->name] = c.interpreter->fault;
      files.directories.push_back("TEMP\\");
      memory.commands.prints = c.prints;
      if (c.copies)
        memory.commands.on_start = [&](const MemoryCommandRunner::Started& started) {
          // Argument 0 is /C and argument 1 the COPY command, which is carried out on the memory
          // files. Without this hook the program starts and copies nothing, as /bin/sh does in its
          // row.
          builtin_copy(files, started.arguments.at(1), [](std::string_view) {});
        };
    }
    auto directories_before = files.directories;
    ConfigReading reading = read_config_for_check(files);
    ASSERT_EQ(reading.error, 0);
    auto before = files.files;
    Findings findings;
    Board board = read_board(files, memory.commands, std::move(reading), BoardReach::all);
    report_board(board, ordinary_days(board), std::chrono::year{2026} / 1 / 1, findings);
    report += check_test::report_of(c.name, findings);
    // The search goes on from the last match, which is what checks the order. After a miss it
    // starts again at the beginning, so one absent finding does not make the later ones fail as
    // well.
    auto at = findings.begin();
    for (const check_test::FindingFacts& expected : c.expected) {
      at = std::find_if(at, findings.end(), [&](const Finding& f) { return check_test::facts_of(f) == expected; });
      EXPECT_NE(at, findings.end()) << "missing, or out of order: " << expected << "\nin:\n"
                                    << check_test::texts_of(findings);
      if (at == findings.end()) at = findings.begin();
    }
    // What an interpreter printed reaches the report escaped, and cut short.
    for (const Finding& f : findings) {
      std::string text = printable(f.text);
      EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char ch) {
        return is_control(static_cast<unsigned char>(ch));
      })) << text;
      // Of the 200 x's, a stretch of 161 must not be found, so at most 160 may reach the text.
      // Shorter output is looked for whole, and its control characters keep it from matching
      // escaped text.
      if (!c.prints.empty()) {
        EXPECT_EQ(text.find(c.prints.substr(0, 161)), std::string::npos) << text;
      }
    }
    if (c.problems >= 0) {
      std::string all;
      for (const Finding& f : findings) all += printable(f.text) + "\n";
      EXPECT_EQ(count(findings, Severity::problem), c.problems) << all;
    }
    EXPECT_EQ(files.files, before) << "nothing on the board changes";
    EXPECT_EQ(files.directories, directories_before) << "the trial's directory is gone";
    EXPECT_EQ(files.open_handles(), 0);
  }
  EXPECT_TRUE(check_test::keeps_its_words("board-findings", report));
}

// The trial hands COMSPEC what the run would: /C and a COPY, here of a
// scratch file in a directory of the check's own.
TEST(CheckBoard, ComspecIsTriedAsTheRunUsesIt) {
  MemoryPlatform memory;
  make_board(memory.files);
  memory.files.directories.push_back("TEMP\\");
  // Number 1 is taken, so the trial has to go on to 2 and must leave this directory alone.
  memory.files.directories.push_back("TEMP\\daygem-check.1\\");  // another check's
  memory.commands.variables["COMSPEC"] = "C:\\DOS\\COMMAND.COM";
  // The returned board is not needed; reading it with BoardReach::all is what starts the trial.
  read_board(memory.files, memory.commands, read_config_for_check(memory.files), BoardReach::all);
  ASSERT_EQ(memory.commands.started.size(), 1u);
  EXPECT_EQ(
      memory.commands.started[0],
      (MemoryCommandRunner::Started{
          "C:\\DOS\\COMMAND.COM", {"/C", "COPY TEMP\\daygem-check.2\\SCREEN.BBS TEMP\\daygem-check.2\\DISPLAY.BBS"}}));
  EXPECT_EQ(memory.files.directories.size(), 2u);
}

}  // namespace
}  // namespace daygem
