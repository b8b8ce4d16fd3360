// How the plan's days read in the views: dates, holidays and the count.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "check/model/config_reading.h"
#include "check/model/plan.h"

namespace daygem {

/// For a line that dates a table's code on the table's own day: "line 2
/// names its screens", as `line` begins it.
std::string line_names_words(const Holiday& holiday, std::string_view line);

/// "EAST Easter, moved by line 2", "XMAS Christmas, line 1 names its
/// screens", "ZEPH".
/// On a day, a holiday of another calendar adds its date there: "PESA
/// Passover, added by line 1 (15 Nisan 5786)".
std::string holiday_label(const PlanHoliday& holiday, std::optional<std::chrono::year_month_day> on = std::nullopt);

/// What a day's screens come to for a holiday it passes over, none of whose
/// screens is there: "missing: ADV24.BBS of ADVE instead".
std::string passed_over_words(const DayScreens& kind);

/// "Fri".
std::string_view weekday_of(std::chrono::year_month_day date);

/// "Fri 12-25-1993".
std::string dated(std::chrono::year_month_day date);

/// "random of 3".
std::string random_of(const ScreenConfig& config);

/// "the count on line 6 is 0".
std::string count_rule(const ConfigReading& reading);

}  // namespace daygem
