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
     0},
    {"one ordinary day", make_good_board, {"--date", "03-02"}, 0},
    {"one holiday without its screen or the default",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "HOLIDAY/XMAS.BBS");
       remove(board, "HOLIDAY/DAYGEM.BBS");
     },
     {"--date", "12-25"},
     1},
    {"a date that is not one", make_good_board, {"--date", "02-30"}, 2},
    {"February 29 in this year, which has none",
     make_holiday_file_board,
     {"--date", "02-29"},
     2,
     {},
     false,
     "2027-06-01 12:00:00.00"},
    {"a holiday file", make_holiday_file_board, {}, 1, {}, false, "2026-06-01 12:00:00.00"},
    {"the README's Advent range: its single days win, by design, with no warning of it",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.HOL", "ADVE 12-01..12-24\r\n");
       board.write("HOLIDAY/ADVE.BBS", "ADVE\r\nscreen\r\n");
     },
     {},
     0},
    {"two single days on one date stay a warning",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.HOL", "ADVE 12-01..12-24\r\nEVE 12-24 XMEV.BBS\r\n");
       board.write("HOLIDAY/ADVE.BBS", "ADVE\r\nscreen\r\n");
     },
     {},
     0},
    {"the plan notes where the range gives way, and never parts a name from its words",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.HOL", "ADVE 12-01..12-24\r\n");
     },
     {"--plan", "2027"},
     0},
    {"a range of rules that never comes",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.HOL", "LENT EASTER-46..EASTER-47 DAY1.BBS\r\n");
     },
     {},
     1},
    {"an offset written with blanks",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.HOL", "ANNI EASTER + 2\r\n");
     },
     {},
     0},
    {"the plan of a year with the holiday file", make_holiday_file_board, {"--plan", "2026"}, 0},
    {"a day of this year with the holiday file",
     make_holiday_file_board,
     {"--date", "06-01"},
     0,
     {},
     false,
     "2026-03-01 12:00:00.00"},
    {"a day of another year with the holiday file", make_holiday_file_board, {"--date", "2027-03-28"}, 0},
    {"a day in the form the check prints dates in", make_holiday_file_board, {"--date", "03-28-2027"}, 0},
    {"today, by the clock", make_good_board, {"--date", "Today"}, 0, {}, false, "2026-12-25 12:00:00.00"},
    {"tomorrow, in the next year", make_good_board, {"--date", "TOMORROW"}, 0, {}, false, "2026-12-31 23:00:00.00"},
    {"tomorrow's screens, as callers see them",
     make_good_board,
     {"--show", "tomorrow"},
     0,
     {},
     false,
     "2026-12-24 12:00:00.00"},
    {"a line that names a holiday's screens on its table day",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.HOL", "XMAS 12-25 XMAS.BBS\r\n");
     },
     {"--date", "2026-12-25"},
     0},
    {"--plan without its year", make_good_board, {"--plan"}, 2},
    {"a year before 1000, for a plan", make_good_board, {"--plan", "0999"}, 2},
    {"a year before 1000, for a day", make_good_board, {"--date", "0999-04-19"}, 2},
    {"help", [](ScratchBoard&) {}, {"--help"}, 0},
    {"version", [](ScratchBoard&) {}, {"--version"}, 0},
    {"a board's name without --init", make_good_board, {"--board", "OWL"}, 2},
    {"a sysop's name that would end its line", [](ScratchBoard&) {}, {"--init", "--sysop", "A\r\nB"}, 2},
    {"a stray word after a day", make_good_board, {"--date", "12-25", "extra"}, 2},
    {"twin calendars, none spelt DAYGEM.HOL, are both left unread",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("daygem.hol", "XMAS OFF\r\n");
       board.write("Daygem.Hol", "NEWY OFF\r\n");
     },
     {},
     0,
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
     {},
     true},
    {"a day whose screen is the missing default",
     [](ScratchBoard& board) {
       good_board_with("WELCOME1.BBS", "HOLIDAY\\", "DISP\\", {})(board);
       remove(board, "HOLIDAY/DAYGEM.BBS");
     },
     {"--date", "03-02"},
     1},
};

}  // namespace

std::span<const CheckCase> date_cases() { return cases; }

}  // namespace daygem::testing
