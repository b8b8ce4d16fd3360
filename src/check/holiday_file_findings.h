// DAYGEM.HOL as the check reports it: the lines the run skips, lines that
// change nothing, and holidays that meet on one day in the years ahead.
#pragma once

#include <chrono>

#include "calendar/holiday_calendar.h"
#include "calendar/holiday_file.h"
#include "check/findings.h"

namespace daygem {

/// How many years ahead, from this one, the check looks for holidays that meet.
inline constexpr int meeting_years = 10;

void report_holiday_file(const HolidayFile& file, const HolidayCalendar& calendar, std::chrono::year this_year,
                         Findings& findings);

}  // namespace daygem
