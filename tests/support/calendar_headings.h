// The headings of a country's calendar in examples/calendars: what each
// says of the lines under it, for the tests that check them against others'
// lists of holidays.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/holiday_calendar.h"
#include "calendar/holiday_file.h"
#include "platform/platform.h"
#include "support/iso_day.h"

namespace daygem {

/// A country's standard time, where its equinoxes fall: Japan's spring
/// equinox day is the day of the equinox in Tokyo, not in London.
class CountryZone : public Clock {
 public:
  explicit CountryZone(std::chrono::minutes offset) : offset_(offset) {}
  std::string date_text() override { return "01-01-2000"; }
  std::int32_t hundredths_since_midnight() override { return 0; }
  std::chrono::local_seconds local_time(std::chrono::sys_seconds utc) override {
    return std::chrono::local_seconds{utc.time_since_epoch() + offset_};
  }
  std::optional<std::chrono::weekday> first_weekday() override { return std::nullopt; }

 private:
  std::chrono::minutes offset_;
};

/// The zone a country's calendar is worked out in; none (UTC) for the
/// countries whose lines name no equinox of their own law.
inline Clock* country_zone(const std::string& country) {
  static CountryZone east_asia_9{std::chrono::hours{9}}, east_asia_8{std::chrono::hours{8}};
  if (country == "JP" || country == "KR") return &east_asia_9;
  if (country == "CN" || country == "HK" || country == "TW") return &east_asia_8;
  return nullptr;
}

/// What the heading a line stands under says of its holiday.
enum class Scope {
  none,      // under no heading
  country,   // "; Public holidays": a public holiday of the whole country
  regions,   // "; Holidays of some states:" (regions, cantons, provinces...)
  observed,  // "; Observances": no public holiday
};

inline const char* scope_name(Scope scope) {
  switch (scope) {
    case Scope::country: return "a public holiday";
    case Scope::regions: return "a holiday of some regions";
    case Scope::observed: return "an observance";
    case Scope::none: break;
  }
  return "under no heading";
}

/// The lines of `text`, without their CR LF or LF.
inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

/// The scope of each line of `text` by the heading above it. A heading is a
/// comment that opens a block after a blank comment; the other comments are
/// notes and change nothing.
inline std::vector<Scope> line_scopes(const std::string& text) {
  std::vector<Scope> scopes{Scope::none};  // 1-based
  Scope scope = Scope::none;
  bool after_blank = false;
  for (const std::string& line : split_lines(text)) {
    bool comment = !line.empty() && line.front() == ';';
    if (comment && after_blank) {
      if (line.rfind("; Public holidays", 0) == 0)
        scope = Scope::country;
      else if (line.rfind("; Holidays of some ", 0) == 0)
        scope = Scope::regions;
      else if (line.rfind("; Observances", 0) == 0)
        scope = Scope::observed;
    }
    after_blank = line == ";";
    scopes.push_back(scope);
  }
  return scopes;
}

/// The days from `first` to `last` (years) of the calendar `text`'s lines under
/// headings of `scope`, by DayGem's calendar: date, then the lines' codes.
inline std::map<std::string, std::vector<std::string>> days_under(const std::string& text, Scope scope, int first,
                                                                  int last, Clock* zone = nullptr) {
  HolidayFile file = read_holiday_text(text);
  std::vector<Scope> scopes = line_scopes(text);
  HolidayCalendar calendar = holiday_calendar(file, zone);
  std::map<std::string, std::vector<std::string>> days;
  for (int y = first; y <= last; ++y) {
    std::chrono::sys_days day{std::chrono::year{y} / 1 / 1};
    for (const std::vector<const Holiday*>& on : holidays_of_year(calendar, std::chrono::year{y})) {
      for (const Holiday* holiday : on)
        if (holiday->from_file() && scopes.at(holiday->line) == scope)
          days[testing::iso_day(day)].push_back(holiday->code);
      day += std::chrono::days{1};
    }
  }
  return days;
}

}  // namespace daygem
