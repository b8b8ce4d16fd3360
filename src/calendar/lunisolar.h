// The Chinese lunisolar calendar and its Korean and Vietnamese siblings:
// the same rules, each worked out in its country's own time.
#pragma once

#include <chrono>
#include <optional>

namespace daygem {

enum class Lunisolar { chinese, korean, vietnamese };

struct LunarDate {
  int year;  // the Gregorian year its month 1 begins in
  unsigned month;
  bool leap;
  unsigned day;
};

/// The lunar years these calendars are worked out for; every day of the
/// Gregorian years 1900 to 2100 is in one of them.
constexpr int first_lunar_year = 1899;
constexpr int last_lunar_year = 2100;

/// The day of `day` of month `month` (a leap month where `leap`) of lunar
/// `year`; empty where the year has no such month or the month no such day,
/// and for years out of range.
std::optional<std::chrono::sys_days> lunar_day(Lunisolar calendar, int year, unsigned month, bool leap, unsigned day);

/// The lunar date of `day`; outside the range, month and day 0.
LunarDate lunar_date_of(Lunisolar calendar, std::chrono::sys_days day);

}  // namespace daygem
