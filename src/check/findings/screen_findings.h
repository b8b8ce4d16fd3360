// What the check finds of the board's screens: the ordinary days', the
// default screen, the holidays', their first lines and their copy commands.
#pragma once

#include "check/findings/findings.h"
#include "check/model/board.h"
#include "check/model/plan.h"

namespace daygem {

/// A screen that a broken screen directory keeps from the run: told under the directory, not by itself.
bool lost_to(int open_error, bool directory_broken);

void report_ordinary_days(const Board& board, const DayScreens& ordinary, bool directory_broken, Findings& findings);
void report_default(const Board& board, const DayScreens& ordinary, bool directory_broken, Findings& findings);
void report_holidays(const Board& board, bool directory_broken, Findings& findings);
void report_first_lines(const Board& board, Findings& findings);
void report_commands(const Board& board, const DayScreens& ordinary, Findings& findings);

}  // namespace daygem
