// daygem-check, the real program, run on scratch boards.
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

#include "support/good_board.h"

namespace daygem::testing {
namespace {

struct Case {
  const char* name;
  std::function<void(ScratchBoard&)> make;
  std::vector<std::string> arguments;
  int exit_status;
  std::vector<std::string> lines;  // whole lines of the report, in this order
  std::vector<std::string> environment = {};
  bool posix_only = false;            // links, FIFOs and drives without letters
  const char* frozen_time = nullptr;  // the clock, for what depends on this year
  bool root_only = false;             // files of other users
};

const Case cases[] = {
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
    {"the plan of a year",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "HOLIDAY/XMAS.BBS");
     },
     {"--plan", "1993"},
     0,
     {"DayGem plan for 1993, with the screens in HOLIDAY\\", "date            screen          on the board",
      "Fri 01-01-1993  NEWY.BBS        NEWY New Year's Day: there",
      "Sat 08-07-1993  LABO.BBS        LABO Labor Day: there", "Mon 10-18-1993  ZEPH.BBS        ZEPH: there",
      "Sat 12-25-1993  XMAS.BBS        XMAS Christmas: missing: DAYGEM.BBS instead",
      "Fri 12-31-1993  NYEV.BBS        NYEV New Year's Eve: there", "331 other days  random of 3     all 3 there",
      "Without DAYGEM.HOL the table's dates stand; in 1993 these miss their day:",
      "  KING: Martin Luther King Day 1993 is 01-18; DAYGEM.HOL line: KING 3 MON JAN",
      "  EAST: Easter 1993 is 04-11; DAYGEM.HOL line: EAST EASTER",
      "  SUMM: First Day of Summer 1993 is 06-21; DAYGEM.HOL line: SUMM SOLSTICE JUN",
      "  LABO: Labor Day 1993 is 09-06; DAYGEM.HOL line: LABO 1 MON SEP. The table's", "    08-07 falls a month early.",
      "  AUTU: First Day of Autumn 1993 is 09-23; DAYGEM.HOL line: AUTU EQUINOX SEP.",
      "  THAN: Thanksgiving 1993 is 11-25; DAYGEM.HOL line: THAN 4 THU NOV"}},
    {"one ordinary day",
     make_good_board,
     {"--date", "03-02"},
     0,
     {"DayGem on 03-02, the same in every year", "line   drawn    screen          on the board",
      "7      33.3%    DAY1.BBS        there", "8      33.3%    DAY2.BBS        there",
      "9      33.3%    DAY3.BBS        there"}},
    {"one holiday without its screen or the default",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "HOLIDAY/XMAS.BBS");
       remove(board, "HOLIDAY/DAYGEM.BBS");
     },
     {"--date", "12-25"},
     1,
     {"12-25 is XMAS in the holiday table: the run installs XMAS.BBS.",
      "  HOLIDAY\\XMAS.BBS: missing; DAYGEM.BBS missing too: the run fails"}},
    {"a date that is not one",
     make_good_board,
     {"--date", "02-30"},
     2,
     {"daygem-check: --date takes a date as MM-DD (this year's), MM-DD-YYYY or", "YYYY-MM-DD, such as 12-25, not 02-30",
      "usage: daygem-check [--config FILE] [--quiet | --plan YEAR [--html DIR]]"}},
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
    {"a holiday file",
     make_holiday_file_board,
     {},
     1,
     {"warning  1 holiday screen in HOLIDAY\\ (line 4) is missing: on its date the run",
      "         installs DAYGEM.BBS instead: ANNI2.BBS.",
      "PROBLEM  DAYGEM.HOL line 4: THUR is not a weekday: write MON, TUE, WED, THU,",
      "         FRI, SAT or SUN. The run skips the line.",
      "ok       DAYGEM.HOL: 3 holiday lines in force: 1 moved, 1 added, 1 turned off.",
      "warning  DLSS (the table) falls on the day of EAST (line 2), which the run", "         shows: 04-05-2026.",
      "warning  GOOD (the table) falls on the day of EAST (line 2), which the run", "         shows: 04-17-2033.",
      "Not ready: 1 problem, 5 warnings."},
     {},
     false,
     "2026-06-01 12:00:00.00"},
    {"the README's Advent range: its single days win, by design, with no warning of it",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.HOL", "ADVE 12-01..12-24\r\n");
       board.write("HOLIDAY/ADVE.BBS", "ADVE\r\nscreen\r\n");
     },
     {},
     0,
     {"ok       DAYGEM.HOL: 1 holiday line in force: 0 moved, 1 added, 0 turned off.",
      "Ready: no problems, 1 warning."}},
    {"two single days on one date stay a warning",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.HOL", "ADVE 12-01..12-24\r\nEVE 12-24 XMEV.BBS\r\n");
       board.write("HOLIDAY/ADVE.BBS", "ADVE\r\nscreen\r\n");
     },
     {},
     0,
     {"warning  XMEV (the table) falls on the day of EVE (line 2), which the run", "Ready: no problems, 2 warnings."}},
    {"the plan notes where the range gives way, and never parts a name from its words",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.HOL", "ADVE 12-01..12-24\r\n");
     },
     {"--plan", "2027"},
     0,
     {"Mon 12-20-2027  ADVE.BBS        ADVE, added by line 1: missing:",
      "                                DAYGEM.BBS instead",
      "Tue 12-21-2027  WINT.BBS        WINT First Day of Winter: there",
      "Tue 12-21-2027  ADVE.BBS        ADVE, added by line 1: not shown, WINT has the",
      "                                day, as a single day comes before a range"}},
    {"a range of rules that never comes",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.HOL", "LENT EASTER-46..EASTER-47 DAY1.BBS\r\n");
     },
     {},
     1,
     {"PROBLEM  DAYGEM.HOL line 1: the range EASTER-46..EASTER-47 ends before it",
      "         starts in every year: LENT never comes. Write its earlier day first,",
      "         as in EASTER-47..EASTER-46.", "Not ready: 1 problem, 1 warning."}},
    {"an offset written with blanks",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.HOL", "ANNI EASTER + 2\r\n");
     },
     {},
     0,
     {"warning  DAYGEM.HOL line 1: the screens + and 2 look like an offset written",
      "         with blanks: the run reads the date EASTER and looks for a screen file",
      "         of each name. Write EASTER+2, without blanks."}},
    {"the plan of a year with the holiday file",
     make_holiday_file_board,
     {"--plan", "2026"},
     0,
     {"Sun 04-05-2026  EAST.BBS        EAST Easter, moved by line 2: there",
      "Sun 04-05-2026  DLSS.BBS        DLSS Daylight Saving Time Begins: not shown,",
      "                                EAST has the day",
      "Mon 06-01-2026  ANNI1.BBS +1    ANNI our anniversary, added by line 3: drawn, 1",
      "                                of 2 there; DAYGEM.BBS for the rest",
      "Fri 12-25-2026  -               XMAS Christmas, removed by line 5",
      "332 other days  random of 3     all 3 there"}},
    {"a day of this year with the holiday file",
     make_holiday_file_board,
     {"--date", "06-01"},
     0,
     {"DayGem on Mon 06-01-2026", "06-01-2026 is ANNI our anniversary, added by line 3: the run draws its screen",
      "       50.0%    ANNI1.BBS       there", "       50.0%    ANNI2.BBS       missing: DAYGEM.BBS instead"},
     {},
     false,
     "2026-03-01 12:00:00.00"},
    {"a day of another year with the holiday file",
     make_holiday_file_board,
     {"--date", "2027-03-28"},
     0,
     {"DayGem on Sun 03-28-2027", "03-28-2027 is EAST Easter, moved by line 2: the run installs EAST.BBS.",
      "  HOLIDAY\\EAST.BBS: there"}},
    {"a day in the form the check prints dates in",
     make_holiday_file_board,
     {"--date", "03-28-2027"},
     0,
     {"DayGem on Sun 03-28-2027", "03-28-2027 is EAST Easter, moved by line 2: the run installs EAST.BBS."}},
    {"a year before 1000, for a plan",
     make_good_board,
     {"--plan", "0999"},
     2,
     {"daygem-check: --plan takes a year from 1000 to 9999, not 0999"}},
    {"a year before 1000, for a day",
     make_good_board,
     {"--date", "0999-04-19"},
     2,
     {"daygem-check: --date takes a year from 1000 to 9999, not 0999"}},
    {"help",
     [](ScratchBoard&) {},
     {"--help"},
     0,
     {"usage: daygem-check [--config FILE] [--quiet | --plan YEAR [--html DIR]]"}},
    {"version", [](ScratchBoard&) {}, {"--version"}, 0, {"daygem-check 1.2"}},
    {"a board's name without --init",
     make_good_board,
     {"--board", "OWL"},
     2,
     {"daygem-check: --board and --sysop go with --init"}},
    {"a sysop's name that would end its line",
     [](ScratchBoard&) {},
     {"--init", "--sysop", "A\r\nB"},
     2,
     {"daygem-check: --sysop takes a name of 1 to 80 characters without control"}},
    {"a stray word after a day",
     make_good_board,
     {"--date", "12-25", "extra"},
     2,
     {"daygem-check: unknown argument extra"}},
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
    {"twin calendars, none spelt DAYGEM.HOL, are both left unread",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("daygem.hol", "XMAS OFF\r\n");
       board.write("Daygem.Hol", "NEWY OFF\r\n");
     },
     {},
     0,
     {"warning  names that differ only in letter case stand side by side: the run",
      "           DAYGEM.HOL: none of Daygem.Hol daygem.hol is spelt so, and the run",
      "           reads none of them: the table's dates stand", "Ready: no problems, 1 warning."},
     {},
     true},
    {"of twin calendars the run reads the one spelt DAYGEM.HOL",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.HOL", "XMAS OFF\r\n");
       board.write("daygem.hol", "NEWY OFF\r\n");
     },
     {},
     0,
     {"           DAYGEM.HOL: reads DAYGEM.HOL, never daygem.hol",
      "ok       DAYGEM.HOL: 1 holiday line in force: 0 moved, 0 added, 1 turned off.",
      "Ready: no problems, 2 warnings."},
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
    {"a day whose screen is the missing default",
     [](ScratchBoard& board) {
       good_board_with("WELCOME1.BBS", "HOLIDAY\\", "DISP\\", {})(board);
       remove(board, "HOLIDAY/DAYGEM.BBS");
     },
     {"--date", "03-02"},
     1,
     {"  HOLIDAY\\DAYGEM.BBS: missing: the run fails"}},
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

