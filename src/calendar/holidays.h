// The built-in holiday table.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace daygem {

struct TableHoliday {
  std::string_view date_key;  // MM-DD, as the date text begins
  std::string_view code;      // the screen file's stem
  std::string_view name;      // empty where the code's meaning is unknown
  /// The DAYGEM.HOL date that puts it on its own day in every year ("4 THU NOV");
  /// empty for a fixed date.
  std::string_view own_date;
  /// The table's date falls a month before the day (LABO, AUTU).
  bool month_early = false;
};

/// The 34 entries, in calendar order.
std::span<const TableHoliday> holiday_table();

/// The entry of `code` ("XMAS"), or nullptr.
const TableHoliday* table_holiday(std::string_view code);

/// The four-letter code of the holiday on `month_day` ("12-25" gives "XMAS"),
/// or the empty text.
std::string find_holiday(std::string_view month_day);

}  // namespace daygem
