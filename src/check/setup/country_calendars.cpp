#include "check/setup/country_calendars.h"

#include "text/ascii.h"

namespace daygem {

const CountryCalendar* find_country_calendar(std::string_view code) {
  for (const CountryCalendar& calendar : country_calendars())
    if (same_ignoring_case(calendar.code, code)) return &calendar;
  return nullptr;
}

std::optional<std::chrono::weekday> country_first_weekday(std::string_view country) {
  for (const CountryCalendar& calendar : country_calendars()) {
    if (calendar.country != country) continue;
    // Where the country's own printed calendars open the week on Sunday, or
    // on Saturday (as the locales of the countries have it).
    constexpr std::string_view from_sunday[] = {"BR", "CA", "CO", "HK", "ID", "IL", "IN", "JP", "KE",
                                                "KR", "MX", "PH", "SA", "SG", "TH", "TW", "US", "ZA"};
    constexpr std::string_view from_saturday[] = {"EG", "IR"};
    for (std::string_view code : from_sunday)
      if (calendar.code == code) return std::chrono::Sunday;
    for (std::string_view code : from_saturday)
      if (calendar.code == code) return std::chrono::Saturday;
    return std::chrono::Monday;
  }
  return std::nullopt;
}

std::string country_list() {
  std::string list;
  for (const CountryCalendar& calendar : country_calendars()) {
    if (!list.empty()) list += ", ";
    // A list names the country without its article: "US United States".
    std::string_view country = calendar.country;
    if (country.starts_with("the ")) country.remove_prefix(4);
    list += std::string(calendar.code) + " " + std::string(country);
  }
  return list;
}

}  // namespace daygem