/// The good board with a display file that is a symbolic link holding `target`.
std::function<void(ScratchBoard&)> display_link_to(const std::string& target,
                                                   const std::function<void(ScratchBoard&)>& more = nullptr) {
  return [=](ScratchBoard& board) {
    make_good_board(board);
    remove(board, "DISP/WELCOME1.BBS");
    std::filesystem::create_symlink(target, board.path() + "/DISP/WELCOME1.BBS");
    if (more) more(board);
  };
}

/// A board whose one screen of the list is `bytes`.
std::function<void(ScratchBoard&)> one_screen_of(const std::string& bytes) {
  return good_board_with("WELCOME1.BBS", "HOLIDAY\\", "DISP\\", {"ONE.BBS"},
                         [=](ScratchBoard& board) { board.write("HOLIDAY/ONE.BBS", bytes); });
}

/// What the check says of a board, then what the run itself prints on it
/// that night: the check's words are the run's fate.
TEST(CheckProgram, PredictsWhereTheRunFails) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const std::string fatal = "File not found in line No line number in module DAYGEMMN at address ";
  struct Prediction {
    const char* name;
    std::function<void(ScratchBoard&)> make;
    std::vector<std::string> check_lines;
    std::vector<std::string> run_lines;  // the beginnings of lines the run prints
    bool posix_only = false;
  } predictions[] = {
      {"a line 1 longer than the run reads",
       one_screen_of(std::string(40000, 'A') + "\r\nscreen\r\n"),
       {"PROBLEM  line 7: screen 1 of the list, HOLIDAY\\ONE.BBS, is longer on line 1",
        "         than the 32767 bytes the run reads (the stamp fails with ERROR # 5,",
        "         Illegal function call, and the run says the screen DOESN'T EXIST): on",
        "         the days it is drawn the run installs DAYGEM.BBS instead.", "Not ready: 1 problem."},
       {"ONE.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS"}},
      {"a default screen whose line 1 is longer than the run reads",
       [](ScratchBoard& board) {
         make_good_board(board);
         board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "1", {"GONE.BBS"}));
         board.write("HOLIDAY/DAYGEM.BBS", std::string(40000, 'A') + "\r\n");
       },
       {"PROBLEM  HOLIDAY\\DAYGEM.BBS, the default screen, is longer on line 1 than the",
        "         32767 bytes the run reads (the stamp fails with ERROR # 5, Illegal"},
       {"GONE.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS",
        "Illegal function call in line No line number in module DAYGEMMN at address "}},
      {"a display link into a missing directory",
       display_link_to("../NOWHERE/W.BBS"),
       {"PROBLEM  lines 3, 5: the display file DISP\\WELCOME1.BBS is a symbolic link to",
        "         ../NOWHERE/W.BBS, in a directory that is not there: the copy can't",
        "         write through it, the stamp meets ERROR # 53, File not found, and so",
        "         does its fall-back: the run ends with a fatal report.", "Not ready: 1 problem."},
       {fatal},
       true},
      {"a display link to itself",
       display_link_to("WELCOME1.BBS"),
       {"PROBLEM  lines 3, 5: the display file DISP\\WELCOME1.BBS is a symbolic link to",
        "         WELCOME1.BBS, and the chain of links never ends in a file (it leads",
        "         back to itself): the copy can't write through it, the stamp meets", "Not ready: 1 problem."},
       {fatal},
       true},
      {"a display link round a loop",
       display_link_to(
           "B.BBS",
           [](ScratchBoard& board) { std::filesystem::create_symlink("WELCOME1.BBS", board.path() + "/DISP/B.BBS"); }),
       {"PROBLEM  lines 3, 5: the display file DISP\\WELCOME1.BBS is a symbolic link to",
        "         B.BBS, and the chain of links never ends in a file (it leads back to", "Not ready: 1 problem."},
       {fatal},
       true},
  };
  for (const Prediction& p : predictions) {
    SCOPED_TRACE(p.name);
    if (p.posix_only && windows_build()) continue;
    ScratchBoard board;
    p.make(board);
    ProgramRun check = board.run_check({});
    EXPECT_EQ(check.exit_status, 1) << check.output;
    std::vector<std::string> lines = lines_of(check.output);
    for (const std::string& expected : p.check_lines)
      EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << "\nin:\n" << check.output;
    // An ordinary day, which draws from the list.
    ProgramRun run = board.run("2026-03-10 12:00:00.00");
    lines = lines_of(run.output);
    for (const std::string& expected : p.run_lines)
      EXPECT_TRUE(
          std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(expected); }))
          << expected << "\nin:\n"
          << run.output;
  }
}

