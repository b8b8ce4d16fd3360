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
    {"--also without an extension", make_good_board, {"--also"}, 2},
    {"--also with a path", make_good_board, {"--also", "A/B"}, 2},
    {"--also twice", make_good_board, {"--also", "asc", "--also", "ASC"}, 2},
    {"--also of the display file", make_good_board, {"--also", "bbs", "--date", "12-25"}, 2},
    {"--also with --show", make_good_board, {"--also", "ASC", "--show", "12-25"}, 2},
    // A missing form is a warning: the run goes ahead.
    {"--also on a board of one form", make_good_board, {"--also", "ASC", "--quiet"}, 0},
    {"--also where the display file's form is a FIFO",
     [](ScratchBoard& board) {
       make_good_board(board);
       make_fifo(board, "DISP/WELCOME1.ASC");
     },
     {"--also", "ASC", "--quiet"},
     0,
     {},
     true},
    {"a display file that is the configuration", good_board_with("DAYGEM.CFG", "HOLIDAY\\", ""), {}, 1},
    {"a display file that is DAYGEM.HOL",
     good_board_with("DAYGEM.HOL", "HOLIDAY\\", "", {"DAY1.BBS", "DAY2.BBS"},
                     [](ScratchBoard& board) { board.write("daygem.hol", "ANNI 06-02 DAY1.BBS\r\n"); }),
     {},
     1},
    {"a display file that is a screen", good_board_with("DAY2.BBS", "HOLIDAY\\", "HOLIDAY\\"), {}, 1},
    {"a display file that is a link",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("NODE2/W.BBS", "yesterday\r\n");
       remove(board, "DISP/WELCOME1.BBS");
       std::filesystem::create_symlink("../NODE2/W.BBS", board.path() + "/DISP/WELCOME1.BBS");
     },
     {},
     0,
     {},
     true},
    {"screen names that climb out of the screen directory",
     climbing_board,
     {},
     ::geteuid() == 0 ? 1 : 0,
     // As root the run never reads them; as another user it copies what that user may read.
     {},
     true,
     nullptr,
     false,
     true},
    {"a screen that is a FIFO is never opened",
     [](ScratchBoard& board) {
       make_good_board(board);
       make_fifo(board, "HOLIDAY/XMAS.BBS");
     },
     {},
     0,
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
     {},
     true},
};

}  // namespace

std::span<const CheckCase> display_cases() { return cases; }

}  // namespace daygem::testing
