#include "check/views/day_words.h"

#include "calendar/date_pieces.h"
#include "check/findings/findings.h"
#include "check/findings/words.h"
#include "check/model/day_choice.h"

namespace daygem {

std::string line_names_words(const Holiday& holiday, std::string_view line) {
  return std::string(line) + std::to_string(holiday.line) +
         (holiday.screens.empty() ? " keeps its table day" : " names its screens");
}

std::string holiday_label(const PlanHoliday& planned, std::optional<std::chrono::year_month_day> on) {
  const Holiday& holiday = *planned.holiday;
  std::string label = holiday.code;
  if (!holiday.name.empty()) label += " " + holiday.name;
  if (planned.origin == HolidayOrigin::moved) label += ", moved by line " + std::to_string(holiday.line);
  if (planned.origin == HolidayOrigin::file) label += ", added by line " + std::to_string(holiday.line);
  if (planned.origin == HolidayOrigin::named) label += ", " + line_names_words(holiday, "line ");
  if (std::string other = on ? other_date_words(holiday, std::chrono::sys_days{*on}) : ""; !other.empty())
    label += " (" + other + ")";
  return label;
}

std::string passed_over_words(const DayScreens& kind) {
  const std::string& code = kind.holiday->holiday->code;
  std::string taken = kind.drawn ? "the screens" : shown(kind.shares.front().wanted->name);
  return "missing: " + taken + " of " + kept_together(code, "instead");
}

std::string_view weekday_of(std::chrono::year_month_day date) { return weekday_name(date); }

std::string dated(std::chrono::year_month_day date) { return std::string(weekday_of(date)) + " " + date_text(date); }

std::string random_of(const ScreenConfig& config) { return "random of " + count_text(config.random_count); }

std::string count_rule(const ConfigReading& reading) {
  return "the count on line " + std::to_string(reading.line_of(ConfigField::random_count)) + " is " +
         count_text(reading.config.random_count);
}

}  // namespace daygem
