// daygem-check on display files, screens' other forms and what a cut-short run left.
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
    {"--also without an extension",
     make_good_board,
     {"--also"},
     2,
     {"daygem-check: --also needs an extension of 1 to 3 letters or digits"}},
    {"--also with a path",
     make_good_board,
     {"--also", "A/B"},
     2,
     {"daygem-check: --also needs an extension of 1 to 3 letters or digits"}},
    {"--also twice",
     make_good_board,
     {"--also", "asc", "--also", "ASC"},
     2,
     {"daygem-check: --also ASC is given twice"}},
    {"--also of the display file",
     make_good_board,
     {"--also", "bbs", "--date", "12-25"},
     2,
     {"daygem-check: --also BBS is the display file's own extension",
      "usage: daygem-check [--config FILE] [--quiet | --plan YEAR [--html DIR]]"}},
    {"--also with --show",
     make_good_board,
     {"--also", "ASC", "--show", "12-25"},
     2,
     {"daygem-check: --also goes with the board's check, --plan and --date"}},
    // A missing form is a warning: the run goes ahead.
    {"--also on a board of one form",
     make_good_board,
     {"--also", "ASC", "--quiet"},
     0,
     {"warning  38 screens have no .ASC form: on their days WELCOME1.ASC stays as it",
      "           HOLIDAY\\DAY1.ASC: missing", "           and 26 more"}},
    {"--also where the display file's form is a FIFO",
     [](ScratchBoard& board) {
       make_good_board(board);
       make_fifo(board, "DISP/WELCOME1.ASC");
     },
     {"--also", "ASC", "--quiet"},
     0,
     {"warning  DISP\\WELCOME1.ASC is a FIFO, not a regular file: the run can't replace",
      "         it, and the form stays as it is."},
     {},
     true},
    {"a display file that is the configuration",
     good_board_with("DAYGEM.CFG", "HOLIDAY\\", ""),
     {},
     1,
     {"PROBLEM  lines 3, 5: the display file DAYGEM.CFG is DAYGEM.CFG itself: the run"}},
    {"a display file that is DAYGEM.HOL",
     good_board_with("DAYGEM.HOL", "HOLIDAY\\", "", {"DAY1.BBS", "DAY2.BBS"},
                     [](ScratchBoard& board) { board.write("daygem.hol", "ANNI 06-02 DAY1.BBS\r\n"); }),
     {},
     1,
     {"PROBLEM  lines 3, 5: the display file DAYGEM.HOL is DAYGEM.HOL itself: the run",
      "         copies a screen over the board's holiday calendar, and the nights",
      "         after read the screen in its place.", "Not ready: 1 problem, 1 warning."}},
    {"a display file that is a screen",
     good_board_with("DAY2.BBS", "HOLIDAY\\", "HOLIDAY\\"),
     {},
     1,
     {"PROBLEM  lines 3, 5: the display file HOLIDAY\\DAY2.BBS is also a screen the run",
      "           HOLIDAY\\DAY2.BBS (line 8)"}},
    {"a display file that is a link",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("NODE2/W.BBS", "yesterday\r\n");
       remove(board, "DISP/WELCOME1.BBS");
       std::filesystem::create_symlink("../NODE2/W.BBS", board.path() + "/DISP/WELCOME1.BBS");
     },
     {},
     0,
     {"note     lines 3, 5: the display file DISP\\WELCOME1.BBS is a symbolic link to", "Ready: no problems."},
     {},
     true},
    {"screen names that climb out of the screen directory",
     climbing_board,
     {},
     ::geteuid() == 0 ? 1 : 0,
     // As root the run never reads them; as another user it copies what that user may read.
     ::geteuid() == 0
         ? std::vector<std::string>{"PROBLEM  2 screen names leave the screen directory, so the run as root never",
                                    "         reads them: on their days the run installs DAYGEM.BBS instead:",
                                    "           line 7 of DAYGEM.CFG: ../../../../../../../../../../../../etc/passwd",
                                    "           reaches /etc/passwd",
                                    "           DAYGEM.HOL 03-02: " + climbing_holiday_screen,
                                    "           reaches /etc/passwd", "Not ready: 1 problem, 1 warning."}
         : std::vector<std::string>{"warning  2 screen names climb out of the screen directory HOLIDAY\\: the run",
                                    "         installs the file each reaches, whatever it is, for every caller to",
                                    "         see:",
                                    "           line 7 of DAYGEM.CFG: ../../../../../../../../../../../../etc/passwd",
                                    "           reaches /etc/passwd",
                                    "           DAYGEM.HOL 03-02: " + climbing_holiday_screen,
                                    "           reaches /etc/passwd", "Ready: no problems, 2 warnings."},
     {},
     true},
    {"a screen that is a FIFO is never opened",
     [](ScratchBoard& board) {
       make_good_board(board);
       make_fifo(board, "HOLIDAY/XMAS.BBS");
     },
     {},
     0,
     {"warning  1 holiday screen in HOLIDAY\\ (line 4) is a FIFO, not a regular file,"},
     {},
     true},
    {"a display link another user planted",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("SECRET/KEYS", "the keys\n");
       remove(board, "DISP/WELCOME1.BBS");
       std::filesystem::create_symlink("../SECRET/KEYS", board.path() + "/DISP/WELCOME1.BBS");
       ASSERT_EQ(::lchown((board.path() + "/DISP/WELCOME1.BBS").c_str(), 4321, 4321), 0);
     },
     {},
     1,
     {"PROBLEM  lines 3, 5: the display file DISP\\WELCOME1.BBS leads through the",
      "         symbolic link DISP/WELCOME1.BBS, owned by user 4321, to",
      "         DISP/../SECRET/KEYS, owned by user root: the run never follows a link", "Not ready: 1 problem."},
     {},
     false,
     nullptr,
     true},
    {"a rewrite in place cut short",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DISP/WELCOME1.BBS.daygem-journal", "DAYGEM JOURNAL\r\nDISP/WELCOME1.BBS\r\nNEW\r\n");
     },
     {},
     0,
     {"warning  lines 3, 5: a run was killed while it rewrote the display file",
      "         DISP\\WELCOME1.BBS in place; DISP/WELCOME1.BBS.daygem-journal holds the",
      "Ready: no problems, 1 warning."},
     {},
     true},
    {"a set cut short between two renames",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DISP/WELCOME1.ASC.daygem-0badf00d", "today's plain form\r\n");
       board.write("DISP/WELCOME1.BBS.daygem-set",
                   "DAYGEM SET\r\nDISP/WELCOME1.BBS\r\nDISP/WELCOME1.ASC.daygem-0badf00d\r\nDISP/WELCOME1.ASC\r\n");
     },
     {},
     0,
     {"warning  lines 3, 5: a run was killed while it put the display file", "Ready: no problems, 1 warning."},
     {},
     true},
    {"another user's set journal",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DISP/WELCOME1.BBS.daygem-set", "DAYGEM SET\r\n");
       ASSERT_EQ(::chown((board.path() + "/DISP/WELCOME1.BBS.daygem-set").c_str(), 4321, 4321), 0);
     },
     {},
     1,
     {"PROBLEM  DISP/WELCOME1.BBS.daygem-set, in the name of the display file's set", "Not ready: 1 problem."},
     {},
     true,
     nullptr,
     true},
    {"another user's file in the journal's name",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DISP/WELCOME1.BBS.daygem-journal", "DAYGEM JOURNAL\r\nDISP/WELCOME1.BBS\r\nNOT ROOT\r\n");
       ASSERT_EQ(::chown((board.path() + "/DISP/WELCOME1.BBS.daygem-journal").c_str(), 4321, 4321), 0);
     },
     {},
     1,
     {"PROBLEM  lines 3, 5: DISP/WELCOME1.BBS.daygem-journal, where the run keeps the",
      "         is another user's file, owned by user 4321. The run never plays nor", "Not ready: 1 problem."},
     {},
     false,
     nullptr,
     true},
    {"a directory in the journal's name",
     [](ScratchBoard& board) {
       make_good_board(board);
       std::filesystem::create_directory(board.path() + "/DISP/WELCOME1.BBS.daygem-journal");
     },
     {},
     1,
     {"PROBLEM  lines 3, 5: DISP/WELCOME1.BBS.daygem-journal, where the run keeps the",
      "         journal of a rewrite in place of the display file DISP\\WELCOME1.BBS,", "Not ready: 1 problem."},
     {},
     true},
};

}  // namespace

std::span<const CheckCase> display_cases() { return cases; }

}  // namespace daygem::testing
