// daygem-check's whole-program tests: the good board every case starts
// from, and the lines of what a run printed.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/board_files.h"
#include "support/scratch_board.h"

namespace daygem::testing {

inline std::string config(const std::string& source_dir, const std::string& target_dir, const std::string& count,
                          const std::vector<std::string>& entries, const std::string& line_end = "\r\n") {
  return BoardConfig{
      .screen_dir = source_dir, .display_dir = target_dir, .count = count, .entries = entries, .line_end = line_end}
      .text();
}

/// Every screen the run could want, and the display file; no line 1 runs
/// past what the stamp keeps.
inline void make_good_board(ScratchBoard& board) {
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"}));
  for (const std::string& code : holiday_codes)
    board.write(std::string("HOLIDAY/") + code + ".BBS", code + std::string("\r\nscreen\r\n"));
  for (const char* name : {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS", "DAYGEM.BBS"})
    board.write(std::string("HOLIDAY/") + name,
                std::string(name).substr(0, std::string(name).find('.')) + "\r\nscreen\r\n");
  board.write("DISP/WELCOME1.BBS", "yesterday's screen\r\n");
}

inline void remove(ScratchBoard& board, const std::string& name) {
  std::filesystem::remove_all(board.path() + "/" + name);
}

/// Directories whose copy commands run long: entry 1's has 135 characters, DAYGEM.BBS's 100.
inline void make_long_board(ScratchBoard& board, std::size_t source_length) {
  std::string source_dir = std::string(source_length - 1, 'S') + "/";
  std::string target_dir = std::string(31, 'T') + "/";
  std::string entry = std::string(41, 'E') + ".BBS";
  board.write("DAYGEM.CFG", config(source_dir, target_dir, "1", {entry}));
  for (const std::string& code : holiday_codes) board.write(source_dir + code + ".BBS", "holiday\r\n");
  board.write(source_dir + entry, "ENTRY ONE\r\n");
  board.write(source_dir + "DAYGEM.BBS", "DEFAULT12\r\n");
  board.write(target_dir + "WELCOME1.BBS", "old\r\n");
}

inline std::vector<std::string> lines_of(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

/// The good board with one change of DAYGEM.CFG.
inline std::function<void(ScratchBoard&)> good_board_with(const std::string& target_file, const std::string& source_dir,
                                                          const std::string& target_dir,
                                                          const std::vector<std::string>& entries = {"DAY1.BBS",
                                                                                                     "DAY2.BBS"},
                                                          const std::function<void(ScratchBoard&)>& more = nullptr) {
  return [=](ScratchBoard& board) {
    make_good_board(board);
    std::string text = config(source_dir, target_dir, std::to_string(entries.size()), entries);
    std::string head = "WELCOME1.BBS\r\n";
    text.replace(text.find(head), head.size(), target_file + "\r\n");
    board.write("DAYGEM.CFG", text);
    if (more) more(board);
  };
}

inline void make_fifo(ScratchBoard& board, const std::string& name) {
  std::filesystem::remove(board.path() + "/" + name);
  ASSERT_EQ(::mkfifo((board.path() + "/" + name).c_str(), 0644), 0);
}

/// A good board with a DAYGEM.HOL that moves, adds and removes, and a line it can't read.
inline void make_holiday_file_board(ScratchBoard& board) {
  make_good_board(board);
  board.write("daygem.hol",
              "; our board\r\n"
              "EAST EASTER\r\n"
              "ANNI 06-01 ANNI1.BBS ANNI2.BBS ; our anniversary\r\n"
              "THAN 4 THUR NOV\r\n"
              "XMAS OFF\r\n");
  board.write("HOLIDAY/ANNI1.BBS", "ANNI1\r\nscreen\r\n");
}

/// A holiday's screen name in DAYGEM.HOL that climbs to /etc/passwd, as DOS writes it.
inline const std::string climbing_holiday_screen = "..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\ETC\\PASSWD";

/// The good board whose one screen of the list, and 03-02's holiday screen,
/// climb out of the screen directory to /etc/passwd.
inline void climbing_board(ScratchBoard& board) {
  make_good_board(board);
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "1", {"../../../../../../../../../../../../etc/passwd"}));
  board.write("DAYGEM.HOL", "SEC 03-02 " + climbing_holiday_screen + "\r\n");
}

}  // namespace daygem::testing
