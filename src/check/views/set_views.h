// The screens in sets (--also EXT) as the views tell them: what each of the
// display file's forms takes on the days planned.
#pragma once

#include <string>

#include "check/model/board.h"
#include "check/model/plan.h"
#include "console/console.h"

namespace daygem {

/// "takes HOLIDAY\XMAS.ASC", "takes HOLIDAY\DAYGEM.ASC, as XMAS.ASC is missing", "stays as it is: ...".
std::string member_words(const SetMember& member);

/// --date and --show: after the day's screen, its set; nothing without --also.
void print_day_sets(Console& console, const Board& board, const Plan& plan);
/// --plan: after the year's table, each date's set; nothing without --also.
void print_plan_sets(Console& console, const Board& board, const Plan& plan);

}  // namespace daygem
