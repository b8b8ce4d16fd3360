// The table's holidays that move from year to year, put on their own days
// by DAYGEM.HOL lines: what daygem-check suggests and writes.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/holiday_file.h"
#include "calendar/holidays.h"

namespace daygem {

/// The table's entries with a day of their own, in table order.
std::vector<const TableHoliday*> moving_holidays();

/// The DAYGEM.HOL line that puts `entry` on its own day: "KING 3 MON JAN".
std::string own_date_line(const TableHoliday& entry);

/// Its own day in `year`; empty where the year lacks one.
std::optional<std::chrono::year_month_day> own_day(const TableHoliday& entry, std::chrono::year year,
                                                   Clock* zone = nullptr);

/// Whether a line of `file` dates `code` or turns it off: the board has
/// chosen, and its table date is no oversight.
bool file_handles(const HolidayFile& file, std::string_view code);

/// The moving holidays that no line of `file` handles.
std::vector<const TableHoliday*> unhandled_holidays(const HolidayFile& file);

/// A whole DAYGEM.HOL, CR LF line ends, commented: a line for each moving holiday.
std::string own_dates_file_text();

/// The line as that file writes it, its name as a comment.
std::string own_date_file_line(const TableHoliday& entry);

}  // namespace daygem
