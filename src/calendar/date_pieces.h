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

/// A date as it is written on the command line, in DAYGEM.HOL and by the
/// clock: its month and day, and its year when one is written. The numbers
/// are as written, not yet judged.
struct WrittenDate {
  unsigned month = 0;
  unsigned day = 0;
  std::optional<int> year;
  std::size_t length = 0;  // of its text
};
/// The date written at `at` of `text`: "12-25", "2027-12-25", or where
/// `year_last` is given "12-25-2027"; no letter or digit may follow it.
/// Empty for any other text.
std::optional<WrittenDate> written_date_at(std::string_view text, std::size_t at = 0, bool year_last = false);
/// The year of four digits that `text` is; empty for any other text.
std::optional<int> written_year(std::string_view text);
/// The year a date of ten characters writes first ("2027-") or last
/// ("-2027"), whatever its month and day: a year out of range is told as
/// such before they are judged.
std::optional<int> written_date_year(std::string_view text);

/// The date of month_day ("12-25") in year_text ("1992"); empty unless both
/// are digits in that form and name a day of the calendar.
std::optional<std::chrono::year_month_day> calendar_date(std::string_view month_day, std::string_view year_text);
/// "12-25".
std::string month_day_text(std::chrono::year_month_day date);
/// As the clock gives it: "12-25-1992".
std::string date_text(std::chrono::year_month_day date);

}  // namespace daygem