// As root the run does whatever its files say; the check names each file
// another user could change.
TEST(CheckProgram, AsRootWarnsOfWhatOthersCanWrite) {
  if (windows_build() || ::geteuid() != 0) GTEST_SKIP() << "not root";
  ScratchBoard board;
  make_holiday_file_board(board);
  ::chmod((board.path() + "/DAYGEM.CFG").c_str(), 0666);
  ::chmod((board.path() + "/daygem.hol").c_str(), 0664);
  ASSERT_EQ(::chown((board.path() + "/HOLIDAY").c_str(), 65534, static_cast<gid_t>(-1)), 0);
  ProgramRun run = board.run_check({});
  std::vector<std::string> lines = lines_of(run.output);
  for (std::string_view expected : {"warning  the check runs as root, as the run beside it may: other users can",
                                    "           DAYGEM.CFG: writable by every user (mode 0666)",
                                    "           DAYGEM.HOL: writable by its group (mode 0664)",
                                    "           the screen directory HOLIDAY\\: owned by user 65534"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << "\nin:\n" << run.output;
}

TEST(CheckProgram, Boards) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.posix_only && windows_build()) continue;
    if (c.root_only && (windows_build() || ::geteuid() != 0)) continue;
    if (c.frozen_time && !have_faketime()) continue;
    ScratchBoard board;
    c.make(board);
    auto before = board.snapshot();
    ProgramRun run = board.run_check(c.arguments, c.environment, c.frozen_time);
    EXPECT_EQ(run.exit_status, c.exit_status) << run.output;
    // A usage error, and only that, goes to standard error.
    EXPECT_EQ(run.errors.empty(), c.exit_status != 2) << run.errors;
    std::vector<std::string> lines = lines_of(run.exit_status == 2 ? run.errors : run.output);
    auto at = lines.begin();
    for (const std::string& expected : c.lines) {
      at = std::find(at, lines.end(), expected);
      EXPECT_NE(at, lines.end()) << "missing, or out of order: " << expected << "\nin:\n" << run.output;
      if (at == lines.end()) at = lines.begin();
    }
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(board.snapshot(), before) << "the check changed the board";
  }
}

