// The whole-program tests of daygem on a sample board: the lines a run
// prints, and the board they are printed for.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/board_files.h"
#include "support/christmas_run.h"
#include "support/scratch_board.h"

namespace daygem::testing {

inline const std::string copied = "        1 file(s) copied.\r\n";
inline const std::string stamping = "One moment please...\r\nAdding credits to file...\r\n";

// Through a real interpreter COPY reports in its own words: the program's own
// lines are compared exactly, the command's reports are left out.
inline std::string program_lines(const std::string& output) {
  return real_interpreter() ? without_copy_reports(output) : output;
}

inline std::string config(const std::string& source_dir, const std::string& target_dir, const std::string& count,
                          const std::vector<std::string>& entries) {
  return BoardConfig{.screen_dir = source_dir, .display_dir = target_dir, .count = count, .entries = entries}.text();
}

inline std::string greeting_and_list(const std::vector<std::string>& entries, const std::string& count,
                                     const std::string& date_line) {
  std::string text =
      "Welcome SYSOP JANE from THE NIGHT OWL.\r\n"
      "This is DayGem 1.2, the screen swapper for holidays.\r\n"
      "Created for Wildcat! BBS's by Quenlor. 1992.\r\n"
      "\r\n"
      "Analyzing Today's date, one moment.\r\n"
      "\r\n " +
      count + "  Files to randomly swap when it is a non-holiday\r\n\r\nThose files are:\r\n";
  for (const std::string& entry : entries) text += entry + "\r\n";
  return text + "\r\n" + date_line + "\r\n";
}

/// A board laid out like the sample configuration, with relative directories.
struct SampleBoard {
  ScratchBoard board;
  std::vector<std::string> entries = {"SPRING1.BBS", "SUMMER1.BBS"};
  SampleBoard() {
    board.write(
        christmas_board({.count = "2", .entries = entries}, "XMAS 1992 old credit\r\nMerry Christmas\r\n\x1b[0m\r\n")
            .screen("SPRING1.BBS", "SPRING 92\r\nspring\r\n")
            .screen("SUMMER1.BBS", "SUMMER 92\r\nsummer\r\n")
            .display("yesterday's screen\r\n"));
  }
};

/// Every file but the display file is as it was.
inline void expect_screens_unchanged(const ScratchBoard& board, std::map<std::string, std::string> before) {
  auto after = board.snapshot();
  before.erase("DISP/WELCOME1.BBS");
  after.erase("DISP/WELCOME1.BBS");
  EXPECT_EQ(after, before);
}

}  // namespace daygem::testing
