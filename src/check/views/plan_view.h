// --plan YEAR: a line for each holiday of the year, with its name and what
// DAYGEM.HOL did to it, and one for the other days; on a board without the
// file, the table's dates that miss their day.
#pragma once

#include <chrono>

#include "check/model/board.h"
#include "check/model/plan.h"
#include "console/console.h"

namespace daygem {

/// False when some date would end the run with a fatal report.
bool print_plan(Console& console, const Board& board, const Plan& plan, std::chrono::year year);

}  // namespace daygem
