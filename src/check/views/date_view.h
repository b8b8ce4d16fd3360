// --date: the screen the run chooses on one day, or for a day that draws,
// the screens with each one's share of the draws.
#pragma once

#include "check/model/board.h"
#include "check/model/plan.h"
#include "console/console.h"

namespace daygem {

/// The day of `plan`. `every_year`: the table alone decides, which gives
/// the same day in every year. False when the day may end the run with a
/// fatal report.
bool print_day(Console& console, const Board& board, const Plan& plan, bool every_year);

}  // namespace daygem
