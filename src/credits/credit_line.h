// The program's credit on the first line of a display file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace daygem {

inline constexpr std::string_view credit_text = "DayGem Ver1.2 Holiday Screen Swapper by Quenlor";
/// How many leading characters of line 1 survive the stamp.
inline constexpr std::size_t credit_keep = 9;

/// The display file's bytes with line 1 stamped and nothing else changed.
/// Line 1 ends at the first CR, LF or Ctrl-Z; its first nine characters
/// (NUL bytes dropped, as a DOS reader drops them) are followed by the
/// credit text. Every byte from line 1's end on stays as it was; a line 1
/// with no line end after it gets CR LF. Stamping a stamped file changes
/// nothing.
std::string stamp_first_line(std::string_view screen);

}  // namespace daygem
