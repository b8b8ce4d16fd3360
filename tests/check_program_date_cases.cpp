// daygem-check's plans and days, DAYGEM.HOL and the options' words.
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
    {"a day whose screen is the missing default",
     [](ScratchBoard& board) {
       good_board_with("WELCOME1.BBS", "HOLIDAY\\", "DISP\\", {})(board);
       remove(board, "HOLIDAY/DAYGEM.BBS");
     },
     {"--date", "03-02"},
     1,
     {"  HOLIDAY\\DAYGEM.BBS: missing: the run fails"}},
};

}  // namespace

std::span<const CheckCase> date_cases() { return cases; }

}  // namespace daygem::testing
