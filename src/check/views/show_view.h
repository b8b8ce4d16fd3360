// --show: one day's screens as the callers will see them, on a terminal
// drawn as their terminal draws them, redirected the display file's own bytes.
#pragma once

#include "check/model/board.h"
#include "check/model/plan.h"
#include "console/console.h"
#include "platform/platform.h"

namespace daygem {

/// Each screen the run could install on the day of `plan`, headed by a line
/// that says which it is and when. False when some draw or the day itself
/// would end the run with a fatal report.
bool print_show(Console& console, FileSystem& files, const Board& board, const Plan& plan);

}  // namespace daygem
