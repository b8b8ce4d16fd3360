// Today's date cut into the pieces the run shows and looks up.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace daygem {

struct DatePieces {
  std::string month_day;  // "12-25"
  std::string year_text;  // "1992"
};

/// The pieces of the clock's "12-25-1992"; a short text gives what it has.
DatePieces split_date(std::string_view date_text);
/// "DECEMBER" from the month digits of "12-25"; empty for no month 1 to 12.
std::string month_name(std::string_view month_day);
/// The two day digits of "12-25".
std::string day_text(std::string_view month_day);

/// The date of month_day ("12-25") in year_text ("1992"); empty unless both
/// are digits in that form and name a day of the calendar.
std::optional<std::chrono::year_month_day> calendar_date(std::string_view month_day, std::string_view year_text);
/// "12-25".
std::string month_day_text(std::chrono::year_month_day date);
/// As the clock gives it: "12-25-1992".
std::string date_text(std::chrono::year_month_day date);

}  // namespace daygem
