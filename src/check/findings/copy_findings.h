// What the check finds of what the copy meets: the first lines the stamp
// cuts, and the copy commands' lengths.
#pragma once

#include "check/findings/findings.h"
#include "check/model/board.h"
#include "check/model/plan.h"

namespace daygem {

void report_first_lines(const Board& board, Findings& findings);
void report_commands(const Board& board, const DayScreens& ordinary, Findings& findings);

}  // namespace daygem
