// DAYGEM.HOL as the check reports it: the lines the run skips, lines that
// change nothing, and holidays that meet on one day in the years ahead.
#pragma once

#include <chrono>

#include "calendar/holiday_calendar.h"
#include "calendar/holiday_file.h"
#include "check/findings/findings.h"

namespace daygem {

/// How many years ahead, from this one, the check looks for holidays that meet.
inline constexpr int meeting_years = 10;

/// `today`: the first day the holidays that meet are told of.
void report_holiday_file(const HolidayFile& file, const HolidayCalendar& calendar, std::chrono::year_month_day today,
                         Findings& findings);

/// The table's holidays that, in the twelve months from `today`, keep a 1992
/// date that misses their own day because a DAYGEM.HOL present has no line
/// for them: one warning, each with the line that moves it. Without the file,
/// one note of them all, as such a board may keep the table's dates on purpose.
void report_table_dates(const HolidayFile& file, std::chrono::year_month_day today, Findings& findings,
                        Clock* zone = nullptr);

}  // namespace daygem
