// The year as a table of the screens the run installs, and one day's choice.
#pragma once

#include <string_view>

#include "check/config_check.h"
#include "console/console.h"
#include "platform/platform.h"

namespace daygem {

/// A line for each holiday of `year` and one for the other days. False when
/// some date would end the run with a fatal report.
bool print_plan(Console& console, FileSystem& files, const ConfigReading& reading, int year);

/// The choice on `month_day` ("03-02"): the holiday screen, or for an ordinary
/// day the list with each entry's share of the draws. False as for the plan.
bool print_day(Console& console, FileSystem& files, const ConfigReading& reading, std::string_view month_day);

}  // namespace daygem
