// What the check finds on the board, in the order the report tells it: the
// directories first, as a broken one accounts for every name in it.
#pragma once

#include "check/board.h"
#include "check/findings.h"
#include "check/plan.h"

namespace daygem {

/// `ordinary`: what the ordinary days install, from the plan.
void report_board(const Board& board, const DayScreens& ordinary, Findings& findings);

}  // namespace daygem