// Each finding about a directory or a missing configuration names where it
// looked, from the root; with --config, where the names and DAYGEM.HOL are read.
TEST(CheckProgram, WhereItLooksIsNamed) {
  if (windows_build()) GTEST_SKIP() << "the paths are Linux's";
  ScratchBoard other;
  make_good_board(other);
  const std::string elsewhere = other.path() + "/DAYGEM.CFG";
  struct Case {
    const char* name;
    std::function<void(ScratchBoard&)> make;
    std::vector<std::string> arguments;
    std::vector<std::string> texts;  // each in the report, its lines joined; {dir} the board's directory
  } cases[] = {
      {"no configuration",
       [](ScratchBoard&) {},
       {},
       {"PROBLEM there is no DAYGEM.CFG in {dir}, the current directory: ERROR # 53, File not found. Run the check "
        "in the board's directory, or name its configuration with --config FILE."}},
      {"no configuration of that name",
       make_good_board,
       {"--config", "NODE3.CFG"},
       {"PROBLEM there is no NODE3.CFG in {dir} (--config NODE3.CFG): ERROR # 53, File not found."}},
      {"no directory of that name",
       make_good_board,
       {"--config", "NODES/NODE3.CFG"},
       {"PROBLEM there is no directory NODES/, where --config NODES/NODE3.CFG looks for the file: ERROR # 76, Path "
        "not found."}},
      {"a missing display directory",
       [](ScratchBoard& board) {
         make_good_board(board);
         remove(board, "DISP");
       },
       {},
       {"PROBLEM line 5: the display directory DISP\\ does not exist in {dir}, the current directory: the copy "
        "fails,"}},
      {"another board's configuration, run elsewhere",
       [](ScratchBoard&) {},
       {"--config", elsewhere},
       {"note --config " + elsewhere +
            ": as daygem --config does, the run reads the directories and names in it from the current directory, "
            "{dir}, not from the file's own, " +
            std::filesystem::canonical(other.path()).string() +
            ". There is no DAYGEM.HOL in {dir}: the table's dates stand.",
        "PROBLEM line 4: the screen directory HOLIDAY\\ does not exist in {dir}, the current directory."}},
      {"a configuration beside the board's own DAYGEM.HOL",
       [](ScratchBoard& board) {
         make_holiday_file_board(board);
         board.write("NODES/NODE2.CFG", *board.read("DAYGEM.CFG"));
       },
       {"--config", "NODES/NODE2.CFG"},
       {"note --config NODES/NODE2.CFG: as daygem --config does, the run reads the directories and names in it "
        "from the current directory, {dir}, not from the file's own, {dir}/NODES. Its DAYGEM.HOL is "
        "{dir}/daygem.hol."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    c.make(board);
    std::string output = board.run_check(c.arguments).output;
    // The lines joined again, each wrap and each run of blanks one blank.
    std::string joined;
    for (char ch : output) {
      if (ch == '\r') continue;
      if (ch == '\n' || ch == ' ') {
        if (!joined.empty() && joined.back() != ' ') joined += ' ';
      } else {
        joined += ch;
      }
    }
    std::string dir = std::filesystem::canonical(board.path()).string();
    for (std::string text : c.texts) {
      for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir);
      EXPECT_NE(joined.find(text), std::string::npos) << text << "\nin:\n" << output;
    }
  }
}

// The check's own text is the system's: `daygem-check --plan 2027 | grep 'there$'`
// finds its rows on Linux. The run's own output keeps DOS's CR LF.
TEST(CheckProgram, ItsLinesEndAsTheSystemEndsThem) {
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"}, "\n"));
  const std::vector<std::vector<std::string>> views = {
      {}, {"--quiet"}, {"--plan", "2027"}, {"--date", "12-25-2027"}, {"--plan", "next"}};
  for (const std::vector<std::string>& arguments : views) {
    std::string text = arguments.empty() ? "the report" : arguments[0];
    SCOPED_TRACE(text);
    ProgramRun run = board.run_check(arguments);
    std::string printed = run.output + run.errors;
    ASSERT_FALSE(printed.empty());
    const auto lines = std::count(printed.begin(), printed.end(), '\n');
    const auto crs = std::count(printed.begin(), printed.end(), '\r');
    EXPECT_EQ(crs, windows_build() ? lines : 0) << printed;
  }
  make_good_board(board);
  std::vector<std::string> rows = lines_of(board.run_check({"--plan", "2027"}).output);
  EXPECT_GE(std::count_if(rows.begin(), rows.end(), [](const std::string& row) { return row.ends_with(": there"); }),
            30);
  EXPECT_NE(board.run().output.find("\r\n"), std::string::npos) << "the run's own";
}

// The LF finding's command, pasted into a shell as printed, mends the file
// (named as given); pasted again, it changes nothing.
TEST(CheckProgram, TheCommandForLfLineEndsMendsTheFile) {
  if (windows_build()) GTEST_SKIP() << "the command is for Linux";
  const std::string mended = config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"});
  for (std::string name : {"DAYGEM.CFG", "NODES/it's node 2.CFG"}) {
    SCOPED_TRACE(name);
    ScratchBoard board;
    make_good_board(board);
    board.write(name, config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"}, "\n"));
    std::vector<std::string> arguments;
    if (name != "DAYGEM.CFG") arguments = {"--config", name};
    ProgramRun check = board.run_check(arguments);
    ASSERT_EQ(check.exit_status, 1);
    std::string command;
    for (const std::string& line : lines_of(check.output))
      if (std::size_t at = line.find("sed -i "); at != std::string::npos) command = line.substr(at);
    ASSERT_FALSE(command.empty()) << check.output;
    for (int paste = 1; paste <= 2; ++paste) {
      EXPECT_EQ(board.run_program("/bin/sh", {"-c", command}).exit_status, 0) << command;
      EXPECT_EQ(board.read(name), mended) << "after paste " << paste;
    }
    EXPECT_EQ(board.run_check(arguments).exit_status, 0);
  }
}

// For a nightly log: what would go wrong, or may, and nothing else; the
// status as the full report's.
TEST(CheckProgram, QuietKeepsOnlyProblemsAndWarnings) {
  struct Case {
    const char* name;
    std::function<void(ScratchBoard&)> make;
    int exit_status;
    std::vector<std::string> starts;  // each line of the output starts with one of these
    std::size_t findings;             // how many lines start a finding
  } cases[] = {
      {"a good board", make_good_board, 0, {}, 0},
      {"a missing holiday screen and no default",
       [](ScratchBoard& board) {
         make_good_board(board);
         remove(board, "HOLIDAY/XMAS.BBS");
         remove(board, "HOLIDAY/DAYGEM.BBS");
       },
       1,
       {"PROBLEM  ", "warning  ", "         "},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    c.make(board);
    ProgramRun run = board.run_check({"--quiet"});
    EXPECT_EQ(run.exit_status, c.exit_status) << run.output;
    std::size_t findings = 0;
    for (const std::string& line : lines_of(run.output)) {
      EXPECT_TRUE(std::any_of(c.starts.begin(), c.starts.end(), [&](const std::string& start) {
        return line.starts_with(start);
      })) << line;
      if (!line.starts_with("         ")) ++findings;
    }
    EXPECT_EQ(findings, c.findings) << run.output;
  }
  ScratchBoard board;
  make_good_board(board);
  EXPECT_EQ(board.run_check({"--quiet", "--plan", "2027"}).exit_status, 2);
}

/// The README's DAYGEM.HOL: it moves EAST, THAN and LABO, and no other of the table's.
const std::string readme_holiday_file =
    "; our board\r\n"
    "EAST  EASTER                     ; Easter on its day in every year\r\n"
    "THAN  4 THU NOV\r\n"
    "LABO  1 MON SEP\r\n"
    "ANNI  06-01 ANNI1.BBS ANNI2.BBS  ; our anniversary, one of two screens\r\n"
    "ADVE  12-01..12-24 ADV##.BBS     ; Advent, a screen a day; WINT and XMEV keep theirs\r\n"
    "ZEPH  OFF\r\n";

bool has_line_starting(const std::string& output, const std::string& start) {
  std::vector<std::string> lines = lines_of(output);
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
}

// A DAYGEM.HOL that moves some holidays leaves the rest on 1992's dates:
// the check names those that miss their day in the next twelve months.
TEST(CheckProgram, WarnsOfTableDatesTheHolidayFileLeaves) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const std::string detail = "           ";
  struct Case {
    const char* name;
    std::string holiday_file;
    const char* frozen_time;
    std::vector<std::string> warned;  // whole lines, in this order
    std::vector<std::string> quiet;   // codes no detail line starts with
  } cases[] = {
      {"the README's file",
       readme_holiday_file,
       "2026-12-01 12:00:00.00",
       {"warning  15 holidays of the table fall on their 1992 dates in the next twelve",
        detail + "KING 3 MON JAN: Martin Luther King Day, 01-18-2027, not 01-20",
        detail + "MEMO LAST MON MAY: Memorial Day, 05-31-2027, not 05-25"},
       {"EAST", "THAN", "LABO", "ZEPH", "NEWY"}},
      {"a year whose Martin Luther King Day is the table's",
       "ANNI 06-01 ANNI1.BBS\r\n",
       "2024-06-01 12:00:00.00",
       {detail + "MEMO LAST MON MAY: Memorial Day, 05-26-2025, not 05-25"},
       {"KING"}},
      {"a holiday turned off is the board's choice",
       "MEMO OFF\r\nKING 01-20\r\n",
       "2026-12-01 12:00:00.00",
       {detail + "THAN 4 THU NOV: Thanksgiving, 11-25-2027, not 11-26"},
       {"MEMO", "KING"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    make_good_board(board);
    board.write("DAYGEM.HOL", c.holiday_file);
    ProgramRun run = board.run_check({}, {}, c.frozen_time);
    EXPECT_EQ(run.exit_status, 0) << run.output;
    std::vector<std::string> lines = lines_of(run.output);
    auto at = lines.begin();
    for (const std::string& expected : c.warned) {
      at = std::find(at, lines.end(), expected);
      EXPECT_NE(at, lines.end()) << "missing, or out of order: " << expected << "\nin:\n" << run.output;
      if (at == lines.end()) at = lines.begin();
    }
    for (const std::string& code : c.quiet) EXPECT_FALSE(has_line_starting(run.output, detail + code + " ")) << code;
  }
}

TEST(CheckProgram, EachDayOfARangeHasItsOwnScreen) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.HOL", "ADVE 12-01..12-24 ADV##.BBS\r\n");
  for (int day = 1; day <= 24; ++day) {
    std::string place = (day < 10 ? "0" : "") + std::to_string(day);
    if (day != 5 && day != 6) board.write("HOLIDAY/ADV" + place + ".BBS", "ADV" + place + "\r\nday " + place + "\r\n");
  }
  const std::string detail = "           ";
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> lines;  // whole lines, in this order
  } cases[] = {
      {"the report folds the missing days under one line",
       {},
       {"warning  ADVE 12-01..12-24 (DAYGEM.HOL line 1): the screens of 2 of its 24 days",
        "         in HOLIDAY\\ (line 4) are missing: on those days the run installs",
        "         DAYGEM.BBS instead:", detail + "day 05: ADV05.BBS", detail + "day 06: ADV06.BBS"}},
      {"the plan: first, missing and last days, and XMEV's",
       {"--plan", "2026"},
       {"Tue 12-01-2026  ADV01.BBS       ADVE, added by line 1: there",
        "Sat 12-05-2026  ADV05.BBS       ADVE, added by line 1: missing:",
        "Wed 12-23-2026  ADV23.BBS       ADVE, added by line 1: there",
        "Thu 12-24-2026  XMEV.BBS        XMEV Christmas Eve: there",
        "Thu 12-24-2026  ADV24.BBS       ADVE, added by line 1: not shown, XMEV has the"}},
      {"a middle day's date",
       {"--date", "12-12-2026"},
       {"12-12-2026 is ADVE, added by line 1: the run installs ADV12.BBS.", "  HOLIDAY\\ADV12.BBS: there"}},
      {"a missing day's date",
       {"--date", "12-06-2026"},
       {"12-06-2026 is ADVE, added by line 1: the run installs ADV06.BBS.",
        "  HOLIDAY\\ADV06.BBS: missing: DAYGEM.BBS instead"}},
      {"the day's screen shown",
       {"--show", "12-02-2026"},
       {"ADV02.BBS, all day: 12-02 is ADVE by line 1 of DAYGEM.HOL", "day 02"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run = board.run_check(c.arguments, {}, "2026-11-20 12:00:00.00");
    std::vector<std::string> lines = lines_of(run.output);
    auto at = lines.begin();
    for (const std::string& expected : c.lines) {
      at = std::find(at, lines.end(), expected);
      EXPECT_NE(at, lines.end()) << "missing, or out of order: " << expected << "\nin:\n" << run.output;
      if (at == lines.end()) at = lines.begin();
    }
  }
  ProgramRun page = board.run_check({"--plan", "2026", "--html", "PAGE"}, {}, "2026-11-20 12:00:00.00");
  // A build without libansilove writes no page.
  if (page.exit_status == 2 && (page.output + page.errors).find("--html is not in this build") != std::string::npos)
    return;
  EXPECT_EQ(page.exit_status, 0) << page.output;
  std::string html = board.read("PAGE/index.html").value_or("");
  const std::string heading_row =
      "<tr><th colspan=\"7\">ADVE, added by DAYGEM.HOL line 1: 12-01..12-24: a screen for each day, ADV##.BBS</th></tr>";
  std::size_t heading = html.find(heading_row);
  ASSERT_NE(heading, std::string::npos);
  EXPECT_EQ(html.find("a screen for each day", heading + heading_row.size()), std::string::npos) << "one heading only";
  std::size_t first = html.find("alt=\"ADV01.BBS as installed\"");
  std::size_t last = html.find("alt=\"ADV23.BBS as installed\"");
  EXPECT_LT(heading, first);
  EXPECT_LT(first, last);
  EXPECT_NE(last, std::string::npos);
}

// The short files that once crashed or stalled the views: each view of each
// ends normally (not killed by the 20 s the run is given, not aborted) and
// names the day's own screen, in any year the programs take.
TEST(CheckProgram, AnyHolidayFileIsCheckedWithinABound) {
  std::string same_code;
  for (int i = 0; i < 4000; ++i) same_code += "X 01-01..01-31 A##.BBS\r\n";
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> arguments;
    std::string names;  // a text of the output; empty: none wanted
  } cases[] = {
      {"a range to a far year, its plan", "X 06-01..2500-06-10 A##.BBS\r\n", {"--plan", "2500"}, "A10.BBS"},
      {"a range to a far year, its date", "X 06-01..2500-06-10 A##.BBS\r\n", {"--date", "06-05-2500"}, "A05.BBS"},
      {"a range to a far year, its screen", "X 06-01..2500-06-10 A##.BBS\r\n", {"--show", "06-05-2500"}, "A05.BBS"},
      {"a range to a far year, its page", "X 06-01..2500-06-10 A##.BBS\r\n", {"--plan", "2500", "--html", "PAGE"}, ""},
      {"a range to a far year, the check", "X 06-01..2500-06-10 A##.BBS\r\n", {}, "A10.BBS"},
      {"an equinox drifted from the years the check looks at",
       "X EQUINOX MAR..03-31 A##.BBS\r\n",
       {"--plan", "6096"},
       "A13.BBS"},
      {"the last year's equinox", "X EQUINOX MAR..03-31 A##.BBS\r\n", {"--date", "03-31-9999"}, "X, added by line 1"},
      {"an event of all the years, the check", "P 1000-01-01..9999-12-31 A##.BBS\r\n", {}, "A01.BBS"},
      {"an event of all the years, its last day",
       "P 1000-01-01..9999-12-31 A##.BBS\r\n",
       {"--date", "12-30-9999"},
       "A3287181.BBS"},
      {"an event of all the years, a plan", "P 1000-01-01..9999-12-31 A##.BBS\r\n", {"--plan", "5000"}, ""},
      {"an event of all the years, shown", "P 1000-01-01..9999-12-31 A##.BBS\r\n", {"--show", "02-29-2000"}, ""},
      {"thousands of ranges of one code, the check", same_code, {}, "A01.BBS"},
      {"thousands of ranges of one code, a plan", same_code, {"--plan", "2027"}, "A31.BBS"},
      {"thousands of ranges of one code, a day's others counted",
       same_code,
       {"--plan", "2027"},
       "3980 more holidays: not shown, NEWY has"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    make_good_board(board);
    board.write("DAYGEM.HOL", c.file);
    ProgramRun run = board.run_check(c.arguments);
    EXPECT_LE(run.exit_status, 2) << run.errors;
    EXPECT_EQ(run.errors.find("terminate"), std::string::npos) << run.errors;
    if (!c.names.empty()) {
      EXPECT_NE(run.output.find(c.names), std::string::npos) << run.output.substr(0, 4000);
    }
  }
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.HOL", same_code);
  ProgramRun page = board.run_check({"--plan", "2027", "--html", "PAGE"});
  // A build without libansilove writes no page.
  if (page.exit_status == 2 && (page.output + page.errors).find("--html is not in this build") != std::string::npos)
    return;
  EXPECT_EQ(page.exit_status, 0) << page.output;
  std::string html = board.read("PAGE/index.html").value_or("");
  EXPECT_NE(html.find("<td>3980 more holidays: not shown, <a href="), std::string::npos);
  EXPECT_LT(html.size(), 10'000'000u);
}

// The file --write-calendar writes reads cleanly and puts each holiday on
// its day; a DAYGEM.HOL that is there is never replaced.
TEST(CheckProgram, WriteCalendarGivesTheRealDates) {
  ScratchBoard board;
  make_good_board(board);
  ProgramRun write = board.run_check({"--write-calendar"});
  EXPECT_EQ(write.exit_status, 0) << write.output;
  std::optional<std::string> written = board.read("DAYGEM.HOL");
  ASSERT_TRUE(written);
  for (std::size_t at = written->find('\n'); at != std::string::npos; at = written->find('\n', at + 1))
    ASSERT_TRUE(at > 0 && (*written)[at - 1] == '\r') << "LF alone at byte " << at;
  ProgramRun check = board.run_check({});
  EXPECT_EQ(check.exit_status, 0) << check.output;
  EXPECT_TRUE(has_line_starting(check.output, "ok       DAYGEM.HOL: 20 holiday lines in force: 20 moved, 0 added, 0"))
      << check.output;
  EXPECT_FALSE(has_line_starting(check.output, "warning  DAYGEM.HOL line")) << check.output;
  EXPECT_EQ(check.output.find("of the table fall"), std::string::npos) << check.output;
  struct Day {
    const char* year;
    std::vector<std::string> rows;  // the beginnings of --plan's rows
  } days[] = {
      {"2027",
       {"Mon 01-18-2027  KING.BBS ", "Sun 03-28-2027  EAST.BBS ", "Mon 05-31-2027  MEMO.BBS ",
        "Mon 09-06-2027  LABO.BBS ", "Tue 11-02-2027  ELEC.BBS ", "Thu 11-25-2027  THAN.BBS "}},
      {"2030",
       {"Mon 01-21-2030  KING.BBS ", "Sun 04-21-2030  EAST.BBS ", "Mon 05-27-2030  MEMO.BBS ",
        "Mon 09-02-2030  LABO.BBS ", "Tue 11-05-2030  ELEC.BBS ", "Thu 11-28-2030  THAN.BBS "}},
      {"2041", {"Mon 01-21-2041  KING.BBS ", "Sun 04-21-2041  EAST.BBS ", "Mon 05-27-2041  MEMO.BBS "}},
  };
  for (const Day& day : days) {
    SCOPED_TRACE(day.year);
    ProgramRun plan = board.run_check({"--plan", day.year});
    EXPECT_EQ(plan.exit_status, 0) << plan.output;
    for (const std::string& row : day.rows) EXPECT_TRUE(has_line_starting(plan.output, row)) << row << plan.output;
    // Not on 1992's dates as well.
    EXPECT_FALSE(has_line_starting(plan.output, std::string("Wed 01-20-") + day.year)) << plan.output;
    EXPECT_EQ(plan.output.find(" 05-25-" + std::string(day.year) + "  MEMO.BBS"), std::string::npos) << plan.output;
  }
  // A second time there is nothing to add, and nothing changes.
  auto before = board.snapshot();
  EXPECT_EQ(board.run_check({"--write-calendar"}).exit_status, 0);
  EXPECT_EQ(board.snapshot(), before);

  // The board's own file, in any letter case, stays as it is; the lines it lacks are listed.
  ScratchBoard own;
  make_good_board(own);
  own.write("daygem.hol", readme_holiday_file);
  before = own.snapshot();
  ProgramRun lacking = own.run_check({"--write-calendar"});
  EXPECT_EQ(lacking.exit_status, 1) << lacking.output;
  EXPECT_EQ(own.snapshot(), before) << "the board's DAYGEM.HOL was changed";
  EXPECT_TRUE(has_line_starting(lacking.output, "  KING  3 MON JAN       ; Martin Luther King Day")) << lacking.output;
  EXPECT_TRUE(has_line_starting(lacking.output, "  MEMO  LAST MON MAY    ; Memorial Day")) << lacking.output;
  for (const char* moved : {"  EAST ", "  THAN ", "  LABO "})
    EXPECT_FALSE(has_line_starting(lacking.output, moved)) << moved << lacking.output;
}

std::string calendar_file(const std::string& code) {
  std::ifstream in(std::string(DAYGEM_CALENDARS) + "/" + code + ".HOL", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// --write-calendar XX writes the country's calendar whole, in any letter
// case of XX; where a DAYGEM.HOL is, it prints the lines that file lacks and
// changes nothing; a code it doesn't know is a usage error naming those it does.
TEST(CheckProgram, WriteCalendarOfACountry) {
  const std::string sweden = calendar_file("SE");
  ASSERT_TRUE(sweden.starts_with("; DAYGEM.HOL: the holidays of Sweden,"));
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<std::string> there;  // DAYGEM.HOL before
    int exit_status;
    std::optional<std::string> after;  // DAYGEM.HOL after
    std::vector<std::string> lines;    // the beginnings of lines of the output, in this order
    std::string error;                 // the start of standard error
  } cases[] = {
      {"a country written",
       {"--write-calendar", "se"},
       std::nullopt,
       0,
       sweden,
       {"Wrote DAYGEM.HOL: the calendar of Sweden, "},
       ""},
      {"a file already there",
       {"--write-calendar", "SE"},
       "NEWY  01-01\r\nMIDE  FRI AFTER 06-18 MIDSUMMR.BBS\r\n",
       1,
       "NEWY  01-01\r\nMIDE  FRI AFTER 06-18 MIDSUMMR.BBS\r\n",
       {"DAYGEM.HOL is here, and daygem-check never replaces it. It lacks 29 lines of", "  TABLE OFF",
        "  EPIP  01-06             ; Epiphany", "  LUCI  12-13             ; Saint Lucy's Day"},
       ""},
      {"the country's own file there",
       {"--write-calendar", "SE"},
       sweden,
       0,
       sweden,
       {"DAYGEM.HOL is here and has a line for each holiday of the calendar of Sweden:"},
       ""},
      {"an unknown code",
       {"--write-calendar", "XX"},
       std::nullopt,
       2,
       std::nullopt,
       {},
       "daygem-check: --write-calendar knows no country XX; it writes the calendar of AT Austria, AU Australia, "
       "BE Belgium, CA Canada, CH Switzerland, CZ Czech Republic,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    make_good_board(board);
    if (c.there) board.write("DAYGEM.HOL", *c.there);
    ProgramRun run = board.run_check(c.arguments);
    EXPECT_EQ(run.exit_status, c.exit_status) << run.output << run.errors;
    EXPECT_EQ(board.read("DAYGEM.HOL"), c.after);
    std::vector<std::string> lines = lines_of(run.output);
    auto at = lines.begin();
    for (const std::string& expected : c.lines) {
      at = std::find_if(at, lines.end(), [&](const std::string& line) { return line.starts_with(expected); });
      EXPECT_NE(at, lines.end()) << "missing, or out of order: " << expected << "\nin:\n" << run.output;
      if (at == lines.end()) at = lines.begin();
    }
    std::string errors = run.errors;
    std::replace(errors.begin(), errors.end(), '\n', ' ');
    std::erase(errors, '\r');
    EXPECT_TRUE(errors.starts_with(c.error)) << run.errors;
  }
  // The file written is the board's calendar: the country's days, and not
  // the table's; where two fall on one day, the first row is the one shown.
  const struct {
    const char* country;
    const char* year;
    std::vector<std::string> shown;  // the first row of a day in --plan
  } plans[] = {
      {"SE", "2027", {"Fri 06-25-2027  MIDE.BBS ", "Sat 11-06-2027  ALLS.BBS ", "Mon 12-13-2027  LUCI.BBS "}},
      // The days off of New Year's Day and Christmas fall on the eves, whose screens show.
      {"US", "2021", {"Mon 07-05-2021  INDE.BBS ", "Fri 12-24-2021  XMEV.BBS ", "Fri 12-31-2021  NYEV.BBS "}},
      {"GB", "2022", {"Mon 01-03-2022  NEWY.BBS ", "Mon 12-26-2022  BOXD.BBS ", "Tue 12-27-2022  XMAS.BBS "}},
  };
  for (const auto& plan : plans) {
    SCOPED_TRACE(plan.country);
    ScratchBoard board;
    make_good_board(board);
    ASSERT_EQ(board.run_check({"--write-calendar", plan.country}).exit_status, 0);
    ProgramRun run = board.run_check({"--plan", plan.year});
    std::vector<std::string> lines = lines_of(run.output);
    for (const std::string& row : plan.shown) {
      auto first = std::find_if(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.starts_with(row.substr(0, 14)); });
      EXPECT_TRUE(first != lines.end() && first->starts_with(row)) << row << run.output;
    }
    EXPECT_EQ(run.output.find(" 01-20-" + std::string(plan.year) + "  KING.BBS"), std::string::npos)
        << "the table's KING";
  }
}

// --init makes a board the check calls ready and the run installs from;
// where a board is, it changes nothing.
TEST(CheckProgram, InitSetsUpABoard) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string names;  // DAYGEM.CFG's first two lines
    std::string greeting;
  } cases[] = {
      {"with its names",
       {"--init", "--board", "THE NIGHT OWL", "--sysop", "QUENLOR"},
       "THE NIGHT OWL\r\nQUENLOR\r\n",
       "Welcome to THE NIGHT OWL!"},
      {"with placeholders", {"--init"}, "MY BOARD\r\nSYSOP\r\n", "Welcome to MY BOARD!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    ProgramRun init = board.run_check(c.arguments);
    EXPECT_EQ(init.exit_status, 0) << init.output;
    EXPECT_TRUE(has_line_starting(init.output, "ok       wrote DAYGEM.CFG: the board ")) << init.output;
    EXPECT_NE(init.output.find(". Run daygem-check, then daygem each night"), std::string::npos) << init.output;
    std::string config = board.read("DAYGEM.CFG").value_or("");
    EXPECT_TRUE(config.starts_with(c.names)) << config;
    EXPECT_TRUE(config.ends_with("\r\n1\r\nDAYGEM.BBS\r\n")) << config;
    EXPECT_TRUE(board.read("DAYGEM.HOL"));
    ProgramRun check = board.run_check({});
    EXPECT_EQ(check.exit_status, 0) << check.output;
    EXPECT_TRUE(has_line_starting(check.output, "Ready: no problems")) << check.output;
    ProgramRun run = board.run();
    EXPECT_EQ(run.exit_status, 0) << run.output;
    std::optional<std::string> shown = board.read("DISP/WELCOME1.BBS");
    ASSERT_TRUE(shown) << run.output;
    EXPECT_NE(shown->find("DayGem Ver1.2 Holiday Screen Swapper by Quenlor"), std::string::npos) << *shown;
    EXPECT_NE(shown->find(c.greeting), std::string::npos) << *shown;
  }

  // A calendar of the board's own is kept; the rest is made.
  ScratchBoard calendar;
  calendar.write("DAYGEM.HOL", readme_holiday_file);
  ProgramRun init = calendar.run_check({"--init"});
  EXPECT_EQ(init.exit_status, 0) << init.output;
  EXPECT_EQ(calendar.read("DAYGEM.HOL"), readme_holiday_file);
  EXPECT_TRUE(has_line_starting(init.output, "note     kept DAYGEM.HOL,")) << init.output;
  EXPECT_TRUE(calendar.read("DAYGEM.CFG"));

  // A board already here, its configuration in any letter case: nothing is made or changed.
  ScratchBoard existing;
  existing.write("daygem.cfg", config("SCREENS\\", "", "0", {}));
  auto before = existing.snapshot();
  ProgramRun again = existing.run_check({"--init", "--board", "OWL"});
  EXPECT_EQ(again.exit_status, 1) << again.output;
  EXPECT_EQ(existing.snapshot(), before);
  for (const char* made : {"HOLIDAY", "DISP", "DAYGEM.HOL"})
    EXPECT_FALSE(std::filesystem::exists(existing.path() + "/" + made)) << made;
}

// A write --init can't make leaves DAYGEM.CFG unwritten, and the advice it
// prints works: mend what failed, run it again, and the board is whole.
TEST(CheckProgram, AfterAFailedInitItsAdviceWorks) {
  if (windows_build() || ::geteuid() != 0) GTEST_SKIP() << "a run as another user takes root";
  ScratchBoard board;
  board.make_directory("HOLIDAY");
  ::chmod(board.path().c_str(), 0777);
  ::chmod((board.path() + "/HOLIDAY").c_str(), 0755);  // root's: the other user can't write in it
  const std::vector<std::string> as_other = {"--reuid=4331", "--regid=4331", "--clear-groups", DAYGEM_CHECK_PROGRAM,
                                             "--init"};
  ProgramRun failed = board.run_program("setpriv", as_other);
  EXPECT_EQ(failed.exit_status, 1) << failed.output;
  EXPECT_TRUE(has_line_starting(failed.output, "PROBLEM  can't write HOLIDAY/DAYGEM.BBS")) << failed.output;
  EXPECT_NE(failed.output.find("run daygem-check --init again"), std::string::npos) << failed.output;
  EXPECT_FALSE(board.read("DAYGEM.CFG"));

  ::chmod((board.path() + "/HOLIDAY").c_str(), 0777);
  ProgramRun again = board.run_program("setpriv", as_other);
  EXPECT_EQ(again.exit_status, 0) << again.output;
  EXPECT_TRUE(has_line_starting(again.output, "note     kept DAYGEM.HOL,")) << again.output;
  EXPECT_TRUE(has_line_starting(again.output, "ok       wrote DAYGEM.CFG: ")) << again.output;
  ProgramRun check = board.run_check({});
  EXPECT_TRUE(has_line_starting(check.output, "Ready: no problems")) << check.output;
  EXPECT_EQ(board.run().exit_status, 0);
  EXPECT_TRUE(board.read("DISP/WELCOME1.BBS"));
}

// The real program killed at each call of each system call that touches
// the board: no file is left in part, and the same command again makes it
// whole, leftovers gone; the check calls the board ready and the run
// installs from it.
TEST(CheckProgram, SetupKilledAnywhereIsFinishedByASecondTry) {
  if (windows_build()) GTEST_SKIP() << "strace signals the Linux program";
  ScratchBoard probe;
  if (probe.run_program("strace", {"-o", "/dev/null", "true"}).exit_status != 0)
    GTEST_SKIP() << "strace can't trace here";
  // A close changes nothing on the disk: a kill there leaves what a kill at the next call does.
  const char* calls[] = {"openat", "write", "fsync", "fdatasync", "rename", "mkdir", "flock", "unlink"};
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--init"}, std::vector<std::string>{"--write-calendar", "SE"}}) {
    SCOPED_TRACE(arguments.front());
    ScratchBoard reference;
    ASSERT_EQ(reference.run_check(arguments).exit_status, 0);
    const std::map<std::string, std::string> whole = reference.snapshot();
    int points = 0;
    int left_in_part = 0;
    int not_mended = 0;
    for (const char* call : calls) {
      for (int when = 1;; ++when) {
        const std::string label = std::string(call) + " " + std::to_string(when);
        ScratchBoard board;
        std::vector<std::string> traced = {"-o", "/dev/null", "-e",
                                           "inject=" + std::string(call) + ":signal=KILL:when=" + std::to_string(when),
                                           DAYGEM_CHECK_PROGRAM};
        traced.insert(traced.end(), arguments.begin(), arguments.end());
        int status = board.run_program("strace", traced).exit_status;
        if (status != 128 + SIGKILL) {
          EXPECT_EQ(status, 0) << label;
          break;
        }
        ++points;
        // Each file is whole or not there; DAYGEM.CFG only with the rest.
        std::map<std::string, std::string> left = board.snapshot();
        for (const auto& [name, bytes] : left)
          if (whole.count(name) && bytes != whole.at(name)) ++left_in_part;
        if (left.count("DAYGEM.CFG")) {
          EXPECT_EQ(left, whole) << label;
        }
        // A board killed once whole is a board --init refuses, and leaves as it is.
        const bool refused = arguments.front() == "--init" && left.count("DAYGEM.CFG");
        ProgramRun again = board.run_check(arguments);
        EXPECT_EQ(again.exit_status, refused ? 1 : 0) << label << "\n" << again.output;
        if (board.snapshot() != whole) {
          ++not_mended;
          ADD_FAILURE() << label << ": not mended\n" << again.output;
        }
        if (arguments.front() == "--init" && when == 1) {
          ProgramRun check = board.run_check({});
          EXPECT_TRUE(has_line_starting(check.output, "Ready: no problems")) << label << "\n" << check.output;
          EXPECT_EQ(board.run().exit_status, 0) << label;
        }
      }
    }
    EXPECT_EQ(left_in_part, 0);
    EXPECT_GT(points, 20);
    std::cout << arguments.front() << ": killed at " << points << " points, " << left_in_part << " files left in part, "
              << not_mended << " boards a second try left broken" << std::endl;
  }
}

}  // namespace
}  // namespace daygem::testing
