// Christmas boards in memory for the run's unit tests: the display file
// alone, or with plain-text and RIP forms, and the screens a stopped or
// failed run may leave.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/memory/memory_platform.h"
#include "support/christmas_run.h"
#include "support/memory_board.h"

namespace daygem::run_test {

using testing::credit;
using testing::old_display;

/// A Christmas board in memory, without COMSPEC: the built-in COPY copies.
struct MemoryBoard {
  MemoryPlatform memory;
  MemoryBoard() {
    memory.console = MemoryConsole({80, 25}, false);
    testing::BoardConfig config;
    config.board = "OWL";
    config.sysop = "JANE";
    config.screen_dir = "H\\";
    config.display_dir = "D\\";
    config.count = "0";
    put_board(memory.files, testing::christmas_board(config, "XMAS 1992\r\nxmas\r\n", "DEFAULT12\r\ndefault\r\n"));
  }
  std::string& display() { return memory.files.files["D\\WELCOME1.BBS"]; }
  /// How many copies the built-in COPY reported done.
  int copies() const {
    int count = 0;
    const std::string& out = memory.console.stdout_bytes;
    for (std::size_t at = out.find("1 file(s) copied."); at != std::string::npos;
         at = out.find("1 file(s) copied.", at + 1))
      ++count;
    return count;
  }
};

/// What the board may show after a run stopped or failed anywhere: one of
/// these, never a part of one.
inline std::vector<std::string> whole_screens() {
  return {old_display,
          "OLD SCRN1" + credit + "\r\nyesterday\r\n",
          "XMAS 1992\r\nxmas\r\n",
          "XMAS 1992" + credit + "\r\nxmas\r\n",
          "DEFAULT12\r\ndefault\r\n",
          "DEFAULT12" + credit + "\r\ndefault\r\n"};
}

/// The board's files but for the display file, which must be one of whole_screens().
inline void expect_whole(MemoryBoard& board, const std::string& label) {
  const std::vector<std::string> whole = whole_screens();
  EXPECT_NE(std::find(whole.begin(), whole.end(), board.display()), whole.end()) << label << ": " << board.display();
}

/// The Christmas board with plain-text and RIP forms of its screens and of
/// its display file; the default screen has a plain-text form only.
struct SetBoard : MemoryBoard {
  SetBoard() {
    display() = old_display;
    memory.files.files["H\\XMAS.ASC"] = "XMAS 1992\r\nplain xmas\r\n";
    memory.files.files["H\\XMAS.RIP"] = "!|*xmas rip\r\n";
    memory.files.files["H\\DAYGEM.ASC"] = "DEFAULT12\r\nplain default\r\n";
    memory.files.files["D\\WELCOME1.ASC"] = "old plain\r\n";
    memory.files.files["D\\WELCOME1.RIP"] = "!|*old rip\r\n";
  }
  /// What the display file's sibling shows, through links; empty when it holds no bytes.
  std::string sibling(const std::string& extension) {
    const std::string* bytes = memory.files.find("D\\WELCOME1." + extension);
    return bytes ? *bytes : "";
  }
  const std::string& out() const { return memory.console.stdout_bytes; }
};

inline const std::vector<std::string> asc_and_rip = {"ASC", "RIP"};
inline const std::string xmas_installed = "XMAS 1992" + credit + "\r\nxmas\r\n";

}  // namespace daygem::run_test
