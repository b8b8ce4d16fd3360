// The countries' calendars that ship with the program (examples/calendars,
// built in at build time): what --write-calendar XX writes.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace daygem {

struct CountryCalendar {
  std::string_view code;     // "SE"
  std::string_view country;  // "Sweden"
  std::string_view text;     // a whole DAYGEM.HOL, CR LF line ends
};

/// Every country's, by code.
std::span<const CountryCalendar> country_calendars();

/// The calendar of `code` in any letter case; none for a code it lacks.
const CountryCalendar* find_country_calendar(std::string_view code);

/// The day `country` ("Sweden", as a calendar's first line names it) starts
/// its weeks on; none for a country without a calendar here.
std::optional<std::chrono::weekday> country_first_weekday(std::string_view country);

/// "AT Austria, AU Australia, ...": the codes it knows, for a message.
std::string country_list();

}  // namespace daygem
