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
    {"a good board", make_good_board, {}, 0},
    {"missing holiday screens fall back to the default",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "HOLIDAY/XMAS.BBS");
       remove(board, "HOLIDAY/NEWY.BBS");
     },
     {},
     0},
    {"missing holiday screens and no default",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "HOLIDAY/XMAS.BBS");
       remove(board, "HOLIDAY/DAYGEM.BBS");
     },
     {},
     1},
    {"a configuration with LF line ends",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"}, "\n"));
     },
     {},
     1},
    {"no configuration", [](ScratchBoard&) {}, {}, 1},
    {"a missing display directory",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "DISP");
     },
     {},
     1},
    {"a display file not there yet is not created",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "DISP/WELCOME1.BBS");
     },
     {},
     0},
    {"an over-long copy command falls back to the default",
     [](ScratchBoard& board) { make_long_board(board, 40); },
     {},
     0},
    {"copy commands too long even for the default", [](ScratchBoard& board) { make_long_board(board, 65); }, {}, 1},
    {"another configuration, its directories relative to the current one",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("NODES/NODE2.CFG", config("HOLIDAY\\", "DISP\\", "0", {}));
     },
     {"--config", "NODES/NODE2.CFG"},
     0},
    {"another configuration that is not there", make_good_board, {"--config", "NODE3.CFG"}, 1},

    {"blanks in a name of the list",
     good_board_with("WELCOME1.BBS", "HOLIDAY\\", "DISP\\", {"DAY1.BBS", "MY DAY.BBS"},
                     [](ScratchBoard& board) { board.write("HOLIDAY/MY DAY.BBS", "MY DAY\r\n"); }),
     {},
     1},
    {"the interpreter named is a program that is not there", make_good_board, {}, 1, {"COMSPEC=NOCOMMAND.COM"}},
    {"the interpreter named is a directory", make_good_board, {}, 1, {"COMSPEC=HOLIDAY"}},
    {"an interpreter that starts and copies nothing, in its own words",
     make_good_board,
     {},
     1,
     {"COMSPEC=/bin/sh"},
     true},
    {"an interpreter that starts, says nothing and copies nothing",
     make_good_board,
     {},
     1,
     {"COMSPEC=/bin/false"},
     true},
    {"an interpreter that copies as COPY does",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("COMSPEC.SH", std::string("#!/bin/sh\n") + "set -- $2\n" +
                                     "cp \"$(echo \"$2\" | tr '\\\\' /)\" \"$(echo \"$3\" | tr '\\\\' /)\"\n");
       std::filesystem::permissions(board.path() + "/COMSPEC.SH", std::filesystem::perms::owner_all);
     },
     {},
     0,
     {"COMSPEC=COMSPEC.SH"},
     true},
    {"a line 1 longer than the stamp keeps",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("HOLIDAY/XMAS.BBS", "XMAS 1992 Welcome to the owl\r\nMerry Christmas\r\n");
     },
     {},
     0},
    {"a byte-order mark",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.CFG", "\xEF\xBB\xBF" + *board.read("DAYGEM.CFG"));
     },
     {},
     0},
    {"names apart only by letter case",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("HOLIDAY/xmas.bbs", "xmas\r\n");
     },
     {},
     0,
     {},
     true},
    {"a drive letter where drives have none",
     good_board_with("WELCOME1.BBS", "C:\\HOLIDAY\\", "DISP\\"),
     {},
     1,
     {},
     true},
    {"a drive letter with no separator after it stays in the current directory",
     good_board_with("WELCOME1.BBS", "C:HOLIDAY\\", "DISP\\"),
     {},
     0,
     {},
     true},
    {"a configuration that is a FIFO", [](ScratchBoard& board) { make_fifo(board, "DAYGEM.CFG"); }, {}, 1, {}, true},
    {"a screen directory without its separator: one cause, one problem",
     good_board_with("WELCOME1.BBS", "HOLIDAY", "DISP\\"),
     {},
     1},
    {"a configuration line that never ends",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.CFG", "THE NIGHT OWL\r\n" + std::string((std::size_t{16} << 20) + 1, '\0'));
     },
     {},
     1},
};

}  // namespace

std::span<const CheckCase> board_cases() { return cases; }

}  // namespace daygem::testing
