// DAYGEM.HOL, the board's own holiday dates: lines that move, add and
// turn off holidays of the built-in table. The file is optional, and a
// line that can't be read leaves the rest in force.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_rule.h"
#include "platform/platform.h"

namespace daygem {

inline constexpr const char* holiday_file_name = "DAYGEM.HOL";
/// Far beyond any real holiday list; an endless device stops here.
inline constexpr std::size_t max_holiday_file = std::size_t{256} << 10;
inline constexpr std::size_t max_code_length = 8;

/// A line that reads: CODE WHEN [years] [MOVE ...] [OBSERVED|SUBSTITUTE ...|DAYOFF ...] [SIGHTED] [SCREEN ...],
/// or CODE OFF.
struct HolidayLine {
  int line = 0;      // 1-based, as an editor counts them
  std::string code;  // in upper case
  bool off = false;
  DateRule date;                     // unless off
  std::string date_text;             // as written
  std::vector<std::string> screens;  // as written; none: CODE.BBS
  std::string comment;               // after ';', without its blanks
  DayOffRule day_off;                // a single day's OBSERVED, SUBSTITUTE or DAYOFF
  /// SIGHTED: the country starts the months at the new moon's sighting, so
  /// the calendar's days are those expected.
  bool sighted = false;
};

struct HolidayLineError {
  int line = 0;
  std::string text;    // the line, without its line end
  std::string reason;  // "EASTR is not a date: ..."
};

struct HolidayFile {
  enum class State { missing, unreadable, too_large, not_a_file, read };
  State state = State::missing;
  FileFault fault = FileFault::none;  // why it is missing or unreadable
  std::vector<HolidayLine> holidays;  // in line order
  std::vector<HolidayLineError> errors;
  int lines = 0;  // counted to the end of the text
  /// The first line that reads TABLE OFF, 0 for none: the built-in table
  /// is switched off, and only the file's lines count.
  int table_off_line = 0;
  /// The country its first line names, as a country's calendar opens:
  /// "; DAYGEM.HOL: the holidays of Sweden, ..."; empty where it names none.
  std::string country;
  bool table_off() const { return table_off_line > 0; }
};

/// The lines of the file's text: CR LF or LF alone ends a line, ';' starts a
/// comment, a Ctrl-Z ends the text, a UTF-8 byte-order mark is skipped.
HolidayFile read_holiday_text(std::string_view bytes);

/// DAYGEM.HOL in the current directory, through the file system, never more
/// than max_holiday_file bytes of it. Never fails: a file that is missing,
/// can't be read, is too large or is no file (a FIFO, a device) says so in
/// its state and holds no lines.
HolidayFile read_holiday_file(FileSystem& files);

}  // namespace daygem
