#include "check/country_calendars.h"

#include "text/ascii.h"

namespace daygem {

const CountryCalendar* find_country_calendar(std::string_view code) {
  for (const CountryCalendar& calendar : country_calendars())
    if (same_ignoring_case(calendar.code, code)) return &calendar;
  return nullptr;
}

std::string country_list() {
  std::string list;
  for (const CountryCalendar& calendar : country_calendars()) {
    if (!list.empty()) list += ", ";
    list += std::string(calendar.code) + " " + std::string(calendar.country);
  }
  return list;
}

}  // namespace daygem
