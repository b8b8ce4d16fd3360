// The screens the run may install on one day, each with when it does, and
// the bytes the display file then holds: the copy, stamped in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/board.h"
#include "check/config_reading.h"
#include "check/day_choice.h"
#include "platform/platform.h"

namespace daygem {

struct DayScreen {
  ScreenCheck screen;      // the file the run installs; for a fatal entry, the one that fails
  std::string when;        // "drawn 33.3% of the day: line 7 of DAYGEM.CFG"
  std::int32_t times = 0;  // of the times_of_day that install it
  bool fatal = false;      // neither it nor DAYGEM.BBS installs: the run ends with a fatal report
};

/// The screens of `month_day` ("12-25") in `year`, holidays as DAYGEM.HOL
/// leaves them: the day's own in order, then DAYGEM.BBS for the draws and
/// screens it stands in for; each screen drawn from has its own line.
std::vector<DayScreen> day_screens(FileSystem& files, const ConfigReading& reading, int year,
                                   std::string_view month_day);

/// How many of the day's times draw each of `names`, drawn as the list is.
std::vector<DrawShare> draws_among(const std::vector<std::string>& names);

}  // namespace daygem
