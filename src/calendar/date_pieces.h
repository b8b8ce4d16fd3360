// Today's date cut into the pieces the run shows and looks up.
#pragma once

#include <string_view>

#include "core/run_state.h"

namespace daygem {

/// month_day ("12-25") and year_text ("1992") from "12-25-1992".
void split_date(std::string_view date_text, RunState& state);
/// month_name from the month digits of month_day; left as it was for no month 1 to 12.
void name_month(RunState& state);
/// day_text: the two day digits of month_day.
void take_day(RunState& state);

}  // namespace daygem
