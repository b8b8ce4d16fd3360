#include "check/findings/board_findings.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "screens/builtin_copy.h"
#include "support/memory_board.h"

namespace daygem {
namespace {

using check_test::make_board;

struct Case {
  const char* name;
  std::function<void(MemoryFileSystem&)> change;
  Findings expected;  // found among the findings, in this order
  int problems = -1;  // all the problems found, when counted: one cause gives one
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
       files.files.erase("HOLIDAY\\XMAS.BBS");
       files.files.erase("HOLIDAY\\SUMMER1.BBS");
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
       std::string entry = std::string(90, 'E') + ".BBS";
       files.files["DAYGEM.CFG"] = check_test::board_config("1", {entry});
       files.files["HOLIDAY\\" + entry] = "long\r\n";
     },
     {{Severity::warning,
       "1 copy command is longer than the 124 characters the command interpreter takes: for this screen the "
       "run "
       "installs DAYGEM.BBS instead: " +
           std::string(90, 'E') + ".BBS (125). Lines 3-5 make them long."}}},

    {"a screen directory without its separator: one problem, the screens it costs under it",
     [](MemoryFileSystem& files) { files.files["DAYGEM.CFG"] = config_with("WELCOME1.BBS", "HOLIDAY", "DISP\\"); },
     {{Severity::problem,
       "line 4: the screen directory HOLIDAY does not end in \\: the run puts names right after it "
       "(HOLIDAYXMAS.BBS). End the line with \\. So the run finds none of these, and ends with a fatal report "
       "on their days:"}},
     1},
    {"a display directory without its separator",
     [](MemoryFileSystem& files) {
       files.files["DAYGEM.CFG"] = config_with("WELCOME1.BBS", "HOLIDAY\\", "DISP/SCREENS");
     },
     {{Severity::problem,
       "line 5: the display directory DISP/SCREENS does not end in /: the run puts names right after it "
       "(DISP/SCREENSWELCOME1.BBS). End the line with /."}},
     1},
    {"a screen directory that is not there",
     [](MemoryFileSystem& files) { files.files["DAYGEM.CFG"] = config_with("WELCOME1.BBS", "HOLIDAYS\\", "DISP\\"); },
     {{Severity::problem,
       "line 4: the screen directory HOLIDAYS\\ does not exist. So the run finds none of these, and ends with a "
       "fatal report on their days:"}},
     1},
    {"a drive letter where drives have none",
     [](MemoryFileSystem& files) {
       files.files["DAYGEM.CFG"] = config_with("WELCOME1.BBS", "C:\\WC\\HOLIDAY\\", "DISP\\");
     },
     {{Severity::problem,
       "line 4: the screen directory C:\\WC\\HOLIDAY\\ begins with a drive letter, and Linux has none: the run "
       "drops C: and looks in /WC/HOLIDAY/, which does not exist. Write the directory as Linux names it, from / "
       "(such as /WC/HOLIDAY/) or from the current directory (such as WC/HOLIDAY/). So the run finds none of "
       "these, and ends with a fatal report on their days:"}},
     1},
    {"names that differ only in letter case",
     [](MemoryFileSystem& files) { files.files["HOLIDAY\\xmas.bbs"] = "another\r\n"; },
     {{Severity::warning,
       "names that differ only in letter case stand side by side: the run opens the one spelt as it asks for "
       "it, and never the other:"}},
     0},
    {"a screen that is a FIFO",
     [](MemoryFileSystem& files) { files.specials["HOLIDAY\\XMAS.BBS"] = EntryKind::fifo; },
     {{Severity::warning,
       "1 holiday screen in HOLIDAY\\ (line 4) is a FIFO, not a regular file, which the run can't install: on "
       "its date the run installs DAYGEM.BBS instead: XMAS.BBS."}},
     0},
    {"a display file that is a device",
     [](MemoryFileSystem& files) { files.specials["DISP\\WELCOME1.BBS"] = EntryKind::device; },
     {{Severity::problem,
       "lines 3, 5: the display file DISP\\WELCOME1.BBS is a device, not a regular file: the run can't put a "
       "screen there, and ends with a fatal report."}},
     1},
    {"a display file that is a link",
     [](MemoryFileSystem& files) {
       files.files.erase("DISP\\WELCOME1.BBS");
       files.links["DISP\\WELCOME1.BBS"] = "NODE2\\W.BBS";
       files.files["NODE2\\W.BBS"] = "yesterday\r\n";
     },
     {{Severity::note,
       "lines 3, 5: the display file DISP\\WELCOME1.BBS is a symbolic link to NODE2\\W.BBS: that is the file the "
       "run writes."}},
     0},
    {"a display file that is the configuration",
     [](MemoryFileSystem& files) { files.files["DAYGEM.CFG"] = config_with("daygem.cfg", "HOLIDAY\\", ""); },
     {{Severity::problem,
       "lines 3, 5: the display file daygem.cfg is DAYGEM.CFG itself: the run copies a screen over its own "
       "configuration, and the next night's run can't read it."}},
     1},
    {"a display file that is DAYGEM.HOL, in another spelling",
     [](MemoryFileSystem& files) {
       files.files["DAYGEM.CFG"] = config_with("daygem.hol", "HOLIDAY\\", "");
       files.files["DAYGEM.HOL"] = "EAST EASTER\r\n";
     },
     {{Severity::problem,
       "lines 3, 5: the display file daygem.hol is DAYGEM.HOL itself: the run copies a screen over the board's "
       "holiday calendar, and the nights after read the screen in its place."}},
     1},
    {"a display file that is a screen",
     [](MemoryFileSystem& files) { files.files["DAYGEM.CFG"] = config_with("SUMMER1.BBS", "HOLIDAY\\", "holiday\\"); },
     {{Severity::problem,
       "lines 3, 5: the display file holiday\\SUMMER1.BBS is also a screen the run installs: the copy copies it "
       "onto itself, and the stamp rewrites its line 1 for good:"}},
     1},
    {"COMSPEC names no program",
     [](MemoryFileSystem&) {},
     {{Severity::problem,
       "COMSPEC names C:\\DOS\\COMMAND.COM, which is not there: the run can't start it (ERROR # 5, Illegal "
       "function call), nor for its fall-back, and ends with a fatal report. Set COMSPEC to the interpreter's "
       "full name, or unset it for the built-in COPY."}},
     1,
     InterpreterProgram{"C:\\DOS\\COMMAND.COM", ProgramFault::missing}},
    {"COMSPEC names an interpreter whose trial copy works",
     [](MemoryFileSystem&) {},
     {{Severity::ok,
       "the copy runs through COMSPEC, C:\\DOS\\COMMAND.COM: a trial copy through it, outside the "
       "board, worked."}},
     0,
     InterpreterProgram{"C:\\DOS\\COMMAND.COM", ProgramFault::none},
     true},
    {"COMSPEC names a program that starts and copies nothing: its words, escaped",
     [](MemoryFileSystem&) {},
     {{Severity::problem,
       "COMSPEC names /bin/sh, which starts but copies nothing: handed /C COPY of a scratch file outside the "
       "board, as the run hands it its own copy, it made no copy and printed \"/bin/sh: 0: cannot open /C / "
       "^[[1mNo such file\". The run's copy fares the same every night: the run stamps yesterday's screen again, "
       "and today's never goes up. Set COMSPEC to a command interpreter that takes /C COPY (cmd.exe, "
       "COMMAND.COM), or unset it for the built-in COPY."}},
     1,
     InterpreterProgram{"/bin/sh", ProgramFault::none},
     false,
     "/bin/sh: 0: cannot open /C\r\n\r\n  \x1b[1mNo such file\n"},
    {"a trial that prints at length, with no display file yet",
     [](MemoryFileSystem& files) { files.files.erase("DISP\\WELCOME1.BBS"); },
     {{Severity::problem,
       "COMSPEC names /bin/false, which starts but copies nothing: handed /C COPY of a scratch file outside the "
       "board, as the run hands it its own copy, it made no copy and printed \"" +
           std::string(160, 'x') +
           "...\". The run's copy fares the same every night: the stamp finds no display file, nor for its "
           "fall-back, and the run ends with a fatal report. Set COMSPEC to a command interpreter that takes /C "
           "COPY (cmd.exe, COMMAND.COM), or unset it for the built-in COPY."}},
     1,
     InterpreterProgram{"/bin/false", ProgramFault::none},
     false,
     std::string(200, 'x')},
    {"no place to try COMSPEC",
     [](MemoryFileSystem& files) { files.temporary = "NOWHERE\\"; },
     {{Severity::warning,
       "COMSPEC names /bin/sh, and the check could not try a copy through it (it can't make a directory in "
       "NOWHERE\\): whether the run's copy works is not known."}},
     0,
     InterpreterProgram{"/bin/sh", ProgramFault::none}},
};

