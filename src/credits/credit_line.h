// The program's credit on the first line of a display file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/version.h"
#include "textfile/text_file.h"

namespace daygem {

inline constexpr std::string_view credit_text = "DayGem Ver" DAYGEM_VERSION " Holiday Screen Swapper by Quenlor";
/// How many leading characters of line 1 survive the stamp.
inline constexpr std::size_t credit_keep = 9;

/// How many bytes of line 1 the stamp keeps before its credit. `line_one`
/// is the line's text as the channel reads it, up to its CR, LF or end. The
/// first nine bytes are kept, stretched to the end of a code the cut would
/// split when that code ends in line 1: an ANSI escape sequence (ESC [ up to
/// its final byte, or ESC, intermediates and a final byte), a Ctrl-A pair
/// (0x01 and one byte), a WWIV heart code (0x03 and one byte), a pipe code
/// (| and two digits), a PCBoard @X code (@X and two hex digits) or an @...@
/// macro (capitals, digits and colons, at most 32, between two @). A code
/// that only the credit's first letters would end (a lone ^A before its D)
/// is left out whole. A line that already ends with the credit keeps what
/// stood before it: stamping twice is stamping once. What the check
/// predicts is this, too.
std::size_t stamp_keeps(std::string_view line_one);

/// Line 1 as the stamp leaves it: what stamp_keeps keeps, then the credit
/// text, and CR LF when no line end follows.
std::string stamped_line_one(std::string_view line_one, bool line_end_follows);

/// Reads line 1 of the file open on `file` (error 62 when there is none)
/// and gives it stamped; the channel then stands where the rest begins,
/// which the stamp keeps byte for byte.
std::string stamp_line_one(TextFile& file);

/// A whole screen as a run installs it: byte for byte what stamp_credits
/// leaves on the disk, made in memory. Raises what the stamp raises (62 for
/// a screen with no line 1, 5 for a line 1 over 32767 bytes).
std::string stamped_screen(std::string_view screen);

}  // namespace daygem
