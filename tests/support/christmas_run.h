// What the whole-program tests expect of a run on Christmas 1992: the credit
// it stamps, the moment its clock is frozen at, yesterday's screen, and a
// screen as the stamp leaves it.
#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace daygem::testing {

inline const std::string credit = "DayGem Ver1.2 Holiday Screen Swapper by Quenlor";
inline const std::string christmas = "1992-12-25 12:00:00.00";
inline const std::string old_display = "OLD SCRN1\r\nyesterday\r\n";

/// `screen` with the credit over line 1 from its tenth byte (after a line 1
/// shorter than that).
inline std::string stamped(const std::string& screen) {
  std::size_t end = screen.find("\r\n");
  return screen.substr(0, std::min<std::size_t>(end, 9)) + credit + screen.substr(end);
}

/// A file's bytes; empty when it can't be read.
inline std::string text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace daygem::testing