TEST(CheckBoard, Findings) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
          builtin_copy(files, started.arguments.at(1), [](std::string_view) {});
        };
    }
    auto directories_before = files.directories;
    ConfigReading reading = read_config_for_check(files);
    ASSERT_EQ(reading.error, 0);
    auto before = files.files;
    Findings findings;
    Board board = read_board(files, memory.commands, std::move(reading), BoardReach::all);
    report_board(board, ordinary_days(board), findings);
    auto at = findings.begin();
    for (const Finding& expected : c.expected) {
      at = std::find_if(at, findings.end(), [&](const Finding& f) {
        return f.severity == expected.severity && printable(f.text) == expected.text;
      });
      EXPECT_NE(at, findings.end()) << "missing, or out of order: " << expected.text;
      if (at == findings.end()) at = findings.begin();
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
}

// The trial hands COMSPEC what the run would: /C and a COPY, here of a
// scratch file in a directory of the check's own.
TEST(CheckBoard, ComspecIsTriedAsTheRunUsesIt) {
  MemoryPlatform memory;
  make_board(memory.files);
  memory.files.directories.push_back("TEMP\\");
  memory.files.directories.push_back("TEMP\\daygem-check.1\\");  // another check's
  memory.commands.variables["COMSPEC"] = "C:\\DOS\\COMMAND.COM";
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
