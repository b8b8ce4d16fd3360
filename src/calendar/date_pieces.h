// Today's date cut into the pieces the run shows and looks up.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/run_state.h"

namespace daygem {

/// month_day ("12-25") and year_text ("1992") from "12-25-1992".
void split_date(std::string_view date_text, RunState& state);
/// month_name from the month digits of month_day; left as it was for no month 1 to 12.
void name_month(RunState& state);
/// day_text: the two day digits of month_day.
void take_day(RunState& state);

/// The date of month_day ("12-25") in year_text ("1992"); empty unless both
/// are digits in that form and name a day of the calendar.
std::optional<std::chrono::year_month_day> calendar_date(std::string_view month_day, std::string_view year_text);
/// "12-25".
std::string month_day_text(std::chrono::year_month_day date);
/// As the clock gives it: "12-25-1992".
std::string date_text(std::chrono::year_month_day date);

}  // namespace daygem
