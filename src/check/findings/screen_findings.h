// What the check finds of the board's screens: the ordinary days', the
// default screen, the holidays'.
#pragma once

#include <chrono>

#include "check/findings/findings.h"
#include "check/model/board.h"
#include "check/model/plan.h"

namespace daygem {

/// Some day, or some time of an ordinary day, wants a screen that can't be installed.
bool fallback_needed(const Board& board, const DayScreens& ordinary);

/// A screen that a broken screen directory keeps from the run: told under the directory, not by itself.
bool lost_to(int open_error, bool directory_broken);

void report_ordinary_days(const Board& board, const DayScreens& ordinary, bool directory_broken, Findings& findings);
void report_default(const Board& board, const DayScreens& ordinary, bool directory_broken, Findings& findings);
/// `today`: the first of the days a faulty screen is told to touch.
void report_holidays(const Board& board, std::chrono::year_month_day today, bool directory_broken, Findings& findings);
/// The days of the twelve months from `today` whose holiday has none of its
/// screens there, so that the run installs the next holiday's of the day
/// instead: a warning for each screen so missed, with its days.
void report_passed_over(const Board& board, std::chrono::year_month_day today, Findings& findings);

}  // namespace daygem
