// A board in the in-memory file system, for the unit tests.
#pragma once

#include <string>
#include <vector>

#include "platform/memory/memory_platform.h"
#include "support/board_files.h"

namespace daygem {

/// Puts the board's files into `files`, beside what is there.
inline void put_board(MemoryFileSystem& files, const testing::BoardFiles& board) {
  for (const auto& [name, bytes] : board.files()) files.files[name] = bytes;
}

namespace check_test {

using testing::holiday_codes;

/// The check's board: two screens for ordinary days.
inline testing::BoardConfig check_board_config(const std::string& count = "2",
                                               const std::vector<std::string>& entries = {"SPRING1.BBS",
                                                                                          "SUMMER1.BBS"}) {
  testing::BoardConfig config;
  config.count = count;
  config.entries = entries;
  return config;
}

inline std::string board_config(const std::string& count = "2",
                                const std::vector<std::string>& entries = {"SPRING1.BBS", "SUMMER1.BBS"}) {
  return check_board_config(count, entries).text();
}

/// Every screen in place, the display file too.
inline void make_board(MemoryFileSystem& files) {
  put_board(files, testing::BoardFiles(check_board_config()).every_screen().display("yesterday\r\n"));
}

}  // namespace check_test
}  // namespace daygem
