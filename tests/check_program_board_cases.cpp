// daygem-check on boards: the configuration, its names and the copy command.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "check_program.h"

namespace daygem::testing {
namespace {

const CheckCase cases[] = {
    {"a good board",
     make_good_board,
     {},
     0,
     {"DayGem board check", "ok       DAYGEM.CFG reads cleanly: lines 1-9.",
      "ok       lines 7-9: the 3 screens for ordinary days are all there.",
      "ok       DAYGEM.BBS, the default screen, is there: HOLIDAY\\DAYGEM.BBS.",
      "ok       all 34 holiday screens are there.",
      "ok       lines 3, 5: the display file DISP\\WELCOME1.BBS is there and can be", "Ready: no problems."}},
    {"missing holiday screens fall back to the default",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "HOLIDAY/XMAS.BBS");
       remove(board, "HOLIDAY/NEWY.BBS");
     },
     {},
     0,
     {"ok       32 of the 34 holiday screens are there: KING.BBS LINC.BBS VALE.BBS",
      "warning  2 holiday screens in HOLIDAY\\ (line 4) are missing: on their dates the",
      "         run installs DAYGEM.BBS instead: NEWY.BBS XMAS.BBS.", "Ready: no problems, 1 warning."}},
    {"missing holiday screens and no default",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "HOLIDAY/XMAS.BBS");
       remove(board, "HOLIDAY/DAYGEM.BBS");
     },
     {},
     1,
     {"PROBLEM  HOLIDAY\\DAYGEM.BBS, the default screen, is missing: where the run",
      "PROBLEM  1 holiday screen in HOLIDAY\\ (line 4) is missing: on its date the run",
      "         ends with a fatal report, as DAYGEM.BBS cannot stand in: XMAS.BBS.", "Not ready: 2 problems."}},
    {"a configuration with LF line ends",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"}, "\n"));
     },
     {},
     1,
     {"PROBLEM  lines 1-9 end in LF alone, and the run ends a line only at CR, so it",
      "         reads lines 1-9 as one, the board's name. Save DAYGEM.CFG with CR LF",
      "PROBLEM  the file ends before the sysop's name, the run's line 2: ERROR # 62,",
      "The run installs nothing. It prints:", "  TRY CREATING A .CFG FILE.  THANKS. ERROR # 62",
      "Not ready: 2 problems."}},
    {"no configuration",
     [](ScratchBoard&) {},
     {},
     1,
     // The finding names the directory: WhereItLooksIsNamed.
     {"  TRY CREATING A .CFG FILE.  THANKS. ERROR # 53"}},
    {"a missing display directory",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "DISP");
     },
     {},
     1,
     {"Not ready: 1 problem."}},  // the words: WhereItLooksIsNamed
    {"a display file not there yet is not created",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "DISP/WELCOME1.BBS");
     },
     {},
     0,
     {"warning  lines 3, 5: the display file DISP\\WELCOME1.BBS is not there yet. The",
      "Ready: no problems, 1 warning."}},
    {"an over-long copy command falls back to the default",
     [](ScratchBoard& board) { make_long_board(board, 40); },
     {},
     0,
     {"warning  1 copy command is longer than the 124 characters the command",
      "         interpreter takes: for this screen the run installs DAYGEM.BBS",
      "         instead: EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE.BBS (135). Lines",
      "Ready: no problems, 1 warning."}},
    {"copy commands too long even for the default",
     [](ScratchBoard& board) { make_long_board(board, 65); },
     {},
     1,
     {"PROBLEM  the copy command for DAYGEM.BBS has 125 characters, more than the 124", "Not ready: 2 problems."}},
    {"another configuration, its directories relative to the current one",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("NODES/NODE2.CFG", config("HOLIDAY\\", "DISP\\", "0", {}));
     },
     {"--config", "NODES/NODE2.CFG"},
     0,
     {"ok       NODES/NODE2.CFG reads cleanly: lines 1-6.",
      "ok       DAYGEM.BBS, the default screen, is there: HOLIDAY\\DAYGEM.BBS.", "Ready: no problems."}},
    {"another configuration that is not there",
     make_good_board,
     {"--config", "NODE3.CFG"},
     1,
     {"  TRY CREATING A .CFG FILE.  THANKS. ERROR # 53"}},

    {"blanks in a name of the list",
     good_board_with("WELCOME1.BBS", "HOLIDAY\\", "DISP\\", {"DAY1.BBS", "MY DAY.BBS"},
                     [](ScratchBoard& board) { board.write("HOLIDAY/MY DAY.BBS", "MY DAY\r\n"); }),
     {},
     1,
     {"PROBLEM  line 8: a screen of the list holds a blank: the command interpreter", "           line 8: MY DAY.BBS",
      "Not ready: 1 problem."}},
    {"COMSPEC names a program that is not there",
     make_good_board,
     {},
     1,
     {"PROBLEM  COMSPEC names NOCOMMAND.COM, which is not there: the run can't start", "Not ready: 1 problem."},
     {"COMSPEC=NOCOMMAND.COM"}},
    {"COMSPEC names a directory",
     make_good_board,
     {},
     1,
     {"PROBLEM  COMSPEC names HOLIDAY, which is a directory: the run can't start it", "Not ready: 1 problem."},
     {"COMSPEC=HOLIDAY"}},
    {"COMSPEC that starts and copies nothing, in its own words",
     make_good_board,
     {},
     1,
     {"PROBLEM  COMSPEC names /bin/sh, which starts but copies nothing: handed /C COPY",
      "         of a scratch file outside the board, as the run hands it its own copy,",
      "         it made no copy and printed \"/bin/sh: 0: cannot open /C: No such",
      "         file\". The run's copy fares the same every night: the run stamps",
      "         yesterday's screen again, and today's never goes up. Set COMSPEC to a", "Not ready: 1 problem."},
     {"COMSPEC=/bin/sh"},
     true},
    {"COMSPEC that starts, says nothing and copies nothing",
     make_good_board,
     {},
     1,
     {"PROBLEM  COMSPEC names /bin/false, which starts but copies nothing: handed /C",
      "         copy, it made no copy and printed nothing. The run's copy fares the", "Not ready: 1 problem."},
     {"COMSPEC=/bin/false"},
     true},
    {"COMSPEC that copies as COPY does",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("COMSPEC.SH", std::string("#!/bin/sh\n") + "set -- $2\n" +
                                     "cp \"$(echo \"$2\" | tr '\\\\' /)\" \"$(echo \"$3\" | tr '\\\\' /)\"\n");
       std::filesystem::permissions(board.path() + "/COMSPEC.SH", std::filesystem::perms::owner_all);
     },
     {},
     0,
     {"ok       the copy runs through COMSPEC, COMSPEC.SH: a trial copy through it,",
      "         outside the board, worked.", "Ready: no problems."},
     {"COMSPEC=COMSPEC.SH"},
     true},
    {"a line 1 longer than the stamp keeps",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("HOLIDAY/XMAS.BBS", "XMAS 1992 Welcome to the owl\r\nMerry Christmas\r\n");
     },
     {},
     0,
     {"warning  1 screen holds more on line 1 than the stamp keeps: it keeps the first",
      "           HOLIDAY\\XMAS.BBS: keeps \"XMAS 1992\", loses \" Welcome to the owl\"",
      "Ready: no problems, 1 warning."}},
    {"a byte-order mark",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.CFG", "\xEF\xBB\xBF" + *board.read("DAYGEM.CFG"));
     },
     {},
     0,
     {"warning  line 1: DAYGEM.CFG begins with a UTF-8 byte-order mark (the bytes EF",
      "Ready: no problems, 1 warning."}},
    {"names apart only by letter case",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("HOLIDAY/xmas.bbs", "xmas\r\n");
     },
     {},
     0,
     {"warning  names that differ only in letter case stand side by side: the run",
      "           HOLIDAY\\XMAS.BBS: opens XMAS.BBS, never xmas.bbs", "Ready: no problems, 1 warning."},
     {},
     true},
    {"a drive letter where drives have none",
     good_board_with("WELCOME1.BBS", "C:\\HOLIDAY\\", "DISP\\"),
     {},
     1,
     {"PROBLEM  line 4: the screen directory C:\\HOLIDAY\\ begins with a drive letter,", "Not ready: 1 problem."},
     {},
     true},
    {"a drive letter with no separator after it stays in the current directory",
     good_board_with("WELCOME1.BBS", "C:HOLIDAY\\", "DISP\\"),
     {},
     0,
     {"warning  line 4: the screen directory C:HOLIDAY\\ begins with a drive letter,",
      "         and Linux has none: the run drops C: and looks in HOLIDAY/, from the",
      "         current directory. Write the directory as Linux names it, from the",
      "ok       all 34 holiday screens are there.", "Ready: no problems, 1 warning."},
     {},
     true},
    {"a configuration that is a FIFO",
     [](ScratchBoard& board) { make_fifo(board, "DAYGEM.CFG"); },
     {},
     1,
     {"PROBLEM  DAYGEM.CFG is a FIFO, not a regular file: the run reads its",
      "  TRY CREATING A .CFG FILE.  THANKS. ERROR # 75"},
     {},
     true},
    {"a screen directory without its separator: one cause, one problem",
     good_board_with("WELCOME1.BBS", "HOLIDAY", "DISP\\"),
     {},
     1,
     {"PROBLEM  line 4: the screen directory HOLIDAY does not end in \\: the run puts", "Not ready: 1 problem."}},
    {"a configuration line that never ends",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.CFG", "THE NIGHT OWL\r\n" + std::string((std::size_t{16} << 20) + 1, '\0'));
     },
     {},
     1,
     {"PROBLEM  line 2, the sysop's name, never ends: the run gathers it (dropping NUL",
      "  TRY CREATING A .CFG FILE.  THANKS. ERROR # 14"}},
};

}  // namespace

std::span<const CheckCase> board_cases() { return cases; }

}  // namespace daygem::testing
