// What the check finds on the board, in the order the report tells it: the
// directories first, as a broken one accounts for every name in it.
#pragma once

#include <chrono>

#include "check/findings/findings.h"
#include "check/model/board.h"
#include "check/model/plan.h"

namespace daygem {

/// With --config: the directory the board's names and DAYGEM.HOL are read
/// from, which is the current one, not the configuration's own.
void report_names_read_from(const Board& board, Findings& findings);

/// `ordinary`: what the ordinary days install, from the plan; `today`: the
/// first of the days the findings look at.
void report_board(const Board& board, const DayScreens& ordinary, std::chrono::year_month_day today,
                  Findings& findings);

}  // namespace daygem
