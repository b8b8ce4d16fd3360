// The calendars besides the Gregorian one that DAYGEM.HOL dates holidays by
// ("15 NISAN", "1 SHAWWAL", "1 FARVARDIN", "CHINESE 01-01"): each a name, the words of its
// months, and its conversion to and from the days of <chrono>.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace daygem {

/// A date of another calendar. `leap` marks a month a leap year adds: the
/// Hebrew Adar I, the leap month of a lunisolar calendar.
struct OtherDate {
  int year = 0;
  unsigned month = 1;
  bool leap = false;
  unsigned day = 1;
};

/// A word a line names a month by, "TISHRI", and the month it is.
struct CalendarMonth {
  std::string_view word;
  unsigned month = 1;
  bool leap = false;
};

struct OtherCalendar {
  std::string_view name;  // its word on a line, "HEBREW"
  std::span<const CalendarMonth> months;
  /// Whether its month words alone name it; otherwise its name comes first, "TABULAR 1 SHAWWAL".
  bool months_name_it = true;
  /// Whether a country may start its months at the sighting of the new moon instead.
  bool sighted = false;
  /// The day of `month` and `day` in its year `year`; empty where that year lacks it.
  std::optional<std::chrono::sys_days> (*day_of)(int year, unsigned month, bool leap, unsigned day);
  OtherDate (*date_of)(std::chrono::sys_days day);
  /// "1 Tishri 5788", as a plan shows it.
  std::string (*date_words)(std::chrono::sys_days day);
};

/// Every calendar a line may date by; a DayRule names one by its place here.
std::span<const OtherCalendar> other_calendars();

enum class CalendarId : unsigned char { hebrew, islamic, tabular_islamic, persian, chinese, korean, vietnamese };
const OtherCalendar& other_calendar(CalendarId id);

/// The Umm al-Qura calendar's published range: outside it, the tabular calendar stands in.
inline constexpr int umm_al_qura_first_year = 1343;
inline constexpr int umm_al_qura_last_year = 1500;

}  // namespace daygem
